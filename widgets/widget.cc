/*
 * widget.cc --
 *
 *	The shared widget skeleton (see widget.h): the widget command's
 *	hold on its record, the event procedure, the idle redraw, the
 *	command-deleted procedure and the deferred free, which are the same
 *	for every widget, and the steps that several widgets share: the
 *	create command's first steps, the cget-and-configure widget command,
 *	the focus flag, the scroll report and the state colours, anchor
 *	placement and underlined text of the drawing.
 */

#include "widget.h"

#include <stdio.h>
#include <string.h>
#include <string>

static int WidgetCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
static void WidgetEventProc(ClientData clientData, UxEventRecord *eventPtr);
static void WidgetCmdDeletedProc(ClientData clientData);
static void WidgetDisplay(ClientData clientData);
static void WidgetFreeProc(char *blockPtr);
static void WidgetFocusProc(ClientData clientData,
	UxEventRecord *eventPtr);

UxWidget *
Ux_NewWidget(
    Tcl_Interp *interp,		/* Interpreter of the create command. */
    UxWindowRecord *winPtr,	/* The widget's new window. */
    const UxWidgetType *typePtr) /* Its kind. */
{
    UxWidget *widgetPtr = (UxWidget *) Ux_Alloc(typePtr->recordSize);

    memset(widgetPtr, 0, typePtr->recordSize);
    widgetPtr->window = winPtr;
    widgetPtr->interp = interp;
    widgetPtr->typePtr = typePtr;
    widgetPtr->widgetCmd = Tcl_CreateCommand(interp, winPtr->pathName,
	    WidgetCmd, widgetPtr, WidgetCmdDeletedProc);
    Ux_CreateEventHandler(winPtr, UX_MAP | UX_EXPOSE | UX_DESTROY,
	    WidgetEventProc, widgetPtr);
    return widgetPtr;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_InitWidget --
 *
 *	The last step of every create command: the configure step fills
 *	every option from the arguments, the option database and the
 *	defaults.
 *
 * Results:
 *	TCL_OK with the path name as result, or TCL_ERROR with the
 *	configure message.
 *
 * Side effects:
 *	On failure the window is destroyed again; its Destroy event frees
 *	the record.  The configure step may run scripts (variable traces)
 *	that destroy the widget: the record is held until this returns, and
 *	the name it answers is the one the window was created with.
 *
 *----------------------------------------------------------------------
 */

int
Ux_InitWidget(
    UxWidget *widgetPtr,	/* From Ux_NewWidget. */
    int argc,			/* Option-value words. */
    const char **argv,
    int flags)			/* Flags of Ux_ConfigureWidget. */
{
    Tcl_Interp *interp = widgetPtr->interp;
    UxPreserve hold(widgetPtr);
    std::string pathName(widgetPtr->window->pathName);

    if (widgetPtr->typePtr->configureProc(interp, widgetPtr, argc, argv,
	    flags) != TCL_OK) {
	if (widgetPtr->window != NULL) {
	    /* Destroy bindings must not replace the configure message. */
	    UxKeepResult keep(interp, TCL_ERROR);

	    Ux_DeleteWindow(widgetPtr->window);
	}
	return TCL_ERROR;
    }
    Tcl_SetResult(interp, (char *) pathName.c_str(), TCL_VOLATILE);
    return TCL_OK;
}

void
Ux_EventuallyRedrawWidget(UxWidget *widgetPtr)
{
    if (widgetPtr->window != NULL && (widgetPtr->window->flags & UX_MAPPED)
	    && !(widgetPtr->flags & UX_REDRAW_PENDING)) {
	widgetPtr->flags |= UX_REDRAW_PENDING;
	Tcl_DoWhenIdle(WidgetDisplay, widgetPtr);
    }
}

void
Ux_TrackWidgetFocus(UxWidget *widgetPtr)
{
    Ux_CreateEventHandler(widgetPtr->window, UX_FOCUS_IN | UX_FOCUS_OUT,
	    WidgetFocusProc, widgetPtr);
}

/* The focus handler of Ux_TrackWidgetFocus. */

static void
WidgetFocusProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxWidget *widgetPtr = (UxWidget *) clientData;

    if (eventPtr->type == UX_FOCUS_IN) {
	widgetPtr->flags |= UX_GOT_FOCUS;
    } else {
	widgetPtr->flags &= ~UX_GOT_FOCUS;
    }
    Ux_EventuallyRedrawWidget(widgetPtr);
}

int
Ux_WidgetCget(
    Tcl_Interp *interp,
    UxWidget *widgetPtr,
    int argc,			/* Words of the whole widget command. */
    const char **argv,
    int needFlags)		/* Kind mask, or 0. */
{
    if (argc != 3) {
	return Ux_WrongArgs(interp, argv[0], " cget option");
    }
    return Ux_ConfigureValue(interp, widgetPtr->window,
	    widgetPtr->typePtr->specs, (char *) widgetPtr, argv[2], needFlags);
}

int
Ux_WidgetConfigure(
    Tcl_Interp *interp,
    UxWidget *widgetPtr,
    int argc,			/* Words of the whole widget command. */
    const char **argv,
    int needFlags)		/* Kind mask, or 0. */
{
    const UxWidgetType *typePtr = widgetPtr->typePtr;

    if (argc == 2) {
	return Ux_ConfigureInfo(interp, widgetPtr->window, typePtr->specs,
		(char *) widgetPtr, NULL, needFlags);
    }
    if (argc == 3) {
	return Ux_ConfigureInfo(interp, widgetPtr->window, typePtr->specs,
		(char *) widgetPtr, argv[2], needFlags);
    }
    return typePtr->configureProc(interp, widgetPtr, argc - 2, argv + 2,
	    needFlags | UX_CONFIG_ARGV_ONLY);
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_OptionsWidgetCommand --
 *
 *	The widget command of a widget that has only cget and configure;
 *	table gives their abbreviations (row 0 cget, row 1 configure).
 *
 * Results:
 *	A standard result; any other word gives "bad option \"word\":
 *	must be cget or configure" (two blanks after the colon).
 *
 * Side effects:
 *	configure runs the configure step, which may run variable traces.
 *
 *----------------------------------------------------------------------
 */

int
Ux_OptionsWidgetCommand(
    UxWidget *widgetPtr,
    Tcl_Interp *interp,
    int argc,			/* Words of the whole widget command. */
    const char **argv,
    const UxSubcommand *table)	/* Row 0 "cget", row 1 "configure". */
{
    if (argc < 2) {
	return Ux_WrongArgs(interp, argv[0], " option ?arg arg ...?");
    }
    switch (Ux_MatchSubcommand(argv[1], table)) {
    case 0:
	return Ux_WidgetCget(interp, widgetPtr, argc, argv, 0);
    case 1:
	return Ux_WidgetConfigure(interp, widgetPtr, argc, argv, 0);
    default:
	Tcl_AppendResult(interp, "bad option \"", argv[1],
		"\":  must be cget or configure", (char *) NULL);
	return TCL_ERROR;
    }
}

int
Ux_OptionsWidgetCmd(
    ClientData clientData,	/* The widget record. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    static const UxSubcommand optionsSubcommands[] = {
	{"cget", 2},
	{"configure", 2},
	{NULL, 0}
    };

    return Ux_OptionsWidgetCommand((UxWidget *) clientData, interp, argc,
	    argv, optionsSubcommands);
}

int
Ux_WidgetSubcommand(
    Tcl_Interp *interp,
    int argc,			/* Words of the whole widget command. */
    const char **argv,
    const UxSubcommand *table,	/* The sub-commands in matching order. */
    const char *mustBe)		/* "must be ..." of a word that matches
				 * nothing. */
{
    int index;

    if (argc < 2) {
	Ux_WrongArgs(interp, argv[0], " option ?arg arg ...?");
	return -1;
    }
    index = Ux_MatchSubcommand(argv[1], table);
    if (index < 0) {
	Tcl_AppendResult(interp, "bad option \"", argv[1], "\": ", mustBe,
		(char *) NULL);
    }
    return index;
}

int
Ux_WidgetSubcommandWords(
    Tcl_Interp *interp,
    int argc,			/* Words of the whole widget command. */
    const char **argv,
    const UxSubcommand *table,	/* The sub-commands in matching order. */
    const char *mustBe,		/* As for Ux_WidgetSubcommand. */
    const UxSubcommandWords *words) /* Row by row of table. */
{
    int index = Ux_WidgetSubcommand(interp, argc, argv, table, mustBe);

    if (index >= 0 && (argc < words[index].minWords
	    || (words[index].maxWords >= 0 && argc > words[index].maxWords))) {
	Ux_WrongArgs(interp, argv[0], words[index].usage);
	return -1;
    }
    return index;
}

void
Ux_ViewFractions(
    int first,			/* Index of the first line shown. */
    int shown,			/* Lines the window shows. */
    int total,			/* Lines there are. */
    double *firstPtr,		/* Out: the two fractions. */
    double *lastPtr)
{
    if (total == 0) {
	*firstPtr = 0.0;
	*lastPtr = 1.0;
	return;
    }
    *firstPtr = (double) first / total;
    *lastPtr = (double) (first + shown) / total;
    if (*lastPtr > 1.0) {
	*lastPtr = 1.0;
    }
}

std::string
Ux_FractionsText(double first, double last)
{
    char buffer[2 * TCL_DOUBLE_SPACE + 2];

    snprintf(buffer, sizeof(buffer), "%g %g", first, last);
    return buffer;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_ReportScroll --
 *
 *	Evaluates a scroll command with the two fractions of the view
 *	appended.
 *
 * Side effects:
 *	Runs a script, which may do anything, destroying the widget too
 *	(the caller holds the record and checks its window afterwards).
 *	An error gets the widget's errorInfo line and goes to the
 *	background-error report.  The result is reset.
 *
 *----------------------------------------------------------------------
 */

void
Ux_ReportScroll(
    Tcl_Interp *interp,
    const char *command,	/* -xscrollcommand or -yscrollcommand. */
    double first,		/* The view's fractions. */
    double last,
    const char *errorLine)	/* For errorInfo, with its newline. */
{
    std::string script = std::string(command) + " "
	    + Ux_FractionsText(first, last);

    if (Ux_EvalScriptCopy(interp, script.c_str()) != TCL_OK) {
	Tcl_AddErrorInfo(interp, errorLine);
	Tcl_BackgroundError(interp);
    }
    Tcl_ResetResult(interp);
}

UxColors
Ux_StateColors(
    Ux_Uid state,		/* -state: a unique string. */
    const UxColors &normal,
    const UxColors &active,
    const UxColors &disabled)
{
    if (state == uxDisabledUid) {
	return disabled;
    }
    if (state == uxActiveUid) {
	return active;
    }
    return normal;
}

void
Ux_DisplayUnderlined(
    UxWindowRecord *winPtr,
    const char *text,
    int numBytes,		/* Bytes of text to draw. */
    int x, int y,		/* Where the text starts. */
    int xOrigin,		/* As for Ux_DisplayChars. */
    int flags,			/* UX_NEWLINES_AS_TEXT and alike. */
    int underline,		/* Character index, or -1 for none. */
    const UxColors &colors,	/* The colours the text is drawn in. */
    int underlineFg,		/* -underlineforeground. */
    int underlineAttributes)	/* -underlineattributes. */
{
    UxMainRecord *mainPtr = winPtr->mainRecord;
    WINDOW *w = winPtr->cursesWindow;

    Ux_DisplayChars(mainPtr, w, text, numBytes, x, y, xOrigin, flags);
    if (underline >= 0) {
	Ux_SetWindowColors(winPtr, underlineFg, colors.bg,
		underlineAttributes);
	Ux_DisplayCharRange(mainPtr, w, text, numBytes, x, y, xOrigin, flags,
		underline, underline);
	Ux_SetWindowColors(winPtr, colors.fg, colors.bg, colors.attributes);
    }
}

UxWindowRecord *
Ux_WidgetCreateStart(
    ClientData clientData,	/* The main window of the registration. */
    Tcl_Interp *interp,
    int argc,
    const char **argv,
    const char *usageStart)	/* "wrong # args: should be \"" or alike. */
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);

    if (mainWin != NULL && argc < 2) {
	Tcl_AppendResult(interp, usageStart, argv[0], " pathName ?options?\"",
		(char *) NULL);
	return NULL;
    }
    return mainWin;
}

UxWidget *
Ux_CreateWidget(
    ClientData clientData,	/* The main window of the registration. */
    Tcl_Interp *interp,
    int argc,
    const char **argv,
    const char *usageStart,	/* As for Ux_WidgetCreateStart. */
    int toplevel,		/* Make a toplevel window. */
    const UxWidgetType *typePtr)
{
    UxWindowRecord *mainWin = Ux_WidgetCreateStart(clientData, interp, argc,
	    argv, usageStart);
    UxWindowRecord *winPtr;

    if (mainWin == NULL) {
	return NULL;
    }
    winPtr = Ux_CreateWindowByPath(interp, mainWin, argv[1], toplevel);
    if (winPtr == NULL) {
	return NULL;
    }
    return Ux_NewWidget(interp, winPtr, typePtr);
}

const char *
Ux_CommandTail(const char *name)
{
    const char *p;

    while ((p = strstr(name, "::")) != NULL) {
	name = p + 2;
    }
    return name;
}

/*
 * The invariants of a widget record, checked in the sanitizer (debug)
 * build whenever the skeleton hands the record to the widget: its type is
 * complete, and while it has its window, that window lives, has not had
 * its Destroy event (which detaches the record), and the widget command
 * exists and names this record.  A broken one panics, naming the routine
 * that found it.  Nothing in other builds.
 */

static void
CheckWidgetRecord(const UxWidget *widgetPtr, const char *routine)
{
#ifndef NDEBUG
    const UxWidgetType *typePtr = widgetPtr->typePtr;
    UxWindowRecord *winPtr = widgetPtr->window;
    Tcl_CmdInfo info;

    if (typePtr == NULL || typePtr->widgetCmdProc == NULL
	    || typePtr->configureProc == NULL || typePtr->displayProc == NULL
	    || typePtr->specs == NULL
	    || typePtr->recordSize < sizeof(UxWidget)) {
	Tcl_Panic("%s: widget record with an incomplete type", routine);
    }
    if (winPtr == NULL) {
	return;
    }
    if (winPtr->flags & UX_DESTROY_SENT) {
	Tcl_Panic("%s: widget %s still holds its window after its Destroy "
		"event", routine, winPtr->pathName);
    }
    if (uxMainPtr == winPtr->mainRecord
	    && !UxWindowIsAlive(uxMainPtr, winPtr)) {
	Tcl_Panic("%s: widget record holds a window that is gone", routine);
    }
    if (widgetPtr->widgetCmd == NULL
	    || !Tcl_GetCommandInfoFromToken(widgetPtr->widgetCmd, &info)
	    || info.clientData != (ClientData) widgetPtr) {
	Tcl_Panic("%s: the widget command of %s does not name its record",
		routine, winPtr->pathName);
    }
    UxCheckWindowRecord(winPtr, routine);
#endif
}

/*
 * The widget command: every call runs with an empty result and the record
 * held, so that a script that destroys the widget cannot free the record
 * while the widget's own procedure still uses it.
 */

static int
WidgetCmd(
    ClientData clientData,	/* The widget record. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxWidget *widgetPtr = (UxWidget *) clientData;

    /*
     * A command being deleted (rename to "") stays callable until its
     * delete procedure returns, and that procedure destroys the window:
     * a Destroy or FocusOut binding calling it meets a record without a
     * window, and is answered as a command that is gone.
     */

    if (widgetPtr->window == NULL) {
	Tcl_ResetResult(interp);
	Tcl_AppendResult(interp, "invalid command name \"", argv[0], "\"",
		(char *) NULL);
	return TCL_ERROR;
    }
    CheckWidgetRecord(widgetPtr, "WidgetCmd");
    UxPreserve hold(widgetPtr);

    Tcl_ResetResult(interp);
    return widgetPtr->typePtr->widgetCmdProc(clientData, interp, argc, argv);
}

/*
 *----------------------------------------------------------------------
 *
 * WidgetEventProc --
 *
 *	The window event procedure of every widget (Map, Expose, Destroy).
 *
 * Side effects:
 *	Expose queues a redraw.  Destroy detaches the record from its
 *	window, deletes the widget command, cancels a queued redraw and
 *	hands the record to Tcl_EventuallyFree: it is freed now, or when the
 *	last call that holds it releases it.
 *
 *----------------------------------------------------------------------
 */

static void
WidgetEventProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxWidget *widgetPtr = (UxWidget *) clientData;

    if (eventPtr->type != UX_DESTROY) {
	CheckWidgetRecord(widgetPtr, "WidgetEventProc");
    }
    if (widgetPtr->typePtr->eventProc != NULL) {
	widgetPtr->typePtr->eventProc(clientData, eventPtr);
    }
    if (eventPtr->type == UX_EXPOSE) {
	Ux_EventuallyRedrawWidget(widgetPtr);
    } else if (eventPtr->type == UX_DESTROY) {
	Tcl_Command cmd = widgetPtr->widgetCmd;

	widgetPtr->window = NULL;
	widgetPtr->widgetCmd = NULL;
	if (cmd != NULL) {
	    Tcl_DeleteCommandFromToken(widgetPtr->interp, cmd);
	}
	if (widgetPtr->flags & UX_REDRAW_PENDING) {
	    Tcl_CancelIdleCall(WidgetDisplay, widgetPtr);
	    widgetPtr->flags &= ~UX_REDRAW_PENDING;
	}
	Tcl_EventuallyFree(widgetPtr, WidgetFreeProc);
    }
}

/*
 * Deleting the widget command (rename to "", interpreter deletion)
 * destroys the window, unless the window's destruction deleted it.  The
 * command stays callable until this returns, so the record is held while
 * the window's bindings run: WidgetCmd refuses it then.
 */

static void
WidgetCmdDeletedProc(ClientData clientData)
{
    UxWidget *widgetPtr = (UxWidget *) clientData;
    UxWindowRecord *winPtr = widgetPtr->window;

    widgetPtr->widgetCmd = NULL;
    if (winPtr != NULL) {
	UxPreserve hold(widgetPtr);

	widgetPtr->window = NULL;
	Ux_DeleteWindow(winPtr);
    }
}

/*
 * The idle redraw: the widget draws into its curses window, then the
 * screen update is asked for.  A display procedure may run scripts
 * (scroll commands), so the record is held and the window checked again.
 */

static void
WidgetDisplay(ClientData clientData)
{
    UxWidget *widgetPtr = (UxWidget *) clientData;

    widgetPtr->flags &= ~UX_REDRAW_PENDING;
    if (widgetPtr->window == NULL || !(widgetPtr->window->flags & UX_MAPPED)) {
	return;
    }
    CheckWidgetRecord(widgetPtr, "WidgetDisplay");
    UxPreserve hold(widgetPtr);
    widgetPtr->typePtr->displayProc(widgetPtr);
    if (widgetPtr->window != NULL) {
	Ux_ScheduleRefresh(widgetPtr->window);
    }
}

/* Tcl_EventuallyFree's procedure for every widget record. */

static void
WidgetFreeProc(char *blockPtr)
{
    UxWidget *widgetPtr = (UxWidget *) blockPtr;

    if (widgetPtr->typePtr->destroyProc != NULL) {
	widgetPtr->typePtr->destroyProc(widgetPtr);
    }
    Ux_Free(widgetPtr);
}

/*
 * The widget layer's create commands, in the core's table format; "."
 * becomes a frame with no words.
 */

static const UxCommandEntry widgetCommands[] = {
    {"button", Ux_ButtonCmd},
    {"checkbutton", Ux_ButtonCmd},
    {"entry", Ux_EntryCmd},
    {"frame", Ux_FrameCmd},
    {"label", Ux_ButtonCmd},
    {"listbox", Ux_ListboxCmd},
    {"menu", Ux_MenuCmd},
    {"menubutton", Ux_MenubuttonCmd},
    {"message", Ux_MessageCmd},
    {"radiobutton", Ux_ButtonCmd},
    {"scrollbar", Ux_ScrollbarCmd},
    {"text", Ux_TextCmd},
    {"toplevel", Ux_FrameCmd},
    {"tree", Ux_TreeCmd},
    {NULL, NULL}
};

static int
InitMainFrame(Tcl_Interp *interp, UxWindowRecord *mainWin)
{
    return UxInitFrame(interp, mainWin, 0, NULL);
}

void
Ux_RegisterWidgets(void)
{
    Ux_RegisterWidgetLayer(widgetCommands, InitMainFrame);
}
