/*
 * wincmd_test.cc --
 *
 *	The exit command as a terminal sees it: the exit status for each
 *	form, and what the screen shows once pelmo has ended.  With
 *	-noclear the last screen stays, also on a terminal with an alternate
 *	screen (TERM=xterm here), where ending curses returns to the primary
 *	screen.  The screens are drawn by the screen shell's test-only
 *	commands (tests/unit/screenShell.cc, tests/unit/textdraw_test.cc).
 */

#include "screenShell.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(Exit, StatusOfEachForm)
{
    struct Case {
	const char *script;
	int status;
    } cases[] = {
	{"exit", 0},
	{"exit 3 foo", 3},
	{"exit -noclear", 0},
	{"exit -noclear 9", 9},
	{"exit 5 -noclear", 5},
	{"catch {exit foo}; catch {exit a b c}; exit 6", 6},
	{"destroy .; exit 4", 4},		/* After the shut-down. */
	{"after 10 {exit 8}; tkwait variable forever", 8},
	/* From a Destroy binding while "." is being destroyed. */
	{"bind . <Destroy> {exit 7}; after 10 {destroy .}", 7},
	{"bind all <Destroy> {exit 3}; after 10 {exit -noclear 1}", 3},
    };

    for (const Case &c : cases) {
	ux::Terminal t({ux::scriptFile(std::string(c.script) + "\n")});

	EXPECT_EQ(t.waitExit(), c.status) << c.script << "\n"
		<< t.errorText();
	/* The terminal (xterm) no longer reports the mouse. */
	EXPECT_NE(t.output().find("\033[?1000l"), std::string::npos)
		<< c.script;
    }
}

/*
 * A screen with text, a wide character, a border and colours in the
 * screen shell; "q" ends it with the given exit command.
 */

std::unique_ptr<ux::Terminal>
StartDrawn(const std::string &exitCommand)
{
    return StartScreenShell(
	    "load {} Uxdrawtest\n"
	    "uxtest_window .a 2 1 20 4; uxtest_fill .a { } "
	    + std::to_string(COLOR_YELLOW) + " " + std::to_string(COLOR_BLUE)
	    + " " + std::to_string((int) A_BOLD) + "\n"
	    "uxtest_border .a {ulcorner hline urcorner vline lrcorner hline"
	    " llcorner vline} 0 0 20 4\n"
	    "uxtest_text .a 2 1 \"kept \\u65e5\\u672c\"\n"
	    "uxtest_window .b 30 10 10 3; uxtest_fill .b # "
	    + std::to_string(COLOR_RED) + " " + std::to_string(COLOR_GREEN)
	    + " 0\n"
	    "uxtest_window .c 60 22 20 2; uxtest_fill .c =\n"
	    "bind all <Key-q> {" + exitCommand + "}\n");
}

/* The right half of a wide character has no looks of its own. */

bool
SameCell(const ux::Cell &a, const ux::Cell &b)
{
    if (a.ch.empty() || b.ch.empty()) {
	return a.ch == b.ch;
    }
    return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold
	    && a.underline == b.underline && a.reverse == b.reverse;
}

/*
 * Every cell of the last screen is on the primary screen after exit
 * -noclear, moved up by one row: the bottom row is free for the shell,
 * with the cursor at its start.
 */

TEST(ExitNoClear, LeavesTheLastScreenOnAnAlternateScreenTerminal)
{
    auto t = StartDrawn("exit -noclear 2");
    ASSERT_EQ(t->rowText(2), "  │ kept 日本        │") << t->dump();

    std::vector<std::vector<ux::Cell>> before(t->rows());
    for (int row = 0; row < t->rows(); row++) {
	for (int col = 0; col < t->cols(); col++) {
	    before[row].push_back(t->cell(row, col));
	}
    }
    t->type("q");
    ASSERT_EQ(t->waitExit(), 2) << t->errorText();

    for (int row = 0; row < t->rows() - 1; row++) {
	for (int col = 0; col < t->cols(); col++) {
	    const ux::Cell now = t->cell(row, col);
	    const ux::Cell &was = before[row + 1][col];

	    ASSERT_TRUE(SameCell(now, was)) << "row " << row << " col " << col
		    << ": was \"" << was.ch << "\" " << was.fg << "/" << was.bg
		    << ", now \"" << now.ch << "\" " << now.fg << "/" << now.bg
		    << "\n" << t->dump();
	}
    }
    EXPECT_EQ(t->rowText(t->rows() - 1), "");
    EXPECT_EQ(t->cursorRow(), t->rows() - 1);
    EXPECT_EQ(t->cursorCol(), 0);
    EXPECT_TRUE(t->cursorVisible());
}

/*
 * Without -noclear (also with it after the code) nothing of the last
 * screen stays: the primary screen shows what it held before.
 */

TEST(ExitNoClear, PlainExitLeavesNothing)
{
    for (const char *command : {"exit", "exit 5 -noclear"}) {
	auto t = StartDrawn(command);

	ASSERT_TRUE(t->find("kept")) << t->dump();
	t->type("q");
	t->waitExit();
	EXPECT_FALSE(t->find("kept")) << command << "\n" << t->dump();
	EXPECT_FALSE(t->find("###")) << command;
	EXPECT_FALSE(t->find("┌")) << command;
    }
}

} // namespace
