/*
 * scrollbar.cc --
 *
 *	The scrollbar widget: a bar one cell thick, vertical or horizontal,
 *	with an arrow at each end, a blank trough and a checkerboard slider
 *	that shows which part of a document is in view.  The widget only
 *	stores and draws the two fractions it is given with "set", answers
 *	questions about positions and keeps an active flag for highlighting.
 *	It never runs its -command: the Scrollbar class bindings of the
 *	script library read it and call it with the scroll arguments.
 */

#include "widget.h"

#include <curses.h>
#include <stdio.h>
#include <string.h>

#include <string>

/* Bit of the header's flags: drawn in the active colours. */
#define SCROLLBAR_ACTIVE	0x2

struct UxScrollbar {
    UxWidget widget;		/* window, interp, widgetCmd, flags. */
    Ux_Uid orientUid;		/* -orient as given. */
    int vertical;		/* 1 vertical, 0 horizontal. */
    char *command;		/* -command; NULL when empty. */
    int bg;			/* -background. */
    int fg;			/* -foreground. */
    int attributes;		/* -attributes. */
    int activeBg;		/* -activebackground. */
    int activeFg;		/* -activeforeground. */
    int activeAttributes;	/* -activeattributes. */
    int sliderFirst;		/* First slider cell (cell 0 is arrow1). */
    int sliderLast;		/* Cell just after the slider. */
    double firstFraction;	/* From "set", 0..1. */
    double lastFraction;	/* From "set", firstFraction..1. */
    char *takeFocus;		/* -takefocus; only scripts read it. */
};

static UxConfigSpec scrollbarSpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "Attributes", "normal", UX_OFFSET(UxScrollbar, activeAttributes),
	    UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "Attributes", "reverse", UX_OFFSET(UxScrollbar, activeAttributes),
	    UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "white", UX_OFFSET(UxScrollbar, activeBg), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "black", UX_OFFSET(UxScrollbar, activeBg), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "black", UX_OFFSET(UxScrollbar, activeFg), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "white", UX_OFFSET(UxScrollbar, activeFg), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxScrollbar, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxScrollbar, bg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxScrollbar, bg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_STRING, "-command", "command", "Command",
	    NULL, UX_OFFSET(UxScrollbar, command), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxScrollbar, fg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxScrollbar, fg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_UID, "-orient", "orient", "Orient",
	    "vertical", UX_OFFSET(UxScrollbar, orientUid), 0, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "1", UX_OFFSET(UxScrollbar, takeFocus), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int ScrollbarWidgetCmd(ClientData clientData, Tcl_Interp *interp,
	int argc, const char **argv);
static int ConfigureScrollbar(Tcl_Interp *interp, UxWidget *widgetPtr,
	int argc, const char **argv, int flags);
static void DisplayScrollbar(UxWidget *widgetPtr);
static void DestroyScrollbar(UxWidget *widgetPtr);
static void ScrollbarEventProc(ClientData clientData, UxEventRecord *eventPtr);

static const UxWidgetType scrollbarType = {
    ScrollbarWidgetCmd,		/* widgetCmdProc */
    ConfigureScrollbar,		/* configureProc */
    DisplayScrollbar,		/* displayProc */
    DestroyScrollbar,		/* destroyProc */
    ScrollbarEventProc,		/* eventProc */
    scrollbarSpecs,		/* specs */
    sizeof(UxScrollbar)		/* recordSize */
};

/*
 *----------------------------------------------------------------------
 *
 * Ux_ScrollbarCmd --
 *
 *	The "scrollbar" command: makes the window, the record and the
 *	widget command, and runs the configure step.
 *
 * Results:
 *	TCL_OK with the path name, or TCL_ERROR with a message (the window
 *	is then destroyed again).
 *
 *----------------------------------------------------------------------
 */

int
Ux_ScrollbarCmd(ClientData clientData,	/* The main window. */
	Tcl_Interp *interp,
	int argc,
	const char **argv)
{
    UxScrollbar *barPtr = (UxScrollbar *) Ux_CreateWidget(clientData,
	    interp, argc, argv, "wrong # args:  should be \"", 0,
	    &scrollbarType);
    UxWindowRecord *winPtr;

    if (barPtr == NULL) {
	return TCL_ERROR;
    }
    winPtr = barPtr->widget.window;
    Ux_SetWindowClass(winPtr, "Scrollbar");
    return Ux_InitWidget(&barPtr->widget, argc - 2, argv + 2, 0);
}

/* Cells along the bar: the window's height or width. */

static int
BarLength(UxScrollbar *barPtr)
{
    UxWindowRecord *winPtr = barPtr->widget.window;

    return barPtr->vertical ? winPtr->height : winPtr->width;
}

/*
 * Places the slider over the trough cells between the arrows from the two
 * fractions (at least one cell when there is a trough), and asks for a bar
 * one cell thick and three long.
 */

static void
ComputeScrollbarGeometry(UxScrollbar *barPtr)
{
    int trough = BarLength(barPtr) - 2;
    int first, last;

    if (trough < 0) {
	trough = 0;
    }
    first = (int) (trough * barPtr->firstFraction);
    last = (int) (trough * barPtr->lastFraction);
    /* The last trough cell at most, so that a first fraction of 1 still
     * leaves a slider in view. */
    if (first > trough - 1) {
	first = trough - 1;
    }
    if (first < 0) {
	first = 0;
    }
    if (last < first + 1) {
	last = first + 1;
    }
    if (last > trough) {
	last = trough;
    }
    barPtr->sliderFirst = first + 1;
    barPtr->sliderLast = last + 1;
    if (barPtr->vertical) {
	Ux_GeometryRequest(barPtr->widget.window, 1, 3);
    } else {
	Ux_GeometryRequest(barPtr->widget.window, 3, 1);
    }
}

/* Non-zero when word, compared over its own length, is a prefix of name
 * (the empty word is a prefix of every name). */

static int
IsPrefix(const char *word, const char *name)
{
    return strncmp(word, name, strlen(word)) == 0;
}

/*
 *----------------------------------------------------------------------
 *
 * ConfigureScrollbar --
 *
 *	The configure step: options, the orientation word, the slider.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message.  A bad -orient word stays
 *	stored, so every later configure fails the same way until a good
 *	one is given.
 *
 *----------------------------------------------------------------------
 */

static int
ConfigureScrollbar(Tcl_Interp *interp, UxWidget *widgetPtr, int argc,
	const char **argv, int flags)
{
    UxScrollbar *barPtr = (UxScrollbar *) widgetPtr;

    if (Ux_ConfigureWidget(interp, widgetPtr->window, scrollbarSpecs, argc,
	    argv, (char *) barPtr, flags) != TCL_OK) {
	return TCL_ERROR;
    }
    if (IsPrefix(barPtr->orientUid, "vertical")) {
	barPtr->vertical = 1;
    } else if (IsPrefix(barPtr->orientUid, "horizontal")) {
	barPtr->vertical = 0;
    } else {
	Tcl_AppendResult(interp, "bad orientation \"", barPtr->orientUid,
		"\": must be vertical or horizontal", (char *) NULL);
	return TCL_ERROR;
    }
    ComputeScrollbarGeometry(barPtr);
    Ux_EventuallyRedrawWidget(widgetPtr);
    return TCL_OK;
}

/*
 * The idle redraw: the bar's own row or column is blanked, then the slider
 * and the two arrows are drawn over it.  A thicker window's other cells
 * are left alone.
 */

static void
DisplayScrollbar(UxWidget *widgetPtr)
{
    UxScrollbar *barPtr = (UxScrollbar *) widgetPtr;
    UxWindowRecord *winPtr = widgetPtr->window;
    WINDOW *w = winPtr->cursesWindow;
    int length = BarLength(barPtr);
    Ux_Chtype slider = ' ', arrow1 = ' ', arrow2 = ' ';

    if (widgetPtr->flags & SCROLLBAR_ACTIVE) {
	Ux_SetWindowColors(winPtr, barPtr->activeFg, barPtr->activeBg,
		barPtr->activeAttributes);
    } else {
	Ux_SetWindowColors(winPtr, barPtr->fg, barPtr->bg,
		barPtr->attributes);
    }
    Ux_GetGChar(NULL, "ckboard", &slider);
    Ux_GetGChar(NULL, barPtr->vertical ? "uarrow" : "larrow", &arrow1);
    Ux_GetGChar(NULL, barPtr->vertical ? "darrow" : "rarrow", &arrow2);

    for (int i = 0; i < length; i++) {
	Ux_Chtype ch = ' ';

	if (i == 0) {
	    ch = arrow1;
	} else if (i == length - 1) {
	    ch = arrow2;
	} else if (i >= barPtr->sliderFirst && i < barPtr->sliderLast) {
	    ch = slider;
	}
	if (barPtr->vertical) {
	    mvwaddch(w, i, 0, (chtype) ch);
	} else {
	    mvwaddch(w, 0, i, (chtype) ch);
	}
    }
}

/* Map, Expose and Destroy come through the skeleton; an expose may bring
 * a new size, which moves the slider. */

static void
ScrollbarEventProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxScrollbar *barPtr = (UxScrollbar *) clientData;

    if (eventPtr->type == UX_EXPOSE && barPtr->widget.window != NULL) {
	ComputeScrollbarGeometry(barPtr);
    }
}

static void
DestroyScrollbar(UxWidget *widgetPtr)
{
    Ux_FreeOptions(scrollbarSpecs, (char *) widgetPtr, 0);
}

/* ---------------------------------------------------------------------
 * The widget command.
 * --------------------------------------------------------------------- */

enum {
    CMD_ACTIVATE, CMD_CGET, CMD_CONFIGURE, CMD_DEACTIVATE, CMD_FRACTION,
    CMD_GET, CMD_IDENTIFY, CMD_SET
};

static const UxSubcommand scrollbarSubcommands[] = {
    {"activate", 1},
    {"cget", 2},
    {"configure", 2},
    {"deactivate", 1},
    {"fraction", 1},
    {"get", 1},
    {"identify", 1},
    {"set", 1},
    {NULL, 0}
};

/* Word counts (minimum, maximum; -1: any) and usage of each sub-command. */

static const UxSubcommandWords scrollbarUsage[] = {
    {2, 2, " activate"},
    {3, 3, " cget option"},
    {2, -1, NULL},
    {2, 2, " deactivate"},
    {4, 4, " fraction x y"},
    {2, 2, " get"},
    {4, 4, " identify x y"},
    {4, 4, " set firstFraction lastFraction"}
};
static_assert(UxOneRowPerName(scrollbarUsage, scrollbarSubcommands),
	"one word count per sub-command");

/* The element at window position (x, y), or "" outside the window. */

static const char *
ScrollbarPosition(UxScrollbar *barPtr, int x, int y)
{
    UxWindowRecord *winPtr = barPtr->widget.window;
    int across = barPtr->vertical ? x : y;
    int along = barPtr->vertical ? y : x;
    int thickness = barPtr->vertical ? winPtr->width : winPtr->height;
    int length = BarLength(barPtr);

    if (across < 0 || across >= thickness || along < 0 || along >= length) {
	return "";
    }
    if (along == 0) {
	return "arrow1";
    }
    if (along < barPtr->sliderFirst) {
	return "trough1";
    }
    if (along < barPtr->sliderLast) {
	return "slider";
    }
    if (along == length - 1) {
	return "arrow2";
    }
    return "trough2";
}

/*
 *----------------------------------------------------------------------
 *
 * ScrollbarWidgetCmd --
 *
 *	The widget command (the skeleton holds the record and empties the
 *	result first).
 *
 * Results:
 *	A Tcl result.
 *
 *----------------------------------------------------------------------
 */

static int
ScrollbarWidgetCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxScrollbar *barPtr = (UxScrollbar *) clientData;
    UxWidget *widgetPtr = &barPtr->widget;
    int option, x, y;
    char buffer[TCL_DOUBLE_SPACE];

    option = Ux_WidgetSubcommandWords(interp, argc, argv,
	    scrollbarSubcommands,
	    "must be activate, cget, configure, deactivate, fraction, get, "
	    "identify, or set", scrollbarUsage);
    if (option < 0) {
	return TCL_ERROR;
    }

    switch (option) {
    case CMD_ACTIVATE:
	if (!(widgetPtr->flags & SCROLLBAR_ACTIVE)) {
	    widgetPtr->flags |= SCROLLBAR_ACTIVE;
	    Ux_EventuallyRedrawWidget(widgetPtr);
	}
	return TCL_OK;
    case CMD_CGET:
	return Ux_WidgetCget(interp, widgetPtr, argc, argv, 0);
    case CMD_CONFIGURE:
	return Ux_WidgetConfigure(interp, widgetPtr, argc, argv, 0);
    case CMD_DEACTIVATE:
	if (widgetPtr->flags & SCROLLBAR_ACTIVE) {
	    widgetPtr->flags &= ~SCROLLBAR_ACTIVE;
	    Ux_EventuallyRedrawWidget(widgetPtr);
	}
	return TCL_OK;
    case CMD_FRACTION: {
	UxWindowRecord *winPtr = widgetPtr->window;
	double fraction = 0.0, p;
	int n;

	if (Tcl_GetInt(interp, argv[2], &x) != TCL_OK
		|| Tcl_GetInt(interp, argv[3], &y) != TCL_OK) {
	    return TCL_ERROR;
	}
	/* In floating point: the position may be any int. */
	p = (double) (barPtr->vertical ? y : x) - 1;
	n = (barPtr->vertical ? winPtr->height : winPtr->width) - 3;
	if (n != 0) {
	    fraction = p / n;
	}
	if (fraction < 0.0) {
	    fraction = 0.0;
	} else if (fraction > 1.0) {
	    fraction = 1.0;
	}
	snprintf(buffer, sizeof(buffer), "%g", fraction);
	Tcl_SetResult(interp, buffer, TCL_VOLATILE);
	return TCL_OK;
    }
    case CMD_GET: {
	char last[TCL_DOUBLE_SPACE];

	Tcl_PrintDouble(NULL, barPtr->firstFraction, buffer);
	Tcl_PrintDouble(NULL, barPtr->lastFraction, last);
	Tcl_AppendResult(interp, buffer, " ", last, (char *) NULL);
	return TCL_OK;
    }
    case CMD_IDENTIFY:
	if (Tcl_GetInt(interp, argv[2], &x) != TCL_OK
		|| Tcl_GetInt(interp, argv[3], &y) != TCL_OK) {
	    return TCL_ERROR;
	}
	Tcl_SetResult(interp, (char *) ScrollbarPosition(barPtr, x, y),
		TCL_STATIC);
	return TCL_OK;
    case CMD_SET: {
	double first, last;

	if (Tcl_GetDouble(interp, argv[2], &first) != TCL_OK
		|| Tcl_GetDouble(interp, argv[3], &last) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (first < 0.0) {
	    first = 0.0;
	} else if (first > 1.0) {
	    first = 1.0;
	}
	if (last < first) {
	    last = first;
	} else if (last > 1.0) {
	    last = 1.0;
	}
	barPtr->firstFraction = first;
	barPtr->lastFraction = last;
	ComputeScrollbarGeometry(barPtr);
	Ux_EventuallyRedrawWidget(widgetPtr);
	return TCL_OK;
    }
    }
    return TCL_OK;
}
