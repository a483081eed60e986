/*
 * message.cc --
 *
 *	Messages: read-only windows that show a text over several rows.  The
 *	text is broken into lines at word boundaries and at newlines; unless
 *	a fixed -width is given, the widget chooses the wrap width itself so
 *	that the block of lines gets the shape that -aspect asks for (100 x
 *	width / height), and asks for exactly the size of that block.  The
 *	block is placed in the window by -anchor and each line aligned by
 *	-justify.  The text may follow a global variable (-textvariable).
 */

#include "varLink.h"

#include <curses.h>
#include <string.h>

#include <algorithm>

struct UxMessage {
    UxWidget widget;		/* window, interp, widgetCmd, flags. */
    char *text;			/* -text; never NULL after a configure. */
    int numBytes;		/* Bytes of text. */
    char *textVarName;		/* -textvariable; NULL when empty. */
    UxTextVariable textVar;	/* Its link to text. */
    int bg;			/* -background. */
    int fg;			/* -foreground. */
    int attributes;		/* -attributes. */
    int anchor;			/* -anchor: where the block sits. */
    int width;			/* -width in columns; 0: the aspect search. */
    int aspect;			/* -aspect: wanted 100 x width / height. */
    int msgWidth;		/* Columns of the widest line laid out. */
    int msgHeight;		/* Lines of the last layout. */
    int justify;		/* -justify: alignment of each line. */
    char *takeFocus;		/* -takefocus; only scripts read it. */
};

static UxConfigSpec messageSpecs[] = {
    {UX_CONFIG_ANCHOR, "-anchor", "anchor", "Anchor",
	    "center", UX_OFFSET(UxMessage, anchor), 0, NULL},
    {UX_CONFIG_INT, "-aspect", "aspect", "Aspect",
	    "320", UX_OFFSET(UxMessage, aspect), 0, NULL},
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxMessage, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxMessage, bg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxMessage, bg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxMessage, fg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxMessage, fg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_JUSTIFY, "-justify", "justify", "Justify",
	    "left", UX_OFFSET(UxMessage, justify), 0, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "0", UX_OFFSET(UxMessage, takeFocus), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-text", "text", "Text",
	    NULL, UX_OFFSET(UxMessage, text), 0, NULL},
    {UX_CONFIG_STRING, "-textvariable", "textVariable", "Variable",
	    NULL, UX_OFFSET(UxMessage, textVarName), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_COORD, "-width", "width", "Width",
	    "0", UX_OFFSET(UxMessage, width), 0, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int ConfigureMessage(Tcl_Interp *interp, UxWidget *widgetPtr,
	int argc, const char **argv, int flags);
static void DisplayMessage(UxWidget *widgetPtr);
static void DestroyMessage(UxWidget *widgetPtr);
static void MessageTextChanged(UxWidget *widgetPtr);
static void ComputeMessageGeometry(UxMessage *msgPtr);

static const UxWidgetType messageType = {
    Ux_OptionsWidgetCmd,	/* widgetCmdProc */
    ConfigureMessage,		/* configureProc */
    DisplayMessage,		/* displayProc */
    DestroyMessage,		/* destroyProc */
    NULL,			/* eventProc */
    messageSpecs,		/* specs */
    sizeof(UxMessage)		/* recordSize */
};

/*
 *----------------------------------------------------------------------
 *
 * Ux_MessageCmd --
 *
 *	The "message" command: makes the window, the record and the widget
 *	command, and runs the configure step.
 *
 * Results:
 *	TCL_OK with the path name, or TCL_ERROR with a message (the window
 *	is then destroyed again).
 *
 * Side effects:
 *	The configure step may run scripts (variable traces); the skeleton
 *	holds the record until it returns.
 *
 *----------------------------------------------------------------------
 */

int
Ux_MessageCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxMessage *msgPtr = (UxMessage *) Ux_CreateWidget(clientData, interp, argc,
	    argv, "wrong # args:  should be \"", 0, &messageType);
    UxWindowRecord *winPtr;

    if (msgPtr == NULL) {
	return TCL_ERROR;
    }
    winPtr = msgPtr->widget.window;
    Ux_InitTextVariable(&msgPtr->textVar, &msgPtr->widget,
	    &msgPtr->textVarName, &msgPtr->text, MessageTextChanged);
    msgPtr->anchor = UX_ANCHOR_CENTER;
    msgPtr->aspect = 150;
    Ux_SetWindowClass(winPtr, "Message");
    return Ux_InitWidget(&msgPtr->widget, argc - 2, argv + 2, 0);
}

/*
 *----------------------------------------------------------------------
 *
 * ConfigureMessage --
 *
 *	The configure step: options through the engine, then the text from
 *	the linked variable (or the variable from the text), the layout and
 *	a redraw.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the engine's message.
 *
 * Side effects:
 *	Options before a bad one stay applied; the text, layout and redraw
 *	steps are skipped then, but the variable is traced again, so that
 *	the widget keeps following it.  Creating or reading the variable
 *	runs its other traces, which may destroy the widget (the caller
 *	holds the record).
 *
 *----------------------------------------------------------------------
 */

static int
ConfigureMessage(
    Tcl_Interp *interp,
    UxWidget *widgetPtr,
    int argc,			/* Option-value words. */
    const char **argv,
    int flags)			/* Engine flags. */
{
    UxMessage *msgPtr = (UxMessage *) widgetPtr;

    Ux_UntraceTextVariable(&msgPtr->textVar);
    if (Ux_ConfigureWidget(interp, widgetPtr->window, messageSpecs, argc,
	    argv, (char *) msgPtr, flags) != TCL_OK) {
	Ux_TraceTextVariable(&msgPtr->textVar);
	return TCL_ERROR;
    }
    Ux_LinkTextVariable(&msgPtr->textVar, 1);
    if (msgPtr->text == NULL) {
	msgPtr->text = Ux_StrDup("");
    }
    msgPtr->numBytes = (int) strlen(msgPtr->text);

    ComputeMessageGeometry(msgPtr);
    Ux_EventuallyRedrawWidget(widgetPtr);
    return TCL_OK;
}

/* ---------------------------------------------------------------------
 * Breaking the text into lines (shared by the layout and the display).
 * --------------------------------------------------------------------- */

/*
 * One line from p (bytes left: numBytes) that fits in limit columns,
 * broken after a word, or inside a first word that does not fit; never
 * past a newline.  Returns its bytes and sets *widthPtr.
 */

static int
BreakLine(
    UxMainRecord *mainPtr,
    const char *p,
    int numBytes,
    int limit,
    int *widthPtr)
{
    int width = 0, bytes = 0;

    Ux_MeasureChars(mainPtr, p, numBytes, 0, limit, 0,
	    UX_BREAK_AT_WORDS | UX_FIT_AT_LEAST_ONE, &width, &bytes);
    if (bytes == 0 && numBytes > 0 && *p != '\n') {
	/*
	 * A last character wider than the limit (a double-width one at a
	 * wrap width of 1) is not forced; take it whole, or the walk would
	 * never move on.
	 */

	int one = (int) (Tcl_UtfNext(p) - p);

	one = std::min(std::max(one, 1), numBytes);
	Ux_MeasureChars(mainPtr, p, one, 0, UX_WHOLE_WIDTH, 0, 0, &width,
		&bytes);
	bytes = one;
    } else if (bytes > 0 && width == 0) {
	/*
	 * A first character forced onto the line is reported at the start
	 * column; the line is as wide as that character really is.
	 */

	int used;

	Ux_MeasureChars(mainPtr, p, bytes, 0, UX_WHOLE_WIDTH, 0, 0, &width,
		&used);
    }
    *widthPtr = width;
    return bytes;
}

/* Skips white space up to and including the first newline met. */

static const char *
SkipSpace(const char *p, const char *end)
{
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) {
	if (*p++ == '\n') {
	    break;
	}
    }
    return p;
}

/*
 *----------------------------------------------------------------------
 *
 * ComputeMessageGeometry --
 *
 *	The layout: lays the text out at a wrap width, which is -width when
 *	given, else searched for by halving steps from the screen width
 *	until the block's 100 x width / lines lies within a tenth (at least
 *	5) of -aspect or the step has shrunk to 2; then asks the geometry
 *	manager for the block's size.  Depends only on the text, -width,
 *	-aspect and the screen width, never on the window's own size.
 *
 * Side effects:
 *	Sets msgWidth and msgHeight.  Does nothing when the window is gone
 *	(a variable trace may have destroyed it).
 *
 *----------------------------------------------------------------------
 */

static void
ComputeMessageGeometry(UxMessage *msgPtr)
{
    UxWindowRecord *winPtr = msgPtr->widget.window;
    UxMainRecord *mainPtr;
    const char *end;
    int tolerance, wrap, step, lines, widest;

    if (winPtr == NULL) {
	return;
    }
    mainPtr = winPtr->mainRecord;
    end = msgPtr->text + msgPtr->numBytes;
    tolerance = msgPtr->aspect / 10;
    if (tolerance <= 4) {
	tolerance = 5;
    }
    if (msgPtr->width > 0) {
	wrap = msgPtr->width;
	step = 0;
    } else {
	wrap = mainPtr->mainWindow->width;
	step = wrap / 2;
    }

    while (1) {
	const char *p = msgPtr->text;

	lines = 1;
	widest = 0;
	while (p < end) {
	    int width;

	    if (*p == '\n') {
		p++;
		lines++;
		continue;
	    }
	    p += BreakLine(mainPtr, p, (int) (end - p), wrap, &width);
	    widest = std::max(widest, width);
	    if (p < end) {
		p = SkipSpace(p, end);
		lines++;
	    }
	}
	if (step <= 2) {
	    break;
	}
	int ratio = widest * 100 / lines;

	/* Wide enough that an extreme -aspect cannot overflow the band. */
	if (ratio < (long long) msgPtr->aspect - tolerance) {
	    wrap += step;
	} else if (ratio > (long long) msgPtr->aspect + tolerance) {
	    wrap -= step;
	} else {
	    break;
	}
	step /= 2;
    }
    msgPtr->msgWidth = widest;
    msgPtr->msgHeight = lines;
    Ux_GeometryRequest(winPtr, Ux_ClampCells(msgPtr->msgWidth),
	    Ux_ClampCells(msgPtr->msgHeight));
}

/* A new text from the text variable: a new layout and a redraw. */

static void
MessageTextChanged(UxWidget *widgetPtr)
{
    UxMessage *msgPtr = (UxMessage *) widgetPtr;

    msgPtr->numBytes = (int) strlen(msgPtr->text);
    ComputeMessageGeometry(msgPtr);
    Ux_EventuallyRedrawWidget(widgetPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * DisplayMessage --
 *
 *	The idle redraw: the window in its colours, then the lines of the
 *	last layout, the block placed by -anchor and each line aligned in
 *	it by -justify.  A block wider than the window starts at column 0.
 *
 *----------------------------------------------------------------------
 */

static void
DisplayMessage(UxWidget *widgetPtr)
{
    UxMessage *msgPtr = (UxMessage *) widgetPtr;
    UxWindowRecord *winPtr = widgetPtr->window;
    UxMainRecord *mainPtr = winPtr->mainRecord;
    WINDOW *w = winPtr->cursesWindow;
    const char *p = msgPtr->text, *end = msgPtr->text + msgPtr->numBytes;
    int y, blockX;

    Ux_SetWindowColors(winPtr, msgPtr->fg, msgPtr->bg, msgPtr->attributes);
    Ux_ClearBelow(winPtr, 0, 0);

    y = std::max(Ux_AnchorRow(msgPtr->anchor, winPtr->height,
	    msgPtr->msgHeight), 0);
    blockX = Ux_AnchorColumn(msgPtr->anchor, winPtr->width,
	    msgPtr->msgWidth);

    while (p < end) {
	int width, bytes, x = blockX;

	if (*p == '\n') {
	    p++;
	    y++;
	    continue;
	}
	bytes = BreakLine(mainPtr, p, (int) (end - p), msgPtr->msgWidth,
		&width);
	if (msgPtr->justify == UX_JUSTIFY_RIGHT) {
	    x += msgPtr->msgWidth - width;
	} else if (msgPtr->justify == UX_JUSTIFY_CENTER) {
	    x += (msgPtr->msgWidth - width) / 2;
	}
	x = std::max(x, 0);
	Ux_DisplayChars(mainPtr, w, p, bytes, x, y, x, 0);
	p = SkipSpace(p + bytes, end);
	y++;
    }
}

/*
 * Frees what the record owns when its last holder lets it go; the
 * skeleton frees the record itself.
 */

static void
DestroyMessage(UxWidget *widgetPtr)
{
    UxMessage *msgPtr = (UxMessage *) widgetPtr;

    Ux_UntraceTextVariable(&msgPtr->textVar);
    Ux_FreeOptions(messageSpecs, (char *) msgPtr, 0);
}
