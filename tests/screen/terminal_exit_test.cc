/*
 * terminal_exit_test.cc --
 *
 *	The terminal as pelmo leaves it: ended by a signal from another
 *	process, leaving curses mode for a while (curses suspend, exec
 *	-endwin), and signals that arrive after curses has ended for good.
 */

#include "ready.h"
#include "screenShell.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

namespace {

const std::string kMouseOn = "\033[?1000h";
const std::string kMouseOff = "\033[?1000l";
const std::string kAltScreenOff = "\033[?1049l";
const std::string kAltScreenOn = "\033[?1049h";

/*
 * SIGTERM or SIGINT from another process: the screen is given back (the
 * alternate screen left) and mouse reporting switched off, so that later
 * clicks in the shell type nothing.
 */
TEST(TerminalExit, TerminatingSignalsGiveTheTerminalBack)
{
    for (int sig : {SIGTERM, SIGINT}) {
	SCOPED_TRACE(sig);
	auto t = StartReady("label .l -text HERE; pack .l");
	size_t on = t->output().rfind(kMouseOn);
	ASSERT_NE(on, std::string::npos);
	kill(t->pid(), sig);
	EXPECT_NE(t->waitExit(), -1);
	EXPECT_NE(t->output().find(kMouseOff, on), std::string::npos)
		<< "mouse reporting left on";
	EXPECT_NE(t->output().find(kAltScreenOff, on), std::string::npos)
		<< "screen not given back";
    }
}

/*
 * A panic (a broken invariant) gives the terminal back before the message
 * is printed and the process aborts: mouse reporting off, then the
 * alternate screen left, the message on stderr.  Also while curses mode
 * is left for a while, where there is nothing left to give back.
 */
TEST(TerminalExit, PanicGivesTheTerminalBack)
{
    for (const char *before : {"", "curses suspend; "}) {
	SCOPED_TRACE(before);
	auto t = StartScreenShell(std::string("bind . p {") + before
		+ "uxtest_panic {window record broken}}\n");
	size_t on = t->output().rfind(kMouseOn);
	ASSERT_NE(on, std::string::npos);
	t->type("p");
	EXPECT_EQ(t->waitExit(), 128 + SIGABRT) << t->errorText();
	size_t off = t->output().find(kMouseOff, on);
	size_t left = t->output().find(kAltScreenOff, on);
	ASSERT_NE(off, std::string::npos) << "mouse reporting left on";
	ASSERT_NE(left, std::string::npos) << "screen not given back";
	EXPECT_LT(off, left) << "mouse still reporting when curses left";
	EXPECT_EQ(t->output().find(kMouseOff, off + 1), std::string::npos)
		<< "mouse reporting switched off twice";
	EXPECT_NE(t->errorText().find("window record broken\n"),
		std::string::npos) << t->errorText();
    }
}

/*
 * Leaving curses mode for a while switches mouse reporting off for that
 * time; the next screen update switches it on again.
 */
TEST(TerminalExit, MouseReportingOffWhileCursesModeIsLeft)
{
    for (const char *command : {"curses suspend", "exec -endwin true"}) {
	SCOPED_TRACE(command);
	auto t = StartReady(std::string("bind . s {") + command
		+ "; puts stderr left}");
	size_t before = t->output().size();
	t->type("s");
	ASSERT_TRUE(t->waitForError("left\n")) << t->errorText();
	ASSERT_TRUE(t->waitUntil([&] {
	    size_t off = t->output().find(kMouseOff, before);
	    return off != std::string::npos
		    && t->output().find(kMouseOn, off) != std::string::npos;
	})) << "mouse reporting not switched off and on again";
	size_t off = t->output().find(kMouseOff, before);
	size_t left = t->output().find(kAltScreenOff, before);
	EXPECT_LT(off, left) << "mouse still reporting when curses left";
	t->type("\003");		/* A key still works afterwards. */
    }
}

/*
 * Once "." is destroyed curses has ended and its signal handlers are
 * gone: a burst of stop signals while the process goes on to its end
 * must not bring curses back (its stop handler would re-enter curses
 * mode and paint the screen again).
 */
TEST(TerminalExit, NoCursesHandlerAfterShutdown)
{
    ux::TempDir dir;
    ux::TermOptions options;
    options.cwd = dir.path();
    auto t = StartReady(
	    "bind . q {\n"
	    "    destroy .\n"
	    "    puts stderr down\n"
	    "    while {![file exists go]} {after 10}\n"
	    "    puts stderr end\n"
	    "}", options);
    t->type("q");
    ASSERT_TRUE(t->waitForError("down\n")) << t->errorText();
    t->waitQuiet(100);
    size_t mark = t->output().size();
    for (int i = 0; i < 5; i++) {
	kill(t->pid(), SIGTSTP);
    }
    t->waitQuiet(200);
    dir.write("go", "");
    EXPECT_EQ(t->waitExit(), 0) << t->errorText();
    EXPECT_EQ(t->output().find(kAltScreenOn, mark), std::string::npos)
	    << "curses came back after its end";
    EXPECT_NE(t->errorText().find("end\n"), std::string::npos);
}

/*
 * exit -noclear keeps every row of the last screen in sight, on terminals
 * with an alternate screen and without: the screen scrolls by one line,
 * so the cursor (where the shell's prompt comes) stands below the bottom
 * row instead of on it.
 */
TEST(TerminalExit, NoclearKeepsTheBottomRow)
{
    for (const char *term : {"xterm", "screen", "linux", "ansi"}) {
	SCOPED_TRACE(term);
	ux::TermOptions options;
	options.term = term;
	auto t = StartReady(
		"label .t -text SECOND; place .t -x 0 -y 1\n"
		"label .s -text STATUS\n"
		"place .s -x 3 -y [expr {[winfo screenheight .]-1}]\n"
		"bind . q {exit -noclear}", options);
	ASSERT_TRUE(t->waitForCells(23, 3, "STATUS")) << t->dump();
	t->type("q");
	EXPECT_EQ(t->waitExit(), 0) << t->errorText();
	EXPECT_EQ(t->cells(22, 3, 6), "STATUS") << t->dump();
	EXPECT_EQ(t->cells(0, 0, 6), "SECOND") << t->dump();
	EXPECT_EQ(t->rowText(23), "") << t->dump();
	EXPECT_EQ(t->cursorRow(), 23);
	EXPECT_EQ(t->cursorCol(), 0);
    }
}

/*
 * The screen update first runs the idle work queued before it: work that
 * ends the toolkit there ends it cleanly, and work that keeps queueing
 * itself does not keep the screen from being drawn.
 */
TEST(TerminalExit, IdleWorkRunByTheScreenUpdate)
{
    auto t = StartReady(
	    "proc spin {} {after idle spin}\n"
	    "bind . s {spin; label .s -text SPINNING; pack .s}\n"
	    "bind . q {label .l -text LEAVING; pack .l; after idle {destroy .}}");
    t->type("s");
    EXPECT_TRUE(t->waitForText("SPINNING")) << t->dump();
    t->type("q");
    EXPECT_EQ(t->waitExit(), 0) << t->errorText();
}

} // namespace
