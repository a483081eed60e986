/*
 * wincmd_test.cc --
 *
 *	The window commands (winfo, lower, raise, destroy, tkwait, bell) on
 *	windows placed with the core's mapping routines, in the test process.
 *	Scripts map and unmap windows through two test commands.
 */

#include "cursesScreen.h"

#include <string>

namespace {

using uxtest::CursesScreen;

class WindowCommands : public CursesScreen {
protected:
    void SetUp() override {
	CursesScreen::SetUp();
	Tcl_CreateCommand(interp, "testshow", MapCmd,
		(ClientData) Ux_ShowWindow, NULL);
	Tcl_CreateCommand(interp, "testhide", MapCmd,
		(ClientData) Ux_HideWindow, NULL);
    }

    /* The script's result, or "error: " and its message. */
    std::string eval(const std::string &script) {
	int code = Tcl_Eval(interp, script.c_str());
	std::string result = Tcl_GetStringResult(interp);

	return code == TCL_OK ? result : "error: " + result;
    }

    UxWindowRecord *find(const char *path) {
	return Ux_FindWindowByPath(interp, path, mainWin);
    }

private:
    typedef void (MapProc)(UxWindowRecord *winPtr);

    /* testshow path / testhide path: the client data is the routine. */
    static int MapCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	    const char **argv) {
	UxWindowRecord *winPtr = Ux_FindWindowByPath(interp, argv[1],
		Ux_MainWindowOf(interp));

	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	((MapProc *) clientData)(winPtr);
	return TCL_OK;
    }
};

struct Row {
    const char *script;
    const char *expected;
};

#define CHECK_ROWS(rows) \
    for (const Row &r : rows) { \
	EXPECT_EQ(eval(r.script), r.expected) << r.script; \
    }

UxGeomManager testManager = {"testmgr", NULL, NULL};

/*
 * A toplevel .t at 40,10 holding .t.f at 3,2 holding .t.f.b at 1,1; a
 * hidden child .t.h; .a and .b children of ".".
 */

TEST_F(WindowCommands, WinfoAnswersFromTheWindowRecords)
{
    UxWindowRecord *t = makeWindow(".t", 40, 10, 20, 8, 1);
    UxWindowRecord *f = makeWindow(".t.f", 3, 2, 10, 5);
    makeWindow(".t.f.b", 1, 1, 4, 2);
    UxWindowRecord *h = Ux_CreateWindowByPath(interp, mainWin, ".t.h", 0);
    makeWindow(".a", 0, 0, 5, 5);
    makeWindow(".b", 6, 0, 5, 5);

    Ux_SetWindowClass(f, "Frame");
    Ux_GeometryRequest(f, 12, 0);
    Ux_ManageGeometry(f, &testManager, NULL);
    (void) t;
    (void) h;

    Row rows[] = {
	{"winfo children .", ".t .a .b"},
	{"winfo children .t", ".t.f .t.h"},
	{"winfo children .t.f.b", ""},
	{"winfo geometry .t", "20x8+40+10"},
	{"winfo geometry .t.f", "10x5+3+2"},
	{"winfo geometry .t.f.b", "4x2+1+1"},
	{"winfo x .t.f.b", "1"},
	{"winfo y .t.f.b", "1"},
	{"winfo width .t.f.b", "4"},
	{"winfo height .t.f", "5"},
	{"winfo rootx .t.f.b", "44"},
	{"winfo rooty .t.f.b", "13"},
	{"winfo rootx .t", "40"},
	{"winfo ismapped .t.f", "1"},
	{"winfo ismapped .t.h", "0"},
	{"winfo manager .t.f", "testmgr"},
	{"winfo manager .t.f.b", ""},
	{"winfo reqwidth .t.f", "12"},
	{"winfo reqheight .t.f", "1"},
	{"winfo class .t.f", "Frame"},
	{"winfo name .t.f.b", "b"},
	{"winfo parent .t.f.b", ".t.f"},
	{"winfo parent .t", "."},
	{"winfo toplevel .t.f.b", ".t"},
	{"winfo toplevel .t", ".t"},
	{"winfo toplevel .a", "."},
	{"winfo depth .t", "3"},
	{"winfo screenwidth .t.f", "80"},
	{"winfo screenheight .t.f", "24"},
	{"winfo exists .t.h", "1"},
    };
    CHECK_ROWS(rows);
}

/*
 * containing searches every toplevel from the top of the stacking order
 * down and answers the deepest mapped window there.
 */

TEST_F(WindowCommands, WinfoContainingSearchesAllToplevels)
{
    makeWindow(".t", 40, 10, 20, 8, 1);
    makeWindow(".t.f", 3, 2, 10, 5);
    makeWindow(".t.f.b", 1, 1, 4, 2);
    makeWindow(".u", 45, 12, 10, 3, 1);		/* Below .t, overlapping. */
    makeWindow(".a", 0, 0, 5, 5);

    Row rows[] = {
	{"raise .u; raise .t", ""},		/* Above "." and its children. */
	{"winfo containing 44 13", ".t.f.b"},
	{"winfo containing 43 12", ".t.f"},
	{"winfo containing 40 10", ".t"},
	{"winfo containing 59 17", ".t"},
	{"winfo containing 60 10", "."},	/* Beside .t: "." below. */
	{"winfo containing 2 2", ".a"},
	{"winfo containing 47 12", ".t.f"},	/* .t hides .u there. */
	{"lower .t .u", ""},
	{"winfo containing 47 12", ".u"},	/* .u above .t now. */
	{"winfo containing 47 16", ".t.f"},
	{"testhide .t.f; winfo containing 44 13", ".t"},
	{"winfo containing 100 100", ""},
    };
    CHECK_ROWS(rows);
}

/*
 * lower and raise among siblings, with a reference inside a sibling, and
 * the refusal of a reference from elsewhere.
 */

TEST_F(WindowCommands, LowerAndRaise)
{
    makeWindow(".a", 0, 0, 5, 5);
    makeWindow(".b", 6, 0, 5, 5);
    makeWindow(".b.in", 0, 0, 2, 2);
    makeWindow(".c", 12, 0, 5, 5);
    makeWindow(".c.x", 0, 0, 2, 2);
    makeWindow(".c.y", 2, 0, 2, 2);

    Row rows[] = {
	{"lower .a; winfo children .", ".b .c .a"},
	{"raise .a; winfo children .", ".a .b .c"},
	{"lower .a .b.in; winfo children .", ".b .a .c"},
	{"raise .c .b.in; winfo children .", ".c .b .a"},
	{"raise .c.y; winfo children .c", ".c.y .c.x"},
	{"lower .c.y .c.x; winfo children .c", ".c.x .c.y"},
	{"lower .a .", "error: can't lower \".a\" below \".\""},
	{"raise .c.x .b.in", "error: can't raise \".c.x\" above \".b.in\""},
	{"raise .c.x .c", "error: can't raise \".c.x\" above \".c\""},
	{"winfo children .", ".c .b .a"},
    };
    CHECK_ROWS(rows);
}

TEST_F(WindowCommands, RaiseAndLowerToplevels)
{
    makeWindow(".t1", 0, 0, 5, 5, 1);
    makeWindow(".t2", 10, 0, 5, 5, 1);
    makeWindow(".t1.in", 0, 0, 2, 2);

    auto order = [this]() {
	std::string names;
	for (UxWindowRecord *t = mainPtr->firstToplevel; t != NULL;
		t = t->nextToplevel) {
	    names += (names.empty() ? "" : " ") + std::string(t->pathName);
	}
	return names;
    };
    EXPECT_EQ(order(), ". .t1 .t2");
    EXPECT_EQ(eval("raise .t2"), "");
    EXPECT_EQ(order(), ".t2 . .t1");
    EXPECT_EQ(eval("lower .t2 .t1"), "");
    EXPECT_EQ(order(), ". .t1 .t2");
    EXPECT_EQ(eval("raise .t2 .t1.nosuch"),
	    "error: bad window path name \".t1.nosuch\"");
    EXPECT_EQ(eval("raise .t2 .t1.in"), "");	/* Its toplevel counts. */
    EXPECT_EQ(order(), ". .t2 .t1");
}

/* destroy goes from the first name to the last and stops at a bad one. */

TEST_F(WindowCommands, DestroyStopsAtTheFirstBadName)
{
    makeWindow(".a", 0, 0, 5, 5);
    makeWindow(".a.in", 0, 0, 2, 2);
    makeWindow(".b", 6, 0, 5, 5);

    EXPECT_EQ(eval("destroy .a .nosuch .b"),
	    "error: bad window path name \".nosuch\"");
    EXPECT_EQ(eval("list [winfo exists .a] [winfo exists .a.in] "
	    "[winfo exists .b]"), "0 0 1");
    EXPECT_EQ(eval("destroy"), "");
    EXPECT_EQ(eval("destroy .b .b"),		/* Gone by the second. */
	    "error: bad window path name \".b\"");
}

/*
 * Words after "." are not looked up: the main record that held the names
 * is freed.  A command renamed before the shut-down no longer reads the
 * main window it was made with.
 */

TEST_F(WindowCommands, DestroyMainWithWordsAfterIt)
{
    makeWindow(".a", 0, 0, 5, 5);
    EXPECT_EQ(eval("foreach c {winfo destroy tkwait bind bindtags curses "
	    "option focus pack place grid recorder frame button entry listbox "
	    "scrollbar} {rename $c kept[string totitle $c]}"), "");
    EXPECT_EQ(eval("keptDestroy .a . .nosuch .a"), "");
    EXPECT_EQ(uxMainPtr, nullptr);
    Row rows[] = {
	{"keptWinfo exists .", "error: toolkit uninstalled"},
	{"keptDestroy .x", "error: toolkit uninstalled"},
	{"keptTkwait window .", "error: toolkit uninstalled"},
	{"keptBind . a {}", "error: toolkit uninstalled"},
	{"keptBind Tag", "error: toolkit uninstalled"},
	{"keptBindtags .", "error: toolkit uninstalled"},
	{"keptCurses refreshdelay 5", "error: toolkit uninstalled"},
	{"keptOption add *x y", "error: toolkit uninstalled"},
	{"keptOption get . x X", "error: toolkit uninstalled"},
	{"keptFocus", "error: toolkit uninstalled"},
	{"keptPack .a", "error: toolkit uninstalled"},
	{"keptPlace .a -x 1", "error: toolkit uninstalled"},
	{"keptGrid .a", "error: toolkit uninstalled"},
	{"keptRecorder stop", "error: toolkit uninstalled"},
	{"keptFrame .f", "error: toolkit uninstalled"},
	{"keptButton .b", "error: toolkit uninstalled"},
	{"keptEntry .e", "error: toolkit uninstalled"},
	{"keptListbox .l", "error: toolkit uninstalled"},
	{"keptScrollbar .s", "error: toolkit uninstalled"},
	{"winfo exists .", "error: toolkit uninstalled"},
    };
    CHECK_ROWS(rows);
}

/* A Destroy binding that destroys "." ends the loop over the names. */

TEST_F(WindowCommands, DestroyBindingDestroysMain)
{
    makeWindow(".a", 0, 0, 5, 5);
    makeWindow(".b", 6, 0, 5, 5);
    EXPECT_EQ(eval("bind .a <Destroy> {destroy .}; destroy .a .b"), "");
    EXPECT_EQ(uxMainPtr, nullptr);
}

TEST_F(WindowCommands, TkwaitWindow)
{
    makeWindow(".w", 0, 0, 5, 5);
    makeWindow(".w.in", 0, 0, 2, 2);

    Row rows[] = {
	{"after 10 {destroy .w.in}; tkwait window .w.in; winfo exists .w.in",
	    "0"},
	{"bind .w <Map> {set ::mapped 1}; after 10 {testhide .w; testshow .w}; "
	    "after 30 {destroy .w}; tkwait window .w; "
	    "list [info exists mapped] [winfo exists .w]", "1 0"},
    };
    CHECK_ROWS(rows);
}

/*
 * tkwait visibility ends on a map, an unmap, an expose or a destroy; also
 * when one event pass maps the window and then destroys it.
 */

TEST_F(WindowCommands, TkwaitVisibility)
{
    makeWindow(".w", 0, 0, 5, 5);
    Ux_CreateWindowByPath(interp, mainWin, ".h", 0);
    Ux_CreateWindowByPath(interp, mainWin, ".k", 0);

    Row rows[] = {
	{"after 10 {testhide .w}; tkwait visibility .w; winfo ismapped .w",
	    "0"},
	{"after 10 {testshow .w}; tkwait vi .w; winfo ismapped .w", "1"},
	{"after 10 {destroy .w}; tkwait visibility .w; winfo exists .w", "0"},
	{"after 10 {testshow .h; destroy .h}; tkwait visibility .h; "
	    "winfo exists .h", "0"},
	/* Nested: the inner wait ends first, then the outer one. */
	{"set order {}; "
	    "after 10 {tkwait variable go; lappend order inner; testshow .k}; "
	    "after 20 {lappend order go; set go 1}; "
	    "tkwait visibility .k; lappend order outer", "go inner outer"},
    };
    CHECK_ROWS(rows);
}

/*
 * A wait for a window whose destruction was under way when "." went ends:
 * the window gets no Destroy event after the shut-down.
 */

class TkwaitMidDestruction : public WindowCommands,
	public ::testing::WithParamInterface<const char *> {
};

TEST_P(TkwaitMidDestruction, EndsWhenMainGoes)
{
    makeWindow(".w", 0, 0, 5, 5);
    makeWindow(".w.in", 0, 0, 2, 2);
    makeWindow(".v", 6, 0, 5, 5);

    EXPECT_EQ(eval(std::string("bind .w.in <Destroy> {destroy .}; "
	    "after 10 {destroy .w}; tkwait ") + GetParam() + " .w"), "");
    EXPECT_EQ(uxMainPtr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(WindowCommands, TkwaitMidDestruction,
	::testing::Values("window", "visibility"));

TEST_F(WindowCommands, BellReachesTheTerminalAtOnce)
{
    drain();
    EXPECT_EQ(eval("bell"), "");
    EXPECT_NE(drain().find('\a'), std::string::npos);
}

/* update screen repaints the whole terminal at once, without events. */

TEST_F(WindowCommands, UpdateScreenRepaints)
{
    settle();
    drain();
    EXPECT_EQ(eval("update screen"), "");
    std::string bytes = drain();

    /* Every row is written again, the blank ones too. */
    for (int row = 2; row <= kRows; row++) {
	std::string move = "\033[" + std::to_string(row) + ";1H";
	EXPECT_NE(bytes.find(move), std::string::npos) << move;
    }
}

} // namespace

namespace {

using uxtest::CursesScreen;

/*
 * Shutting down with the no-clear flag on a terminal with an alternate
 * screen (TERM=screen here): after curses has switched back to the
 * primary screen, the last screen is painted there again.  Without the
 * flag nothing follows the switch.
 */

class KeepScreen : public CursesScreen {
protected:
    /* What the terminal is sent after it left the alternate screen. */
    std::string shutDown(int noClear) {
	WINDOW *w = mainWin->cursesWindow;

	mvwaddstr(w, 2, 3, "KEEP ME");
	mvwaddstr(w, 22, 70, "ROW 23");
	mvwaddstr(w, 23, 70, "ROW 24");
	Ux_ScheduleRefresh(mainWin);
	settle();
	drain();
	if (noClear) {
	    mainPtr->flags |= UX_MAIN_NOCLEAR;
	}

	/*
	 * The painting goes to standard output, the stream pelmo starts
	 * curses on; here that is the pty (standard input is its slave).
	 */

	FILE *pty = fdopen(dup(0), "w");
	FILE *savedStdout = stdout;
	stdout = pty;
	Ux_DeleteWindow(mainWin);
	stdout = savedStdout;
	fclose(pty);
	std::string bytes = drain();
	size_t leave = bytes.rfind("\033[?1049l");

	EXPECT_NE(leave, std::string::npos);
	return leave == std::string::npos ? "" : bytes.substr(leave + 8);
    }
};

TEST_F(KeepScreen, NoClearPaintsTheLastScreenOnThePrimaryOne)
{
    std::string after = shutDown(1);
    size_t clear = after.find("\033[H\033[J");
    size_t text = after.find("\033[2;1H   KEEP ME");
    size_t last = after.find("ROW 24");

    EXPECT_NE(clear, std::string::npos);
    EXPECT_NE(text, std::string::npos);
    EXPECT_NE(last, std::string::npos);
    EXPECT_LT(clear, text);

    /*
     * endwin gives the bottom row to the shell (it clears it in the
     * terminal's own colours) and leaves the cursor at its start: the
     * screen moved up by one row before, so every row stays in sight.
     */
    EXPECT_LT(after.find("ROW 23"), last);
    EXPECT_EQ(after.substr(after.size() - 7), "\033[24;1H");
}

TEST_F(KeepScreen, PlainShutDownLeavesThePrimaryScreenAlone)
{
    EXPECT_EQ(shutDown(0).find("KEEP ME"), std::string::npos);
}

} // namespace
