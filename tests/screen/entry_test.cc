/*
 * entry_test.cc --
 *
 *	The entry on the screen: the visible part of a scrolled text and the
 *	cursor cell, masking, the selection's colours, and editing with real
 *	keys and mouse clicks through the Entry class bindings of the script
 *	library.
 */

#include "ready.h"
#include "terminal.h"

#include <gtest/gtest.h>

/* For the COLOR_* numbers only; no curses macros in C++ code. */
#define NCURSES_NOMACROS
#include <curses.h>

#include <memory>
#include <string>

namespace {

/*
 * Starts pelmo on the script with "ready" on stderr once it has run and
 * the screen is drawn; Return prints the text of .e to stderr as
 * "value=<text>".
 */

std::unique_ptr<ux::Terminal>
StartEntries(const std::string &script)
{
    ux::TermOptions options;

    options.env["UX_LIBRARY"] = std::string(UX_SOURCE_DIR) + "/library";
    return StartReady("bind all <Return> {puts stderr \"value=<[.e get]>\"}\n"
	    + script, options);
}

/* Presses Return and waits for the text of .e it prints. */

std::string
Value(ux::Terminal &t)
{
    size_t from = t.errorText().size();

    t.key(VTERM_KEY_ENTER);
    EXPECT_TRUE(t.waitUntil([&] {
	return t.errorText().find(">\n", from) != std::string::npos;
    })) << t.errorText();
    size_t start = t.errorText().find("value=<", from);
    size_t end = t.errorText().find(">\n", from);
    if (start == std::string::npos || end == std::string::npos) {
	return "(none)";
    }
    return t.errorText().substr(start + 7, end - start - 7);
}

/*
 * 30 one-column characters in 10 columns, scrolled to the end: characters
 * 22 to 29 in the first 8 columns, the cursor in the ninth, the last
 * column blank.  Scrolled back to the start the cursor (at the end of the
 * text) is out of view and hidden.
 */

TEST(Entry, ScrolledViewAndCursorCell)
{
    auto t = StartEntries(
	    "entry .e -width 10; place .e -x 3 -y 2\n"
	    ".e insert 0 abcdefghijklmnopqrstuvwxyz0123; focus .e\n"
	    ".e xview moveto 1\n"
	    "bind all <F2> {.e xview moveto 0}\n");

    EXPECT_EQ(t->cells(2, 3, 10), "wxyz0123  ") << t->dump();
    EXPECT_EQ(t->cells(2, 2, 1), " ");
    EXPECT_TRUE(t->cursorVisible());
    EXPECT_EQ(t->cursorRow(), 2);
    EXPECT_EQ(t->cursorCol(), 11);
    EXPECT_EQ(t->cell(2, 3).fg, COLOR_WHITE);
    EXPECT_EQ(t->cell(2, 3).bg, COLOR_BLACK);

    t->functionKey(2);
    ASSERT_TRUE(t->waitForCells(2, 3, "abcdefghij")) << t->dump();
    t->waitQuiet();
    EXPECT_FALSE(t->cursorVisible()) << t->dump();
    EXPECT_EQ(t->cells(2, 13, 1), " ");
}

/* -show draws the mask; the text stays what was typed. */

TEST(Entry, ShowMasksTheText)
{
    auto t = StartEntries(
	    "entry .e -show * -width 10; place .e -x 0 -y 0\n"
	    ".e insert 0 secret; focus .e\n");

    EXPECT_EQ(t->cells(0, 0, 10), "******    ") << t->dump();
    EXPECT_EQ(t->cursorCol(), 6);
    EXPECT_EQ(Value(*t), "secret");
}

/*
 * A right-justified short text: the selection's colours cover exactly the
 * selected characters.  A disabled entry with the focus shows no cursor.
 */

TEST(Entry, SelectionColoursAndDisabledCursor)
{
    auto t = StartEntries(
	    "entry .e -justify right -width 10; place .e -x 0 -y 1\n"
	    ".e insert 0 hello; .e selection range 1 3; focus .e\n"
	    "bind all <F2> {.e configure -state disabled}\n");

    /* Five characters and the cursor cell end at the right edge. */
    EXPECT_EQ(t->cells(1, 0, 10), "    hello ") << t->dump();
    for (int col = 3; col <= 9; col++) {
	bool selected = (col == 5 || col == 6);

	EXPECT_EQ(t->cell(1, col).bg, selected ? COLOR_WHITE : COLOR_BLACK)
		<< "column " << col;
	EXPECT_EQ(t->cell(1, col).fg, selected ? COLOR_BLACK : COLOR_WHITE)
		<< "column " << col;
    }
    EXPECT_TRUE(t->cursorVisible());
    EXPECT_EQ(t->cursorCol(), 9);

    t->functionKey(2);
    ASSERT_TRUE(t->waitUntil([&] { return !t->cursorVisible(); }))
	    << t->dump();
}

/*
 * Editing through the class bindings with real keys: printable keys
 * insert, the view follows the cursor, Left/Right, Home/End,
 * BackSpace/Delete and Control-a/e/k.
 */

TEST(Entry, EditingWithKeys)
{
    auto t = StartEntries(
	    "entry .e -width 8; place .e -x 3 -y 2; focus .e\n");

    /* Fully scrolled: the cursor cell and one blank column at the end. */
    t->type("hello world");
    ASSERT_TRUE(t->waitForCells(2, 3, " world  ")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cursorCol(), 3 + 6);

    t->key(VTERM_KEY_HOME);
    ASSERT_TRUE(t->waitForCells(2, 3, "hello wo")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cursorCol(), 3);

    t->key(VTERM_KEY_RIGHT);
    t->key(VTERM_KEY_RIGHT);
    t->type("X");
    ASSERT_TRUE(t->waitForCells(2, 3, "heXllo w")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cursorCol(), 6);

    t->key(VTERM_KEY_END);
    t->key(VTERM_KEY_BACKSPACE);
    t->key(VTERM_KEY_BACKSPACE);
    t->key(VTERM_KEY_LEFT);
    t->key(VTERM_KEY_DEL);
    EXPECT_EQ(Value(*t), "heXllo wo");

    t->type("\x01");			/* Control-a */
    t->key(VTERM_KEY_DEL);
    t->type("\x05");			/* Control-e */
    t->type("!");
    EXPECT_EQ(Value(*t), "eXllo wo!");

    t->key(VTERM_KEY_HOME);
    t->key(VTERM_KEY_RIGHT);
    t->type("\x0b");			/* Control-k */
    EXPECT_EQ(Value(*t), "e");
    ASSERT_TRUE(t->waitForCells(2, 3, "e       ")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cursorCol(), 4);

    /* Keys that type nothing printable leave the text alone; a UTF-8
     * character is typed as itself. */
    t->type("\x07\x1b");
    t->key(VTERM_KEY_TAB);
    EXPECT_EQ(Value(*t), "e");
    t->type("\u00e9");
    EXPECT_EQ(Value(*t), "e\u00e9");
    EXPECT_EQ(t->errorText().find("bgerror"), std::string::npos)
	    << t->errorText();
}

/*
 * Moving the cursor past the right edge scrolls the view so that the
 * cursor stays in the window.
 */

TEST(Entry, ViewFollowsTheCursor)
{
    auto t = StartEntries(
	    "entry .e -width 6; place .e -x 0 -y 0; focus .e\n"
	    ".e insert 0 abcdefghijkl; .e icursor 0; .e xview 0\n");

    EXPECT_EQ(t->cells(0, 0, 6), "abcdef") << t->dump();
    for (int i = 0; i < 8; i++) {
	t->key(VTERM_KEY_RIGHT);
    }
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cursorVisible() && t->cells(0, 0, 6) == "defghi";
    })) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cursorCol(), 5);

    for (int i = 0; i < 6; i++) {
	t->key(VTERM_KEY_LEFT);
    }
    ASSERT_TRUE(t->waitForCells(0, 0, "cdefgh")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cursorCol(), 0);
}

/*
 * A click gives the entry the focus and puts the cursor after the clicked
 * character; typing then goes there.
 */

TEST(Entry, ClickTakesFocusAndPlacesCursor)
{
    auto t = StartEntries(
	    "entry .e -width 10; place .e -x 3 -y 2\n"
	    "entry .other -width 10; place .other -x 3 -y 4; focus .other\n"
	    ".e insert 0 abcdef\n");

    t->click(1, 3 + 2, 2);		/* On "c". */
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cursorRow() == 2 && t->cursorCol() == 3 + 3;
    })) << t->dump();
    t->type("Z");
    ASSERT_TRUE(t->waitForCells(2, 3, "abcZdef   ")) << t->dump();

    t->click(1, 3 + 9, 2);		/* Right of the text. */
    t->type("!");
    EXPECT_EQ(Value(*t), "abcZdef!");
}

}  // namespace
