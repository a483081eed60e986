/*
 * slaveList.cc --
 *
 *	Sub-command pieces that the geometry managers share;
 *	the list and record templates they share are in ux.h.
 */

#include "ux.h"

/*
 * The managers that ask their master for the size their slaves need.  Two
 * of them in one master would each ask for their own size and re-arrange
 * for ever, so a master's slaves are held by at most one of these.  The
 * placer never asks its master for a size and mixes with either.
 */

static UxGeomManager *const sizingManagers[] = {&uxPackMgr, &uxGridMgr};

/* The refusal of a window whose destruction has begun; see ux.h. */

int
UxGeomRefuseDying(Tcl_Interp *interp, UxWindowRecord *winPtr)
{
    if (!(winPtr->flags & UX_DESTROYED)) {
	return TCL_OK;
    }
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "window \"", winPtr->pathName,
	    "\" is being destroyed", (char *) NULL);
    return TCL_ERROR;
}

/* Finds a window for a geometry command; see ux.h. */

UxWindowRecord *
UxGeomFindWindow(
    Tcl_Interp *interp,
    const char *pathName,	/* Name from the command. */
    UxWindowRecord *mainWin)	/* Any window of the application. */
{
    UxWindowRecord *winPtr = Ux_FindWindowByPath(interp, pathName, mainWin);

    if (winPtr == NULL || UxGeomRefuseDying(interp, winPtr) != TCL_OK) {
	return NULL;
    }
    return winPtr;
}

/* Checks the word count of a sub-command that names a window, and finds
 * the window. */

UxWindowRecord *
UxGeomWindowArg(
    Tcl_Interp *interp,
    int argc,
    const char **argv,		/* cmd sub window ... */
    int minArgs, int maxArgs,	/* Words allowed, command included. */
    const char *usage,		/* The usage after the command name. */
    UxWindowRecord *mainWin)	/* Any window of the application. */
{
    if (argc < minArgs || argc > maxArgs) {
	Ux_WrongArgs(interp, argv[0], usage);
	return NULL;
    }
    return UxGeomFindWindow(interp, argv[2], mainWin);
}

/*
 *----------------------------------------------------------------------
 *
 * UxGeomCheckMaster --
 *
 *	Decides whether a manager may take a window as a slave of the
 *	window's parent.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message naming the master: when the
 *	master's destruction has begun, or when the manager sizes its
 *	master and another child of the master is held by the other manager
 *	that does (a window forgotten by that manager holds nothing).
 *
 *----------------------------------------------------------------------
 */

int
UxGeomCheckMaster(
    Tcl_Interp *interp,
    UxWindowRecord *slaveWin,	/* The window to take. */
    UxGeomManager *mgrPtr)	/* The manager that takes it. */
{
    UxWindowRecord *masterWin = slaveWin->parent;
    int sizes = 0;

    if (UxGeomRefuseDying(interp, masterWin) != TCL_OK) {
	return TCL_ERROR;
    }
    for (UxGeomManager *sizingPtr : sizingManagers) {
	if (sizingPtr == mgrPtr) {
	    sizes = 1;
	}
    }
    if (!sizes) {
	return TCL_OK;
    }
    for (UxWindowRecord *childPtr = masterWin->firstChild; childPtr != NULL;
	    childPtr = childPtr->nextSibling) {
	if (childPtr == slaveWin || childPtr->geomMgr == NULL
		|| childPtr->geomMgr == mgrPtr) {
	    continue;
	}
	for (UxGeomManager *sizingPtr : sizingManagers) {
	    if (childPtr->geomMgr == sizingPtr) {
		Tcl_AppendResult(interp, "can't ", mgrPtr->name, " \"",
			slaveWin->pathName, "\": \"", masterWin->pathName,
			"\" already has slaves managed by ", sizingPtr->name,
			(char *) NULL);
		return TCL_ERROR;
	    }
	}
    }
    return TCL_OK;
}

/*
 * A slave's geometry from a pack or grid pass.  Unmapping or placing the
 * slave dispatches events at once (scripts may run); *abortPtr tells the
 * pass to stop.
 */

void
UxArrangeSlave(
    UxWindowRecord *slaveWin,	/* The slave. */
    int x, int y,		/* Its position in its master. */
    int width, int height,	/* Its size; below 1 means no room. */
    int *abortPtr)		/* The running pass's abort flag. */
{
    if (slaveWin->flags & UX_DESTROYED) {
	return;			/* Its Destroy event unlinks it. */
    }
    if (width < 1 || height < 1) {
	Ux_HideWindow(slaveWin);
    } else {
	UxSetSlaveGeometry(slaveWin, x, y, width, height, abortPtr);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxSetSlaveGeometry --
 *
 *	Gives a slave of a layout pass (pack, place, grid) its size and
 *	position and maps it: the size, the position when it differs, the
 *	size again when the move clamped it, then the map.  The pass's abort
 *	flag is tested after each step.  A slave whose destruction has begun
 *	is not touched.
 *
 * Side effects:
 *	Each step may dispatch Map and Expose at once and so run scripts;
 *	the routine stops as soon as *abortPtr is set (the scripts changed
 *	the master or destroyed the slave).  The window record is held
 *	meanwhile.
 *
 *----------------------------------------------------------------------
 */

void
UxSetSlaveGeometry(
    UxWindowRecord *slaveWin,	/* The slave. */
    int x, int y,		/* Its position in its master. */
    int width, int height,	/* Its size, at least 1 x 1. */
    int *abortPtr)		/* The running pass's abort flag. */
{
    UxPreserve holdWindow(slaveWin);

    if (slaveWin->flags & UX_DESTROYED) {
	return;
    }
    x = Ux_ClampCells(x);
    y = Ux_ClampCells(y);
    width = Ux_ClampCells(width);
    height = Ux_ClampCells(height);
    if (slaveWin->width != width || slaveWin->height != height) {
	Ux_SetWindowSize(slaveWin, width, height);
    }
    if (!*abortPtr && (slaveWin->x != x || slaveWin->y != y)) {
	Ux_SetWindowPosition(slaveWin, x, y);
    }
    if (!*abortPtr
	    && (slaveWin->width != width || slaveWin->height != height)) {
	Ux_SetWindowSize(slaveWin, width, height);
    }
    if (!*abortPtr) {
	Ux_ShowWindow(slaveWin);
    }
}

/* The value of an option-value pair; see ux.h. */

const char *
UxGeomOptionValue(
    Tcl_Interp *interp,
    int i,			/* Index of the option word. */
    int argc,
    const char **argv)
{
    if (i + 1 >= argc) {
	Tcl_AppendResult(interp, "extra option \"", argv[i],
		"\" (option with no value?)", (char *) NULL);
	return NULL;
    }
    return argv[i + 1];
}

/* The propagate sub-command's answer or change; see ux.h. */

int
UxGeomPropagate(
    Tcl_Interp *interp,
    int argc,
    const char **argv,		/* cmd propagate window ?boolean? */
    int *flagsPtr,		/* The master record's flags. */
    int dontPropagate,		/* The bit that turns propagation off. */
    int *onPtr)			/* Set to 1 when it is turned on. */
{
    int propagate;

    *onPtr = 0;
    if (argc == 3) {
	Tcl_SetResult(interp,
		(char *) ((*flagsPtr & dontPropagate) ? "0" : "1"),
		TCL_STATIC);
	return TCL_OK;
    }
    if (Tcl_GetBoolean(interp, argv[3], &propagate) != TCL_OK) {
	return TCL_ERROR;
    }
    if (!propagate) {
	*flagsPtr |= dontPropagate;
    } else {
	*flagsPtr &= ~dontPropagate;
	*onPtr = 1;
    }
    return TCL_OK;
}

/* A pad option's value; see ux.h. */

int
UxGeomGetPad(
    Tcl_Interp *interp,
    UxWindowRecord *winPtr,	/* The slave. */
    const char *value,		/* The option's value. */
    const char *what,		/* Its name in the message. */
    int *padPtr)		/* Out: twice the value. */
{
    int number;

    if (Ux_GetCoord(interp, winPtr, value, &number) != TCL_OK) {
	Tcl_ResetResult(interp);
	Tcl_AppendResult(interp, "bad ", what, " value \"", value,
		"\": must be positive screen distance", (char *) NULL);
	return TCL_ERROR;
    }
    *padPtr = 2 * Ux_ClampCells(number);
    return TCL_OK;
}

/* The pack or grid command; see ux.h. */

int
UxGeomCommand(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv,
    const UxSubcommand *subcommands,	/* The sub-command words. */
    UxGeomSubcommandProc *const *procs,	/* Indexed like subcommands. */
    UxGeomSubcommandProc *configureProc,	/* "cmd window ...". */
    const char *choices)	/* The words of the bad-option message. */
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    int index;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (argc >= 2 && argv[1][0] == '.') {
	return configureProc(interp, mainWin, argc - 1, argv + 1);
    }
    if (argc < 3) {
	return Ux_WrongArgs(interp, argv[0], " option arg ?arg ...?");
    }
    index = Ux_MatchSubcommand(argv[1], subcommands);
    if (index < 0) {
	Tcl_AppendResult(interp, "bad option \"", argv[1], "\":  must be ",
		choices, (char *) NULL);
	return TCL_ERROR;
    }
    return procs[index](interp, mainWin, argc, argv);
}

/* "cmd configure window ..."; see ux.h. */

int
UxGeomConfigureCmd(
    Tcl_Interp *interp,
    UxWindowRecord *mainWin,	/* Any window of the application. */
    int argc,
    const char **argv,		/* cmd configure window ... */
    int (*configureProc)(Tcl_Interp *interp, UxWindowRecord *mainWin,
	    int argc, const char **argv))
{
    if (argv[2][0] != '.') {
	Tcl_AppendResult(interp, "bad argument \"", argv[2],
		"\": must be name of window", (char *) NULL);
	return TCL_ERROR;
    }
    return configureProc(interp, mainWin, argc - 2, argv + 2);
}
