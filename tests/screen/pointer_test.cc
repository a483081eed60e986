/*
 * pointer_test.cc --
 *
 *	Which window a mouse click reaches, with real mouse reports: a
 *	toplevel that is unmapped (a dismissed menu, a toplevel whose placer
 *	let go of it) is passed over, however high it stands in the stacking
 *	order; a posted menu, the topmost mapped toplevel, is told of clicks
 *	beside it.
 */

#include "ready.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

/* Escape reaches the menu without curses' full escape delay. */
std::unique_ptr<ux::Terminal>
StartPointer(const std::string &script)
{
    ux::TermOptions options;

    options.env["ESCDELAY"] = "50";
    return StartReady(script, options);
}

/* A menu button at the top left whose menu drops below it, and a button
 * on row 10 that reports its presses. */
const char *kPointerScript =
	"menubutton .mb -text File -menu .mb.m\n"
	"menu .mb.m\n"
	".mb.m add command -label Open -command {puts stderr open}\n"
	".mb.m add command -label Quit -command {puts stderr quit}\n"
	"place .mb -x 0 -y 0\n"
	"button .b -text Press -command {puts stderr pressed}\n"
	"place .b -x 0 -y 10\n";

/* How often the button has reported a press. */
int
Presses(const ux::Terminal &t)
{
    const std::string text = t.errorText();
    int count = 0;

    for (size_t at = text.find("pressed\n"); at != std::string::npos;
	    at = text.find("pressed\n", at + 1)) {
	count++;
    }
    return count;
}

/* Clicks the button and waits for its report (the n-th). */
bool
PressReaches(ux::Terminal &t, int n)
{
    t.click(1, 1, 10);
    return t.waitUntil([&] { return Presses(t) == n; });
}

TEST(Pointer, ClicksReachWindowsAfterAMenuIsDismissed)
{
    auto t = StartPointer(kPointerScript);

    ASSERT_TRUE(PressReaches(*t, 1)) << t->errorText() << t->dump();

    /* Posted by a click, dismissed with Escape. */
    t->click(1, 1, 0);
    ASSERT_TRUE(t->waitForText("Open")) << t->dump();
    t->key(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(t->waitUntil([&] { return !t->find("Open"); }))
	    << t->dump();
    EXPECT_TRUE(PressReaches(*t, 2)) << t->errorText() << t->dump();

    /* Posted again, dismissed by invoking an entry. */
    t->click(1, 1, 0);
    ASSERT_TRUE(t->waitForText("Quit")) << t->dump();
    int row, col;
    ASSERT_TRUE(t->find("Quit", &row, &col));
    t->click(1, col, row);
    ASSERT_TRUE(t->waitForError("quit\n")) << t->errorText() << t->dump();
    ASSERT_TRUE(t->waitUntil([&] { return !t->find("Quit"); }))
	    << t->dump();
    EXPECT_TRUE(PressReaches(*t, 3)) << t->errorText() << t->dump();

    /* Posted again, dismissed by a click beside it. */
    t->click(1, 1, 0);
    ASSERT_TRUE(t->waitForText("Open")) << t->dump();
    t->click(1, 40, 20);
    ASSERT_TRUE(t->waitUntil([&] { return !t->find("Open"); }))
	    << t->dump();
    EXPECT_TRUE(PressReaches(*t, 4)) << t->errorText() << t->dump();
}

TEST(Pointer, AnUnmappedToplevelOnTopIsPassedOver)
{
    auto t = StartPointer(std::string(kPointerScript)
	    + "toplevel .d -width 5 -height 2\n"
	    "place .d -x 10 -y 5\n"
	    "update\n"
	    "raise .d\n"
	    "place forget .d\n"
	    "update\n"
	    "puts stderr \"mapped [winfo ismapped .d]\"\n");

    ASSERT_TRUE(t->waitForError("mapped 0\n")) << t->errorText();
    EXPECT_TRUE(PressReaches(*t, 1)) << t->errorText() << t->dump();
}

TEST(Pointer, APostedMenuSeesClicksBesideIt)
{
    auto t = StartPointer(std::string(kPointerScript)
	    + "bind .mb.m <Button-1> {+puts stderr \"menu %x %y\"}\n");

    t->click(1, 1, 0);
    ASSERT_TRUE(t->waitForText("Open")) << t->dump();
    t->click(1, 1, 10);
    ASSERT_TRUE(t->waitForError("menu -1 -1\n"))
	    << t->errorText() << t->dump();
    t->waitQuiet();
    EXPECT_EQ(Presses(*t), 0) << t->errorText();
}

} // namespace
