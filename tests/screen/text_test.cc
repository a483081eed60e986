/*
 * text_test.cc --
 *
 *	The text widget on the screen: wrapped and tagged text, tabs and
 *	justification, the cursor at the insert mark, scrolling, and the
 *	Text class bindings driven by real keys and mouse clicks.
 */

#include "ready.h"

/* For the COLOR_* numbers only; no curses macros in C++ code. */
#define NCURSES_NOMACROS
#include <curses.h>

#include <string>

namespace {

// UX_LIBRARY names the source tree's library outright, so which library runs does not depend on
// the search from the program's own place.
ux::TermOptions
WithLibrary()
{
    ux::TermOptions options;

    options.env["UX_LIBRARY"] = std::string(UX_SOURCE_DIR) + "/library";
    return options;
}

TEST(Text, WrapsTagsAndClearsBelow)
{
    auto t = StartReady(
	    "text .t -width 10 -height 4 -bg blue -fg white\n"
	    "place .t -x 0 -y 0\n"
	    ".t insert end \"abcdefghijklmno\\nred words here\"\n"
	    ".t tag configure r -foreground red\n"
	    ".t tag add r 2.0 2.3\n"
	    ".t configure -wrap word\n");
    // The 15 letters hold no blank to break at, so word wrapping still cuts them at the width of
    // 10; the second line breaks after "red words ".
    EXPECT_EQ(t->cells(0, 0, 10), "abcdefghij");
    EXPECT_EQ(t->cells(1, 0, 10), "klmno     ");
    EXPECT_EQ(t->cells(2, 0, 10), "red words ");
    EXPECT_EQ(t->cells(3, 0, 10), "here      ");
    // Tag r ends before 2.3, so it colours columns 0 to 2 only, and the "w" in column 4 keeps the
    // widget's white.
    EXPECT_EQ(t->cell(2, 0).fg, COLOR_RED);
    EXPECT_EQ(t->cell(2, 4).fg, COLOR_WHITE);
    // Column 8 lies past the end of "klmno": the rest of a short row must carry the widget's
    // background too.
    EXPECT_EQ(t->cell(1, 8).bg, COLOR_BLUE);
}

TEST(Text, TabsAndJustification)
{
    auto t = StartReady(
	    "text .t -width 30 -height 4\n"
	    "place .t -x 0 -y 0\n"
	    ".t insert end \"a\\tb\\n1234567\\tc\\nx\\t12.5\\nright\"\n"
	    ".t tag configure n -tabs {10 numeric}\n"
	    ".t tag add n 3.0 4.0\n"
	    ".t tag configure j -justify right\n"
	    ".t tag add j 4.0 5.0\n");
    // Default tab stops are 8 columns apart: the tab after "a" fills seven cells, the one after
    // "1234567" just one.
    EXPECT_EQ(t->cells(0, 0, 10), "a       b ");
    EXPECT_EQ(t->cells(1, 0, 10), "1234567 c ");
    EXPECT_EQ(t->cells(2, 8, 5), "12.5 ");	/* The point in column 10. */
    // Five letters justified right in 30 columns start at 30 - 5 = 25.
    EXPECT_EQ(t->cells(3, 25, 5), "right");
}

TEST(Text, CursorAndScrolling)
{
    auto t = StartReady(
	    "text .t -width 20 -height 3\n"
	    "place .t -x 2 -y 1\n"
	    "for {set i 1} {$i <= 10} {incr i} {\n"
	    "    .t insert end \"line $i\\n\"\n"
	    "}\n"
	    ".t mark set insert 2.3\n"
	    "bind all <F3> {.t yview 5}\n"
	    "bind all <F4> {.t yview scroll -4 units}\n"
	    "focus .t\n");
    EXPECT_EQ(t->cells(1, 2, 6), "line 1");
    // Index 2.3 is the second row of a widget placed at x 2, y 1: row 1 + 1, column 2 + 3.
    EXPECT_EQ(t->cursorRow(), 2);
    EXPECT_EQ(t->cursorCol(), 5);
    EXPECT_TRUE(t->cursorVisible());
    t->functionKey(3);
    ASSERT_TRUE(t->waitForText("line 8")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cells(1, 2, 6), "line 6");
    EXPECT_EQ(t->cells(3, 2, 6), "line 8");
    EXPECT_FALSE(t->cursorVisible());
    t->functionKey(4);
    ASSERT_TRUE(t->waitUntil([&] { return t->cells(1, 2, 6) == "line 2"; }))
	    << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cursorRow(), 1);
    EXPECT_EQ(t->cursorCol(), 5);
    EXPECT_TRUE(t->cursorVisible());
}

TEST(Text, ClassBindingsEdit)
{
    auto t = StartReady(
	    "text .t -width 20 -height 5\n"
	    "place .t -x 0 -y 0\n"
	    ".t insert end \"hello\\nworld\"\n"
	    ".t mark set insert 1.0\n"
	    ".t tag add every 1.0 end\n"
	    ".t tag bind every <Key-X> {puts stderr tagran}\n"
	    "focus .t\n"
	    "bind all <F2> {puts stderr \"got=<[.t get 1.0 end-1c]>"
	    " insert=[.t index insert]\"}\n",
	    WithLibrary());
    // The insert mark goes from 1.0 to 1.5, "!" takes it to 1.6, and Down stops at 2.5, the end of
    // the shorter "world". Backspace leaves "worl", Enter opens an empty third line, and Delete
    // there removes that line again.
    t->key(VTERM_KEY_END);
    t->type("!");
    t->key(VTERM_KEY_DOWN);
    t->key(VTERM_KEY_BACKSPACE);
    t->key(VTERM_KEY_ENTER);
    t->key(VTERM_KEY_HOME);
    t->key(VTERM_KEY_DEL);
    // The click lands on column 2 of the top row and moves the mark to 1.2, so "X" goes between
    // "he" and "llo!".
    t->click(1, 2, 0);
    t->type("X");
    t->functionKey(2);
    ASSERT_TRUE(t->waitForError("insert=")) << t->errorText();
    EXPECT_NE(t->errorText().find("got=<heXllo!\nworl> insert=1.3"),
	    std::string::npos) << t->errorText();
    // Tag "every" covers the text around the insert mark, yet typing X there must not run its key
    // binding. F2 was sent after X, so its report shows that X has been handled.
    EXPECT_EQ(t->errorText().find("tagran"), std::string::npos);
    // The report on stderr may arrive before the repaint, so the screen is read only once it is
    // quiet.
    t->waitQuiet();
    EXPECT_EQ(t->cells(0, 0, 7), "heXllo!");
    EXPECT_EQ(t->cells(1, 0, 4), "worl");
}

}  // namespace
