/*
 * pty_test.cc --
 *
 *	What needs a terminal: netshell and plainshell at their prompt (rc
 *	file, exec, exit status), and pelmo's exec -endwin / -endwinc, which
 *	leave curses and ignore SIGINT for the run of the child, then bring
 *	the screen back.
 */

#include "terminal.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using ux::TermOptions;
using ux::Terminal;

const int COLOR_BLACK = 0;

void
Touch(const std::string &path)
{
    std::ofstream out(path);
}

} // namespace

/*
 * Without a script both shells source ~/tclsh.rc, prompt, run what is
 * typed (exec through the command processor too) and end with the status
 * given to exit.
 */
TEST(Shells, InteractiveWithRcFile)
{
    for (const char *program : {NETSHELL_PATH, PLAINSHELL_PATH}) {
	SCOPED_TRACE(program);
	ux::TempDir home;
	home.write("tclsh.rc", "set fromRc yes\nputs {rc file ran}\n");
	TermOptions opts;
	opts.program = program;
	opts.env["HOME"] = home.path();
	opts.cwd = home.path();
	Terminal t({}, opts);

	ASSERT_TRUE(t.waitForText("rc file ran")) << t.dump() << t.errorText();
	ASSERT_TRUE(t.waitForOutput("% ")) << t.dump();
	t.type("puts \"$fromRc $tcl_interactive\"\r");
	EXPECT_TRUE(t.waitForText("yes 1")) << t.dump();
	t.type("exec echo from the command processor\r");
	EXPECT_TRUE(t.waitForText("from the command processor"))
		<< t.dump() << t.errorText();
	t.type("exit 3\r");
	EXPECT_EQ(t.waitExit(), 3) << t.dump();
    }
}

/* Without an rc file the shell just prompts; exit alone gives status 0. */
TEST(Shells, InteractiveWithoutRcFile)
{
    ux::TempDir home;
    TermOptions opts;
    opts.program = PLAINSHELL_PATH;
    opts.env["HOME"] = home.path();
    Terminal t({}, opts);

    ASSERT_TRUE(t.waitForOutput("% ")) << t.dump();
    t.type("puts [info exists fromRc]\r");
    EXPECT_TRUE(t.waitForText("0")) << t.dump();
    t.type("exit\r");
    EXPECT_EQ(t.waitExit(), 0) << t.dump() << t.errorText();
}

/*
 * exec -endwin: while the child runs the terminal is in shell mode with
 * the cursor shown and the screen keeps its contents (-endwinc clears it
 * first); SIGINT is ignored by pelmo but not by the child, so Ctrl-C ends
 * the child only.  Afterwards SIGINT is pelmo's again, the next update
 * repaints the whole screen and curses' terminal modes are back.
 */
TEST(Pelmo, ExecEndwin)
{
    for (bool clear : {false, true}) {
	SCOPED_TRACE(clear ? "-endwinc" : "-endwin");
	ux::TempDir dir;
	dir.write("modes.sh",
		"stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon"
		" -e echo -e -echo | tr '\\n' ' '\n");
	/* Reports the terminal modes and whether SIGINT is ignored by itself
	 * and by pelmo ($1), then waits for Ctrl-C (at most 20 s). */
	dir.write("child.sh",
		"sh modes.sh\n"
		"ignored() {\n"
		"    mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$1/status)\n"
		"    echo $(( (0x$mask >> 1) & 1 ))\n"
		"}\n"
		"echo child-ignores=$(ignored $$) pelmo-ignores=$(ignored $1)\n"
		"echo CHILD-RUNNING > /dev/tty\n"
		"n=0\n"
		"while [ $n -lt 400 ]; do sleep 0.05; n=$((n + 1)); done\n"
		"echo not-interrupted\n");
	std::string script = dir.write("endwin.tcl",
		"proc sigint {} {\n"
		"    set f [open /proc/[pid]/status]\n"
		"    regexp {SigIgn:\\s+([0-9a-f]+)} [read $f] -> mask\n"
		"    close $f\n"
		"    expr {(\"0x$mask\" >> 1) & 1}\n"
		"}\n"
		"proc waitFor {file script} {\n"
		"    if {[file exists $file]} {eval $script; return}\n"
		"    after 20 [list waitFor $file $script]\n"
		"}\n"
		"puts \"before: [sigint]\"\n"
		"after 300 {\n"
		"    set r [exec " + std::string(clear ? "-endwinc" : "-endwin")
		+ " sh child.sh [pid]]\n"
		"    puts \"child: [join $r { }]\"\n"
		"    puts \"after: [sigint]\"\n"
		"    waitFor go2 {puts \"again: [exec sh modes.sh]\"; exit 0}\n"
		"}\n");
	TermOptions opts;
	opts.cwd = dir.path();
	opts.altScreen = false;
	Terminal t({script}, opts);

	ASSERT_TRUE(t.waitForText("CHILD-RUNNING")) << t.dump() << t.errorText();
	int row, col;
	ASSERT_TRUE(t.find("CHILD-RUNNING", &row, &col));
	EXPECT_TRUE(t.cursorVisible());
	if (clear) {
	    /* Cleared to the terminal's own colours, text from the top. */
	    EXPECT_EQ(row, 0) << t.dump();
	    EXPECT_EQ(t.cell(10, 40).bg, ux::kDefaultColor) << t.dump();
	} else {
	    /* The toolkit's screen is still there around the child's text. */
	    EXPECT_EQ(t.cell(10, 40).bg, COLOR_BLACK) << t.dump();
	}

	t.type("\x03");
	ASSERT_TRUE(t.waitForError("after:")) << t.dump() << t.errorText();
	t.waitQuiet(200);
	EXPECT_FALSE(t.find("CHILD-RUNNING")) << t.dump();
	EXPECT_EQ(t.cell(0, 0).bg, COLOR_BLACK) << t.dump();
	EXPECT_EQ(t.cell(10, 40).bg, COLOR_BLACK) << t.dump();
	EXPECT_FALSE(t.cursorVisible());

	Touch(dir.path() + "/go2");
	ASSERT_TRUE(t.waitForError("again:")) << t.errorText();
	EXPECT_EQ(t.waitExit(), 0) << t.errorText();
	const std::string &err = t.errorText();
	EXPECT_NE(err.find("before: 0\n"), std::string::npos) << err;
	EXPECT_NE(err.find("child: icanon echo child-ignores=0 pelmo-ignores=1\n"),
		std::string::npos) << err;
	EXPECT_NE(err.find("after: 0\n"), std::string::npos) << err;
	EXPECT_NE(err.find("again: -icanon -echo"), std::string::npos) << err;
    }
}

/* The code page sets pelmo's system encoding too. */
TEST(Pelmo, EncodingFollowsCodePage)
{
    TermOptions opts;
    opts.env["DOSPORT_CODEPAGE"] = "850";
    Terminal t({ux::scriptFile("puts \"system [encoding system]\"; exit 0\n")},
	    opts);

    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
    EXPECT_NE(t.errorText().find("system cp850"), std::string::npos)
	    << t.errorText();
}
