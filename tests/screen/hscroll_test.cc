/*
 * hscroll_test.cc --
 *
 *	Text scrolled horizontally, as it appears on the screen: everything
 *	that lies inside the window is drawn, whether the text starts left
 *	of the window (the text widget draws from a negative column) or the
 *	widget starts its visible part at a character (entry, listbox) or
 *	a column (tree) and the characters take fewer columns than there
 *	are characters (combining marks).
 */

#include "ready.h"

/* For the COLOR_* numbers only; no curses macros in C++ code. */
#define NCURSES_NOMACROS
#include <curses.h>

#include <string>

namespace {

/* The 26 letters, each followed by U+0301, as a Tcl string. */
const char *const kMarkedLetters =
	"set marked {}\n"
	"foreach c [split abcdefghijklmnopqrstuvwxyz {}] {\n"
	"    append marked $c \\u0301\n"
	"}\n";

/* The letters first..first+n-1 of kMarkedLetters, as n cells read. */
std::string
Marked(char first, int n)
{
    std::string cells;

    for (int i = 0; i < n; i++) {
	cells += (char) (first + i);
	cells += "\xcc\x81";
    }
    return cells;
}

TEST(HorizontalScroll, TextDrawsTheWholeWindow)
{
    auto t = StartReady(
	    "text .t -width 10 -height 3 -wrap none\n"
	    "place .t -x 0 -y 0\n"
	    ".t insert end \"abcdefghijklmnopqrstuvwxyz\\n"
	    "[string repeat 0123456789 3]\\n"
	    "\\u65e5\\u672c\\u8a9e\\u30c6\\u30ad\\u30b9\\u30c8\"\n"
	    ".t tag configure r -foreground red\n"
	    ".t tag add r 1.2 1.8\n"
	    "bind all <F3> {.t xview scroll 3 units}\n"
	    "bind all <F4> {.t xview moveto 1}\n");

    EXPECT_EQ(t->cells(0, 0, 10), "abcdefghij") << t->dump();
    t->functionKey(3);
    ASSERT_TRUE(t->waitForCells(0, 0, "defghijklm")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cells(1, 0, 10), "3456789012");
    /* The tagged chunk starts left of the window: its visible part keeps
     * its colour, the untagged chunk after it its own. */
    EXPECT_EQ(t->cell(0, 0).fg, COLOR_RED);
    EXPECT_EQ(t->cell(0, 4).fg, COLOR_RED);
    EXPECT_EQ(t->cell(0, 5).fg, COLOR_WHITE);
    /* Wide characters are placed by columns: the right half of the
     * second one is column 0 (a blank), the third one begins at 1. */
    EXPECT_EQ(t->cells(2, 0, 2), " \xe8\xaa\x9e") << t->dump();

    /* The end of the longest line, one column left free. */
    t->functionKey(4);
    ASSERT_TRUE(t->waitForCells(0, 0, "vwxyz     ")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cells(1, 0, 10), "123456789 ");
}

/* Entry and listbox start their visible part at a character; ten
 * columns of marked letters are twenty characters. */
TEST(HorizontalScroll, EntryAndListboxWithCombiningMarks)
{
    const char *const widgets[] = {
	"entry .w -width 10; .w insert end $marked\n",
	"listbox .w -width 10 -height 2; .w insert end $marked\n",
    };
    for (const char *create : widgets) {
	auto t = StartReady(std::string(kMarkedLetters) + create
		+ "place .w -x 0 -y 0\n"
		"bind all <F3> {.w xview 6}\n");

	EXPECT_EQ(t->cells(0, 0, 10), Marked('a', 10)) << create << t->dump();
	t->functionKey(3);
	EXPECT_TRUE(t->waitForCells(0, 0, Marked('d', 10), 10))
		<< create << t->dump();
    }
}

/* A root node's text begins after its tree lines and a blank. */
TEST(HorizontalScroll, TreeWithCombiningMarks)
{
    auto t = StartReady(std::string(kMarkedLetters)
	    + "tree .t -width 16 -height 2\n"
	    "place .t -x 0 -y 0\n"
	    ".t insert -text $marked\n");

    EXPECT_EQ(t->cells(0, 4, 12), Marked('a', 12)) << t->dump();
}

}  // namespace
