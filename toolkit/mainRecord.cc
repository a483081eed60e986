/*
 * mainRecord.cc --
 *
 *	The process's one main record: toolkit start-up (curses, terminal
 *	input, the toolkit's commands, the redirected interpreter commands)
 *	and the shut-down taken when "." is destroyed.
 */

#include "ux.h"

#include <curses.h>
#include <term.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <string>

UxMainRecord *uxMainPtr = NULL;
Ux_Uid uxNormalUid = NULL;
Ux_Uid uxDisabledUid = NULL;
Ux_Uid uxActiveUid = NULL;

/* The curses screen; kept for the process (newterm, not initscr). */
static SCREEN *uxScreen = NULL;

static const UxCommandEntry redirectedCommands[] = {
    {"exec", UxExecCmd},
    {"puts", UxPutsCmd},
    {"close", UxCloseCmd},
    {"flush", UxFlushCmd},
    {"read", UxReadCmd},
    {"gets", UxGetsCmd},
    {NULL, NULL}
};

/*
 * What every toolkit command but exit becomes when "." is destroyed: it
 * refuses with "toolkit uninstalled".
 */

int
UxUninstalledCmd(ClientData, Tcl_Interp *interp, int, const char **)
{
    Tcl_SetResult(interp, (char *) "toolkit uninstalled", TCL_STATIC);
    return TCL_ERROR;
}

/* The toolkit's event source: terminal input comes by the file handler. */

static void
EventSetupProc(ClientData, int)
{
}

static void
EventCheckProc(ClientData, int)
{
}

/*
 * The interpreter's exit handler: takes the event source away again.  The
 * main record it gets may be freed already; it is only compared.
 */

static void
ExitHandler(ClientData clientData)
{
    Tcl_DeleteEventSource(EventSetupProc, EventCheckProc, clientData);
}

static void
FreeRedirectedCommand(ClientData clientData)
{
    Ux_Free(clientData);
}

/*
 * Frees the main record once nobody preserves it.  The window table lives
 * until then: windows whose destruction was under way when the toolkit
 * shut down finish it afterwards, and their Destroy events still reach
 * their handlers through the table.
 */

static void
FreeMainRecord(char *blockPtr)
{
    UxMainRecord *mainPtr = (UxMainRecord *) blockPtr;

    Tcl_DeleteHashTable(&mainPtr->windowTable);
    Ux_Free(mainPtr);
}

/*
 * Mouse reporting goes on for xterm-like terminals: TERM begins with
 * xterm, rxvt, kterm or color_xterm, or has "xterm" after its first
 * character.
 */

static int
TermWantsMouse(const char *term)
{
    if (term == NULL || term[0] == '\0') {
	return 0;
    }
    if (strncmp(term, "xterm", 5) == 0 || strncmp(term, "rxvt", 4) == 0
	    || strncmp(term, "kterm", 5) == 0
	    || strncmp(term, "color_xterm", 11) == 0) {
	return 1;
    }
    return strncmp(term + 1, "xterm", 5) == 0;
}

static const char mouseOnSequence[] = "\033[?1000h";
static const char mouseOffSequence[] = "\033[?1000l";

/* Whether the terminal reports the mouse now (read by signal handlers). */
static volatile sig_atomic_t mouseReportingShown = 0;

/*
 * Switches the terminal's mouse reporting on or off, where the toolkit
 * uses it, writing directly to stdout rather than through curses.  Every
 * way out of curses mode switches it off (a shell or a child would get
 * the reports as typed text) and the way back in switches it on again.
 */

void
UxSwitchMouseReporting(UxMainRecord *mainPtr, int on)
{
    if ((mainPtr->flags & (UX_MAIN_MOUSE_ON | UX_MAIN_MOUSE_SEARCH))
	    != (UX_MAIN_MOUSE_ON | UX_MAIN_MOUSE_SEARCH)
	    || mouseReportingShown == on) {
	return;
    }
    fflush(stdout);
    fwrite(on ? mouseOnSequence : mouseOffSequence, 1, 8, stdout);
    fflush(stdout);
    mouseReportingShown = on;
}

/*
 * Signals whose handling curses takes over while it runs (interrupt and
 * termination end the program through its clean-up, a stop leaves and
 * re-enters curses mode, a resize is noted), with what they did before.
 * Once curses has ended for good the earlier handling comes back, so that
 * a signal arriving while the process exits never re-enters curses.
 */

static const int cursesSignals[] = {SIGINT, SIGTERM, SIGTSTP, SIGWINCH};
static struct sigaction savedActions[4];	/* Before curses. */
static struct sigaction cursesEndActions[2];	/* Curses' own, for SIGINT
						 * and SIGTERM. */

static void
SaveSignalActions(void)
{
    for (int i = 0; i < 4; i++) {
	sigaction(cursesSignals[i], NULL, &savedActions[i]);
    }
}

static void
RestoreSignalActions(void)
{
    for (int i = 0; i < 4; i++) {
	sigaction(cursesSignals[i], &savedActions[i], NULL);
    }
}

/*
 * Switches mouse reporting off on the way out of the process, with one
 * write and no stdio (safe in a signal handler).
 */

static void
MouseReportingOffNow(void)
{
    if (mouseReportingShown && write(1, mouseOffSequence, 8) == 8) {
	mouseReportingShown = 0;
    }
}

/*
 * Handler of SIGINT and SIGTERM while curses runs: switches mouse
 * reporting off, then lets curses give the screen back and end the
 * process (or, where curses installed nothing, ends curses mode itself
 * and dies of the signal).
 */

static void
TerminateOnSignal(int sig)
{
    const struct sigaction *cursesPtr =
	    &cursesEndActions[sig == SIGINT ? 0 : 1];

    MouseReportingOffNow();
    if (cursesPtr->sa_handler != SIG_DFL && cursesPtr->sa_handler != SIG_IGN) {
	cursesPtr->sa_handler(sig);
    } else {
	endwin();
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

/*
 * Puts TerminateOnSignal in front of curses' own handling of SIGINT and
 * SIGTERM; a signal ignored before the toolkit started stays ignored.
 */

static void
CatchTerminatingSignals(void)
{
    struct sigaction action;

    memset(&action, 0, sizeof(action));
    action.sa_handler = TerminateOnSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; i++) {
	sigaction(cursesSignals[i], NULL, &cursesEndActions[i]);
	if (savedActions[i].sa_handler != SIG_IGN) {
	    sigaction(cursesSignals[i], &action, NULL);
	}
    }
}

/*
 * The interpreter's panic procedure while curses runs: the terminal is
 * given back (mouse reporting off, curses mode ended) before the message
 * goes to stderr and the process aborts, as the interpreter's own panic
 * does; otherwise the message would land in the middle of the screen and
 * the shell would be left in raw mode with clicks typed as text.
 */

static TCL_NORETURN1 void
PanicProc(const char *format, ...)
{
    va_list args;

    MouseReportingOffNow();
    if (uxScreen != NULL && !isendwin()) {
	endwin();
    }
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
    fputc('\n', stderr);
    fflush(stderr);
    abort();
}

/*
 * Whether the terminal's line-drawing characters are bytes of a PC code
 * page (TERM=ansi and its kin: "acsc" maps to bytes above 0x7F), which a
 * UTF-8 terminal would show as Latin-1 letters.
 */

static int
LineDrawingIsCodePage(void)
{
    int error = 0;
    int codePage = 0;

    if (setupterm(NULL, 1, &error) != OK) {
	return 0;
    }
    const char *acsc = tigetstr("acsc");
    for (; acsc != NULL && acsc != (const char *) -1 && *acsc != '\0'; acsc++) {
	if ((unsigned char) *acsc > 0x7F) {
	    codePage = 1;
	}
    }
    del_curterm(cur_term);
    return codePage;
}

/*
 *----------------------------------------------------------------------
 *
 * StartCurses --
 *
 *	Starts curses on stdout and stdin, for a terminal it can use: one
 *	that cannot address the cursor (TERM=dumb) is refused as curses
 *	refuses an unknown one.  In a UTF-8 locale, a terminal whose line
 *	drawing is a code page's bytes draws with the UTF-8 box characters.
 *
 * Results:
 *	The curses screen, or NULL.
 *
 * Side effects:
 *	Curses' own signal handlers are installed.
 *
 *----------------------------------------------------------------------
 */

static SCREEN *
StartCurses(void)
{
    int utf8 = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    int setAcsVariable = 0;
    SCREEN *screen;

    if (utf8 && getenv("NCURSES_NO_UTF8_ACS") == NULL
	    && LineDrawingIsCodePage()) {
	setenv("NCURSES_NO_UTF8_ACS", "1", 1);
	setAcsVariable = 1;
    }
    screen = newterm(NULL, stdout, stdin);
    if (setAcsVariable) {
	unsetenv("NCURSES_NO_UTF8_ACS");	/* Not for exec's children. */
    }
    if (screen != NULL) {
	const char *move = tigetstr("cup");

	if (move == NULL || move == (const char *) -1) {
	    endwin();
	    delscreen(screen);
	    screen = NULL;
	}
    }
    return screen;
}

/* The five modes every curses window of the toolkit gets. */

void
UxSetWindowModes(WINDOW *w)
{
    idlok(w, TRUE);
    scrollok(w, FALSE);
    keypad(w, TRUE);
    nodelay(w, TRUE);
    meta(w, TRUE);
}

/*
 * What the widget layer registered: its create commands and the procedure
 * that makes "." a frame.  The core knows no widget by name.
 */

static const UxCommandEntry *widgetCommands = NULL;
static Ux_MainFrameProc *mainFrameProc = NULL;

void
Ux_RegisterWidgetLayer(
    const UxCommandEntry *commands,	/* Create commands; NULL name ends. */
    Ux_MainFrameProc *frameProc)	/* Makes "." a frame. */
{
    widgetCommands = commands;
    mainFrameProc = frameProc;
}

/* The tables of toolkit commands: the core's own, then the widgets'. */

static const UxCommandEntry *
CommandTable(int which)
{
    return which == 0 ? uxCommands : widgetCommands;
}

/*
 * A new main record with its tables and the main window "." registered in
 * them (named, a toplevel, not yet mapped); it becomes the process's one
 * main record.
 */

static UxMainRecord *
NewMainRecord(Tcl_Interp *interp)
{
    UxWindowRecord *winPtr = UxAllocWindowRecord(NULL);
    UxMainRecord *mainPtr = (UxMainRecord *) Ux_Alloc(sizeof(UxMainRecord));
    Tcl_HashEntry *hPtr;
    int isNew;

    memset(mainPtr, 0, sizeof(UxMainRecord));
    mainPtr->mainWindow = winPtr;
    mainPtr->interp = interp;
    Tcl_InitHashTable(&mainPtr->nameTable, TCL_STRING_KEYS);
    Tcl_InitHashTable(&mainPtr->windowTable, TCL_ONE_WORD_KEYS);
    mainPtr->focusWindow = winPtr;
    mainPtr->bindingTable = Ux_CreateBindingTable(interp);
    uxMainPtr = mainPtr;
    winPtr->mainRecord = mainPtr;

    winPtr->nameUid = Ux_GetUid(".");
    winPtr->classUid = Ux_GetUid("Main");
    winPtr->flags |= UX_TOPLEVEL;

    hPtr = Tcl_CreateHashEntry(&mainPtr->nameTable, ".", &isNew);
    Tcl_SetHashValue(hPtr, winPtr);
    winPtr->pathName = (const char *) Tcl_GetHashKey(&mainPtr->nameTable,
	    hPtr);
    Tcl_CreateHashEntry(&mainPtr->windowTable, (char *) winPtr, &isNew);

    uxNormalUid = Ux_GetUid("normal");
    uxDisabledUid = Ux_GetUid("disabled");
    uxActiveUid = Ux_GetUid("active");
    return mainPtr;
}

/* Frees a main record that never started (curses refused the terminal). */

static void
FreeUnstartedMainRecord(UxMainRecord *mainPtr)
{
    Ux_Free(mainPtr->mainWindow);
    if (mainPtr->encoding != NULL) {
	Tcl_FreeEncoding(mainPtr->encoding);
    }
    Tcl_DeleteHashTable(&mainPtr->nameTable);
    Tcl_DeleteHashTable(&mainPtr->windowTable);
    Ux_DeleteBindingTable(mainPtr->bindingTable);
    Ux_Free(mainPtr);
    uxMainPtr = NULL;
}

/*
 * The terminal encoding: UX_USE_ENCODING, else the system encoding.
 * UTF-8 needs no conversion and is kept as none.
 */

static void
ChooseTerminalEncoding(UxMainRecord *mainPtr)
{
    mainPtr->encoding = Tcl_GetEncoding(NULL, getenv("UX_USE_ENCODING"));
    if (mainPtr->encoding == NULL) {
	mainPtr->encoding = Tcl_GetEncoding(NULL, NULL);
    }
    if (mainPtr->encoding == NULL) {
	Tcl_Panic("standard encoding not found");
    }
    if (strcmp(Tcl_GetEncodingName(mainPtr->encoding), "utf-8") == 0) {
	Tcl_FreeEncoding(mainPtr->encoding);
	mainPtr->encoding = NULL;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * StartScreen --
 *
 *	Starts curses on the terminal, gives "." the whole screen and maps
 *	it, and installs terminal input (file handler, event source, exit
 *	handler, signals) and a panic procedure that gives the terminal
 *	back.
 *
 * Results:
 *	1, or 0 when curses cannot start (a message went to stderr).
 *
 * Side effects:
 *	Takes over the terminal.
 *
 *----------------------------------------------------------------------
 */

static int
StartScreen(UxMainRecord *mainPtr)
{
    UxWindowRecord *winPtr = mainPtr->mainWindow;

    /*
     * Start curses.  newterm, unlike initscr, returns NULL on a terminal
     * curses cannot use instead of ending the process.  Wide output needs
     * the character-type locale first; numbers stay in the C locale.
     */

    setlocale(LC_CTYPE, "");
    if (uxScreen == NULL) {
	SaveSignalActions();
	uxScreen = StartCurses();
    } else {
	set_term(uxScreen);
    }
    if (uxScreen == NULL) {
	const char *term = getenv("TERM");
	Tcl_Channel errChannel = Tcl_GetStdChannel(TCL_STDERR);

	if (errChannel != NULL) {
	    std::string msg = std::string("curses cannot start on terminal \"")
		    + (term ? term : "") + "\"\n";
	    Tcl_WriteChars(errChannel, msg.c_str(), -1);
	    Tcl_Flush(errChannel);
	}
	return 0;
    }

    UxInitDisplayOutput(mainPtr);
    raw();
    noecho();
    idlok(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    meta(stdscr, TRUE);
    nonl();

    mainPtr->screenWidth = COLS;
    mainPtr->screenHeight = LINES;
    winPtr->width = COLS;
    winPtr->height = LINES;
    winPtr->cursesWindow = newwin(LINES, COLS, 0, 0);

    if (has_colors()) {
	start_color();
	assume_default_colors(COLOR_WHITE, COLOR_BLACK);	/* Pair 0. */
	mainPtr->flags |= UX_MAIN_COLOR;
    }

    if (TermWantsMouse(getenv("TERM"))) {
	mainPtr->flags |= UX_MAIN_MOUSE_ON | UX_MAIN_MOUSE_SEARCH;
	UxSwitchMouseReporting(mainPtr, 1);
    }

    UxInitTerminalInput(mainPtr);
    CatchTerminatingSignals();
    Tcl_SetPanicProc(PanicProc);
    Tcl_CreateFileHandler(0, TCL_READABLE, UxTerminalInputProc, mainPtr);
    Tcl_CreateEventSource(EventSetupProc, EventCheckProc, mainPtr);
    Tcl_CreateExitHandler(ExitHandler, mainPtr);

    UxSetWindowModes(winPtr->cursesWindow);

    curs_set(0);
    while (wgetch(stdscr) != ERR) {
	/* Drop input that arrived before the toolkit. */
    }

    winPtr->flags |= UX_MAPPED;
    Ux_SetWindowColors(winPtr, COLOR_WHITE, COLOR_BLACK, 0);
    Ux_ClearBelow(winPtr, 0, 0);
    Ux_ScheduleRefresh(winPtr);
    return 1;
}

/*
 * The toolkit's commands, the core's and the widget layer's, each with the
 * main window as client data.
 */

static void
CreateToolkitCommands(Tcl_Interp *interp, UxWindowRecord *mainWin)
{
    for (int which = 0; which < 2; which++) {
	const UxCommandEntry *table = CommandTable(which);

	for (int i = 0; table != NULL && table[i].name != NULL; i++) {
	    Tcl_CreateCommand(interp, table[i].name, table[i].proc, mainWin,
		    NULL);
	}
    }
}

/*
 * Puts the six redirected commands in front of the interpreter's own:
 * each keeps the interpreter's command (also reachable as "____" + name)
 * and takes its name.
 */

static void
RedirectCommands(Tcl_Interp *interp, UxMainRecord *mainPtr)
{
    for (int i = 0; redirectedCommands[i].name != NULL; i++) {
	const char *name = redirectedCommands[i].name;
	UxRedirectedCommand *redirPtr =
		(UxRedirectedCommand *) Ux_Alloc(sizeof(UxRedirectedCommand));
	std::string newName = std::string("____") + name;
	Tcl_Obj *words[3];

	redirPtr->mainRecord = mainPtr;
	if (!Tcl_GetCommandInfo(interp, name, &redirPtr->savedCommand)) {
	    memset(&redirPtr->savedCommand, 0, sizeof(Tcl_CmdInfo));
	} else {
	    words[0] = Tcl_NewStringObj("rename", -1);
	    words[1] = Tcl_NewStringObj(name, -1);
	    words[2] = Tcl_NewStringObj(newName.c_str(), -1);
	    for (int w = 0; w < 3; w++) {
		Tcl_IncrRefCount(words[w]);
	    }
	    Tcl_EvalObjv(interp, 3, words, TCL_EVAL_GLOBAL);
	    for (int w = 0; w < 3; w++) {
		Tcl_DecrRefCount(words[w]);
	    }
	    Tcl_ResetResult(interp);
	}
	Tcl_CreateCommand(interp, name, redirectedCommands[i].proc, redirPtr,
		FreeRedirectedCommand);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_InitMainWindow --
 *
 *	Creates the main record and the main window ".", starts curses and
 *	installs the toolkit in the interpreter: its commands (those the
 *	widget layer registered among them), the redirected commands,
 *	ux_version, and "." as a frame of the given class.
 *
 * Results:
 *	The main window, or NULL when a main record already exists or curses
 *	cannot start.
 *
 * Side effects:
 *	Takes over the terminal; registers the toolkit's commands and puts
 *	the six redirected commands in front of the interpreter's own.
 *	Making "." a frame runs its configure step (option database).
 *
 *----------------------------------------------------------------------
 */

UxWindowRecord *
Ux_InitMainWindow(Tcl_Interp *interp, const char *className)
{
    UxMainRecord *mainPtr;
    UxWindowRecord *winPtr;

    if (uxMainPtr != NULL) {
	return NULL;
    }
    mainPtr = NewMainRecord(interp);
    winPtr = mainPtr->mainWindow;
    ChooseTerminalEncoding(mainPtr);
    if (!StartScreen(mainPtr)) {
	FreeUnstartedMainRecord(mainPtr);
	return NULL;
    }
    CreateToolkitCommands(interp, winPtr);
    RedirectCommands(interp, mainPtr);
    Tcl_SetVar2(interp, "ux_version", NULL, "8.5", TCL_GLOBAL_ONLY);
    Ux_SetWindowClass(winPtr, className);
    if (mainFrameProc != NULL) {
	mainFrameProc(interp, winPtr);
    }
    mainPtr->firstToplevel = winPtr;
    winPtr->focusMemory = winPtr;
    return winPtr;
}

/*
 *----------------------------------------------------------------------
 *
 * UxShutdownToolkit --
 *
 *	The shut-down branch of Ux_DeleteWindow for ".": every toolkit command
 *	but exit becomes a stub, mouse reporting goes off, curses ends and the
 *	main record is freed (once nobody preserves it).
 *
 *----------------------------------------------------------------------
 */

void
UxShutdownToolkit(UxMainRecord *mainPtr)
{
    Tcl_Interp *interp = mainPtr->interp;

    for (int which = 0; which < 2; which++) {
	const UxCommandEntry *table = CommandTable(which);

	for (int i = 0; table != NULL && table[i].name != NULL; i++) {
	    if (strcmp(table[i].name, "exit") != 0) {
		Tcl_CreateCommand(interp, table[i].name, UxUninstalledCmd,
			NULL, NULL);
	    }
	}
    }

    /*
     * Windows still named here are those whose destruction was under way
     * (a script run by it destroyed "."): their path strings belong to the
     * table, so each gets its own copy before the table goes.
     */

    Tcl_HashSearch search;
    for (Tcl_HashEntry *hPtr = Tcl_FirstHashEntry(&mainPtr->nameTable,
	    &search); hPtr != NULL; hPtr = Tcl_NextHashEntry(&search)) {
	UxWindowRecord *winPtr = (UxWindowRecord *) Tcl_GetHashValue(hPtr);

	if (winPtr->pathName == Tcl_GetHashKey(&mainPtr->nameTable, hPtr)) {
	    winPtr->pathName = Ux_StrDup(winPtr->pathName);
	    winPtr->flags |= UX_OWNS_PATH;
	}
    }
    Tcl_DeleteHashTable(&mainPtr->nameTable);
    Ux_DeleteBindingTable(mainPtr->bindingTable);
    mainPtr->bindingTable = NULL;
    if (mainPtr->refreshTimer != NULL) {
	Tcl_DeleteTimerHandler(mainPtr->refreshTimer);
	mainPtr->refreshTimer = NULL;
    }
    Tcl_CancelIdleCall(UxRefreshScreen, mainPtr);
    UxFreeBarcode(mainPtr);

    UxSwitchMouseReporting(mainPtr, 0);
    curs_set(1);
    if (mainPtr->flags & UX_MAIN_NOCLEAR) {
	wattrset(stdscr, 0);
	UxMakeRoomBelowScreen(PAIR_NUMBER(Ux_GetColorPair(mainPtr->mainWindow,
		COLOR_WHITE, COLOR_BLACK)));
    } else {
	wclear(stdscr);
	wrefresh(stdscr);
    }
    endwin();
    if (mainPtr->flags & UX_MAIN_NOCLEAR) {
	UxKeepLastScreen();
    }
    RestoreSignalActions();
    Tcl_SetPanicProc(NULL);	/* The interpreter's own again. */

    if (mainPtr->encoding != NULL) {
	Tcl_FreeEncoding(mainPtr->encoding);
	mainPtr->encoding = NULL;
    }
    uxMainPtr = NULL;
    Tcl_DeleteFileHandler(0);
    UxEndTerminalInput();
    Tcl_EventuallyFree(mainPtr, FreeMainRecord);
}
