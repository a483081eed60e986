/*
 * harness_test.cc --
 *
 *	The harness itself, with the interpreter's plain tclsh as the program
 *	on the pty: the bytes that keys and mouse reports send, the cells read
 *	back, waiting, exit statuses and the watchdog.  Screen tests of pelmo
 *	rely on these.
 */

#include "terminal.h"

#include <gtest/gtest.h>

namespace {

using ux::TermOptions;
using ux::Terminal;

// Each test writes a short Tcl script to a file and runs it under this interpreter; the script
// answers on stderr, or draws cells that are read back. For keys and mouse, EchoScript() and
// Sent() work as a pair: the action may run only once "ready" is on the screen, and no action may
// send the letter q, which ends the script.
const char kTclsh[] = "/usr/bin/tclsh8.6";

/*
 * Echoes every byte it reads as hex on stderr; "q" ends it.  With keypad
 * set it first asks for the terminal's application cursor-key mode, as
 * curses does with keypad on.
 */
std::string
EchoScript(bool keypad)
{
    // Raw mode keeps the tty from changing input: Return stays 0d and Control-c arrives as 03
    // instead of raising a signal. "ready" follows the keypad sequence on the same stream, so
    // whoever sees it knows the mode is already set.
    return std::string(
	    "exec stty raw -echo <@stdin\n"
	    "fconfigure stdin -translation binary -buffering none\n"
	    "fconfigure stdout -translation binary -buffering none\n")
	    + (keypad ? "puts -nonewline \"\\033\\[?1h\\033=\"\n" : "")
	    + "puts -nonewline ready\n"
	    "while 1 {\n"
	    "    set c [read stdin 1]\n"
	    "    if {$c eq \"q\"} break\n"
	    "    binary scan $c H2 h\n"
	    "    puts -nonewline stderr \"$h \"\n"
	    "}\n"
	    "puts -nonewline stderr end\n";
}

/* The hex bytes that one action makes the terminal send. */
std::string
Sent(Terminal &t, const std::function<void()> &action)
{
    size_t before = t.errorText().size();
    action();
    // The script prints "end" after its loop, so once that shows, every earlier byte has been
    // echoed. Hex digits cannot spell it, as n is not one.
    t.type("q");
    EXPECT_TRUE(t.waitForError("end")) << t.errorText();
    std::string sent = t.errorText().substr(before);
    // Cuts off "end" but leaves the blank after the last byte, which is why the expected strings
    // end in a blank.
    return sent.substr(0, sent.size() - 3);
}

} // namespace

TEST(Harness, KeysAndMouseReportsAsTheTerminalSendsThem)
{
    // Mouse reports carry button, column and row, each offset to be printable: button 3 at column
    // 10, row 5 gives 22, 10 + 33 = 2b, 5 + 33 = 26; a release has 23 for whichever button.
    // Literals such as "\x02" "12" are split because a hex escape would swallow the digits after
    // it.
    struct {
	const char *what;
	bool keypad;
	std::function<void(Terminal &)> action;
	const char *bytes;
    } cases[] = {
	{"up in keypad mode", true, [](Terminal &t) { t.key(VTERM_KEY_UP); },
		"1b 4f 41 "},
	{"up without", false, [](Terminal &t) { t.key(VTERM_KEY_UP); },
		"1b 5b 41 "},
	{"home", true, [](Terminal &t) { t.key(VTERM_KEY_HOME); },
		"1b 4f 48 "},
	{"F1", true, [](Terminal &t) { t.functionKey(1); },
		"1b 4f 50 "},
	{"F5", true, [](Terminal &t) { t.functionKey(5); },
		"1b 5b 31 35 7e "},
	{"delete", true, [](Terminal &t) { t.key(VTERM_KEY_DEL); },
		"1b 5b 33 7e "},
	{"enter", true, [](Terminal &t) { t.key(VTERM_KEY_ENTER); }, "0d "},
	{"utf-8", true, [](Terminal &t) { t.type("\xc3\xa9" "a"); },
		"c3 a9 61 "},
	{"raw", true, [](Terminal &t) { t.sendBytes(std::string("\xe9\0", 2)); },
		"e9 00 "},
	{"burst", true, [](Terminal &t) { t.burst("\x02" "12\x03"); },
		"02 31 32 03 "},
	{"press", true, [](Terminal &t) { t.mousePress(1, 0, 0); },
		"1b 5b 4d 20 21 21 "},
	{"press 3", true, [](Terminal &t) { t.mousePress(3, 10, 5); },
		"1b 5b 4d 22 2b 26 "},
	{"release", true, [](Terminal &t) { t.mouseRelease(79, 23); },
		"1b 5b 4d 23 70 38 "},
	{"click", true, [](Terminal &t) { t.click(2, 1, 2); },
		"1b 5b 4d 21 22 23 1b 5b 4d 23 22 23 "},
    };

    TermOptions opts;
    opts.program = kTclsh;
    for (const auto &c : cases) {
	std::string script = ux::scriptFile(EchoScript(c.keypad));
	// A fresh terminal for each case, since Sent() ends the script.
	Terminal t({script}, opts);
	ASSERT_TRUE(t.waitForText("ready")) << c.what << t.errorText();
	EXPECT_EQ(Sent(t, [&] { c.action(t); }), c.bytes) << c.what;
	EXPECT_EQ(t.waitExit(), 0) << c.what;
    }
}

TEST(Harness, CellsReadBack)
{
    TermOptions opts;
    opts.program = kTclsh;
    opts.rows = 5;
    opts.cols = 20;
    Terminal t({ux::scriptFile(
	    "fconfigure stdout -translation binary -encoding utf-8\n"
	    "puts -nonewline \"\\033\\[1;31;42mB\\033\\[0m\\033\\[4mU\\033\\[0m"
	    "\\033\\[7mR\\033\\[0m \\033(0lqkx\\033(B \\u00e9\\u65e5!\"\n"
	    "puts -nonewline \"\\033\\[3;5Hend\\033\\[?25l\"\n"
	    "flush stdout\n"
	    "after 5000\n")}, opts);

    ASSERT_TRUE(t.waitForText("end")) << t.dump();
    // The sequence hiding the cursor comes after "end", so the text alone does not prove it has
    // arrived.
    t.waitQuiet();
    EXPECT_EQ(t.rowText(0), "BUR ┌─┐│ é日!");
    ux::Cell b = t.cell(0, 0);
    EXPECT_EQ(b.ch, "B");
    EXPECT_EQ(b.fg, 1);
    EXPECT_EQ(b.bg, 2);
    EXPECT_TRUE(b.bold);
    EXPECT_FALSE(b.reverse);
    EXPECT_TRUE(t.cell(0, 1).underline);
    EXPECT_EQ(t.cell(0, 1).fg, ux::kDefaultColor);
    EXPECT_TRUE(t.cell(0, 2).reverse);
    EXPECT_FALSE(t.cell(0, 2).bold);
    EXPECT_EQ(t.cell(0, 4).ch, "\u250c");
    EXPECT_EQ(t.cell(0, 7).ch, "\u2502");
    EXPECT_EQ(t.cell(0, 9).ch, "\u00e9");
    EXPECT_EQ(t.cell(0, 10).ch, "\u65e5");
    EXPECT_EQ(t.cell(0, 11).ch, "");	/* Right half of the wide one. */
    EXPECT_EQ(t.cell(0, 12).ch, "!");
    EXPECT_EQ(t.cell(1, 0).ch, " ");
    int row, col;
    ASSERT_TRUE(t.find("日!", &row, &col));
    EXPECT_EQ(row, 0);
    // A screen column, not a byte offset: the box characters and é before it take several bytes
    // but one cell each.
    EXPECT_EQ(col, 10);
    ASSERT_TRUE(t.find("end", &row, &col));
    EXPECT_EQ(row, 2);
    // The script's 3;5 counts from one, so the text starts at row 2, column 4, and its three
    // letters leave the cursor at 7.
    EXPECT_EQ(col, 4);
    EXPECT_EQ(t.cursorRow(), 2);
    EXPECT_EQ(t.cursorCol(), 7);
    EXPECT_FALSE(t.cursorVisible());
    EXPECT_EQ(t.screenText(), "BUR ┌─┐│ é日!\n\n    end\n\n\n");
    EXPECT_NE(t.output().find("\033[?25l"), std::string::npos);
}

TEST(Harness, ExitStatusSignalsAndWatchdog)
{
    TermOptions opts;
    opts.program = kTclsh;
    {
	Terminal t({ux::scriptFile("puts stderr bye; exit 42\n")}, opts);
	EXPECT_EQ(t.waitExit(), 42);
	EXPECT_EQ(t.errorText(), "bye\n");
	EXPECT_FALSE(t.running());
	EXPECT_FALSE(t.waitForText("never"));	/* Returns at once. */
    }
    {
	Terminal t({ux::scriptFile("after 10000\n")}, opts);
	// -1 means the wait ran out with the child still running; a death by signal gives 128 plus its
	// number, as below.
	EXPECT_EQ(t.waitExit(50), -1);
	EXPECT_TRUE(t.running());
	t.kill();
	EXPECT_EQ(t.exitStatus(), 128 + 9);
    }
    {
	opts.watchdogSeconds = 1;
	Terminal t({ux::scriptFile("after 10000\n")}, opts);
	// The wait is longer than the one-second watchdog but shorter than the script's ten, so only
	// the alarm (14) can end it in time.
	EXPECT_EQ(t.waitExit(5000), 128 + 14);
    }
}

/* The environment, working directory and redirections reach the child. */
TEST(Harness, Environment)
{
    ux::TempDir dir;
    TermOptions opts;
    opts.program = kTclsh;
    opts.term = "vt100";
    opts.env["UX_TEST_VALUE"] = "a b";
    opts.env["LINES"] = "5";	/* Set by the test: kept. */
    opts.unset.push_back("HOME");
    opts.cwd = dir.path();
    opts.rows = 7;
    opts.cols = 33;
    Terminal t({ux::scriptFile(
	    "puts stderr [list $env(TERM) $env(UX_TEST_VALUE) $env(LINES)"
	    " [info exists env(HOME)] [pwd] $env(LANG)"
	    " [exec stty size <@stdin]]\n")}, opts);

    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
    // LINES stays 5 though the pty has 7 rows, which stty reports. Tcl's list braces the values
    // containing blanks.
    EXPECT_EQ(t.errorText(), "vt100 {a b} 5 0 " + dir.path()
	    + " C.UTF-8 {7 33}\n");
}
