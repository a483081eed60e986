/*
 * listbox_test.cc --
 *
 *	The listbox and the scrollbar on the screen: rows, the selection's
 *	and the focused active item's colours, horizontal scrolling, the
 *	scrollbar's arrows and slider, and the Listbox and Scrollbar class
 *	bindings driven by real keys and mouse clicks.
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
 * the screen is drawn; Return prints the selection and the active index
 * of .l to stderr as "sel=<...> active=<...>".
 */

std::unique_ptr<ux::Terminal>
StartListbox(const std::string &script)
{
    ux::TermOptions options;

    options.env["UX_LIBRARY"] = std::string(UX_SOURCE_DIR) + "/library";
    return StartReady("bind all <F12> {puts stderr "
	    "\"sel=<[.l curselection]> active=<[.l index active]>\"}\n"
	    + script, options);
}

/* Presses F12 (Return and space are the listbox's own keys) and returns
 * what it prints, "sel=<...> active=<...>". */

std::string
State(ux::Terminal &t)
{
    size_t from = t.errorText().size();

    t.functionKey(12);
    EXPECT_TRUE(t.waitUntil([&] {
	return t.errorText().find(">\n", from) != std::string::npos;
    })) << t.errorText();
    size_t start = t.errorText().find("sel=<", from);
    size_t end = t.errorText().find(">\n", from);
    if (start == std::string::npos || end == std::string::npos) {
	return "(none)";
    }
    return t.errorText().substr(start, end - start + 1);
}

const char *kItems =
	"listbox .l -width 6 -height 4\n"
	"place .l -x 2 -y 1\n"
	".l insert end alpha beta gamma delta epsilon zeta eta theta\n";

}  // namespace

/*
 * Without the focus the active item looks like any other; selected rows
 * are bold in the select colours; with the focus the active row takes the
 * active colours (with bold when selected too) and the cursor its row.
 */

TEST(Listbox, RowsAndColours)
{
    auto t = StartListbox(std::string(kItems)
	    + ".l selection set 1\n.l activate 2\n"
	    "bind all <F2> {focus .l}\n"
	    "bind all <F3> {.l activate 1}\n");

    EXPECT_EQ(t->cells(1, 2, 6), "alpha ") << t->dump();
    EXPECT_EQ(t->cells(2, 2, 6), "beta  ");
    EXPECT_EQ(t->cells(4, 2, 6), "delta ");
    EXPECT_EQ(t->cells(5, 2, 6), "      ");
    EXPECT_FALSE(t->cell(1, 2).bold);
    for (int col = 2; col < 8; col++) {
	EXPECT_TRUE(t->cell(2, col).bold) << "column " << col;
	EXPECT_EQ(t->cell(2, col).fg, COLOR_WHITE);
	EXPECT_EQ(t->cell(3, col).bg, COLOR_BLACK) << "column " << col;
    }

    t->functionKey(2);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(3, 2).bg == COLOR_WHITE;
    })) << t->dump();
    t->waitQuiet();
    for (int col = 2; col < 8; col++) {
	EXPECT_EQ(t->cell(3, col).bg, COLOR_WHITE) << "column " << col;
	EXPECT_EQ(t->cell(3, col).fg, COLOR_BLACK) << "column " << col;
	EXPECT_FALSE(t->cell(3, col).bold);
    }
    EXPECT_EQ(t->cursorRow(), 3);
    EXPECT_EQ(t->cursorCol(), 2);

    t->functionKey(3);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(2, 2).bg == COLOR_WHITE;
    })) << t->dump();
    t->waitQuiet();
    EXPECT_TRUE(t->cell(2, 2).bold);
    EXPECT_EQ(t->cell(3, 2).bg, COLOR_BLACK);
    EXPECT_EQ(t->cursorRow(), 2);
}

/* Scrolled sideways, items no longer than the offset leave blank rows.
 * A tab or a newline counts as one character; a tab draws nothing, a
 * newline its escape. */

TEST(Listbox, HorizontalScrolling)
{
    auto t = StartListbox(
	    "listbox .l -width 6 -height 4; place .l -x 0 -y 0\n"
	    ".l insert end abcdefghij ab \"a\\tb\" \"a\\nb\"\n"
	    "bind all <F2> {.l xview 3}\n");

    EXPECT_EQ(t->cells(0, 0, 6), "abcdef") << t->dump();
    EXPECT_EQ(t->cells(2, 0, 6), "ab    ");
    EXPECT_EQ(t->cells(3, 0, 6), "a\\nb  ");
    t->functionKey(2);
    ASSERT_TRUE(t->waitForCells(0, 0, "defghi")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cells(1, 0, 6), "      ");
    EXPECT_EQ(t->cells(2, 0, 6), "      ");
    EXPECT_EQ(t->cells(3, 0, 6), "      ");
}

/* The class bindings: keys move the active item and the selection, the
 * view follows; a click focuses the listbox and selects the row. */

TEST(Listbox, KeysAndClicks)
{
    auto t = StartListbox(std::string(kItems) + "focus .l\n");

    /* Inserting into the empty listbox left the last item active. */
    EXPECT_EQ(State(*t), "sel=<> active=<7>");
    t->key(VTERM_KEY_HOME);
    t->key(VTERM_KEY_DOWN);
    t->key(VTERM_KEY_DOWN);
    EXPECT_EQ(State(*t), "sel=<2> active=<2>");
    t->key(VTERM_KEY_UP);
    EXPECT_EQ(State(*t), "sel=<1> active=<1>");
    t->key(VTERM_KEY_PAGEDOWN);		/* By the 4 rows; centred. */
    EXPECT_EQ(State(*t), "sel=<5> active=<5>");
    ASSERT_TRUE(t->waitForCells(2, 2, "zeta  ")) << t->dump();
    t->key(VTERM_KEY_END);
    EXPECT_EQ(State(*t), "sel=<7> active=<7>");
    ASSERT_TRUE(t->waitForCells(4, 2, "theta ")) << t->dump();
    t->key(VTERM_KEY_PAGEUP);
    EXPECT_EQ(State(*t), "sel=<3> active=<3>");
    ASSERT_TRUE(t->waitForCells(1, 2, "delta ")) << t->dump();
    t->key(VTERM_KEY_HOME);
    EXPECT_EQ(State(*t), "sel=<0> active=<0>");
    ASSERT_TRUE(t->waitForCells(1, 2, "alpha ")) << t->dump();

    t->click(1, 4, 3);			/* Row 2 of the listbox: gamma. */
    EXPECT_EQ(State(*t), "sel=<2> active=<2>");
}

TEST(Listbox, ClickGivesTheFocus)
{
    auto t = StartListbox(std::string(kItems)
	    + "entry .e; place .e -x 20 -y 0; focus .e\n"
	    "bind all <F2> {puts stderr focus=[focus]}\n");

    t->click(1, 3, 4);
    t->functionKey(2);
    ASSERT_TRUE(t->waitForError("focus=.l\n")) << t->errorText();
    EXPECT_EQ(State(*t), "sel=<3> active=<3>");
}

/*
 * A vertical scrollbar beside the listbox: arrows at the ends, the slider
 * where the view is; clicks on the arrows scroll by one item, on the
 * trough by a page, through the -command of the class binding.
 */

TEST(Scrollbar, ScrollsAListbox)
{
    auto t = StartListbox(std::string(kItems)
	    + "scrollbar .s -command {.l yview}\n"
	    "place .s -x 8 -y 1 -height 6\n"
	    ".l configure -yscrollcommand {.s set}\n");

    /* 8 items, 4 in view: the slider covers half of the 4 trough cells. */
    EXPECT_NE(t->cell(1, 8).ch, " ") << t->dump();
    EXPECT_NE(t->cell(6, 8).ch, " ");
    EXPECT_EQ(t->cell(2, 8).ch, "\u2592");
    EXPECT_EQ(t->cell(3, 8).ch, "\u2592");
    EXPECT_EQ(t->cell(4, 8).ch, " ");
    EXPECT_EQ(t->cell(5, 8).ch, " ");

    t->click(1, 8, 6);			/* Down arrow: one item. */
    ASSERT_TRUE(t->waitForCells(1, 2, "beta  ")) << t->dump();
    t->click(1, 8, 5);			/* Trough below: 4 - 2 rows. */
    ASSERT_TRUE(t->waitForCells(1, 2, "delta ")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cell(2, 8).ch, " ");
    EXPECT_EQ(t->cell(3, 8).ch, "\u2592");
    EXPECT_EQ(t->cell(4, 8).ch, "\u2592");
    EXPECT_EQ(t->cell(5, 8).ch, " ");
    t->click(1, 8, 1);			/* Up arrow. */
    ASSERT_TRUE(t->waitForCells(1, 2, "gamma ")) << t->dump();
    t->click(1, 8, 2);			/* Trough above the slider. */
    ASSERT_TRUE(t->waitForCells(1, 2, "alpha ")) << t->dump();
    t->click(1, 8, 3);			/* The slider: nothing. */
    t->waitQuiet();
    EXPECT_EQ(t->errorText().find("bgerror"), std::string::npos)
	    << t->errorText();
}

/* A horizontal bar in its active colours. */

TEST(Scrollbar, HorizontalAndActive)
{
    auto t = StartListbox(
	    "scrollbar .s -orient horizontal; place .s -x 0 -y 0 -width 6\n"
	    ".s set 0.5 1\n"
	    "bind all <F2> {.s activate}\n");

    EXPECT_EQ(t->cell(0, 1).ch, " ") << t->dump();
    EXPECT_EQ(t->cell(0, 3).ch, "\u2592");
    EXPECT_EQ(t->cell(0, 4).ch, "\u2592");
    EXPECT_EQ(t->cell(0, 2).bg, COLOR_BLACK);
    t->functionKey(2);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(0, 2).bg == COLOR_WHITE;
    })) << t->dump();
    EXPECT_EQ(t->cell(0, 2).fg, COLOR_BLACK);
}
