/*
 * startup_test.cc --
 *
 *	Start-up and shut-down of pelmo on a real pty: the terminal check,
 *	the shell's variables, script and rc file, the failure statuses, the
 *	script library, mouse reporting by TERM, the screen at exit and the
 *	redirected puts.
 */

#include "ready.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

/* For the COLOR_* numbers only; no curses macros in C++ code. */
#define NCURSES_NOMACROS
#include <curses.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using ux::TermOptions;
using ux::Terminal;

const std::string kMouseOn = "\033[?1000h";
const std::string kMouseOff = "\033[?1000l";

size_t
Count(const std::string &haystack, const std::string &needle)
{
    size_t n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos;
	    at = haystack.find(needle, at + 1)) {
	n++;
    }
    return n;
}

std::string
ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/* The compiled terminfo entry of xterm, to stand in for rarer names. */
std::string
XtermEntry()
{
    for (const char *dir : {"/etc/terminfo", "/lib/terminfo",
	    "/usr/share/terminfo"}) {
	std::string path = std::string(dir) + "/x/xterm";
	struct stat st;
	if (stat(path.c_str(), &st) == 0) {
	    return path;
	}
    }
    return "";
}

/* A copy of pelmo in dir/bin, far from any script library. */
std::string
LonePelmo(const ux::TempDir &dir)
{
    std::string copy = dir.path() + "/bin/pelmo";
    std::filesystem::create_directories(dir.path() + "/bin");
    std::filesystem::copy_file(ux::pelmoPath(), copy);
    return copy;
}

} // namespace

/*
 * With stdin or stdout not a terminal, pelmo refuses before curses starts
 * (nothing reaches the file) and before the script runs.
 */
TEST(Startup, RefusesWhenNotOnATerminal)
{
    ux::TempDir dir;
    std::string script = ux::scriptFile("puts ran; exit 0\n");

    for (int redirectStdout = 0; redirectStdout < 2; redirectStdout++) {
	TermOptions opts;
	std::string file = dir.path() + "/redirected";
	if (redirectStdout) {
	    opts.stdoutPath = file;
	} else {
	    dir.write("redirected", "");
	    opts.stdinPath = file;
	}
	Terminal t({script}, opts);
	EXPECT_EQ(t.waitExit(), 1) << "stdout redirected: " << redirectStdout;
	EXPECT_EQ(t.errorText(), "standard input/output must be terminal\n");
	if (redirectStdout) {
	    EXPECT_EQ(ReadFile(file), "");
	} else {
	    EXPECT_EQ(t.output(), "");
	}
    }
}

TEST(Startup, VariablesWithScript)
{
    std::string script = ux::scriptFile(
	    "puts [list $argv $argc $argv0 $tcl_interactive]; exit\n");
    Terminal t({script, "a", "b c", "{"});

    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
    EXPECT_EQ(t.errorText(), "{a {b c} \\{} 3 " + script + " 0\n");
}

/* Without a script the shell reads ~/.pelmorc, found through HOME. */
TEST(Startup, VariablesWithoutScriptFromRcFile)
{
    ux::TempDir home;
    TermOptions opts;

    home.write(".pelmorc",
	    "puts [list $argv $argc $argv0 $tcl_interactive]; exit\n");
    opts.env["HOME"] = home.path();
    Terminal t({}, opts);
    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
    EXPECT_EQ(t.errorText(), "{} 0 " + ux::pelmoPath() + " 1\n");
}

/*
 * The application's class is argv0's last part with its first letter
 * upper-cased (ASCII only), "Ux" when argv0 is empty.
 */
TEST(Startup, ClassFromArgv0)
{
    ux::TempDir home;
    home.write(".pelmorc", "puts [winfo class .]; exit\n");
    struct {
	const char *argv0;	/* NULL: the program's path. */
	const char *className;
    } cases[] = {
	{nullptr, "Pelmo"},
	{"", "Ux"},
	{"/usr/local/bin/pelmo", "Pelmo"},
	{"demo.tcl", "Demo.tcl"},
	{"dir\\zed", "Dir\\zed"},
	{"9lives", "9lives"},
	{"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };

    for (const auto &c : cases) {
	TermOptions opts;
	opts.env["HOME"] = home.path();
	/* The library is found from the program's own name otherwise. */
	opts.env["UX_LIBRARY"] = std::string(UX_SOURCE_DIR) + "/library";
	if (c.argv0 != nullptr) {
	    opts.argv0 = c.argv0;
	}
	Terminal t({}, opts);
	std::string label = c.argv0 ? c.argv0 : "(program)";
	EXPECT_EQ(t.waitExit(), 0) << label << ": " << t.errorText();
	EXPECT_EQ(t.errorText(), std::string(c.className) + "\n") << label;
    }

    /* With a script, argv0 is the script's name. */
    std::string script = ux::scriptFile("puts [winfo class .]; exit\n",
	    "sub/my.tcl");
    Terminal t({script});
    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
    EXPECT_EQ(t.errorText(), "My.tcl\n");
}

/* An rc file's error is reported (its message only) and the shell runs on. */
TEST(Startup, RcFileErrorReportedShellRunsOn)
{
    ux::TempDir home;
    TermOptions opts;

    home.write(".pelmorc", "puts before\n"
	    "after 100 {puts later; exit 4}\n"
	    "proc p {} {error {rc broke}}\n"
	    "p\n"
	    "puts {not reached}\n");
    opts.env["HOME"] = home.path();
    Terminal t({}, opts);
    EXPECT_EQ(t.waitExit(), 4) << t.errorText();
    EXPECT_EQ(t.errorText(), "before\nrc broke\nlater\n");
    EXPECT_EQ(Count(t.output(), kMouseOff), 1u);
}

/*
 * A missing rc file is silent; a name that cannot be translated is
 * reported; either way the shell waits in its event loop.
 */
TEST(Startup, MissingOrUntranslatableRcFileShellRunsOn)
{
    ux::TempDir home;
    struct {
	bool unsetHome;
	const char *error;
    } cases[] = {
	{false, ""},
	{true, "couldn't find HOME environment variable to expand path\n"},
    };

    for (const auto &c : cases) {
	TermOptions opts;
	if (c.unsetHome) {
	    opts.unset.push_back("HOME");
	} else {
	    opts.env["HOME"] = home.path();
	}
	Terminal t({}, opts);
	EXPECT_TRUE(t.waitQuiet(300));
	EXPECT_TRUE(t.running()) << t.errorText();
	EXPECT_EQ(t.errorText(), c.error);
    }
}

/*
 * A script that returns leaves the shell in its event loop; destroying
 * "." ends the loop, and the shell's final "exit" gives status 0.
 */
TEST(Startup, ScriptReturnsIntoEventLoopUntilMainWindowGoes)
{
    Terminal t({ux::scriptFile(
	    "after 500 {puts destroying; destroy .; puts destroyed}\n"
	    "puts ready\n")});

    ASSERT_TRUE(t.waitForError("ready")) << t.errorText();
    EXPECT_TRUE(t.running());
    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_EQ(t.errorText(), "ready\ndestroying\ndestroyed\n");
    EXPECT_EQ(Count(t.output(), kMouseOff), 1u);
}

/* A failing script ends with status 1 and its errorInfo on stderr. */
TEST(Startup, FailingScriptReportsErrorInfo)
{
    std::string script = ux::scriptFile(
	    "puts first\nproc p {} {error boom}\np\nputs {not reached}\n");
    Terminal t({script});

    EXPECT_EQ(t.waitExit(), 1);
    EXPECT_EQ(t.errorText(),
	    "first\n"
	    "boom\n"
	    "    while executing\n"
	    "\"error boom\"\n"
	    "    (procedure \"p\" line 1)\n"
	    "    invoked from within\n"
	    "\"p\"\n"
	    "    (file \"" + script + "\" line 3)\n"
	    "    invoked from within\n"
	    "\"source " + script + "\"\n");
    /* The toolkit was shut down on the way out. */
    EXPECT_EQ(Count(t.output(), kMouseOn), 1u);
    EXPECT_EQ(Count(t.output(), kMouseOff), 1u);
}

/*
 * With stderr on the terminal, as a user has it, the message that pelmo
 * dies with is still on the screen after curses has left it: a failing
 * script's, and a failed initialisation's (here: no script library).
 */
TEST(Startup, FatalMessageStaysOnScreen)
{
    ux::TempDir bin;
    TermOptions opts;
    opts.stderrOnPty = true;
    {
	Terminal t({ux::scriptFile("after 100 {set go 1}; vwait go\n"
		"error {gone wrong}\n")}, opts);
	EXPECT_EQ(t.waitExit(), 1);
	EXPECT_TRUE(t.find("gone wrong")) << t.dump();
    }
    opts.program = LonePelmo(bin);
    opts.unset.push_back("UX_LIBRARY");
    opts.rows = 60;		/* The whole long message fits. */
    {
	Terminal t({ux::scriptFile("exit 0\n")}, opts);
	EXPECT_EQ(t.waitExit(), 1);
	EXPECT_TRUE(t.find("application-specific initialization failed"))
		<< t.dump();
    }
}

TEST(Startup, MissingScriptFile)
{
    Terminal t({"/nonexistent/script.tcl"});

    EXPECT_EQ(t.waitExit(), 1);
    EXPECT_EQ(t.errorText(), "couldn't read file \"/nonexistent/script.tcl\":"
	    " no such file or directory\n"
	    "    while executing\n"
	    "\"source /nonexistent/script.tcl\"\n");
}

/* The script's name is taken as it stands, never evaluated as code. */
TEST(Startup, ScriptNamesWithSpecialCharacters)
{
    for (const char *name : {"with blank.tcl", "dollar$HOME.tcl",
	    "bracket[exit 7].tcl", "brace{.tcl", "semi;colon.tcl"}) {
	std::string script = ux::scriptFile(
		"puts [file tail $argv0]; exit 0\n", name);
	Terminal t({script});
	EXPECT_EQ(t.waitExit(), 0) << name << ": " << t.errorText();
	EXPECT_EQ(t.errorText(), std::string(name) + "\n");
    }
}

TEST(Startup, ExitStatus)
{
    struct {
	const char *script;
	int status;
	const char *error;
    } cases[] = {
	{"exit 3", 3, ""},
	{"exit 3 foo", 3, ""},
	{"exit", 0, ""},
	{"exit -1", 255, ""},
	{"puts [catch {exit foo} m]$m; exit 2", 2,
		"1expected integer but got \"foo\"\n"},
	{"puts [catch {exit 1 2 3} m]$m; exit 5", 5,
		"1wrong # args: should be \"exit ?-noclear? ?returnCode?\"\n"},
	{"destroy .; exit 6", 6, ""},
	{"destroy .", 0, ""},
	{"error oops", 1, nullptr},
    };

    for (const auto &c : cases) {
	Terminal t({ux::scriptFile(std::string(c.script) + "\n")});
	EXPECT_EQ(t.waitExit(), c.status) << c.script << ": " << t.errorText();
	if (c.error != nullptr) {
	    EXPECT_EQ(t.errorText(), c.error) << c.script;
	}
    }
}

/*
 * Mouse reporting is switched on for xterm-like terminals and off again at
 * shut-down; other terminals never see the switch.  Curses cannot start
 * with an empty or missing TERM: pelmo says so and ends with status 1.
 * kterm, color_xterm and nxterm get a copy of xterm's terminfo entry, so
 * the test does not depend on which entries the machine has.
 */
TEST(Startup, MouseReportingFollowsTerm)
{
    ux::TempDir terminfo;
    std::string xterm = XtermEntry();
    ASSERT_FALSE(xterm.empty());
    for (const char *name : {"kterm", "color_xterm", "nxterm"}) {
	std::string target = terminfo.path() + "/" + name[0] + "/" + name;
	std::filesystem::create_directories(terminfo.path() + "/" + name[0]);
	std::filesystem::copy_file(xterm, target);
    }

    struct {
	const char *term;	/* NULL: TERM unset. */
	bool mouse;
	bool cursesFails;
    } cases[] = {
	{"xterm", true, false},
	{"xterm-color", true, false},
	{"xterm-256color", true, false},
	{"rxvt", true, false},
	{"kterm", true, false},
	{"color_xterm", true, false},
	{"nxterm", true, false},
	{"vt100", false, false},
	{"", false, true},
	{nullptr, false, true},
    };

    std::string script = ux::scriptFile("after idle exit\n");
    for (const auto &c : cases) {
	TermOptions opts;
	if (c.term == nullptr) {
	    opts.unset.push_back("TERM");
	} else {
	    opts.term = c.term;
	}
	opts.env["TERMINFO_DIRS"] = terminfo.path() + ":";
	Terminal t({script}, opts);
	std::string label = c.term ? c.term : "(unset)";
	EXPECT_EQ(t.waitExit(), 0) << label << ": " << t.errorText();
	const std::string &out = t.output();
	EXPECT_EQ(Count(out, kMouseOn), c.mouse ? 1u : 0u) << label;
	EXPECT_EQ(Count(out, kMouseOff), c.mouse ? 1u : 0u) << label;
	if (c.mouse) {
	    EXPECT_LT(out.find(kMouseOn), out.find(kMouseOff)) << label;
	}
	if (c.cursesFails) {
	    EXPECT_NE(t.errorText().find("curses cannot start on terminal"),
		    std::string::npos) << label << ": " << t.errorText();
	}
    }
}

/*
 * An unknown terminal type reaches the "curses cannot start" branch: the
 * shell runs on without a toolkit (the script runs, the main loop ends at
 * once), and says nothing more.
 */
TEST(Startup, UnknownTerminal)
{
    TermOptions opts;
    opts.term = "nosuchterminal";
    Terminal t({ux::scriptFile("puts stderr [info exists ux_library]\n")}, opts);

    EXPECT_EQ(t.waitExit(), 0);
    EXPECT_EQ(t.errorText(),
	    "curses cannot start on terminal \"nosuchterminal\"\n1\n");
}

/*
 * exit -noclear leaves the last screen on the terminal (also after it has
 * left its alternate screen); exit without it leaves nothing.  No widget
 * draws text yet, so what is seen is the black background of ".", painted
 * on the terminal's default colours.  The script exits once the test has
 * seen the first screen update (it makes the file "go"); "ready" comes
 * after that update, which was queued first.
 */
TEST(Startup, ExitNoclearKeepsScreen)
{
    struct {
	const char *exitCommand;
	int status;
	bool kept;
    } cases[] = {
	{"exit -noclear", 0, true},
	{"exit -noclear 7", 7, true},
	{"exit 5 -noclear", 5, false},
	{"exit", 0, false},
	{"exit 3", 3, false},
    };

    for (const auto &c : cases) {
	ux::TempDir dir;
	TermOptions opts;
	opts.cwd = dir.path();
	Terminal t({ux::scriptFile(
		"proc poll {} {\n"
		"    if {[file exists go]} {" + std::string(c.exitCommand) + "}\n"
		"    after 10 poll\n"
		"}\n"
		"after idle {puts ready; poll}\n")}, opts);
	ASSERT_TRUE(t.waitForError("ready")) << c.exitCommand;
	t.waitQuiet(50);
	ASSERT_EQ(t.cell(0, 0).bg, COLOR_BLACK) << c.exitCommand
		<< ": no first screen\n" << t.errorText();
	dir.write("go", "");
	EXPECT_EQ(t.waitExit(), c.status) << c.exitCommand;
	int expected = c.kept ? COLOR_BLACK : ux::kDefaultColor;
	for (auto pos : {std::make_pair(0, 0), std::make_pair(12, 40),
		std::make_pair(22, 79)}) {
	    EXPECT_EQ(t.cell(pos.first, pos.second).bg, expected)
		    << c.exitCommand << " at " << pos.first << ","
		    << pos.second;
	}
    }
}

/*
 * puts: standard-output text goes to stderr; other channels are left
 * alone.  None of it reaches the terminal.
 */
TEST(Startup, PutsGoesToStderr)
{
    ux::TempDir dir;
    TermOptions opts;
    opts.cwd = dir.path();
    Terminal t({ux::scriptFile(
	    "puts hello\n"
	    "puts -nonewline stdout x\n"
	    "puts stdout y\n"
	    "puts file1 z\n"
	    "puts -nonewline file1 w\n"
	    "puts stderr direct\n"
	    "set f [open out.txt w]; puts $f infile; close $f\n"
	    "exit\n")}, opts);

    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
    EXPECT_EQ(t.errorText(), "hello\nxy\nz\nwdirect\n");
    EXPECT_EQ(ReadFile(dir.path() + "/out.txt"), "infile\n");
    for (const char *text : {"hello", "direct", "infile"}) {
	EXPECT_EQ(t.output().find(text), std::string::npos) << text;
    }
}

/*
 * The script library: found in the source tree by every program of the
 * build tree, wherever that lies, through UX_LIBRARY, and after
 * installation; a pelmo that finds none ends start-up with status 1.
 * The cases of the search without UX_LIBRARY run with it unset.
 */
TEST(Startup, ScriptLibrary)
{
    ux::TempDir lib, bin;
    std::string script = ux::scriptFile("puts $ux_library; exit\n");
    TermOptions noVariable;
    noVariable.unset.push_back("UX_LIBRARY");

    {
	Terminal t({script}, noVariable);
	EXPECT_EQ(t.waitExit(), 0) << t.errorText();
	EXPECT_EQ(t.errorText(), std::string(UX_SOURCE_DIR) + "/library\n");
    }

    /*
     * A program deeper in the build tree, as in a build directory that is
     * not a child of the source tree.
     */
    {
	std::string deep = std::string(UX_BINARY_DIR)
		+ "/tests/screen/ScriptLibrary/bin";
	std::filesystem::remove_all(deep);
	std::filesystem::create_directories(deep);
	std::filesystem::copy_file(ux::pelmoPath(), deep + "/pelmo");
	TermOptions opts = noVariable;
	opts.program = deep + "/pelmo";
	Terminal t({script}, opts);
	EXPECT_EQ(t.waitExit(), 0) << t.errorText();
	EXPECT_EQ(t.errorText(), std::string(UX_SOURCE_DIR) + "/library\n");
    }

    /* A library that fails is passed over for the next one. */
    {
	ux::TempDir broken;
	broken.write("ux.tcl", "error {broken library}\n");
	TermOptions opts;
	opts.env["UX_LIBRARY"] = broken.path();
	Terminal t({script}, opts);
	EXPECT_EQ(t.waitExit(), 0) << t.errorText();
	EXPECT_EQ(t.errorText(), std::string(UX_SOURCE_DIR) + "/library\n");
    }

    lib.write("ux.tcl", "puts {own library}\n");
    {
	TermOptions opts;
	opts.env["UX_LIBRARY"] = lib.path();
	Terminal t({script}, opts);
	EXPECT_EQ(t.waitExit(), 0) << t.errorText();
	EXPECT_EQ(t.errorText(), "own library\n" + lib.path() + "\n");
    }

    {
	TermOptions opts = noVariable;
	opts.program = LonePelmo(bin);
	Terminal t({script}, opts);
	EXPECT_EQ(t.waitExit(), 1);
	EXPECT_EQ(t.errorText().find(
		"application-specific initialization failed: Can't find a "
		"usable ux.tcl in the following directories:\n"), 0u)
		<< t.errorText();
	opts.unset.clear();
	opts.env["UX_LIBRARY"] = lib.path();
	Terminal t2({script}, opts);
	EXPECT_EQ(t2.waitExit(), 0) << t2.errorText();
    }

    /* Installed: PREFIX/bin/pelmo finds PREFIX/lib/ux8.5/ux.tcl. */
    ux::TempDir prefix;
    ASSERT_EQ(InstallBuild(prefix.path()), "");
    {
	TermOptions opts = noVariable;
	opts.program = prefix.path() + "/bin/pelmo";
	Terminal t({script}, opts);
	EXPECT_EQ(t.waitExit(), 0) << t.errorText();
	EXPECT_EQ(t.errorText(), prefix.path() + "/lib/ux8.5\n");
    }
}

/*
 * The library is evaluated as "source" would: "info script" names it
 * while it runs (and the script after it), a "return" at its top level
 * ends it normally, text other than plain ASCII (UTF-8, carriage returns)
 * reads the same, and the error of a failing library names the file and
 * the line.
 */
TEST(Startup, ScriptLibraryIsSourced)
{
    struct {
	const char *what;
	std::string library;
	const char *env;		/* DOSPORT_CODEPAGE, or "". */
	std::string expected;		/* stderr; "@" stands for the library. */
    } cases[] = {
	{"info script", "puts [info script]\n", "", "@\nscript\n"},
	{"return", "puts a\nif 1 return\nputs b\n", "", "a\nscript\n"},
	{"UTF-8", "puts [scan \"\xC3\xA9\" %c]\n", "", "233\nscript\n"},
	{"UTF-8 under code page 437", "puts [scan \"\xC3\xA9\" %c]\n", "437",
		"233\nscript\n"},
	{"carriage returns", "set x \\\r\n  1\r\nputs $x\r\n", "",
		"1\nscript\n"},
    };
    std::string script = ux::scriptFile(
	    "puts [file tail [info script]]; exit\n", "script");

    for (const auto &c : cases) {
	ux::TempDir lib;
	std::string file = lib.write("ux.tcl", c.library);
	TermOptions opts;
	opts.env["UX_LIBRARY"] = lib.path();
	if (c.env[0] != '\0') {
	    opts.env["DOSPORT_CODEPAGE"] = c.env;
	}
	Terminal t({script}, opts);
	EXPECT_EQ(t.waitExit(), 0) << c.what << ": " << t.errorText();
	std::string expected = c.expected;
	if (expected[0] == '@') {
	    expected = file + expected.substr(1);
	}
	EXPECT_EQ(t.errorText(), expected) << c.what;
    }

    ux::TempDir lib, bin;
    std::string file = lib.write("ux.tcl", "set a 1\nerror boom\n");
    TermOptions opts;
    opts.program = LonePelmo(bin);
    opts.env["UX_LIBRARY"] = lib.path();
    Terminal t({script}, opts);
    EXPECT_EQ(t.waitExit(), 1);
    EXPECT_NE(t.errorText().find(file + ": boom\nboom\n    while executing\n"
	    "\"error boom\"\n    (file \"" + file + "\" line 2)\n"),
	    std::string::npos) << t.errorText();
}
