/*
 * redirect.cc --
 *
 *	The six interpreter commands the toolkit puts in front of the
 *	interpreter's own while curses owns standard input and output.  Each
 *	decides on its words alone and otherwise passes them on to the saved
 *	command.
 */

#include "ux.h"

#include <curses.h>
#include <signal.h>
#include <string.h>
#include <term.h>
#include <unistd.h>
#include <vector>

/*
 * Passes the words on to the interpreter's own command through its object
 * procedure (its string procedure may belong to a command record that is
 * freed once a script deletes "____" + name).
 */

static int
PassOn(UxRedirectedCommand *redirPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    Tcl_CmdInfo *infoPtr = &redirPtr->savedCommand;
    std::vector<Tcl_Obj *> objv(argc);
    int result;

    if (infoPtr->objProc == NULL) {
	Tcl_AppendResult(interp, "invalid command name \"", argv[0], "\"",
		(char *) NULL);
	return TCL_ERROR;
    }
    for (int i = 0; i < argc; i++) {
	objv[i] = Tcl_NewStringObj(argv[i], -1);
	Tcl_IncrRefCount(objv[i]);
    }
    result = infoPtr->objProc(infoPtr->objClientData, interp, argc,
	    objv.data());
    for (int i = 0; i < argc; i++) {
	Tcl_DecrRefCount(objv[i]);
    }
    return result;
}

/*
 * The refusal of a redirected command to use a standard channel, which
 * belongs to curses while the toolkit runs.  Results: TCL_ERROR with the
 * message in the interpreter.
 */

static int
Refuse(Tcl_Interp *interp, const char *what, const char *channel)
{
    Tcl_AppendResult(interp, "may not ", what, " fileId \"", channel,
	    "\" while in toolkit", (char *) NULL);
    return TCL_ERROR;
}

static int
IsStdin(const char *name)
{
    return strcmp(name, "stdin") == 0 || strcmp(name, "file0") == 0;
}

static int
IsStdout(const char *name)
{
    return strcmp(name, "stdout") == 0 || strcmp(name, "file1") == 0;
}

/*
 *----------------------------------------------------------------------
 *
 * UxExecCmd --
 *
 *	exec; with a first word beginning with "-endwin" curses is left for
 *	the run of the child and SIGINT reaches the child only.
 *
 * Side effects:
 *	In that mode the screen is repainted at the next update.
 *
 *----------------------------------------------------------------------
 */

int
UxExecCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxRedirectedCommand *redirPtr = (UxRedirectedCommand *) clientData;
    int endCurses = 0, result;
    const char *clearSequence = NULL;
    const char *savedArg0 = argv[0], *savedArg1 = NULL;
    struct sigaction ignore, savedAction;

    if (argc >= 2 && strlen(argv[1]) > 6
	    && strncmp(argv[1], "-endwin", 7) == 0) {
	endCurses = 1;
	if (strlen(argv[1]) > 7 && strncmp(argv[1], "-endwinc", 8) == 0) {
	    char *cap = tigetstr((char *) "clear");

	    if (cap != NULL && cap != (char *) -1) {
		clearSequence = cap;
	    }
	}
    }
    if (!endCurses) {
	return PassOn(redirPtr, interp, argc, argv);
    }

    savedArg1 = argv[1];
    argv[1] = argv[0];
    if (uxMainPtr != NULL && uxMainPtr == redirPtr->mainRecord) {
	UxSwitchMouseReporting(uxMainPtr, 0);
    }
    curs_set(1);
    nodelay(stdscr, FALSE);
    endwin();
    memset(&ignore, 0, sizeof(ignore));
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedAction);
    if (clearSequence != NULL
	    && write(1, clearSequence, strlen(clearSequence)) < 0) {
	/* An unclear screen is no reason to fail the command. */
    }

    result = PassOn(redirPtr, interp, argc - 1, argv + 1);

    sigaction(SIGINT, &savedAction, NULL);
    argv[0] = savedArg0;
    argv[1] = savedArg1;
    nodelay(stdscr, TRUE);
    if (uxMainPtr != NULL && uxMainPtr == redirPtr->mainRecord) {
	Ux_ScheduleRefresh(uxMainPtr->mainWindow);
    }
    return result;
}

/*
 * puts: text for standard output goes to standard error.
 */

int
UxPutsCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxRedirectedCommand *redirPtr = (UxRedirectedCommand *) clientData;
    int n = (argc > 1 && strcmp(argv[1], "-nonewline") == 0) ? 1 : 0;
    std::vector<const char *> words(argv, argv + argc);

    if (argc - 1 == n + 1) {
	words.insert(words.begin() + 1 + n, "stderr");
    } else if (argc - 1 == n + 2 && IsStdout(argv[1 + n])) {
	words[1 + n] = "stderr";
    }
    return PassOn(redirPtr, interp, (int) words.size(), words.data());
}

/* A word that Tcl 8.6's close takes as a direction (a prefix of one). */

static int
IsDirection(const char *word)
{
    size_t length = strlen(word);

    return length > 0 && (strncmp(word, "read", length) == 0
	    || strncmp(word, "write", length) == 0);
}

/*
 * close: the standard channels belong to curses.  Tcl 8.6's close takes
 * a direction word ("close stdout write"), which is refused too.
 */

int
UxCloseCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    if ((argc == 2 || (argc == 3 && IsDirection(argv[2])))
	    && (IsStdin(argv[1]) || IsStdout(argv[1]))) {
	return Refuse(interp, "close", argv[1]);
    }
    return PassOn((UxRedirectedCommand *) clientData, interp, argc, argv);
}

/* flush: not of a standard channel, whose output curses owns. */

int
UxFlushCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    if (argc == 2 && (IsStdin(argv[1]) || IsStdout(argv[1]))) {
	return Refuse(interp, "flush", argv[1]);
    }
    return PassOn((UxRedirectedCommand *) clientData, interp, argc, argv);
}

/* read: not from standard input, which is the terminal's keys. */

int
UxReadCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    const char *name = NULL;

    if (argc >= 2 && IsStdin(argv[1])) {
	name = argv[1];
    } else if (argc >= 3 && IsStdin(argv[2])) {
	name = argv[2];
    }
    if (name != NULL) {
	return Refuse(interp, "read from", name);
    }
    return PassOn((UxRedirectedCommand *) clientData, interp, argc, argv);
}

/* gets: not from standard input either. */

int
UxGetsCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    if (argc >= 2 && IsStdin(argv[1])) {
	return Refuse(interp, "gets from", argv[1]);
    }
    return PassOn((UxRedirectedCommand *) clientData, interp, argc, argv);
}
