/*
 * windowCmds.cc --
 *
 *	The toolkit's commands that act on windows, the screen and the event
 *	loop as a whole: destroy, exit, lower, raise, bell, update, winfo and
 *	tkwait.  Each is registered with the main window "." as its client
 *	data.  update and tkwait run the event loop from inside a command, so
 *	any script may run (and destroy any window, "." included) before they
 *	return.
 */

#include "ux.h"

#include <curses.h>
#include <stdio.h>
#include <string.h>

/*
 * The main window a command was registered with, while the toolkit runs.
 * At shut-down the toolkit's commands are replaced by a stub, but one that
 * a script renamed beforehand survives with a freed main window as client
 * data: it answers like the stub instead of reading that record.
 */

UxWindowRecord *
UxLiveMainWindow(ClientData clientData, Tcl_Interp *interp)
{
    if (uxMainPtr == NULL || uxMainPtr->mainWindow != clientData) {
	Tcl_SetResult(interp, (char *) "toolkit uninstalled", TCL_STATIC);
	return NULL;
    }
    return (UxWindowRecord *) clientData;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_DestroyCmd --
 *
 *	destroy ?window window ...?: destroys each named window with its
 *	descendants, in order.
 *
 * Results:
 *	TCL_OK; TCL_ERROR at the first name that is not a window (the windows
 *	named before it stay destroyed).
 *
 * Side effects:
 *	Destroy bindings run.  Destroying "." shuts the toolkit down; the
 *	names after it are not looked at, since every window is gone with
 *	the main record that held the names.
 *
 *----------------------------------------------------------------------
 */

int
Ux_DestroyCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxWindowRecord *mainWin = (UxWindowRecord *) clientData;

    if (argc > 1 && UxLiveMainWindow(clientData, interp) == NULL) {
	return TCL_ERROR;
    }
    for (int i = 1; i < argc; i++) {
	UxWindowRecord *winPtr;

	/*
	 * A Destroy binding of an earlier window may have destroyed ".",
	 * and with it the main window record: test before touching it.
	 */

	if (uxMainPtr == NULL || uxMainPtr->mainWindow != mainWin) {
	    break;
	}
	winPtr = Ux_FindWindowByPath(interp, argv[i], mainWin);
	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	Ux_DeleteWindow(winPtr);
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_ExitCmd --
 *
 *	exit ?-noclear? ?returnCode?: destroys "." (the screen is cleared
 *	unless -noclear is given), ends curses and the process.  It works
 *	after the toolkit was shut down too.
 *
 * Results:
 *	Returns only on a usage or number error.
 *
 *----------------------------------------------------------------------
 */

int
Ux_ExitCmd(ClientData, Tcl_Interp *interp, int argc, const char **argv)
{
    int noClear = 0, code = 0;
    const char *codeWord;

    if (argc > 3) {
	return Ux_WrongArgs(interp, argv[0], " ?-noclear? ?returnCode?");
    }
    if (argc > 1 && strcmp(argv[1], "-noclear") == 0) {
	noClear = 1;
	codeWord = argc > 2 ? argv[2] : NULL;
    } else {
	codeWord = argc > 1 ? argv[1] : NULL;
    }
    if (codeWord != NULL && Tcl_GetInt(interp, codeWord, &code) != TCL_OK) {
	return TCL_ERROR;
    }
    if (uxMainPtr != NULL) {
	if (noClear) {
	    uxMainPtr->flags |= UX_MAIN_NOCLEAR;
	} else {
	    uxMainPtr->flags &= ~UX_MAIN_NOCLEAR;
	}

	/*
	 * Called from a Destroy binding while "." is being destroyed, that
	 * destruction cannot end before the process does: its shut-down
	 * (mouse reporting off, the screen cleared or kept, curses ended)
	 * is taken here, or the terminal would be left reporting the mouse.
	 */

	if (uxMainPtr->mainWindow->flags & UX_DESTROYED) {
	    UxShutdownToolkit(uxMainPtr);
	} else {
	    Ux_DeleteWindow(uxMainPtr->mainWindow);
	}
    }

    /*
     * The shut-down has ended curses already; a second endwin would send
     * the terminal's leave-screen string again (and move the cursor).
     */

    if (!isendwin()) {
	endwin();
    }
    Tcl_Exit(code);
    return TCL_OK;
}

/*
 * lower window ?belowThis? and raise window ?aboveThis?: one body, the
 * stacking position (0 above, 1 below) and the words differ.
 */

static int
Restack(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv, int position)
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    UxWindowRecord *winPtr, *otherPtr = NULL;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (argc != 2 && argc != 3) {
	return Ux_WrongArgs(interp, argv[0],
		position ? " window ?belowThis?" : " window ?aboveThis?");
    }
    winPtr = Ux_FindWindowByPath(interp, argv[1], mainWin);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    if (argc == 3) {
	otherPtr = Ux_FindWindowByPath(interp, argv[2], mainWin);
	if (otherPtr == NULL) {
	    return TCL_ERROR;
	}
    }
    if (Ux_ChangeStacking(winPtr, position, otherPtr) != 0) {
	Tcl_AppendResult(interp, position ? "can't lower \"" : "can't raise \"",
		argv[1], position ? "\" below \"" : "\" above \"", argv[2], "\"",
		(char *) NULL);
	return TCL_ERROR;
    }
    return TCL_OK;
}

int
Ux_LowerCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    return Restack(clientData, interp, argc, argv, 1);
}

int
Ux_RaiseCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    return Restack(clientData, interp, argc, argv, 0);
}

/* bell: rings at once, not at the next screen update.  Words ignored. */

int
Ux_BellCmd(ClientData clientData, Tcl_Interp *interp, int, const char **)
{
    if (UxLiveMainWindow(clientData, interp) == NULL) {
	return TCL_ERROR;
    }
    beep();
    doupdate();
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_UpdateCmd --
 *
 *	update: serves every pending event without waiting; update
 *	idletasks: only idle callbacks; update screen: repaints the whole
 *	terminal from curses' record of it and asks for a refresh.  The
 *	argument matches as a prefix of any length, "screen" first.
 *
 * Results:
 *	TCL_OK with an empty result, or TCL_ERROR with a usage message.
 *
 * Side effects:
 *	Anything the served events do, including destroying ".".
 *
 *----------------------------------------------------------------------
 */

int
Ux_UpdateCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    int flags;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (argc == 1) {
	flags = TCL_DONT_WAIT;
    } else if (argc == 2) {
	size_t length = strlen(argv[1]);

	if (strncmp(argv[1], "screen", length) == 0) {
	    wrefresh(curscr);
	    Ux_ScheduleRefresh(mainWin);
	    return TCL_OK;
	} else if (strncmp(argv[1], "idletasks", length) == 0) {
	    flags = TCL_IDLE_EVENTS;
	} else {
	    Tcl_AppendResult(interp, "bad argument \"", argv[1],
		    "\": must be idletasks or screen", (char *) NULL);
	    return TCL_ERROR;
	}
    } else {
	return Ux_WrongArgs(interp, argv[0], " ?idletasks|screen?");
    }

    while (Tcl_DoOneEvent(flags) != 0) {
	/* Serve until nothing is left. */
    }
    Tcl_ResetResult(interp);
    return TCL_OK;
}

/*
 * Options of winfo, in matching order; "x" and "y" only match whole.
 */

static const UxSubcommand winfoOptions[] = {
    {"children", 2}, {"containing", 2}, {"depth", 1}, {"exists", 1},
    {"geometry", 1}, {"height", 1}, {"ismapped", 2}, {"manager", 1},
    {"name", 1}, {"class", 1}, {"parent", 1}, {"reqheight", 4},
    {"reqwidth", 4}, {"rootx", 4}, {"rooty", 4}, {"screenheight", 7},
    {"screenwidth", 7}, {"toplevel", 1}, {"width", 1}, {"x", 1}, {"y", 1},
    {NULL, 0}
};

enum {
    WINFO_CHILDREN, WINFO_CONTAINING, WINFO_DEPTH, WINFO_EXISTS,
    WINFO_GEOMETRY, WINFO_HEIGHT, WINFO_ISMAPPED, WINFO_MANAGER, WINFO_NAME,
    WINFO_CLASS, WINFO_PARENT, WINFO_REQHEIGHT, WINFO_REQWIDTH, WINFO_ROOTX,
    WINFO_ROOTY, WINFO_SCREENHEIGHT, WINFO_SCREENWIDTH, WINFO_TOPLEVEL,
    WINFO_WIDTH, WINFO_X, WINFO_Y
};

static void
SetIntResult(Tcl_Interp *interp, int value)
{
    Tcl_SetObjResult(interp, Tcl_NewIntObj(value));
}

/* Path names are copied: the window may be gone before the result is. */

static void
SetStringResult(Tcl_Interp *interp, const char *string)
{
    Tcl_SetResult(interp, (char *) (string ? string : ""), TCL_VOLATILE);
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_WinfoCmd --
 *
 *	winfo option ?arg ...?: facts about a window, or (containing) the
 *	window at a screen position.
 *
 * Results:
 *	TCL_OK with the answer, or TCL_ERROR with a message.
 *
 *----------------------------------------------------------------------
 */

int
Ux_WinfoCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    UxWindowRecord *winPtr, *childPtr;
    int option, x, y;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (argc < 2) {
	return Ux_WrongArgs(interp, argv[0], " option ?arg?");
    }
    option = Ux_MatchSubcommand(argv[1], winfoOptions);
    if (option < 0) {
	Tcl_AppendResult(interp, "bad option \"", argv[1],
		"\": must be children, class, containing, depth exists, "
		"geometry, height, ismapped, manager, name, parent, "
		"reqheight, reqwidth, rootx, rooty, screenheight, "
		"screenwidth, toplevel, width, x, or y", (char *) NULL);
	return TCL_ERROR;
    }
    if (argc != (option == WINFO_CONTAINING ? 4 : 3)) {
	Tcl_AppendResult(interp, "wrong # arguments: must be \"", argv[0],
		" ", winfoOptions[option].name, " window\"", (char *) NULL);
	return TCL_ERROR;
    }

    if (option == WINFO_CONTAINING) {
	if (Tcl_GetInt(interp, argv[2], &x) != TCL_OK
		|| Tcl_GetInt(interp, argv[3], &y) != TCL_OK) {
	    return TCL_ERROR;
	}
	winPtr = Ux_WindowAtPoint(mainWin->mainRecord, &x, &y, 0);
	SetStringResult(interp, winPtr ? winPtr->pathName : NULL);
	return TCL_OK;
    }
    if (option == WINFO_EXISTS) {
	winPtr = Ux_FindWindowByPath(interp, argv[2], mainWin);
	Tcl_ResetResult(interp);
	SetIntResult(interp, winPtr != NULL);
	return TCL_OK;
    }

    winPtr = Ux_FindWindowByPath(interp, argv[2], mainWin);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    switch (option) {
    case WINFO_CHILDREN:
	for (childPtr = winPtr->firstChild; childPtr != NULL;
		childPtr = childPtr->nextSibling) {
	    Tcl_AppendElement(interp, childPtr->pathName);
	}
	break;
    case WINFO_DEPTH:
	SetIntResult(interp,
		(winPtr->mainRecord->flags & UX_MAIN_COLOR) ? 3 : 1);
	break;
    case WINFO_GEOMETRY: {
	char buffer[4 * TCL_INTEGER_SPACE + 4];

	snprintf(buffer, sizeof(buffer), "%dx%d+%d+%d", winPtr->width,
		winPtr->height, winPtr->x, winPtr->y);
	SetStringResult(interp, buffer);
	break;
    }
    case WINFO_HEIGHT:
	SetIntResult(interp, winPtr->height);
	break;
    case WINFO_ISMAPPED:
	SetIntResult(interp, (winPtr->flags & UX_MAPPED) != 0);
	break;
    case WINFO_MANAGER:
	SetStringResult(interp, winPtr->geomMgr ? winPtr->geomMgr->name : NULL);
	break;
    case WINFO_NAME:
	SetStringResult(interp, winPtr->nameUid);
	break;
    case WINFO_CLASS:
	SetStringResult(interp, winPtr->classUid);
	break;
    case WINFO_PARENT:
	SetStringResult(interp, winPtr->parent ? winPtr->parent->pathName
		: NULL);
	break;
    case WINFO_REQHEIGHT:
	SetIntResult(interp, winPtr->reqHeight);
	break;
    case WINFO_REQWIDTH:
	SetIntResult(interp, winPtr->reqWidth);
	break;
    case WINFO_ROOTX:
	Ux_AbsoluteGeometry(winPtr, &x, NULL, NULL, NULL);
	SetIntResult(interp, x);
	break;
    case WINFO_ROOTY:
	Ux_AbsoluteGeometry(winPtr, NULL, &y, NULL, NULL);
	SetIntResult(interp, y);
	break;
    case WINFO_SCREENHEIGHT:
	SetIntResult(interp, winPtr->mainRecord->screenHeight);
	break;
    case WINFO_SCREENWIDTH:
	SetIntResult(interp, winPtr->mainRecord->screenWidth);
	break;
    case WINFO_TOPLEVEL:
	SetStringResult(interp, UxToplevelOf(winPtr)->pathName);
	break;
    case WINFO_WIDTH:
	SetIntResult(interp, winPtr->width);
	break;
    case WINFO_X:
	SetIntResult(interp, winPtr->x);
	break;
    case WINFO_Y:
	SetIntResult(interp, winPtr->y);
	break;
    }
    return TCL_OK;
}

/* The three ways a tkwait ends: each sets the done flag on its stack. */

static char *
TkwaitVariableProc(ClientData clientData, Tcl_Interp *, const char *,
	const char *, int)
{
    *(int *) clientData = 1;
    return NULL;
}

static void
TkwaitVisibilityProc(ClientData clientData, UxEventRecord *)
{
    *(int *) clientData = 1;
}

static void
TkwaitWindowProc(ClientData clientData, UxEventRecord *eventPtr)
{
    if (eventPtr->type == UX_DESTROY) {
	*(int *) clientData = 1;
    }
}

/*
 * Serves events until the done flag is set.  A wait for a window also ends
 * when the toolkit was shut down under it: every window is gone then, but
 * a window whose destruction was under way when "." went gets no Destroy
 * event any more.
 */

static void
WaitFor(const int *donePtr, UxMainRecord *mainPtr)
{
    while (!*donePtr && (mainPtr == NULL || uxMainPtr == mainPtr)) {
	Tcl_DoOneEvent(0);
    }
}

/*
 * Waits for the events in mask on a window.  The record is held for the
 * wait: one event pass may map the window and then destroy it, so the
 * event that ended the wait tells nothing about whether the window lives.
 * A destroyed window has no handlers left and the removal finds nothing.
 */

static void
WaitForWindow(UxWindowRecord *winPtr, unsigned int mask, Ux_EventProc *proc)
{
    int done = 0;

    /*
     * A window whose destruction (or an ancestor's) has begun is as good
     * as gone: its Destroy event may be past already, and the destruction
     * cannot go on before this wait, called from inside it, returns.
     */

    for (UxWindowRecord *upPtr = winPtr; upPtr != NULL;
	    upPtr = upPtr->parent) {
	if (upPtr->flags & UX_DESTROYED) {
	    return;
	}
    }
    UxPreserve holdWin(winPtr);

    Ux_CreateEventHandler(winPtr, mask, proc, &done);
    WaitFor(&done, winPtr->mainRecord);
    Ux_DeleteEventHandler(winPtr, mask, proc, &done);
}

static const UxSubcommand tkwaitOptions[] = {
    {"variable", 2}, {"visibility", 2}, {"window", 1}, {NULL, 0}
};

/*
 *----------------------------------------------------------------------
 *
 * Ux_TkwaitCmd --
 *
 *	tkwait variable name: waits until the global variable is written or
 *	unset; tkwait visibility window: until the window is mapped,
 *	unmapped, exposed or destroyed; tkwait window window: until it is
 *	destroyed.  There is no time-out.
 *
 * Results:
 *	TCL_OK with an empty result, or TCL_ERROR with a message.
 *
 * Side effects:
 *	Serves events (blocking) until the condition occurs; a nested tkwait
 *	must end before this one can.
 *
 *----------------------------------------------------------------------
 */

int
Ux_TkwaitCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    UxWindowRecord *winPtr;
    int done = 0;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (argc != 3) {
	return Ux_WrongArgs(interp, argv[0],
		" variable|visible|window name");
    }
    switch (Ux_MatchSubcommand(argv[1], tkwaitOptions)) {
    case 0:
	if (Tcl_TraceVar2(interp, argv[2], NULL,
		TCL_GLOBAL_ONLY | TCL_TRACE_WRITES | TCL_TRACE_UNSETS,
		TkwaitVariableProc, &done) != TCL_OK) {
	    return TCL_ERROR;
	}
	WaitFor(&done, NULL);
	Tcl_UntraceVar2(interp, argv[2], NULL,
		TCL_GLOBAL_ONLY | TCL_TRACE_WRITES | TCL_TRACE_UNSETS,
		TkwaitVariableProc, &done);
	break;
    case 1:
	winPtr = Ux_FindWindowByPath(interp, argv[2], mainWin);
	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	WaitForWindow(winPtr, UX_UNMAP | UX_MAP | UX_EXPOSE | UX_DESTROY,
		TkwaitVisibilityProc);
	break;
    case 2:
	winPtr = Ux_FindWindowByPath(interp, argv[2], mainWin);
	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	WaitForWindow(winPtr, UX_DESTROY, TkwaitWindowProc);
	break;
    default:
	Tcl_AppendResult(interp, "bad option \"", argv[1],
		"\": must be variable, visibility, or window", (char *) NULL);
	return TCL_ERROR;
    }
    Tcl_ResetResult(interp);
    return TCL_OK;
}
