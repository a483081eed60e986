/*
 * menu_test.cc --
 *
 *	Menus and menu buttons on the screen: entry rows with indicators,
 *	marks, accelerators, cascade arrows, separators and the border, the
 *	state colours and the cursor; and the Menu and Menubutton class
 *	bindings driven by real keys and mouse clicks.
 */

#include "ready.h"

#include <gtest/gtest.h>

/* For the COLOR_* numbers only; no curses macros in C++ code. */
#define NCURSES_NOMACROS
#include <curses.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<ux::Terminal>
StartMenu(const std::string &script)
{
    ux::TermOptions options;

    options.env["UX_LIBRARY"] = std::string(UX_SOURCE_DIR) + "/library";
    options.env["ESCDELAY"] = "50";
    return StartReady(script, options);
}

/* A bordered menu at screen column 2 (posted at 3), row 1, with the
 * focus, which raises it above ".". */
const char *kMenu =
	"menu .m -border {*}\n"
	".m add command -label Open -accelerator ^O -underline 0\n"
	".m add separator\n"
	".m add checkbutton -label Bold\n"
	".m add radiobutton -label Left\n"
	".m add cascade -label More -menu .m.sub\n"
	".m add command -label Gone -state disabled -underline 0\n"
	"menu .m.sub\n"
	".m.sub add command -label Inner\n"
	"set Bold 1\n"
	"update\n"
	".m post 3 1\n"
	"focus .m\n";		/* Focus raises the menu above \".\". */

}  // namespace

/*
 * Columns: border 2, indicators 3-6, labels 7-10, accelerators 11-12,
 * border 13; rows: border 1, entries 2-7, border 8.
 */

TEST(Menu, DrawsEntries)
{
    auto t = StartMenu(std::string(kMenu)
	    + "bind all <F2> {.m activate Bold}\n"
	    "bind all <F3> {.m activate More}\n"
	    "bind all <F4> {set Bold 0}\n"
	    "bind all <F5> {.m invoke Left}\n");

    EXPECT_EQ(t->cells(1, 2, 12), "************") << t->dump();
    EXPECT_EQ(t->cells(2, 2, 12), "*    Open^O*");
    EXPECT_EQ(t->cells(3, 3, 10), "──────────");
    EXPECT_EQ(t->cells(4, 3, 4), "[◆] ");
    EXPECT_EQ(t->cells(4, 7, 4), "Bold");
    EXPECT_EQ(t->cells(5, 3, 8), "( ) Left");
    EXPECT_EQ(t->cells(6, 7, 4), "More");
    EXPECT_NE(t->cells(6, 12, 1), " ");	/* The arrow. */
    EXPECT_EQ(t->cells(7, 7, 4), "Gone");
    EXPECT_EQ(t->cells(8, 2, 12), "************");

    /* The normal entry's underlined character; none when disabled. */
    EXPECT_TRUE(t->cell(2, 7).reverse);
    EXPECT_FALSE(t->cell(2, 8).reverse);
    EXPECT_FALSE(t->cell(7, 7).reverse);
    EXPECT_EQ(t->cell(4, 4).fg, COLOR_RED);	/* -selectcolor */

    t->functionKey(2);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(4, 7).bg == COLOR_WHITE;
    })) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cell(4, 7).fg, COLOR_BLACK);
    EXPECT_EQ(t->cell(4, 3).bg, COLOR_BLACK);	/* Indicator: normal. */
    EXPECT_EQ(t->cursorRow(), 4);
    EXPECT_EQ(t->cursorCol(), 4);

    t->functionKey(3);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(6, 7).bg == COLOR_WHITE;
    })) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cell(4, 7).bg, COLOR_BLACK);
    EXPECT_EQ(t->cursorRow(), 6);
    EXPECT_EQ(t->cursorCol(), 12);

    t->functionKey(4);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cells(4, 3, 3) == "[ ]";
    })) << t->dump();

    /* The radio entry's variable now holds its value: the mark shows. */
    t->functionKey(5);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cells(5, 4, 1) != " ";
    })) << t->dump();
    EXPECT_EQ(t->cells(5, 3, 1), "(");
}

/* Keys: Down skips the separator and the disabled entry; Right enters a
 * cascade, Left leaves it; Return invokes and unposts. */

TEST(Menu, Keys)
{
    auto t = StartMenu(std::string(kMenu)
	    + ".m entryconfigure Open -command {puts stderr chose-open}\n"
	    ".m.sub entryconfigure Inner -command {puts stderr chose-inner}\n"
	    "::ux::MenuPost .m 3 1\n");

    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(2, 7).bg == COLOR_WHITE;
    })) << t->dump();
    t->key(VTERM_KEY_DOWN);
    t->key(VTERM_KEY_DOWN);
    t->key(VTERM_KEY_DOWN);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(6, 7).bg == COLOR_WHITE;
    })) << t->dump();
    t->key(VTERM_KEY_DOWN);		/* Round the end past Gone. */
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(2, 7).bg == COLOR_WHITE;
    })) << t->dump();
    t->key(VTERM_KEY_UP);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(6, 7).bg == COLOR_WHITE;
    })) << t->dump();

    t->key(VTERM_KEY_RIGHT);
    ASSERT_TRUE(t->waitForText("Inner")) << t->dump();
    t->key(VTERM_KEY_LEFT);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->screenText().find("Inner") == std::string::npos;
    })) << t->dump();
    t->key(VTERM_KEY_ENTER);		/* More again: into the cascade. */
    ASSERT_TRUE(t->waitForText("Inner")) << t->dump();
    t->key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t->waitForError("chose-inner\n")) << t->errorText();
    ASSERT_TRUE(t->waitUntil([&] {
	return t->screenText().find("Open") == std::string::npos;
    })) << t->dump();
}

/*
 * A fast user: the click on an entry and the next click, on the window
 * the menu covered, come in one read.  The second click belongs to the
 * window under it once the first has unposted the menu, not to the menu
 * that was posted when its bytes arrived.
 */

TEST(Menubutton, ClickRightAfterAnEntryReachesTheWindowBelow)
{
    auto t = StartMenu(
	    "menubutton .mb -text File -menu .mb.m\n"
	    "place .mb -x 4 -y 2\n"
	    "menu .mb.m\n"
	    ".mb.m add command -label New -command {puts stderr chose-new}\n"
	    "frame .under -width 10 -height 4\n"
	    "place .under -x 4 -y 3\n"
	    "bind .under <Button-1> {puts stderr \"under-press %x %y\"}\n"
	    "bind .under <ButtonRelease-1> {puts stderr under-release}\n");

    t->click(1, 5, 2);
    ASSERT_TRUE(t->waitForText("New")) << t->dump();
    int row, col;
    ASSERT_TRUE(t->find("New", &row, &col)) << t->dump();
    ASSERT_EQ(row, 3) << t->dump();

    auto report = [](int button, int col, int row) {
	return std::string("\033[M") + (char) (32 + button)
		+ (char) (33 + col) + (char) (33 + row);
    };
    t->sendBytes(report(0, col, row) + report(3, col, row)
	    + report(0, col, row) + report(3, col, row));
    ASSERT_TRUE(t->waitForError("under-release\n")) << t->errorText();
    EXPECT_EQ(t->errorText().substr(t->errorText().find("chose-new")),
	    "chose-new\nunder-press " + std::to_string(col - 4)
	    + " 0\nunder-release\n");
}

/* A menu button posts its menu below itself by a click or a key; a click
 * on an entry invokes it; a click elsewhere unposts. */

TEST(Menubutton, PostsItsMenu)
{
    auto t = StartMenu(
	    "menubutton .mb -text File -menu .mb.m -indicatoron 1\n"
	    "place .mb -x 4 -y 2\n"
	    "menu .mb.m\n"
	    ".mb.m add command -label New -command {puts stderr chose-new}\n"
	    ".mb.m add command -label Quit -command {puts stderr chose-quit}\n"
	    "label .l -text elsewhere; place .l -x 30 -y 10\n"
	    "focus .mb\n");

    EXPECT_EQ(t->cells(2, 4, 6), "File ◆") << t->dump();
    EXPECT_EQ(t->cursorRow(), 2);
    EXPECT_EQ(t->cursorCol(), 9);
    EXPECT_EQ(t->cell(2, 4).bg, COLOR_WHITE);	/* Focus: active. */
    EXPECT_EQ(t->cell(2, 9).fg, COLOR_RED);

    t->click(1, 5, 2);
    ASSERT_TRUE(t->waitForText("New")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cells(3, 4, 4), "New ");
    EXPECT_EQ(t->cells(4, 4, 4), "Quit");
    t->click(1, 5, 4);
    ASSERT_TRUE(t->waitForError("chose-quit\n")) << t->errorText();
    ASSERT_TRUE(t->waitUntil([&] {
	return t->screenText().find("Quit") == std::string::npos;
    })) << t->dump();

    t->key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t->waitForText("Quit")) << t->dump();
    t->key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t->waitForError("chose-new\n")) << t->errorText();

    t->key(VTERM_KEY_DOWN);
    ASSERT_TRUE(t->waitForText("Quit")) << t->dump();
    t->click(1, 31, 10);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->screenText().find("Quit") == std::string::npos;
    })) << t->dump();
    EXPECT_EQ(t->errorText().find("bgerror"), std::string::npos)
	    << t->errorText();
}

/* Anchor e puts the text at the right edge, two columns further left
 * with the indicator, whose mark takes the last column; a disabled menu
 * button shows the disabled colours. */

TEST(Menubutton, AnchorAndStates)
{
    auto t = StartMenu(
	    "menubutton .a -text Abcd -anchor e -width 20\n"
	    "menubutton .i -text Abcd -anchor e -width 18 -indicatoron 1\n"
	    "menubutton .d -text Off -state disabled\n"
	    "place .a -x 0 -y 0; place .i -x 0 -y 1; place .d -x 0 -y 2\n");

    EXPECT_EQ(t->cells(0, 16, 4), "Abcd") << t->dump();
    EXPECT_EQ(t->cells(1, 14, 6), "Abcd ◆");
    EXPECT_EQ(t->cell(1, 19).fg, COLOR_RED);
    EXPECT_EQ(t->cell(2, 0).bg, COLOR_WHITE);
    EXPECT_EQ(t->cell(2, 0).fg, COLOR_BLACK);
}
