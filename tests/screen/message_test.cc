/*
 * message_test.cc --
 *
 *	Messages on the screen: the block placed in its window by -anchor,
 *	each line aligned in the block by -justify, a block wider than its
 *	window starting at the left edge, the window's colours, and a redraw
 *	after the linked variable changes.
 */

#include "ready.h"
#include "terminal.h"

#include <gtest/gtest.h>

/* For the COLOR_* numbers only; no curses macros in C++ code. */
#define NCURSES_NOMACROS
#include <curses.h>

#include <string>

namespace {

/*
 * The text lays out at a width of 10 as "aaa" (3 columns) over
 * "bbbbbbb cc" (10): a block of 10 x 2.
 */

const char *kText = "aaa bbbbbbb cc";

TEST(Message, AnchorAndJustify)
{
    auto t = StartReady(std::string(
	    "message .e -width 10 -anchor e -justify right -bg blue -text {")
	    + kText + "}\nplace .e -x 0 -y 0 -width 30 -height 5\n"
	    "message .n -width 10 -anchor nw -justify center -text {" + kText
	    + "}\nplace .n -x 0 -y 6 -width 30 -height 5\n"
	    "message .s -width 10 -anchor s -text {" + kText
	    + "}\nplace .s -x 0 -y 12 -width 30 -height 5\n");

    /* East, right-justified: rows (5 - 2) / 2 = 1 and 2, block at 20. */
    EXPECT_EQ(t->rowText(0), "") << t->dump();
    EXPECT_EQ(t->cells(1, 20, 10), "       aaa") << t->dump();
    EXPECT_EQ(t->cells(2, 20, 10), "bbbbbbb cc") << t->dump();
    EXPECT_EQ(t->cells(1, 0, 20), std::string(20, ' '));
    EXPECT_EQ(t->cell(1, 27).bg, COLOR_BLUE);
    EXPECT_EQ(t->cell(4, 0).bg, COLOR_BLUE);
    EXPECT_EQ(t->cell(1, 27).fg, COLOR_WHITE);

    /* North-west, centred lines: "aaa" at (10 - 3) / 2 = 3. */
    EXPECT_EQ(t->rowText(6), "   aaa") << t->dump();
    EXPECT_EQ(t->rowText(7), "bbbbbbb cc") << t->dump();

    /* South, left-justified: rows 5 - 2 = 3 and 4, block at 10. */
    EXPECT_EQ(t->rowText(14), "") << t->dump();
    EXPECT_EQ(t->rowText(15), "          aaa") << t->dump();
    EXPECT_EQ(t->rowText(16), "          bbbbbbb cc") << t->dump();
}

TEST(Message, WideBlockStartsAtLeftEdge)
{
    auto t = StartReady(std::string(
	    "message .m -width 10 -anchor e -justify center -text {") + kText
	    + "}\nplace .m -x 2 -y 1 -width 6 -height 2\n");

    /* The block (10) is wider than the window (6): x = 6 - 10 < 0 -> 0
     * for the long line; "aaa" at -4 + 3 < 0 -> 0 too. */
    EXPECT_EQ(t->rowText(1), "  aaa") << t->dump();
    EXPECT_EQ(t->rowText(2), "  bbbbbb") << t->dump();
}

TEST(Message, RedrawsWhenItsVariableChanges)
{
    auto t = StartReady(
	    "set v {first line}\n"
	    "message .m -width 12 -anchor nw -textvariable v\n"
	    "place .m -x 0 -y 0 -width 20 -height 4\n"
	    "bind all <Key-c> {set v {second version of this}}\n");

    EXPECT_EQ(t->rowText(0), "first line") << t->dump();
    t->type("c");
    ASSERT_TRUE(t->waitForText("second")) << t->dump() << t->errorText();
    t->waitQuiet();
    EXPECT_EQ(t->rowText(0), "second") << t->dump();
    EXPECT_EQ(t->rowText(1), "version of") << t->dump();
    EXPECT_EQ(t->rowText(2), "this") << t->dump();
    EXPECT_EQ(t->rowText(3), "") << t->dump();
}

}  // namespace
