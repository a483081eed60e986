/*
 * recorder_test.cc --
 *
 *	The event recorder with real input: keys, a UTF-8 character, mouse
 *	reports and a bar code typed on pelmo's terminal while recording,
 *	checked line by line in the file; a recorded file replayed into an
 *	entry; and replays that outlive ".", which must end quietly (the
 *	sanitizer build catches a step that uses the freed main record).
 */

#include "terminal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ux::Terminal;

std::vector<std::string>
ReadLines(const std::string &path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
	lines.push_back(line);
    }
    return lines;
}

/* The event lines of a recorder file: all after the three header lines. */
std::vector<std::string>
EventLines(const std::string &path)
{
    std::vector<std::string> lines = ReadLines(path);
    return lines.size() > 3
	    ? std::vector<std::string>(lines.begin() + 3, lines.end())
	    : std::vector<std::string>();
}

/*
 * A frame .f of 10 x 3 at column 5, row 2, holding the focus; bar codes
 * framed by Ctrl-B and Ctrl-C; every event reported on stderr; "q" stops
 * the recording.
 */
const char *kRecordScript =
    "frame .f -width 10 -height 3\n"
    "place .f -x 5 -y 2\n"
    "focus .f\n"
    "curses barcode 2 3\n"
    "bind .f <Key> {puts stderr [list key %N]}\n"
    "bind .f <Key-q> {recorder stop; puts stderr stopped}\n"
    "bind .f <Button> {puts stderr [list press %W]}\n"
    "bind .f <ButtonRelease> {puts stderr [list release %W]}\n"
    "bind .f <BarCode> {puts stderr [list code %A]}\n"
    "recorder start rec.txt\n"
    "after idle {puts stderr ready}\n";

TEST(Recorder, RecordsTypedInput)
{
    ux::TempDir d;
    ux::TermOptions options;
    options.cwd = d.path();
    Terminal t({ux::scriptFile(kRecordScript)}, options);
    ASSERT_TRUE(t.waitForError("ready")) << t.errorText();
    t.waitQuiet();

    t.type("a");
    ASSERT_TRUE(t.waitForError("key 97\n")) << t.errorText();
    t.type("\x01");
    ASSERT_TRUE(t.waitForError("key 1\n")) << t.errorText();
    t.key(VTERM_KEY_UP);
    ASSERT_TRUE(t.waitForError("key 259\n")) << t.errorText();
    t.type("\xC3\xA9");				/* é */
    ASSERT_TRUE(t.waitForError("key 0\n")) << t.errorText();
    t.type("{");
    ASSERT_TRUE(t.waitForError("key 123\n")) << t.errorText();
    t.click(1, 7, 3);				/* Inside .f. */
    ASSERT_TRUE(t.waitForError("release .f\n")) << t.errorText();
    t.burst("\x02" "12 3" "\x03");
    ASSERT_TRUE(t.waitForError("code {12 3}\n")) << t.errorText();
    t.type("q");
    ASSERT_TRUE(t.waitForError("stopped")) << t.errorText();

    std::vector<std::string> lines = ReadLines(d.path() + "/rec.txt");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "# UX-RECORDER");
    EXPECT_EQ(lines[1].substr(0, 2), "# ");
    EXPECT_NE(lines[2].find(".tcl"), std::string::npos) << lines[2];
    std::vector<std::string> expected = {
	"<Key> .f a",
	"<Key> .f Control-A",
	"<Key> .f Up",
	"<Key> .f 0xe9",
	"<Key> .f braceleft",
	"<ButtonPress> .f 1 2 1 7 3",
	"<ButtonRelease> .f 1 2 1 7 3",
	"<BarCode> .f {12 3}",
	"<Key> .f q",
    };
    EXPECT_EQ(EventLines(d.path() + "/rec.txt"), expected);
}

TEST(Recorder, DelayLinesOnlyForLongPauses)
{
    ux::TempDir d;
    ux::TermOptions options;
    options.cwd = d.path();
    std::string script = kRecordScript;
    script.replace(script.find("recorder start"), 14,
	    "recorder start -withdelay");
    Terminal t({ux::scriptFile(script)}, options);
    ASSERT_TRUE(t.waitForError("ready")) << t.errorText();
    t.waitQuiet();

    /* Two keys in one write come far closer together than 50 ms. */
    t.type("ab");
    ASSERT_TRUE(t.waitForError("key 98\n")) << t.errorText();
    t.waitQuiet(300);
    t.type("q");
    ASSERT_TRUE(t.waitForError("stopped")) << t.errorText();

    std::vector<std::string> lines = EventLines(d.path() + "/rec.txt");
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "<Key> .f a");
    EXPECT_EQ(lines[1], "<Key> .f b");
    EXPECT_EQ(lines[2].substr(0, 8), "<Delay> ") << lines[2];
    EXPECT_GE(std::stoi(lines[2].substr(8)), 300);
    EXPECT_EQ(lines[3], "<Key> .f q");
}

/* A recorded file drives an entry through its class bindings. */
TEST(Recorder, ReplayTypesIntoEntry)
{
    ux::TempDir d;
    std::string file = d.write("in.txt",
	    "# UX-RECORDER\n# then\n# cmd\n"
	    "<Key> .e H\n<Key> .e i\n<Key> .e exclam\n"
	    "<Delay> 20\n<Key> .e BackSpace\n<Key> .e 0xe9\n"
	    "puts stderr \"replayed [.e get]\"\n");
    Terminal t({ux::scriptFile(
	    "entry .e -width 20\npack .e\nfocus .e\n"
	    "recorder replay {" + file + "}\n")});
    /* The whole line: its end may come in a later read. */
    ASSERT_TRUE(t.waitForError("replayed Hi\xC3\xA9\n")) << t.errorText();
    EXPECT_TRUE(t.waitForText("Hi\xC3\xA9")) << t.dump();
}

/*
 * "." destroyed while a replay waits at each of its stages: a delay
 * timer, an idle step, a waiting event, and from the event's own binding.
 * Each must end the replay without touching the freed main record; the
 * script then waits past the replay's next step and exits 0.
 */
TEST(Recorder, DestroyMainWindowDuringReplay)
{
    struct Case {
	const char *name;
	const char *file;	/* After the header line. */
	const char *trigger;	/* Run after "recorder replay". */
    };
    const Case cases[] = {
	{"timer", "<Delay> 50\n<Key> . a\n", "after 10 {destroy .}"},
	{"idle step", "<Key> . a\n", "destroy ."},
	{"waiting event", "<Key> . a\n<Key> . b\n", "after idle {destroy .}"},
	{"binding", "<Key> . x\n<Key> . a\n<Delay> 20\n<Key> . b\n",
		"bind . <Key-x> {destroy .}"},
	{"script line", "destroy .\n<Key> . a\n", ""},
    };
    for (const Case &c : cases) {
	SCOPED_TRACE(c.name);
	ux::TempDir d;
	std::string file = d.write("r.txt",
		std::string("# UX-RECORDER\n") + c.file);
	Terminal t({ux::scriptFile(
		"bind . <Key> {puts stderr key-%K}\n"
		"recorder replay {" + file + "}\n" + c.trigger + "\n"
		"after 200 {set ::waited 1}\nvwait ::waited\n"
		"puts stderr survived\nexit 0\n")});
	EXPECT_EQ(t.waitExit(), 0) << t.errorText();
	EXPECT_NE(t.errorText().find("survived"), std::string::npos)
		<< t.errorText();
	EXPECT_EQ(t.errorText().find("key-a"), std::string::npos)
		<< t.errorText();
    }
}

}  // namespace
