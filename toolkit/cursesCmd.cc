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

/*
 * Each option of the curses command is one procedure, called with the
 * main window and the command's whole argument vector (argv[1] is the
 * option as typed).
 */

typedef int (CursesOptionProc)(UxWindowRecord *mainWin, Tcl_Interp *interp,
	int argc, const char **argv);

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

/* curses baudrate: the terminal's speed as curses knows it. */
static int
BaudrateOption(UxWindowRecord *, Tcl_Interp *interp, int argc,
	const char **argv)
{
    if (argc != 2) {
	return WrongArgs(interp, argv, "\"");
    }
    SetIntResult(interp, baudrate());
    return TCL_OK;
}

/* curses encoding ?name?: reports or selects the display encoding. */
static int
EncodingOption(UxWindowRecord *, Tcl_Interp *interp, int argc,
	const char **argv)
{
    if (argc > 3) {
	return WrongArgs(interp, argv, " ?name?\"");
    }
    if (argc == 2) {
	return UxGetDisplayEncoding(interp);
    }
    return UxSetDisplayEncoding(interp, argv[2]);
}

/* curses gchar charName ?value?: a graphic character's curses value. */
static int
GcharOption(UxWindowRecord *, Tcl_Interp *interp, int argc,
	const char **argv)
{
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
	    || Ux_SetGChar(interp, argv[2], (Ux_Chtype) newValue) != TCL_OK) {
	return TCL_ERROR;
    }
    return TCL_OK;
}

/* curses haskey ?keySym?: every key name, or whether the terminal has one. */
static int
HaskeyOption(UxWindowRecord *, Tcl_Interp *interp, int argc,
	const char **argv)
{
    if (argc > 3) {
	return Ux_WrongArgs(interp, argv[0], " haskey ?keySym?");
    }
    if (argc == 2) {
	UxListKeyNames(interp);
	return TCL_OK;
    }
    return UxHasKey(interp, argv[2]);
}

/* curses purgeinput: drops every key already waiting. */
static int
PurgeinputOption(UxWindowRecord *, Tcl_Interp *interp, int argc,
	const char **argv)
{
    if (argc != 2) {
	return Ux_WrongArgs(interp, argv[0], " purgeinput");
    }
    while (wgetch(stdscr) != ERR) {
	/* The curses screen window does not wait. */
    }
    return TCL_OK;
}

/* curses refreshdelay ?milliseconds?: the least time between updates. */
static int
RefreshdelayOption(UxWindowRecord *mainWin, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxMainRecord *mainPtr = mainWin->mainRecord;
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

/* curses reversekludge ?bool?: reverse video drawn as exchanged colours. */
static int
ReversekludgeOption(UxWindowRecord *mainWin, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxMainRecord *mainPtr = mainWin->mainRecord;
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

/* curses screendump fileName: checks the name, then always refuses. */
static int
ScreendumpOption(UxWindowRecord *, Tcl_Interp *interp, int argc,
	const char **argv)
{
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

/*
 * curses suspend: leaves curses mode (mouse reporting off, cursor shown);
 * the next screen update, asked for here, brings it back.
 */
static int
SuspendOption(UxWindowRecord *mainWin, Tcl_Interp *interp, int argc,
	const char **argv)
{
    if (argc != 2) {
	return WrongArgs(interp, argv, "\"");
    }
    UxSwitchMouseReporting(mainWin->mainRecord, 0);
    curs_set(1);
    endwin();
    Ux_ScheduleRefresh(mainWin);
    return TCL_OK;
}

/*
 * The options in matching order (first character, then any prefix), and
 * their procedures in the same order.
 */

static const UxSubcommand cursesOptions[] = {
    {"barcode", 1}, {"baudrate", 1}, {"encoding", 1}, {"gchar", 1},
    {"haskey", 1}, {"purgeinput", 1}, {"refreshdelay", 1},
    {"reversekludge", 1}, {"screendump", 1}, {"suspend", 1},
    {NULL, 0}
};

static CursesOptionProc *const cursesOptionProcs[] = {
    UxBarcodeCmd, BaudrateOption, EncodingOption, GcharOption, HaskeyOption,
    PurgeinputOption, RefreshdelayOption, ReversekludgeOption,
    ScreendumpOption, SuspendOption
};

static_assert(UxOneRowPerName(cursesOptionProcs, cursesOptions),
	"one procedure per curses option");

/*
 *----------------------------------------------------------------------
 *
 * Ux_CursesCmd --
 *
 *	curses option ?arg ...?, with the main window as client data: finds
 *	the option and hands the whole call to its procedure.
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
    int option;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (argc < 2) {
	return Ux_WrongArgs(interp, argv[0], " option ?arg?");
    }
    option = Ux_MatchSubcommand(argv[1], cursesOptions);
    if (option < 0) {
	Tcl_AppendResult(interp, "bad option \"", argv[1], "\": must be "
		"barcode, baudrate, encoding, gchar, haskey, purgeinput, "
		"refreshdelay, reversekludge, screendump or suspend",
		(char *) NULL);
	return TCL_ERROR;
    }
    return cursesOptionProcs[option](mainWin, interp, argc, argv);
}
