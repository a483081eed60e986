/*
 * draw_test.cc --
 *
 *	Text and borders as the terminal shows them: line-drawing characters
 *	come back from the emulator as Unicode box characters, wide and
 *	joined characters as themselves, and nothing drawn past a window's
 *	edge reaches the screen.  Windows are made by the screen shell's
 *	test-only commands (tests/unit/screenShell.cc) and drawn by those of
 *	the package Uxdrawtest (tests/unit/textdraw_test.cc).
 */

#include "terminal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

/*
 * Starts the screen shell on the script, whose windows are children of
 * .bg, a window of dots over the top left of the screen; "ready" on
 * stderr says they are drawn.
 */

std::unique_ptr<ux::Terminal>
StartDrawing(const std::string &script)
{
    ux::TermOptions options;

    options.program = std::string(UX_BINARY_DIR) + "/tests/ux_unit";
    options.env["UX_TEST_SCRIPT"] = ux::scriptFile(
	    "load {} Uxdrawtest\n"
	    "uxtest_window .bg 0 0 40 12; uxtest_fill .bg .\n" + script
	    + "update\nputs stderr ready\n");
    options.env["UX_LIBRARY"] = std::string(UX_SOURCE_DIR) + "/library";
    auto t = std::make_unique<ux::Terminal>(std::vector<std::string>{
	    "--gtest_filter=DISABLED_ScreenShell.Run",
	    "--gtest_also_run_disabled_tests"}, options);
    EXPECT_TRUE(t->waitForError("ready\n")) << t->errorText() << t->dump();
    t->waitQuiet();
    return t;
}

TEST(Draw, BordersComeBackAsBoxCharacters)
{
    auto t = StartDrawing(
	    "uxtest_window .bg.a 2 1 6 4; uxtest_fill .bg.a { }\n"
	    "uxtest_border .bg.a {ulcorner hline urcorner vline lrcorner hline"
	    " llcorner vline} 0 0 6 4\n"
	    "uxtest_window .bg.b 10 1 5 3; uxtest_fill .bg.b { }\n"
	    "uxtest_border .bg.b {+ - |} 0 0 5 3\n"
	    "uxtest_window .bg.c 16 1 3 3; uxtest_fill .bg.c { }\n"
	    "uxtest_border .bg.c {ltee ttee rtee} 1 1 4 4\n");

    EXPECT_EQ(t->cells(1, 1, 8), ".┌────┐.") << t->dump();
    EXPECT_EQ(t->cells(2, 1, 8), ".│    │.");
    EXPECT_EQ(t->cells(3, 1, 8), ".│    │.");
    EXPECT_EQ(t->cells(4, 1, 8), ".└────┘.");
    EXPECT_EQ(t->cells(1, 10, 5), "+---+");
    EXPECT_EQ(t->cells(2, 10, 5), "|   |");
    EXPECT_EQ(t->cells(3, 10, 5), "+---+");

    /* A border larger than its window is cut at the window's edges. */
    EXPECT_EQ(t->cells(1, 15, 5), ".   .");
    EXPECT_EQ(t->cells(2, 15, 5), ". ├┬.");
    EXPECT_EQ(t->cells(3, 15, 5), ". ┤ .");
    EXPECT_EQ(t->cells(4, 15, 5), ".....");
}

TEST(Draw, TextAsTheTerminalShowsIt)
{
    auto t = StartDrawing(
	    "uxtest_window .bg.a 2 1 30 1; uxtest_fill .bg.a { }\n"
	    "uxtest_text .bg.a 0 0 \"a\\tb\\u4e00c\\u0007\\u0089e\\u0301!\"\n"
	    "uxtest_window .bg.b 2 3 30 1; uxtest_fill .bg.b { }\n"
	    "uxtest_text .bg.b 0 0 \"\\ud83d\\ude00\"\n"
	    "uxtest_window .bg.c 2 5 6 2; uxtest_fill .bg.c { }\n"
	    "uxtest_text .bg.c 0 0 abcdefghijkl\n"
	    "uxtest_window .bg.d 2 8 6 1; uxtest_fill .bg.d -\n"
	    "uxtest_text .bg.d 0 0 hello 0 1 3\n");

    /* Tab to column 8 of the window, a wide character, an escape, the
     * graphic byte 0x89 (hline) and a combining accent. */
    EXPECT_EQ(t->cells(1, 2, 9), "a       b") << t->dump();
    EXPECT_EQ(t->cell(1, 11).ch, "一");
    EXPECT_EQ(t->cells(1, 13, 8), "c\\x07─e\xcc\x81!");

    /* A surrogate pair reaches the terminal as one character. */
    EXPECT_EQ(t->cell(3, 2).ch, "\xf0\x9f\x98\x80");

    /* Cut at the window's right edge: no wrap into its next row. */
    EXPECT_EQ(t->cells(5, 1, 8), ".abcdef.");
    EXPECT_EQ(t->cells(6, 1, 8), ".      .");

    /* A range writes only its characters. */
    EXPECT_EQ(t->cells(8, 1, 8), ".-ell--.");
}

TEST(Draw, GraphicCharactersChangeAtTheNextDraw)
{
    auto t = StartDrawing(
	    "curses gchar hline 61\n"
	    "uxtest_window .bg.a 2 1 10 1; uxtest_fill .bg.a { }\n"
	    "uxtest_text .bg.a 0 0 \"x\\u0089x\"\n"
	    "uxtest_window .bg.b 2 3 5 2; uxtest_fill .bg.b { }\n"
	    "uxtest_border .bg.b {ulcorner hline urcorner vline lrcorner hline"
	    " llcorner vline} 0 0 5 2\n"
	    "curses encoding IBM437\n"
	    "uxtest_window .bg.c 2 6 10 1; uxtest_fill .bg.c { }\n"
	    "uxtest_text .bg.c 0 0 \"x\\u0089x\"\n");

    EXPECT_EQ(t->cells(1, 2, 3), "x=x") << t->dump();
    EXPECT_EQ(t->cells(3, 2, 5), "┌===┐");
    EXPECT_EQ(t->cells(6, 2, 6), "x\\x89x");
}

} // namespace
