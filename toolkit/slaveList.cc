/*
 * slaveList.cc --
 *
 *	Sub-command pieces that the geometry managers share;
 *	the list and record templates they share are in ux.h.
 */

#include "ux.h"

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
	Tcl_AppendResult(interp, "wrong # args: should be \"", argv[0], usage,
		"\"", (char *) NULL);
	return NULL;
    }
    return Ux_FindWindowByPath(interp, argv[2], mainWin);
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
    if (width < 1 || height < 1) {
	Ux_HideWindow(slaveWin);
    } else {
	UxSetSlaveGeometry(slaveWin, x, y, width, height, abortPtr);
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
