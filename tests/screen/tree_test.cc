/*
 * tree_test.cc --
 *
 *	The tree widget on the screen: the tree lines in front of each row
 *	(top-level corners and tees, the lines of ancestors with later
 *	siblings, expanders), rows clipped at the right edge, the rows of a
 *	scrolled view, the selection's and the focused active node's
 *	colours, and the Tree class bindings driven by real keys and clicks.
 */

#include "ready.h"

/* For the COLOR_* numbers only; no curses macros in C++ code. */
#define NCURSES_NOMACROS
#include <curses.h>

namespace {

ux::TermOptions
LibraryOptions()
{
    ux::TermOptions options;

    options.env["UX_LIBRARY"] = std::string(UX_SOURCE_DIR) + "/library";
    return options;
}

/*
 * a (0) with children b (1, child c 2) and d (3); e (4) with a hidden
 * child f (5).
 */
const char *kNested =
	"tree .t -width 12 -height 6\n"
	"place .t -x 0 -y 0\n"
	".t insert -text a\n.t insert 0 -text b\n.t insert 1 -text c\n"
	".t insert 0 -text d\n.t insert -text e\n.t insert 4 -text f\n"
	".t addtag hidechildren withtag 4\n";

}  // namespace

/* Only top-level nodes: corner, tee, corner; one node alone a line. */

TEST(Tree, TopLevelRows)
{
    auto t = StartReady(
	    "tree .t -width 8 -height 4; place .t -x 0 -y 0\n"
	    "foreach n {p q r} {.t insert -text $n}\n"
	    "tree .s -width 8 -height 2; place .s -x 20 -y 0\n"
	    ".s insert -text single\n", LibraryOptions());

    EXPECT_EQ(t->cells(0, 0, 8), "┌── p   ") << t->dump();
    EXPECT_EQ(t->cells(1, 0, 8), "├── q   ");
    EXPECT_EQ(t->cells(2, 0, 8), "└── r   ");
    EXPECT_EQ(t->cells(3, 0, 8), "        ");
    EXPECT_EQ(t->cells(0, 20, 8), "─── sing");
    EXPECT_EQ(t->cells(1, 20, 8), "        ");
}

/*
 * Children sit behind the lines of their ancestors; an expanded parent
 * shows a tee, a collapsed one an arrow; a scrolled view draws the lines
 * of the top node's ancestors; narrow rows are cut at the right edge.
 */

TEST(Tree, NestedRowsAndScrolling)
{
    auto t = StartReady(std::string(kNested)
	    + "tree .n -width 5 -height 3; place .n -x 30 -y 0\n"
	    ".n insert -text a\n.n insert 0 -text b\n.n insert 1 -text c\n"
	    "bind all <F2> {place .t -height 3; update\n"
	    "    .t yview scroll 2 units}\n"
	    "bind all <F3> {.t dtag 4 hidechildren; place .t -height 6}\n",
	    LibraryOptions());
    std::string arrow = t->cell(4, 2).ch;

    /* The arrow is whatever the terminal has for curses' right arrow. */
    EXPECT_EQ(t->cells(0, 0, 12), "┌─┬ a       ") << t->dump();
    EXPECT_EQ(t->cells(1, 0, 12), "│ ├─┬ b     ");
    EXPECT_EQ(t->cells(2, 0, 12), "│ │ └── c   ");
    EXPECT_EQ(t->cells(3, 0, 12), "│ └── d     ");
    EXPECT_EQ(t->cells(4, 0, 2), "└─");
    EXPECT_EQ(t->cells(4, 3, 9), " e       ");
    EXPECT_NE(arrow, "─");
    EXPECT_NE(arrow, " ");
    EXPECT_EQ(t->cells(5, 0, 12), "            ");

    /* Cut at the edge, nothing spills into the next row. */
    EXPECT_EQ(t->cells(0, 30, 6), "──┬ a ");
    EXPECT_EQ(t->cells(1, 30, 6), "  └─┬ ");
    EXPECT_EQ(t->cells(2, 30, 6), "    └ ");

    t->functionKey(2);
    ASSERT_TRUE(t->waitForCells(0, 0, "│ │ └── c   ", 12)) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cells(1, 0, 12), "│ └── d     ");
    EXPECT_EQ(t->cells(2, 0, 2), "└─");

    t->functionKey(3);
    ASSERT_TRUE(t->waitForCells(2, 0, "└─┬ e       ", 12)) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cells(3, 0, 12), "  └── f     ");
}

/*
 * Selected text is bold in the select colours, the lines are not; the
 * active node shows in the active colours only while the tree has the
 * focus.
 */

TEST(Tree, SelectionAndActiveColours)
{
    auto t = StartReady(std::string(kNested)
	    + ".t select set 1\n.t addtag active withtag 3\n"
	    "bind all <F2> {focus .t}\n", LibraryOptions());

    EXPECT_TRUE(t->cell(1, 6).bold) << t->dump();
    EXPECT_FALSE(t->cell(1, 4).bold);
    EXPECT_FALSE(t->cell(3, 6).bold);
    EXPECT_EQ(t->cell(3, 6).bg, COLOR_BLACK);

    t->functionKey(2);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(3, 6).bg == COLOR_WHITE;
    })) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->cell(3, 6).fg, COLOR_BLACK);
    EXPECT_EQ(t->cell(3, 5).bg, COLOR_BLACK);
    EXPECT_EQ(t->cell(3, 7).bg, COLOR_BLACK);
    EXPECT_EQ(t->cell(1, 6).bg, COLOR_BLACK);
}

/*
 * A click gives the focus and makes the clicked node active and selected;
 * Down and Up step through the rows shown, Left collapses, Right expands,
 * a click on the expander toggles.
 */

TEST(Tree, KeysAndClicks)
{
    auto t = StartReady(std::string(kNested)
	    + "bind all <F5> {puts stderr \"active=<[.t find withtag active]>"
	    " sel=<[lsort [lmap n [.t find all] "
	    "{if {[.t select includes $n]} {set n} continue}]]>\"}\n",
	    LibraryOptions());
    auto state = [&]() {
	size_t from = t->errorText().size();

	t->functionKey(5);
	EXPECT_TRUE(t->waitUntil([&] {
	    return t->errorText().find(">\n", from) != std::string::npos;
	})) << t->errorText();
	size_t start = t->errorText().find("active=<", from);
	size_t end = t->errorText().find(">\n", from);
	if (start == std::string::npos || end == std::string::npos) {
	    return std::string("(none)");
	}
	return t->errorText().substr(start, end - start + 1);
    };

    t->click(1, 6, 1);
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(1, 6).bg == COLOR_WHITE;
    })) << t->dump() << t->errorText();
    t->waitQuiet();
    EXPECT_EQ(state(), "active=<1> sel=<1>");

    t->key(VTERM_KEY_DOWN);
    t->key(VTERM_KEY_DOWN);
    EXPECT_TRUE(t->waitUntil([&] { return t->cell(3, 6).bg == COLOR_WHITE; }))
	    << t->dump();
    EXPECT_EQ(state(), "active=<3> sel=<3>");

    t->key(VTERM_KEY_UP);
    t->key(VTERM_KEY_LEFT);
    EXPECT_EQ(state(), "active=<1> sel=<1>");
    t->key(VTERM_KEY_LEFT);
    ASSERT_TRUE(t->waitForCells(2, 0, "│ └── d     ", 12)) << t->dump();
    t->key(VTERM_KEY_RIGHT);
    ASSERT_TRUE(t->waitForCells(2, 0, "│ │ └── c   ", 12)) << t->dump();

    /* The expander of e, a top-level node, is in column 2. */
    t->click(1, 2, 4);
    ASSERT_TRUE(t->waitForCells(5, 0, "  └── f     ", 12)) << t->dump();
    EXPECT_EQ(state(), "active=<4> sel=<4>");
    EXPECT_EQ(t->errorText().find("bgerror"), std::string::npos)
	    << t->errorText();
}
