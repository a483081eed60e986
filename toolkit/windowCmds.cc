/*
 * windowCmds.cc --
 *
 *	The toolkit's commands that act on windows, the screen and the event
 *	loop as a whole.
 */

#include "ux.h"

#include <curses.h>
#include <string.h>

int
Ux_DestroyCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxWindowRecord *mainWin = (UxWindowRecord *) clientData;

    for (int i = 1; i < argc; i++) {
	UxWindowRecord *winPtr;

	/*
	 * Destroying "." frees the main record: later names have nothing
	 * left to be looked up in.
	 */

	if (uxMainPtr == NULL || uxMainPtr != mainWin->mainRecord) {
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
 *	unless -noclear is given), ends curses and the process.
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
	Tcl_AppendResult(interp, "wrong # args: should be \"", argv[0],
		" ?-noclear? ?returnCode?\"", (char *) NULL);
	return TCL_ERROR;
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
	Ux_DeleteWindow(uxMainPtr->mainWindow);
    }
    if (!isendwin()) {
	endwin();
    }
    Tcl_Exit(code);
    return TCL_OK;
}
