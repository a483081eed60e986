/*
 * gchar_test.cc --
 *
 *	Graphic characters and borders: the 25 names and their curses
 *	characters, replacing one, parsing border values and drawing the
 *	border shapes, read back cell by cell from the curses window.
 */

#include "cursesScreen.h"

#include <string>
#include <vector>

namespace {

using uxtest::CursesScreen;

// Checks named graphic characters and the borders built from them, on a small curses window read
// back cell by cell. The fixture wraps a bare 6 x 10 curses window in a window record of its own,
// so borders can be drawn without placing or mapping a toolkit window. Drawing tests parse a
// border of the digits 1 to 8, draw it over dots and compare the text of the rows, so each cell
// tells which piece of the border landed there. Parsing tests look only at the fields of the
// border and at the interpreter's message.
const char *const kNames[] = {
    "ulcorner", "urcorner", "llcorner", "lrcorner", "rtee", "ltee", "btee",
    "ttee", "hline", "vline", "plus", "s1", "s9", "diamond", "ckboard",
    "degree", "plminus", "bullet", "larrow", "rarrow", "darrow", "uarrow",
    "board", "lantern", "block"
};
// Runs parallel to kNames: index 0 pairs "ulcorner" with l, index 8 pairs "hline" with q. A change
// of order in one array needs the same change in the other.
const char kLetters[] = "lkmjutvwqxnos`afg~,+.-hi0";

class GCharTest : public CursesScreen {
protected:
    WINDOW *w = nullptr;
    // Starts zeroed and gets only the two fields set in SetUp; the fixture, not the toolkit, owns
    // the curses window behind it.
    UxWindowRecord win = {};

    void SetUp() override {
	CursesScreen::SetUp();
	// Needs curses running, so it must follow the base class's SetUp.
	w = newwin(6, 10, 0, 0);
	win.cursesWindow = w;
	win.mainRecord = mainPtr;
	clear('.');
    }

    void TearDown() override {
	delwin(w);
	CursesScreen::TearDown();
    }

    void clear(char ch) {
	for (int r = 0; r < getmaxy(w); r++) {
	    for (int c = 0; c < getmaxx(w); c++) {
		// On the last cell curses stores the character but reports an error, because the cursor
		// cannot advance; the result is therefore ignored.
		mvwaddch(w, r, c, (chtype) ch);
	    }
	}
    }

    /* The characters of the window, one string per row. */
    std::vector<std::string> rows() {
	std::vector<std::string> all;

	for (int r = 0; r < getmaxy(w); r++) {
	    std::string text;

	    for (int c = 0; c < getmaxx(w); c++) {
		// Drops attributes, so a line-drawing character reads as its plain letter.
		text += (char) (mvwinch(w, r, c) & A_CHARTEXT);
	    }
	    all.push_back(text);
	}
	return all;
    }

    /* Draws a border of the digits 1-8 (ul top ur right lr bottom ll left). */
    std::vector<std::string> drawDigits(int x, int y, int width, int height) {
	UxBorder *borderPtr = Ux_GetBorder(interp, "1 2 3 4 5 6 7 8");

	EXPECT_NE(borderPtr, nullptr) << Tcl_GetStringResult(interp);
	clear('.');
	Ux_DrawBorder(&win, borderPtr, x, y, width, height);
	Ux_FreeBorder(borderPtr);
	return rows();
    }
};

TEST_F(GCharTest, NamesGiveTheAlternateCharacterSet)
{
    for (int i = 0; i < 25; i++) {
	Ux_Chtype ch = 0;

	ASSERT_EQ(Ux_GetGChar(interp, kNames[i], &ch), TCL_OK) << kNames[i];
	// The expected value is looked up at run time, because curses fills its map for the terminal
	// only when it starts.
	EXPECT_EQ(ch, (Ux_Chtype) NCURSES_ACS(kLetters[i])) << kNames[i];
	EXPECT_NE(ch & A_ALTCHARSET, 0u) << kNames[i];
    }
    EXPECT_EQ(Ux_GetGChar(interp, "hline", nullptr), TCL_OK);

    /* Exact and case-sensitive; without an interpreter no message. */
    Ux_Chtype ch = 42;
    EXPECT_EQ(Ux_GetGChar(interp, "HLINE", &ch), TCL_ERROR);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "bad gchar \"HLINE\"");
    EXPECT_EQ(Ux_GetGChar(interp, "hlin", &ch), TCL_ERROR);
    Tcl_SetResult(interp, (char *) "untouched", TCL_STATIC);
    EXPECT_EQ(Ux_GetGChar(nullptr, "nothing", &ch), TCL_ERROR);
    // Still the value set before the three failing lookups: a failure leaves the output alone.
    EXPECT_EQ(ch, 42u);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "untouched");
}

TEST_F(GCharTest, SetGCharShowsInNewParsesNotInOldBorders)
{
    Ux_Chtype old, now;

    ASSERT_EQ(Ux_GetGChar(interp, "hline", &old), TCL_OK);
    UxBorder *before = Ux_GetBorder(interp, "hline");
    ASSERT_NE(before, nullptr);

    ASSERT_EQ(Ux_SetGChar(interp, "hline", '=' | A_BOLD), TCL_OK);
    ASSERT_EQ(Ux_GetGChar(interp, "hline", &now), TCL_OK);
    EXPECT_EQ(now, (Ux_Chtype) ('=' | A_BOLD));
    UxBorder *after = Ux_GetBorder(interp, "hline");
    ASSERT_NE(after, nullptr);
    // The earlier border keeps the character it was parsed with.
    EXPECT_EQ(before->top, old);
    EXPECT_EQ(after->top, now);

    EXPECT_EQ(Ux_SetGChar(interp, "hlines", 1), TCL_ERROR);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "bad gchar \"hlines\"");

    // Puts the saved character back, so the change cannot carry over to later tests in the same
    // process.
    Ux_SetGChar(interp, "hline", old);
    Ux_FreeBorder(before);
    Ux_FreeBorder(after);
}

TEST_F(GCharTest, BorderValues)
{
    Ux_Chtype hline, vline, ul;
    Ux_GetGChar(interp, "hline", &hline);
    Ux_GetGChar(interp, "vline", &vline);
    Ux_GetGChar(interp, "ulcorner", &ul);

    /* Expected ul, top, ur, right, lr, bottom, ll, left. */
    struct {
	// One element serves all eight places; three give corners, horizontals and verticals. Six give
	// ul, both horizontals, ur, both verticals, lr, ll: in "a b c d e f", b is top and bottom, d
	// is right and left.
	const char *spec;
	std::vector<Ux_Chtype> chars;
    } good[] = {
	{"x", {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'}},
	{"+ - |", {'+', '-', '+', '|', '+', '-', '+', '|'}},
	{"a b c d e f", {'a', 'b', 'c', 'd', 'e', 'b', 'f', 'd'}},
	{" 1 2 3 4 5 6 7 8 ", {'1', '2', '3', '4', '5', '6', '7', '8'}},
	{"ulcorner hline vline", {ul, hline, ul, vline, ul, hline, ul,
		vline}},
    };
    for (const auto &c : good) {
	UxBorder *b = Ux_GetBorder(interp, c.spec);

	ASSERT_NE(b, nullptr) << c.spec << ": " << Tcl_GetStringResult(interp);
	std::vector<Ux_Chtype> got = {b->ul, b->top, b->ur, b->right, b->lr,
		b->bottom, b->ll, b->left};
	EXPECT_EQ(got, c.chars) << c.spec;
	// The name is the spec as written, outer blanks included.
	EXPECT_STREQ(Ux_NameOfBorder(b), c.spec);
	Ux_FreeBorder(b);
    }

    struct {
	// Counts of 0, 2, 4, 7 and 9 are refused. An empty string has no elements, while {} is one
	// empty element and so fails as a name.
	const char *spec;
	const char *message;
    } bad[] = {
	{"", "illegal number of box characters"},
	{"+ -", "illegal number of box characters"},
	{"ulcorner hline + vline", "illegal number of box characters"},
	{"a b c d e f g", "illegal number of box characters"},
	{"1 2 3 4 5 6 7 8 9", "illegal number of box characters"},
	{"+ nothing |", "bad gchar \"nothing\""},
	{"{}", "bad gchar \"\""},
	{"\xc3\xa9", "bad gchar \"\xc3\xa9\""},	/* Two bytes: a name. */
	{"{+ - |", "unmatched open brace in list"},
    };
    for (const auto &c : bad) {
	EXPECT_EQ(Ux_GetBorder(interp, c.spec), nullptr) << c.spec;
	EXPECT_STREQ(Tcl_GetStringResult(interp), c.message) << c.spec;
    }
}

TEST_F(GCharTest, BorderShapes)
{
    using Rows = std::vector<std::string>;

    EXPECT_EQ(drawDigits(0, 0, 5, 4), (Rows{
	"12223.....",
	"8...4.....",
	"8...4.....",
	"76665.....",
	"..........",
	".........."}));
    // Width 1 draws only the right side, even when the height is 1 too; height 1 with a greater
    // width draws only the top.
    EXPECT_EQ(drawDigits(1, 1, 1, 1)[1], ".4........");
    EXPECT_EQ(drawDigits(1, 0, 1, 3), (Rows{
	".4........", ".4........", ".4........", "..........",
	"..........", ".........."}));
    EXPECT_EQ(drawDigits(0, 1, 3, 1)[1], "222.......");
    EXPECT_EQ(drawDigits(0, 0, 2, 3), (Rows{
	"13........", "84........", "75........", "..........",
	"..........", ".........."}));
    EXPECT_EQ(drawDigits(0, 0, 5, 2), (Rows{
	"12223.....", "76665.....", "..........", "..........",
	"..........", ".........."}));

    /* Nothing for an empty rectangle or an unmapped window. */
    EXPECT_EQ(drawDigits(0, 0, 0, 3), drawDigits(0, 0, 3, 0));
    // The comparison above would also hold if both calls drew the same thing, so this pins the row
    // to dots.
    EXPECT_EQ(drawDigits(0, 0, 0, 3)[0], "..........");
    // Its curses window is null; the call only has to return.
    UxWindowRecord unmapped = {};
    UxBorder *b = Ux_GetBorder(interp, "x");
    Ux_DrawBorder(&unmapped, b, 0, 0, 3, 3);
    Ux_FreeBorder(b);
}

/* A border running off the window is cut at its edges, the last cell
 * included; nothing wraps into other rows. */

TEST_F(GCharTest, BorderIsClippedToTheWindow)
{
    using Rows = std::vector<std::string>;

    // Covers columns 7-11 and rows 3-6, so the right side and the bottom row fall outside.
    EXPECT_EQ(drawDigits(7, 3, 5, 4), (Rows{
	"..........",
	"..........",
	"..........",
	".......122",
	".......8..",
	".......8.."}));
    // Covers columns -2 to 2 and rows -1 to 2: the top and left are lost, and the right side lands
    // in column 2.
    EXPECT_EQ(drawDigits(-2, -1, 5, 4), (Rows{
	"..4.......",
	"..4.......",
	"665.......",
	"..........",
	"..........",
	".........."}));
    EXPECT_EQ(drawDigits(0, 0, 10, 6)[5], "7666666665");
}

TEST_F(GCharTest, BorderUsesTheWindowAttributes)
{
    UxBorder *b = Ux_GetBorder(interp, "ulcorner hline vline");

    ASSERT_NE(b, nullptr);
    wattrset(w, A_BOLD);
    Ux_DrawBorder(&win, b, 0, 0, 3, 3);
    chtype corner = mvwinch(w, 0, 0), edge = mvwinch(w, 0, 1);
    EXPECT_NE(corner & A_BOLD, 0u);
    EXPECT_NE(corner & A_ALTCHARSET, 0u);
    EXPECT_EQ(corner & A_CHARTEXT, (chtype) 'l');
    EXPECT_EQ(edge & A_CHARTEXT, (chtype) 'q');
    Ux_FreeBorder(b);
}

} // namespace
