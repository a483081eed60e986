/*
 * bind_test.cc --
 *
 *	Bindings served by real input typed into pelmo's terminal: keys
 *	(control keys, keypad keys, DEL, UTF-8 and a terminal encoding),
 *	xterm mouse reports and bar codes.  Bound scripts write what they see
 *	to stderr, which the test reads back.
 */

#include "terminal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/* The bindings of a script end each line they print with a newline. */
const char *kKeyScript =
    "set class [lindex [bindtags .] 1]\n"
    "bind . b {puts stderr b}\n"
    "bind . ab {puts stderr ab}\n"
    "bind . <Key> {puts stderr [list key %A %K %N]}\n"
    "bind . <Control> {puts stderr [list control %K %N]}\n"
    "bind . <Control-a> {puts stderr ctl-a}\n"
    "bind . <Return> {puts stderr [list return %K %N]}\n"
    /* Tag order, and a plain return at the top-level loop: the script
     * ends, the following tags still run. */
    "bind . x {puts stderr path-x; return; puts stderr never}\n"
    "bind $class x {puts stderr class-x}\n"
    "bind all x {puts stderr all-x}\n"
    /* Break stops the following tags. */
    "bind . y {puts stderr path-y; break}\n"
    "bind all y {puts stderr never}\n"
    /* Errors go to the background-error report. */
    "proc bgerror {m} {puts stderr [list bgerror $m $::errorInfo]}\n"
    "bind . e {error oops}\n"
    "bind all e {puts stderr never}\n"
    /* Destroying \".\" frees the bindings while their scripts run. */
    "bind . q {puts stderr path-q; destroy .}\n"
    "bind all q {puts stderr all-q}\n"
    "puts stderr ready\n";

TEST(Bind, KeysFromTheTerminal)
{
    ux::Terminal t({ux::scriptFile(kKeyScript)});
    ASSERT_TRUE(t.waitForError("ready\n")) << t.errorText();
    t.waitQuiet();

    std::string want = "ready\n";
    auto expect = [&](const std::string &lines) {
	want += lines;
	ASSERT_TRUE(t.waitForError(want)) << "wanted:\n" << want
		<< "got:\n" << t.errorText();
    };

    t.type("ab");
    expect("key a a 97\nab\n");
    t.type("cb");
    expect("key c c 99\nb\n");
    t.type("\x01\x02\t");
    expect("ctl-a\ncontrol Control-B 2\ncontrol Tab 9\n");
    t.type("\r");
    expect("return Return 13\n");
    t.key(VTERM_KEY_UP);
    t.key((VTermKey) VTERM_KEY_FUNCTION(1));
    t.key(VTERM_KEY_END);
    expect("key {} Up 259\nkey {} F1 265\nkey {} End 360\n");
    t.type("\x7f");		/* DEL comes as the curses backspace key. */
    expect("key {} BackSpace 263\n");
    t.type("\xc3\xa9 ");
    expect("key \xc3\xa9 Control-@ 0\nkey { } space 32\n");
    t.type("x");
    expect("path-x\nclass-x\nall-x\n");
    t.type("y");
    expect("path-y\n");
    t.type("e");
    expect("bgerror oops {oops\n    while executing\n\"error oops\"\n"
	    "    (command bound to event)}\n");
    t.type("q");
    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
    EXPECT_EQ(t.errorText(), want + "path-q\nall-q\n");
}

TEST(Bind, KeyBytesThroughATerminalEncoding)
{
    ux::TermOptions options;
    options.env["UX_USE_ENCODING"] = "cp850";
    ux::Terminal t({ux::scriptFile(
	    "bind . <Key> {puts stderr [list %A %K %N]}\n"
	    "bind . q {destroy .}\n"
	    "puts stderr ready\n")}, options);
    ASSERT_TRUE(t.waitForError("ready\n")) << t.errorText();
    t.waitQuiet();

    t.sendBytes("\x82");	/* e acute in code page 850. */
    t.type("z");
    ASSERT_TRUE(t.waitForError("ready\n\xc3\xa9 NoSymbol 130\nz z 122\n"))
	    << t.errorText();
    t.type("q");
    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
}

TEST(Bind, MouseReports)
{
    ux::Terminal t({ux::scriptFile(
	    "bind . <1> {puts stderr [list press %b %x %y %X %Y %W %k %K]}\n"
	    "bind . <1><1> {puts stderr double}\n"
	    "bind . <Button> {puts stderr [list any %b]}\n"
	    "bind . <ButtonRelease> {puts stderr [list release %b %x %y %X %Y]}\n"
	    "bind . q {destroy .}\n"
	    "puts stderr ready\n")});
    ASSERT_TRUE(t.waitForError("ready\n")) << t.errorText();
    t.waitQuiet();

    t.click(1, 5, 3);
    std::string want = "ready\npress 1 5 3 5 3 . 1 ??\nrelease 1 5 3 5 3\n";
    ASSERT_TRUE(t.waitForError(want)) << t.errorText();

    /* The release between the two presses does not break the double. */
    t.click(1, 6, 3);
    t.click(2, 0, 0);
    want += "double\nrelease 1 6 3 6 3\nany 2\nrelease 2 0 0 0 0\n";
    ASSERT_TRUE(t.waitForError(want)) << t.errorText();
    t.type("q");
    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
}

TEST(Bind, BarCodes)
{
    ux::Terminal t({ux::scriptFile(
	    "curses barcode 2 3\n"
	    "bind . <BarCode> {puts stderr [list code %A %W %N %K]}\n"
	    "bind . <Key> {puts stderr [list key %A]}\n"
	    "bind . q {destroy .}\n"
	    "puts stderr ready\n")});
    ASSERT_TRUE(t.waitForError("ready\n")) << t.errorText();
    t.waitQuiet();

    t.burst("\x02" "1 2{" "\x03");
    t.type("k");
    /* The code as the script saw it, printed back by list. */
    ASSERT_TRUE(t.waitForError("ready\ncode 1\\ 2\\{ . 0 ??\nkey k\n"))
	    << t.errorText();
    t.type("q");
    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
}

} // namespace
