/*
 * terminal_types_test.cc --
 *
 *	pelmo on terminal types that need care: one that cannot address the
 *	cursor is refused, line drawing on a PC-ANSI terminal in a UTF-8
 *	locale, and a terminal whose size changes while pelmo runs.
 */

#include "ready.h"

#include <gtest/gtest.h>

/* For the COLOR_* numbers only; no curses macros in C++ code. */
#define NCURSES_NOMACROS
#include <curses.h>

#include <string>

namespace {

/*
 * A terminal that cannot address the cursor (dumb, as editor shell
 * buffers and CI logs are) is refused like one curses cannot use: the
 * same message and status, and no screenful of blanks.
 */
TEST(TerminalTypes, CursorlessTerminalIsRefused)
{
    for (const char *term : {"dumb", "nosuchterminal"}) {
	SCOPED_TRACE(term);
	ux::TermOptions options;
	options.term = term;
	ux::Terminal t({ux::scriptFile(
		"puts stderr [info exists ux_library]\n")}, options);
	EXPECT_EQ(t.waitExit(), 0);
	EXPECT_EQ(t.errorText(), std::string("curses cannot start on terminal \"")
		+ term + "\"\n1\n");
	EXPECT_EQ(t.output().find_first_not_of(" \r\n"), std::string::npos)
		<< "wrote to the terminal: " << t.output().size() << " bytes";
    }
}

/*
 * Line drawing on TERM=ansi in a UTF-8 locale comes out as the UTF-8
 * box characters, not as Latin-1 letters of the code page's bytes.
 */
TEST(TerminalTypes, AnsiLineDrawingInUtf8)
{
    ux::TermOptions options;
    options.term = "ansi";
    auto t = StartReady(
	    "frame .f -width 6 -height 3 -border"
	    " {ulcorner hline urcorner vline lrcorner hline llcorner vline}\n"
	    "place .f -x 1 -y 1", options);
    EXPECT_EQ(t->cells(1, 1, 6), "┌────┐") << t->dump();
    EXPECT_EQ(t->cells(2, 1, 1), "│") << t->dump();
    EXPECT_EQ(t->cells(3, 1, 6), "└────┘") << t->dump();
}

/*
 * A terminal resized while pelmo runs: "." takes the new size and its
 * children are laid out again, winfo answers the new size, and the whole
 * screen is drawn again (also the part that is new).  A window that lay
 * off the smaller screen comes back when the screen grows again.
 */
TEST(TerminalTypes, ResizeFollowsTheTerminal)
{
    auto t = StartReady(
	    "label .top -text TOPLINE; pack .top -side top\n"
	    "label .bot -text BOTTOM; pack .bot -side bottom\n"
	    "label .p -text PLACED; place .p -x 2 -y 20\n"
	    "toplevel .d; label .d.l -text CORNER; pack .d.l\n"
	    "place .d -relx 1.0 -rely 1.0 -anchor se; raise .d\n"
	    "bind all <Key-w> {puts stderr [list size [winfo screenwidth .]"
	    " [winfo screenheight .] [winfo width .] [winfo height .]]}");
    ASSERT_TRUE(t->waitForCells(23, 37, "BOTTOM")) << t->dump();
    ASSERT_TRUE(t->waitForCells(20, 2, "PLACED")) << t->dump();

    struct {
	int rows, cols;
	bool placed;		/* PLACED is on the screen. */
    } steps[] = {
	{10, 30, false},
	{30, 100, true},
	{24, 80, true},
    };
    std::string want = t->errorText();
    for (const auto &step : steps) {
	SCOPED_TRACE(std::to_string(step.cols) + "x" + std::to_string(step.rows));
	t->resize(step.rows, step.cols);
	int bottomCol = (step.cols - 6) / 2, topCol = (step.cols - 7) / 2;
	EXPECT_TRUE(t->waitForCells(step.rows - 1, bottomCol, "BOTTOM"))
		<< t->dump();
	EXPECT_TRUE(t->waitForCells(0, topCol, "TOPLINE")) << t->dump();
	EXPECT_TRUE(t->waitForCells(step.rows - 1, step.cols - 6, "CORNER"))
		<< "a toplevel placed on the screen\n" << t->dump();
	t->waitQuiet();
	t->type("w");
	want += "size " + std::to_string(step.cols) + " "
		+ std::to_string(step.rows) + " " + std::to_string(step.cols)
		+ " " + std::to_string(step.rows) + "\n";
	EXPECT_TRUE(t->waitForError(want)) << t->errorText();
	EXPECT_EQ(t->find("PLACED"), step.placed) << t->dump();
	EXPECT_EQ(t->rowText(step.rows / 2), "") << t->dump();
	EXPECT_EQ(t->cell(step.rows / 2, step.cols - 1).bg, COLOR_BLACK)
		<< "the new area is not drawn";
	EXPECT_EQ(t->cell(step.rows - 1, step.cols - 1).bg, COLOR_BLACK);
    }
}

/*
 * Scripts run by a resize (Map and Expose of ".", of windows made again)
 * may destroy the window at hand or the whole toolkit.
 */
TEST(TerminalTypes, ResizeScriptsThatDestroy)
{
    for (const char *binding : {"bind . <Map> {destroy .}",
	    "bind . <Expose> {destroy .}",
	    "bind .l <Map> {destroy .}",
	    "bind .l <Expose> {destroy .l}",
	    "bind .t <Map> {destroy .t .}"}) {
	SCOPED_TRACE(binding);
	auto t = StartReady(
		"label .l -text LABEL; pack .l -fill both -expand 1\n"
		"toplevel .t -width 30 -height 5; place .t -x 40 -y 15\n"
		"after 100 {" + std::string(binding) + "; puts stderr armed}\n"
		"bind all <Key-q> {exit 3}");
	ASSERT_TRUE(t->waitForError("armed\n")) << t->errorText();
	t->resize(12, 50);
	t->waitQuiet(200);
	t->type("q");
	int status = t->waitExit();
	EXPECT_TRUE(status == 0 || status == 3) << status << t->errorText();
    }
}

} // namespace
