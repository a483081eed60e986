/*
 * screenShell.cc --
 *
 *	A windowing shell for screen tests that need windows placed before
 *	the geometry managers and widgets exist: the toolkit's own shell with
 *	a few test-only commands that make, place, paint and hide windows
 *	through the core's routines.  It is not part of pelmo.
 *
 *	It lives in the unit-test program as a disabled test, so that it
 *	links the toolkit without a program of its own.  The screen tests
 *	start it on a pty as
 *	    ux_unit --gtest_filter=DISABLED_ScreenShell.Run
 *		    --gtest_also_run_disabled_tests
 *	with the script to run in UX_TEST_SCRIPT (StartScreenShell of
 *	tests/screen/screenShell.h does this); it never returns.
 *
 *	Test-only commands:
 *	    uxtest_window path x y width height ?toplevel?
 *		make the window (if new), place it, size it and show it
 *	    uxtest_fill path char ?fg bg attributes?
 *		set the window's colours (when given) and fill it with char
 *	    uxtest_cursor path column row on
 *		move the window's curses cursor and say whether it wants the
 *		hardware cursor
 *	    uxtest_hide path
 *	    uxtest_panic message
 *		end the process through the interpreter's panic, as a broken
 *		invariant does
 *	Colours and attributes are curses numbers.
 */

#include <gtest/gtest.h>

#include "ux.h"

#include <curses.h>
#include <stdlib.h>

namespace {

UxWindowRecord *
Window(Tcl_Interp *interp, ClientData clientData, const char *path)
{
    return Ux_FindWindowByPath(interp, path, (UxWindowRecord *) clientData);
}

int
Usage(Tcl_Interp *interp, const char *usage)
{
    Tcl_AppendResult(interp, "usage: ", usage, (char *) NULL);
    return TCL_ERROR;
}

int
WindowCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    int x, y, width, height, toplevel = 0;

    if (argc < 6 || argc > 7 || Tcl_GetInt(interp, argv[2], &x) != TCL_OK
	    || Tcl_GetInt(interp, argv[3], &y) != TCL_OK
	    || Tcl_GetInt(interp, argv[4], &width) != TCL_OK
	    || Tcl_GetInt(interp, argv[5], &height) != TCL_OK
	    || (argc == 7 && Tcl_GetBoolean(interp, argv[6], &toplevel)
		!= TCL_OK)) {
	return Usage(interp, "uxtest_window path x y width height ?toplevel?");
    }
    UxWindowRecord *winPtr = Window(interp, clientData, argv[1]);
    if (winPtr == NULL) {
	Tcl_ResetResult(interp);
	winPtr = Ux_CreateWindowByPath(interp, (UxWindowRecord *) clientData,
		argv[1], toplevel);
	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
    }
    Ux_SetWindowPosition(winPtr, x, y);
    Ux_SetWindowSize(winPtr, width, height);
    Ux_ShowWindow(winPtr);
    return TCL_OK;
}

int
FillCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    int fg, bg, attributes;
    UxWindowRecord *winPtr;

    if ((argc != 3 && argc != 6) || argv[2][0] == '\0') {
	return Usage(interp, "uxtest_fill path char ?fg bg attributes?");
    }
    winPtr = Window(interp, clientData, argv[1]);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    if (argc == 6) {
	if (Tcl_GetInt(interp, argv[3], &fg) != TCL_OK
		|| Tcl_GetInt(interp, argv[4], &bg) != TCL_OK
		|| Tcl_GetInt(interp, argv[5], &attributes) != TCL_OK) {
	    return TCL_ERROR;
	}
	Ux_SetWindowColors(winPtr, fg, bg, attributes);
    }
    WINDOW *w = winPtr->cursesWindow;
    if (w != NULL) {
	for (int row = 0; row < getmaxy(w); row++) {
	    for (int col = 0; col < getmaxx(w); col++) {
		mvwaddch(w, row, col, (chtype) (unsigned char) argv[2][0]);
	    }
	}
    }
    Ux_ScheduleRefresh(winPtr);
    return TCL_OK;
}

int
CursorCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    int col, row, on;
    UxWindowRecord *winPtr;

    if (argc != 5 || Tcl_GetInt(interp, argv[2], &col) != TCL_OK
	    || Tcl_GetInt(interp, argv[3], &row) != TCL_OK
	    || Tcl_GetBoolean(interp, argv[4], &on) != TCL_OK) {
	return Usage(interp, "uxtest_cursor path column row on");
    }
    winPtr = Window(interp, clientData, argv[1]);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    if (winPtr->cursesWindow != NULL) {
	wmove(winPtr->cursesWindow, row, col);
    }
    Ux_ShowCursor(winPtr, on);
    Ux_ScheduleRefresh(winPtr);
    return TCL_OK;
}

int
HideCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxWindowRecord *winPtr;

    if (argc != 2) {
	return Usage(interp, "uxtest_hide path");
    }
    winPtr = Window(interp, clientData, argv[1]);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    Ux_HideWindow(winPtr);
    return TCL_OK;
}

int
PanicCmd(ClientData, Tcl_Interp *interp, int argc, const char **argv)
{
    if (argc != 2) {
	return Usage(interp, "uxtest_panic message");
    }
    Tcl_Panic("%s", argv[1]);
    return TCL_ERROR;
}

int
AppInit(Tcl_Interp *interp)
{
    if (Tcl_Init(interp) == TCL_ERROR || Ux_Init(interp) == TCL_ERROR) {
	return TCL_ERROR;
    }
    if (uxMainPtr == NULL) {
	Tcl_SetResult(interp, (char *) "no toolkit", TCL_STATIC);
	return TCL_ERROR;
    }
    UxWindowRecord *mainWin = uxMainPtr->mainWindow;
    Tcl_CreateCommand(interp, "uxtest_window", WindowCmd, mainWin, NULL);
    Tcl_CreateCommand(interp, "uxtest_fill", FillCmd, mainWin, NULL);
    Tcl_CreateCommand(interp, "uxtest_cursor", CursorCmd, mainWin, NULL);
    Tcl_CreateCommand(interp, "uxtest_hide", HideCmd, mainWin, NULL);
    Tcl_CreateCommand(interp, "uxtest_panic", PanicCmd, mainWin, NULL);
    return TCL_OK;
}

} // namespace

TEST(DISABLED_ScreenShell, Run)
{
    const char *script = getenv("UX_TEST_SCRIPT");

    ASSERT_NE(script, nullptr) << "UX_TEST_SCRIPT names the script to run";
    char *argv[] = {(char *) "screenshell", (char *) script, NULL};
    Ux_Main(2, argv, AppInit);
}
