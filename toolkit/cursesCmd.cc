/*
 * cursesCmd.cc --
 *
 *	The curses command: the scripts' handle on the terminal (bar-code
 *	mode, baud rate, display encoding, graphic characters, the keys the
 *	terminal can send, pending input, the refresh delay, reverse video by
 *	colour exchange, screen dumps, leaving curses mode).  Each option
 *	reads or writes a field of the main record or calls the routine of
 *	the part that owns the matter.
 */

#include "ux.h"

#include <curses.h>
#include <stdio.h>
#include <string.h>

/* The options, in matching order (first character, then any prefix). */
enum {
    OPT_BARCODE, OPT_BAUDRATE, OPT_ENCODING, OPT_GCHAR, OPT_HASKEY,
    OPT_PURGEINPUT, OPT_REFRESHDELAY, OPT_REVERSEKLUDGE, OPT_SCREENDUMP,
    OPT_SUSPEND
};

static const UxSubcommand cursesOptions[] = {
    {"barcode", 1}, {"baudrate", 1}, {"encoding", 1}, {"gchar", 1},
    {"haskey", 1}, {"purgeinput", 1}, {"refreshdelay", 1},
    {"reversekludge", 1}, {"screendump", 1}, {"suspend", 1},
    {NULL, 0}
};

/* "wrong # args: must be "curses <option as typed><tail>". */
static int
WrongArgs(Tcl_Interp *interp, const char **argv, const char *tail)
{
    Tcl_AppendResult(interp, "wrong # args: must be \"", argv[0], " ",
	    argv[1], tail, (char *) NULL);
    return TCL_ERROR;
}

static void
SetIntResult(Tcl_Interp *interp, long value)
{
    char text[TCL_INTEGER_SPACE];

    snprintf(text, sizeof(text), "%ld", value);
    Tcl_SetResult(interp, text, TCL_VOLATILE);
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_CursesCmd --
 *
 *	curses option ?arg ...?, with the main window as client data.
 *
 * Results:
 *	A standard result; each option's answer or message.
 *
 * Side effects:
 *	Depends on the option: bar-code mode, the display encoding, graphic
 *	characters, the refresh delay and the reverse-video flag change;
 *	purgeinput drops pending keys; suspend leaves curses mode until the
 *	next screen refresh.
 *
 *----------------------------------------------------------------------
 */

int
Ux_CursesCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    UxMainRecord *mainPtr;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    mainPtr = mainWin->mainRecord;
    if (argc < 2) {
	Tcl_AppendResult(interp, "wrong # args: should be \"", argv[0],
		" option ?arg?\"", (char *) NULL);
	return TCL_ERROR;
    }

    switch (Ux_MatchSubcommand(argv[1], cursesOptions)) {
    case OPT_BARCODE:
	return UxBarcodeCmd(mainWin, interp, argc, argv);

    case OPT_BAUDRATE:
	if (argc != 2) {
	    return WrongArgs(interp, argv, "\"");
	}
	SetIntResult(interp, baudrate());
	return TCL_OK;

    case OPT_ENCODING:
	if (argc > 3) {
	    return WrongArgs(interp, argv, " ?name?\"");
	}
	if (argc == 2) {
	    return UxGetDisplayEncoding(interp);
	}
	return UxSetDisplayEncoding(interp, argv[2]);

    case OPT_GCHAR: {
	Ux_Chtype value;
	int newValue;

	if (argc != 3 && argc != 4) {
	    return WrongArgs(interp, argv, " charName ?value?\"");
	}
	if (argc == 3) {
	    if (Ux_GetGChar(interp, argv[2], &value) != TCL_OK) {
		return TCL_ERROR;
	    }
	    SetIntResult(interp, (long) value);
	    return TCL_OK;
	}
	if (Tcl_GetInt(interp, argv[3], &newValue) != TCL_OK
		|| Ux_SetGChar(interp, argv[2], (Ux_Chtype) newValue)
		!= TCL_OK) {
	    return TCL_ERROR;
	}
	return TCL_OK;
    }

    case OPT_HASKEY:
	if (argc > 3) {
	    Tcl_AppendResult(interp, "wrong # args: should be \"", argv[0],
		    " haskey ?keySym?\"", (char *) NULL);
	    return TCL_ERROR;
	}
	if (argc == 2) {
	    UxListKeyNames(interp);
	    return TCL_OK;
	}
	return UxHasKey(interp, argv[2]);

    case OPT_PURGEINPUT:
	if (argc != 2) {
	    Tcl_AppendResult(interp, "wrong # args: should be \"", argv[0],
		    " purgeinput\"", (char *) NULL);
	    return TCL_ERROR;
	}
	while (wgetch(stdscr) != ERR) {
	    /* The curses screen window does not wait. */
	}
	return TCL_OK;

    case OPT_REFRESHDELAY: {
	int delay;

	if (argc > 3) {
	    return WrongArgs(interp, argv, " ?milliseconds?\"");
	}
	if (argc == 2) {
	    SetIntResult(interp, mainPtr->refreshDelay);
	    return TCL_OK;
	}
	if (Tcl_GetInt(interp, argv[2], &delay) != TCL_OK) {
	    return TCL_ERROR;
	}
	mainPtr->refreshDelay = delay < 0 ? 0 : delay;
	return TCL_OK;
    }

    case OPT_REVERSEKLUDGE: {
	int on;

	if (argc > 3) {
	    return WrongArgs(interp, argv, " ?bool?\"");
	}
	if (argc == 2) {
	    Tcl_SetResult(interp, (char *) ((mainPtr->flags
		    & UX_MAIN_REVERSE_KLUDGE) ? "1" : "0"), TCL_STATIC);
	    return TCL_OK;
	}
	if (Tcl_GetBoolean(interp, argv[2], &on) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (on) {
	    mainPtr->flags |= UX_MAIN_REVERSE_KLUDGE;
	} else {
	    mainPtr->flags &= ~UX_MAIN_REVERSE_KLUDGE;
	}
	return TCL_OK;
    }

    case OPT_SCREENDUMP: {
	Tcl_DString buffer;

	if (argc != 3) {
	    return WrongArgs(interp, argv, " filename\"");
	}
	if (Tcl_TranslateFileName(interp, argv[2], &buffer) == NULL) {
	    return TCL_ERROR;
	}
	Tcl_DStringFree(&buffer);
	Tcl_SetResult(interp, (char *) "screen dump not supported by this curses",
		TCL_STATIC);
	return TCL_ERROR;
    }

    case OPT_SUSPEND:
	if (argc != 2) {
	    return WrongArgs(interp, argv, "\"");
	}
	UxSwitchMouseReporting(mainPtr, 0);
	curs_set(1);
	endwin();
	Ux_ScheduleRefresh(mainWin);
	return TCL_OK;
    }

    Tcl_AppendResult(interp, "bad option \"", argv[1], "\": must be barcode, "
	    "baudrate, encoding, gchar, haskey, purgeinput, refreshdelay, "
	    "reversekludge, screendump or suspend", (char *) NULL);
    return TCL_ERROR;
}
