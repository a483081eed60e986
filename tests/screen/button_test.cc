/*
 * button_test.cc --
 *
 *	Labels, buttons, check buttons and radio buttons as the terminal
 *	shows them (indicators and marks, text placement, the underlined
 *	character, state colours), and used the way a user uses them: Tab
 *	and Shift-Tab move the focus, Return, space and mouse clicks press
 *	them, all through the class bindings of the script library.
 */

#include "ready.h"
#include "terminal.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

/* Waits until stderr, after "ready\n", reads exactly want. */

::testing::AssertionResult
Reported(ux::Terminal &t, const std::string &want)
{
    std::string full = "ready\n" + want;

    if (t.waitUntil([&] { return t.errorText() == full; }, 3000)) {
	return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "wanted:\n" << full
	    << "got:\n" << t.errorText() << t.dump();
}

TEST(Button, IndicatorsShowTheVariable)
{
    auto t = StartReady(
	    "set a 1\n"
	    "checkbutton .c1 -text On -variable a\n"
	    "checkbutton .c2 -text Off -variable b\n"
	    "radiobutton .r1 -text One -variable r -value 1\n"
	    "radiobutton .r2 -text Two -variable r -value 2 -selectcolor green\n"
	    "set r 2\n"
	    "place .c1 -x 0 -y 0; place .c2 -x 0 -y 1\n"
	    "place .r1 -x 0 -y 2; place .r2 -x 0 -y 3\n"
	    "bind all <Key-x> {set a 0; set r 1}\n");

    /* The text follows the indicator: centred in a window that is four
     * columns wider than the text. */
    EXPECT_EQ(t->rowText(0), "[\u25c6] On") << t->dump();
    EXPECT_EQ(t->rowText(1), "[ ] Off");
    EXPECT_EQ(t->rowText(2), "( ) One");
    EXPECT_EQ(t->rowText(3), "(\u00b7) Two");
    EXPECT_EQ(t->cell(0, 1).fg, COLOR_RED);
    EXPECT_EQ(t->cell(3, 1).fg, COLOR_GREEN);
    EXPECT_EQ(t->cell(3, 0).fg, COLOR_WHITE);

    /* Writes of the variables move the marks. */
    t->type("x");
    ASSERT_TRUE(t->waitForText("(\u00b7) One")) << t->dump();
    t->waitQuiet();
    EXPECT_EQ(t->rowText(0), "[ ] On");
    EXPECT_EQ(t->rowText(3), "( ) Two");
}

TEST(Button, PlacementUnderlineAndStateColours)
{
    auto t = StartReady(
	    "button .b -text Save -underline 2 -width 10 -anchor w"
		" -underlineforeground yellow\n"
	    "label .l -text Hi -width 6 -anchor e\n"
	    "checkbutton .c -text abcde -width 2 -anchor e\n"
	    "button .d -text Dis -state disabled -disabledforeground cyan\n"
	    "button .a -text Act -underline 0\n"
	    "label .m -text Two -height 3 -anchor s -bg blue\n"
	    "place .b -x 0 -y 0; place .l -x 0 -y 1; place .c -x 0 -y 2\n"
	    "place .d -x 0 -y 3; place .a -x 0 -y 4; place .m -x 0 -y 5\n"
	    ".a activate\n");

    /* Anchor w starts at column 0, e ends at the right edge; a check
     * button's text starts at column 4 at the least. */
    EXPECT_EQ(t->rowText(0), "Save") << t->dump();
    EXPECT_EQ(t->rowText(1), "    Hi");
    EXPECT_EQ(t->rowText(2), "[ ] ab");

    /* The underlined character in its own colour and attributes. */
    EXPECT_EQ(t->cell(0, 2).ch, "v");
    EXPECT_TRUE(t->cell(0, 2).bold);
    EXPECT_EQ(t->cell(0, 2).fg, COLOR_YELLOW);
    EXPECT_FALSE(t->cell(0, 1).bold);
    EXPECT_EQ(t->cell(0, 1).fg, COLOR_WHITE);

    /* Disabled and active colours; no underline while active. */
    EXPECT_EQ(t->rowText(3), "Dis");
    EXPECT_EQ(t->cell(3, 0).fg, COLOR_CYAN);
    EXPECT_EQ(t->rowText(4), "Act");
    EXPECT_EQ(t->cell(4, 0).fg, COLOR_BLACK);
    EXPECT_EQ(t->cell(4, 0).bg, COLOR_WHITE);
    EXPECT_FALSE(t->cell(4, 0).bold);

    /* Anchor s puts the text on the last row; the background fills the
     * window. */
    EXPECT_EQ(t->rowText(5), "");
    EXPECT_EQ(t->rowText(7), "Two");
    EXPECT_EQ(t->cell(5, 0).bg, COLOR_BLUE);
}

const char *kFormScript =
    "button .b1 -text First -command {puts stderr first}\n"
    "label .l -text Label\n"
    "checkbutton .c -text Check -variable cv -command {puts stderr \"check $cv\"}\n"
    "button .b2 -text Second -state disabled -command {puts stderr second}\n"
    "radiobutton .r -text Radio -variable rv -value x"
	" -command {puts stderr \"radio $rv\"}\n"
    "for {set i 0} {$i < 5} {incr i} {\n"
    "    place [lindex {.b1 .l .c .b2 .r} $i] -x 0 -y $i\n"
    "}\n"
    "bind all <FocusIn> {puts stderr \"focus %W\"}\n";

TEST(Button, TabMovesTheFocusAndKeysPress)
{
    auto t = StartReady(kFormScript);
    std::string want;

    /* Tab skips the label and the disabled button; the focus shows in
     * the active colours. */
    t->type("\t");
    ASSERT_TRUE(Reported(*t, want += "focus .b1\n"));
    t->waitQuiet();
    EXPECT_EQ(t->cell(0, 0).bg, COLOR_WHITE) << t->dump();
    t->type("\r");
    ASSERT_TRUE(Reported(*t, want += "first\n"));
    t->type("\t");
    ASSERT_TRUE(Reported(*t, want += "focus .c\n"));
    t->waitQuiet();
    EXPECT_EQ(t->cell(0, 0).bg, COLOR_BLACK) << t->dump();
    t->type(" ");
    ASSERT_TRUE(Reported(*t, want += "check 1\n"));
    ASSERT_TRUE(t->waitForText("[\u25c6] Check")) << t->dump();
    t->type("\t");
    ASSERT_TRUE(Reported(*t, want += "focus .r\n"));
    t->type(" ");
    ASSERT_TRUE(Reported(*t, want += "radio x\n"));

    /* Round the end, and back with Shift-Tab. */
    t->type("\t");
    ASSERT_TRUE(Reported(*t, want += "focus .b1\n"));
    t->key(VTERM_KEY_TAB, VTERM_MOD_SHIFT);
    ASSERT_TRUE(Reported(*t, want += "focus .r\n"));
    t->key(VTERM_KEY_TAB, VTERM_MOD_SHIFT);
    ASSERT_TRUE(Reported(*t, want += "focus .c\n"));
    t->type("\r");
    ASSERT_TRUE(Reported(*t, want += "check 0\n"));
}

TEST(Button, ScriptsOverrideTheClassBindings)
{
    auto t = StartReady(std::string(kFormScript)
	    + "bind .b1 <Return> {puts stderr own; break}\n");
    std::string want;

    t->type("\t");
    ASSERT_TRUE(Reported(*t, want += "focus .b1\n"));
    t->type("\r");
    ASSERT_TRUE(Reported(*t, want += "own\n"));
    t->type(" ");
    ASSERT_TRUE(Reported(*t, want += "first\n"));
}

TEST(Button, MouseClicksPress)
{
    auto t = StartReady(kFormScript
	    + std::string("radiobutton .r2 -text Other -variable rv -value y\n"
		"place .r2 -x 10 -y 4\n"));
    std::string want;

    /* A click invokes without moving the focus. */
    t->click(1, 2, 0);
    ASSERT_TRUE(Reported(*t, want += "first\n"));
    t->click(1, 5, 2);
    ASSERT_TRUE(Reported(*t, want += "check 1\n"));
    ASSERT_TRUE(t->waitForText("[\u25c6] Check")) << t->dump();
    t->click(1, 1, 4);
    ASSERT_TRUE(Reported(*t, want += "radio x\n"));
    ASSERT_TRUE(t->waitForText("(\u00b7) Radio")) << t->dump();

    /* Another radio button of the variable takes the mark. */
    t->click(1, 12, 4);
    ASSERT_TRUE(t->waitForText("( ) Radio (\u00b7) Other")) << t->dump();

    /* While held the button shows active; released elsewhere it is not
     * invoked and goes back to normal. */
    t->mousePress(1, 2, 0);
    ASSERT_TRUE(t->waitUntil([&] { return t->cell(0, 2).bg == COLOR_WHITE; }))
	    << t->dump();
    t->mouseRelease(2, 1);
    ASSERT_TRUE(t->waitUntil([&] { return t->cell(0, 2).bg == COLOR_BLACK; }))
	    << t->dump();

    /* A disabled button does nothing; the next click still works. */
    t->click(1, 2, 3);
    t->click(1, 2, 0);
    ASSERT_TRUE(Reported(*t, want += "first\n"));
}

} // namespace
