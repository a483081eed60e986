/*
 * fuzz_recorder.cc --
 *
 *	Recorder files: the input is replayed (after the "# UX-RECORDER"
 *	header unless its first byte asks for the input alone) into a window
 *	of every kind driven by the class bindings, with bar-code mode on,
 *	while a recording runs, so that every replayed event is written
 *	again.  The recording made is then replayed too.
 *
 *	Input: byte 0 (bit 0: no header added; bit 1: record with delays),
 *	then the file.
 */

#include "harness.h"
#include "widgets.h"

#include <string>

namespace {

/* Script lines that change what the replay acts on while it runs. */
const char *const kHostile[] = {
    "destroy .e", "focus .b", "recorder stop replay", "recorder stop; recorder replay recorded",
    "recorder start recorded", "recorder stop", "bind . <Key> {destroy .e}",
    "update", "curses barcode off", "curses barcode 65 66", ".e delete 0 end",
    "destroy .top", "bind all <BarCode> {recorder stop replay}",
    "bind Entry <Key> {destroy %W}", "rename .l {}", "focus .mb.m",
};

/*
 * Script lines become harmless: a line that begins with "!" is one of the
 * table's scripts, any other runs "sink" with its words, substitutions
 * taken out.  Event, delay and comment lines stay as they are.
 */
std::string
Harmless(const std::string &file)
{
    std::string out;

    std::vector<std::string> lines = fuzz::Split(
	    (const uint8_t *) file.data(), file.size(), '\n', file.size() + 1);

    for (size_t i = 0; i < lines.size(); i++) {
	const std::string &line = lines[i];
	size_t p = line.find_first_not_of(" \t");

	if (i > 0) {
	    out += '\n';
	}
	if (p == std::string::npos || line[p] == '<' || line[p] == '#') {
	    out += line;
	} else if (line[p] == '!') {
	    out += kHostile[(p + 1 < line.size() ? (unsigned char) line[p + 1]
		    : 0) % (sizeof(kHostile) / sizeof(kHostile[0]))];
	} else {
	    std::string words = line;
	    for (char &c : words) {
		if (c == '[' || c == ']' || c == '$') {
		    c = ' ';
		}
	    }
	    out += "sink " + words;
	}
    }
    return out;
}

/* Serves the replay until it waits for a timer or ends. */
void
ServeReplay(fuzz::Session &session)
{
    session.serve(5000);
}

}  // namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 8192) {
	return 0;
    }
    std::string file = (data[0] & 1) ? "" : "# UX-RECORDER\n";
    file += Harmless(std::string((const char *) data + 1, size - 1));
    fuzz::WriteScratchFile("replay", (const uint8_t *) file.data(),
	    file.size());

    fuzz::Session session(fuzz::WITH_LIBRARY | fuzz::WITH_RECORDER);
    for (const std::string &line : fuzz::Split(
	    (const uint8_t *) fuzz::kEveryWidget, sizeof(fuzz::kEveryWidget) - 1,
	    '\n', 100)) {
	session.eval(line);
    }
    session.eval("focus .e; curses barcode 2 3 600000");
    if (data[0] & 2) {
	session.call({"recorder", "start", "-withdelay", "recorded"});
    } else {
	session.call({"recorder", "start", "recorded"});
    }
    session.call({"recorder", "replay", "replay"});
    ServeReplay(session);
    session.call({"recorder", "stop", "replay"});
    session.call({"recorder", "stop"});
    session.call({"recorder", "replay", "recorded"});
    ServeReplay(session);
    session.call({"recorder", "stop", "replay"});
    return 0;
}
