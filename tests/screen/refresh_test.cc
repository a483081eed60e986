/*
 * refresh_test.cc --
 *
 *	What reaches the terminal: overlapping windows in stacking order,
 *	colours and reverse video (with and without the colour swap), the
 *	hardware cursor and the cover rules, one update for a burst of
 *	requests, and the refresh delay.  Windows are placed by the test-only
 *	commands of the screen shell (tests/unit/screenShell.cc), since the
 *	geometry managers are not needed for this.
 */

#include "screenShell.h"

#include <gtest/gtest.h>

#include <curses.h>

#include <chrono>
#include <string>

namespace {

std::string
Char(const ux::Terminal &t, int row, int col)
{
    return t.cell(row, col).ch;
}

/* Four overlapping windows of "." (blank): .a over .b, .a.c inside .a
 * and over .b, and the toplevel .t, which starts below ".". */
const char *kStack =
    "uxtest_window .a 0 0 10 5; uxtest_fill .a a\n"
    "uxtest_window .b 5 2 10 5; uxtest_fill .b b\n"
    "uxtest_window .a.c 7 3 3 2; uxtest_fill .a.c c\n"
    "uxtest_window .t 8 1 6 3 1; uxtest_fill .t t\n"
    "uxtest_window .t.u 4 0 2 1; uxtest_fill .t.u u\n";

TEST(Refresh, OverlappingWindowsInStackingOrder)
{
    struct Probe {
	int row, col;
	const char *want;
    };
    struct Case {
	const char *name;
	const char *script;		/* After kStack. */
	std::vector<Probe> probes;
    } cases[] = {
	{"as made", "", {
	    {3, 6, "a"},		/* First sibling over the second. */
	    {4, 8, "c"},		/* Child over its parent and over .b. */
	    {5, 12, "b"},
	    {1, 12, " "},		/* The new toplevel lies below ".". */
	    {10, 40, " "}}},
	{"toplevel raised", "raise .t\n", {
	    {2, 12, "t"},
	    {1, 12, "u"},		/* Its child over it. */
	    {3, 8, "t"},		/* Over everything of ".". */
	    {4, 8, "c"}}},
	{"sibling lowered", "lower .a\n", {
	    {3, 6, "b"},
	    {4, 8, "b"},		/* .a.c goes down with .a. */
	    {0, 0, "a"}}},
	{"raised above a sibling's child", "raise .b .a.c\n", {
	    {3, 6, "b"},
	    {4, 8, "b"}}},
	{"sibling hidden", "uxtest_hide .a\n", {
	    {3, 6, "b"},
	    {0, 0, " "}}},
    };
    for (const Case &c : cases) {
	SCOPED_TRACE(c.name);
	auto t = StartScreenShell(std::string(kStack) + c.script);
	for (const Probe &p : c.probes) {
	    EXPECT_EQ(Char(*t, p.row, p.col), p.want)
		    << "row " << p.row << " col " << p.col << "\n" << t->dump();
	}
    }
}

/*
 * The cells of a window take its colours; reverse video is reverse, or,
 * with the curses command's reversekludge, exchanged colours.
 */

TEST(Refresh, ColoursAndReverse)
{
    struct Case {
	const char *setUp;
	int fg, bg, attributes;
	int wantFg, wantBg;
	bool wantReverse, wantBold;
    } cases[] = {
	{"", COLOR_RED, COLOR_BLUE, 0, COLOR_RED, COLOR_BLUE, false, false},
	{"", COLOR_WHITE, COLOR_BLACK, (int) A_REVERSE,
		COLOR_WHITE, COLOR_BLACK, true, false},
	{"curses reversekludge 1\n", COLOR_WHITE, COLOR_BLACK,
		(int) A_REVERSE, COLOR_BLACK, COLOR_WHITE, false, false},
	{"curses reversekludge 1\n", COLOR_YELLOW, COLOR_BLUE,
		(int) (A_REVERSE | A_BOLD), COLOR_BLUE, COLOR_YELLOW, false,
		true},
	{"curses reversekludge 1\n", COLOR_GREEN, COLOR_BLACK, (int) A_BOLD,
		COLOR_GREEN, COLOR_BLACK, false, true},
    };
    for (const Case &c : cases) {
	SCOPED_TRACE(std::to_string(&c - cases));
	auto t = StartScreenShell(std::string(c.setUp)
		+ "uxtest_window .w 2 2 4 2\n"
		+ "uxtest_fill .w x " + std::to_string(c.fg) + " "
		+ std::to_string(c.bg) + " " + std::to_string(c.attributes)
		+ "\n");
	ux::Cell cell = t->cell(3, 3);
	EXPECT_EQ(cell.ch, "x") << t->dump() << t->errorText();
	EXPECT_EQ(cell.fg, c.wantFg);
	EXPECT_EQ(cell.bg, c.wantBg);
	EXPECT_EQ(cell.reverse, c.wantReverse);
	EXPECT_EQ(cell.bold, c.wantBold);
    }
}

/*
 * The hardware cursor shows at the focus window's cursor cell while the
 * window asks for it and no window above covers the cell.
 */

TEST(Refresh, HardwareCursorCoverRules)
{
    const char *base =
	"uxtest_window .p 10 5 30 15\n"
	"uxtest_window .p.f 8 3 10 6\n"
	"focus .p.f\n"
	"uxtest_cursor .p.f 3 2 1\n";	/* Screen row 10, column 21. */
    struct Case {
	const char *name;
	const char *script;
	bool wantShown;
    } cases[] = {
	{"alone", "", true},
	{"own child over the cell", "uxtest_window .p.f.k 2 1 3 3\n", false},
	{"own child beside the cell", "uxtest_window .p.f.k 5 1 3 3\n", true},
	{"higher sibling over the cell",
		"uxtest_window .p.s 10 4 3 3; raise .p.s\n", false},
	{"lower sibling over the cell", "uxtest_window .p.s 10 4 3 3\n", true},
	{"higher sibling of an ancestor",
		"uxtest_window .q 20 10 5 5; raise .q\n", false},
	{"lower toplevel over the cell", "uxtest_window .t 20 10 5 5 1\n",
		true},
	{"not wanted", "uxtest_cursor .p.f 3 2 0\n", false},
	{"focus elsewhere", "focus .\n", false},
    };
    for (const Case &c : cases) {
	SCOPED_TRACE(c.name);
	auto t = StartScreenShell(std::string(base) + c.script);
	EXPECT_EQ(t->cursorVisible(), c.wantShown) << t->dump();
	if (c.wantShown) {
	    EXPECT_EQ(t->cursorRow(), 10);
	    EXPECT_EQ(t->cursorCol(), 21);
	}
    }
}

/*
 * Many drawing requests between two idle passes reach the terminal as one
 * update: a burst of 100 repaints of a window writes about as much as one
 * repaint.
 */

TEST(Refresh, BurstOfRequestsIsOneUpdate)
{
    auto t = StartScreenShell(
	"uxtest_window .w 0 0 40 10\n"
	"set n 0\n"
	"bind . s {uxtest_fill .w [expr {[incr n] %% 10}]}\n"
	"bind . b {\n"
	"    for {set i 0} {$i < 100} {incr i} {\n"
	"        uxtest_fill .w [expr {[incr n] %% 10}]\n"
	"    }\n"
	"}\n");

    size_t before = t->output().size();
    t->type("s");
    ASSERT_TRUE(t->waitForText(std::string(40, '1')))
	    << t->dump() << t->errorText();
    t->waitQuiet();
    size_t single = t->output().size() - before;

    before = t->output().size();
    t->type("b");
    ASSERT_TRUE(t->waitForText(std::string(40, '1')))
	    << t->dump() << t->errorText();
    t->waitQuiet();
    size_t burst = t->output().size() - before;

    EXPECT_GT(single, 400u);		/* 400 cells were drawn. */
    EXPECT_LT(burst, 2 * single);
}

/*
 * With a refresh delay, an update asked for soon after another waits for
 * the rest of the delay.  (The first update after the delay is set is
 * made at once: no delayed update came before it.)
 */

TEST(Refresh, RefreshDelayPostponesTheSecondUpdate)
{
    using Clock = std::chrono::steady_clock;
    auto t = StartScreenShell(
	"uxtest_window .w 0 0 5 1\n"
	"bind . d {\n"
	"    curses refreshdelay 1000\n"
	"    uxtest_fill .w A; update idletasks\n"
	"    uxtest_fill .w B; update idletasks\n"
	"    puts stderr sent\n"
	"}\n");

    t->type("d");
    ASSERT_TRUE(t->waitForError("sent\n")) << t->errorText();
    Clock::time_point sent = Clock::now();
    ASSERT_TRUE(t->waitForText("AAAAA")) << t->dump();
    EXPECT_FALSE(t->find("BBBBB"));
    ASSERT_TRUE(t->waitForText("BBBBB")) << t->dump();
    long waited = std::chrono::duration_cast<std::chrono::milliseconds>(
	    Clock::now() - sent).count();
    EXPECT_GE(waited, 500);
}

} // namespace
