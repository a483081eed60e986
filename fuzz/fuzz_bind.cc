/*
 * fuzz_bind.cc --
 *
 *	Binding patterns and their dispatch: patterns bound, read back,
 *	listed and deleted for window, class, "all" and text-tag tags;
 *	scripts with %-sequences run for key, button, bar-code and window
 *	events; "curses haskey" names; binding-tag lists.
 *
 *	Input: lines; the first byte of a line selects the operation and the
 *	tag, the rest is its text (pattern, then a tab and the script).
 */

#include "harness.h"

#include <string>

namespace {

const char *const kTags[] = {".f", "Frame", "all", ".", ".f.g", "Text", "x"};

/* Scripts that change the bindings or windows while an event is being
 * dispatched. */
const char *const kHostile[] = {
    "destroy .f", "destroy .", "bind .f <Key> {}", "bind all <Key> {sink %W}",
    "bindtags .f {}", "break", "continue", "error x", "rename .f {}",
    "destroy .f.g", "focus .f.g", "update", "bind .f {}", "return -code 5",
    "bind Frame <Key> {destroy %W}", "bindtags .f {all .f.g Frame}",
};

/* The bound script: sink receives the words, substitutions cannot run. */
std::string
Script(const std::string &text)
{
    if (!text.empty() && text[0] == '!') {
	size_t n = sizeof(kHostile) / sizeof(kHostile[0]);
	return kHostile[(text.size() > 1 ? (unsigned char) text[1] : 0) % n];
    }
    std::string script = text.empty() || text[0] != '+' ? "sink "
	    : "+sink ";
    for (size_t i = (text.empty() || text[0] != '+') ? 0 : 1;
	    i < text.size(); i++) {
	char c = text[i];
	script += (c == '[' || c == ']' || c == '$' || c == ';' || c == '\n'
		|| c == '\r') ? ' ' : c;
    }
    return script;
}

/* One event per byte, for the window at path. */
void
SendEvents(fuzz::Session &session, const char *path, const std::string &text)
{
    for (unsigned char b : text) {
	if (b < 0x80) {
	    session.send(UX_KEY, path, b, b >= 0x20 && b < 0x7F, b);
	} else if (b < 0xC0) {
	    session.send(UX_KEY, path, 256 + (b - 0x80) * 2, 0, 0);
	} else if (b < 0xD0) {
	    session.send(UX_BUTTON_PRESS, path, (b & 3) + 1, b & 12, 1, 5, 6);
	} else if (b < 0xE0) {
	    session.send(UX_BUTTON_RELEASE, path, (b & 3) + 1, b & 12, 1, 5,
		    6);
	} else {
	    static const unsigned int kOthers[] = {UX_MAP, UX_UNMAP,
		UX_EXPOSE, UX_FOCUS_IN, UX_FOCUS_OUT, UX_BARCODE};
	    unsigned int which = b - 0xE0;

	    if (which < 6) {
		session.send(kOthers[which], path, 0);
	    } else if (which < 12) {
		session.send(UX_KEY, path, 0, 1, 0xE9 + which * 0x101);
	    } else {
		session.send(UX_KEY, path, -(int) which, 0, 0);
	    }
	}
    }
}

}  // namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096) {
	return 0;
    }
    fuzz::Session session(fuzz::RAW_SCRIPTS);
    std::vector<std::string> lines = fuzz::Split(data, size, '\n', 40);

    session.eval("frame .f -width 10 -height 5; frame .f.g -width 3 "
	    "-height 2; text .t -width 10 -height 3; pack .f .t; "
	    "place .f.g -x 1 -y 1; focus .f; curses barcode 2 3 600000; "
	    "update");
    for (const std::string &line : lines) {
	if (line.empty()) {
	    continue;
	}
	unsigned char op = (unsigned char) line[0];
	std::string rest = line.substr(1);
	const char *tag = kTags[(op >> 3) % (sizeof(kTags) / sizeof(kTags[0]))];
	size_t tab = rest.find('\t');
	std::string pattern = rest.substr(0, tab);
	std::string script = tab == std::string::npos ? "" : Script(
		rest.substr(tab + 1));

	switch (op & 7) {
	case 0:
	    session.call({"bind", tag, pattern, script});
	    break;
	case 1:
	    session.call({"bind", tag, pattern});
	    break;
	case 2:
	    session.call({"bind", tag});
	    break;
	case 3:
	    session.call({"bind", tag, pattern, ""});
	    break;
	case 4:
	    SendEvents(session, (op & 8) ? ".f.g" : ".f", rest);
	    break;
	case 5:
	    session.call({"curses", "haskey", rest});
	    break;
	case 6:
	    session.call({"bindtags", (op & 8) ? ".f.g" : ".f", rest});
	    break;
	case 7:
	    session.call({".t", "tag", "bind", "tg", pattern, script});
	    session.call({".t", "tag", "bind", "tg"});
	    session.call({".t", "tag", "bind", "tg", pattern});
	    break;
	}
	session.serve();
    }
    return 0;
}
