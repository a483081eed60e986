/*
 * menubutton.cc --
 *
 *	Menu buttons: one-row windows that show a text (fixed or taken from
 *	a variable), optionally followed by an indicator mark, in colours
 *	that follow the state.  A menu button names a menu in -menu but
 *	never posts it: the class bindings of the script library read -menu
 *	and call the menu's own post sub-command.
 */

#include "labelText.h"
#include "varLink.h"

#include <curses.h>

#include <algorithm>

struct UxMenubutton {
    UxWidget widget;		/* window, interp, widgetCmd, flags. */
    char *menuName;		/* -menu, or NULL. */
    char *text;			/* -text, or the text variable's value. */
    int numBytes;		/* Bytes of text, from the size request. */
    char *textVarName;		/* -textvariable, or NULL. */
    UxTextVariable textVar;	/* Its link to text. */
    Ux_Uid state;		/* -state: normal, active or disabled. */
    int fg;			/* -foreground. */
    int bg;			/* -background. */
    int attributes;		/* -attributes. */
    int activeFg;		/* -activeforeground. */
    int activeBg;		/* -activebackground. */
    int activeAttributes;	/* -activeattributes. */
    int disabledBg;		/* -disabledbackground. */
    int disabledFg;		/* -disabledforeground. */
    int disabledAttributes;	/* -disabledattributes. */
    int underlineFg;		/* -underlineforeground. */
    int underlineAttributes;	/* -underlineattributes. */
    int indicatorFg;		/* -indicatorforeground: the mark. */
    int underline;		/* -underline: character index, -1 none. */
    int width;			/* -width in columns; 0: the text's. */
    int height;			/* -height in rows; 0: one row. */
    int anchor;			/* -anchor. */
    int indicatorOn;		/* -indicatoron. */
    char *takeFocus;		/* -takefocus; only scripts read it. */
};

static UxConfigSpec menubuttonSpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "ActiveAttributes", "normal",
	    UX_OFFSET(UxMenubutton, activeAttributes), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "ActiveAttributes", "reverse",
	    UX_OFFSET(UxMenubutton, activeAttributes), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxMenubutton, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "white", UX_OFFSET(UxMenubutton, activeBg), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "black", UX_OFFSET(UxMenubutton, activeBg), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "black", UX_OFFSET(UxMenubutton, activeFg), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "white", UX_OFFSET(UxMenubutton, activeFg), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_ANCHOR, "-anchor", "anchor", "Anchor",
	    "center", UX_OFFSET(UxMenubutton, anchor), 0, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxMenubutton, bg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxMenubutton, bg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_ATTRIBUTES, "-disabledattributes", "disabledAttributes",
	    "DisabledAttributes", "dim",
	    UX_OFFSET(UxMenubutton, disabledAttributes), 0, NULL},
    {UX_CONFIG_COLOR, "-disabledbackground", "disabledBackground",
	    "DisabledBackground", "white", UX_OFFSET(UxMenubutton, disabledBg),
	    UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-disabledbackground", "disabledBackground",
	    "DisabledBackground", "black", UX_OFFSET(UxMenubutton, disabledBg),
	    UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-disabledforeground", "disabledForeground",
	    "DisabledForeground", "black", UX_OFFSET(UxMenubutton, disabledFg),
	    UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-disabledforeground", "disabledForeground",
	    "DisabledForeground", "white", UX_OFFSET(UxMenubutton, disabledFg),
	    UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxMenubutton, fg), 0, NULL},
    {UX_CONFIG_COORD, "-height", "height", "Height",
	    "0", UX_OFFSET(UxMenubutton, height), 0, NULL},
    {UX_CONFIG_COLOR, "-indicatorforeground", "indicatorForeground",
	    "Foreground", "red", UX_OFFSET(UxMenubutton, indicatorFg),
	    UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-indicatorforeground", "indicatorForeground",
	    "Foreground", "white", UX_OFFSET(UxMenubutton, indicatorFg),
	    UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_BOOLEAN, "-indicatoron", "indicatorOn", "IndicatorOn",
	    "0", UX_OFFSET(UxMenubutton, indicatorOn), 0, NULL},
    {UX_CONFIG_STRING, "-menu", "menu", "Menu",
	    NULL, UX_OFFSET(UxMenubutton, menuName), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_UID, "-state", "state", "State",
	    "normal", UX_OFFSET(UxMenubutton, state), 0, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "0", UX_OFFSET(UxMenubutton, takeFocus), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-text", "text", "Text",
	    NULL, UX_OFFSET(UxMenubutton, text), 0, NULL},
    {UX_CONFIG_STRING, "-textvariable", "textVariable", "Variable",
	    NULL, UX_OFFSET(UxMenubutton, textVarName), UX_CONFIG_NULL_OK,
	    NULL},
    {UX_CONFIG_INT, "-underline", "underline", "Underline",
	    "-1", UX_OFFSET(UxMenubutton, underline), 0, NULL},
    {UX_CONFIG_ATTRIBUTES, "-underlineattributes", "underlineAttributes",
	    "UnderlineAttributes", "reverse",
	    UX_OFFSET(UxMenubutton, underlineAttributes), 0, NULL},
    {UX_CONFIG_COLOR, "-underlineforeground", "underlineForeground",
	    "UnderlineForeground", "white",
	    UX_OFFSET(UxMenubutton, underlineFg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-underlineforeground", "underlineForeground",
	    "UnderlineForeground", "white",
	    UX_OFFSET(UxMenubutton, underlineFg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COORD, "-width", "width", "Width",
	    "0", UX_OFFSET(UxMenubutton, width), 0, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int ConfigureMenubutton(Tcl_Interp *interp, UxWidget *widgetPtr,
	int argc, const char **argv, int flags);
static void DisplayMenubutton(UxWidget *widgetPtr);
static void DestroyMenubutton(UxWidget *widgetPtr);
static void MenubuttonTextChanged(UxWidget *widgetPtr);

static const UxWidgetType menubuttonType = {
    Ux_OptionsWidgetCmd,	/* widgetCmdProc */
    ConfigureMenubutton,	/* configureProc */
    DisplayMenubutton,		/* displayProc */
    DestroyMenubutton,		/* destroyProc */
    NULL,			/* eventProc */
    menubuttonSpecs,		/* specs */
    sizeof(UxMenubutton)	/* recordSize */
};

/*
 *----------------------------------------------------------------------
 *
 * Ux_MenubuttonCmd --
 *
 *	The "menubutton" command.
 *
 * Results:
 *	TCL_OK with the path name, or TCL_ERROR with a message.
 *
 * Side effects:
 *	Creates the window, its widget command and its record; the
 *	configure step may create and set the text variable, whose traces
 *	run scripts.
 *
 *----------------------------------------------------------------------
 */

int
Ux_MenubuttonCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxMenubutton *mbPtr = (UxMenubutton *) Ux_CreateWidget(clientData,
	    interp, argc, argv, "wrong # args:  should be \"", 0,
	    &menubuttonType);
    UxWindowRecord *winPtr;

    if (mbPtr == NULL) {
	return TCL_ERROR;
    }
    winPtr = mbPtr->widget.window;
    Ux_InitTextVariable(&mbPtr->textVar, &mbPtr->widget, &mbPtr->textVarName,
	    &mbPtr->text, MenubuttonTextChanged);
    mbPtr->state = uxNormalUid;
    mbPtr->underline = -1;
    mbPtr->anchor = UX_ANCHOR_CENTER;
    Ux_SetWindowClass(winPtr, "Menubutton");
    return Ux_InitWidget(&mbPtr->widget, argc - 2, argv + 2, 0);
}

/*
 * The size request: the text's width (or -width), two more columns for
 * the indicator, one row (or -height).  Skipped once the window is gone.
 */

static void
MenubuttonRequestSize(UxMenubutton *mbPtr)
{
    if (mbPtr->widget.window != NULL) {
	mbPtr->numBytes = Ux_RequestLabelSize(mbPtr->widget.window,
		mbPtr->text, mbPtr->width, mbPtr->height,
		mbPtr->indicatorOn ? 2 : 0);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * ConfigureMenubutton --
 *
 *	The configure step: options through the engine, the state check,
 *	the text variable, the size request and a redraw.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the engine's or the state's message.
 *
 * Side effects:
 *	Options before a bad one stay applied; a bad state becomes
 *	"normal".  The variable trace is removed while the engine runs and
 *	set again on every way out (a failure creates no variable).  The
 *	variable's traces may run scripts (the caller holds the record).
 *
 *----------------------------------------------------------------------
 */

static int
ConfigureMenubutton(
    Tcl_Interp *interp,
    UxWidget *widgetPtr,
    int argc,
    const char **argv,
    int flags)
{
    UxMenubutton *mbPtr = (UxMenubutton *) widgetPtr;
    int code;

    Ux_UntraceTextVariable(&mbPtr->textVar);
    code = Ux_ConfigureWidget(interp, widgetPtr->window, menubuttonSpecs,
	    argc, argv, (char *) mbPtr, flags);
    if (code == TCL_OK && mbPtr->state != uxNormalUid
	    && mbPtr->state != uxActiveUid && mbPtr->state != uxDisabledUid) {
	Tcl_AppendResult(interp, "bad state value \"", mbPtr->state,
		"\":  must be normal, active, or disabled", (char *) NULL);
	mbPtr->state = uxNormalUid;
	code = TCL_ERROR;
    }
    {
	UxKeepResult keep(interp, code, code != TCL_OK);

	Ux_LinkTextVariable(&mbPtr->textVar, code == TCL_OK);
    }

    /* Options applied before a failing pair show as well. */
    MenubuttonRequestSize(mbPtr);
    Ux_EventuallyRedrawWidget(widgetPtr);
    return code;
}

/* A new text from the text variable: a new size and a redraw. */

static void
MenubuttonTextChanged(UxWidget *widgetPtr)
{
    MenubuttonRequestSize((UxMenubutton *) widgetPtr);
    Ux_EventuallyRedrawWidget(widgetPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * DisplayMenubutton --
 *
 *	The idle redraw: the text placed by the anchor in the state's
 *	colours with its underlined character, and the indicator mark.
 *	The mark stands two columns right of the text's end (at most in
 *	the last column), and nothing starts left of column 0.
 *
 *----------------------------------------------------------------------
 */

static void
DisplayMenubutton(UxWidget *widgetPtr)
{
    UxMenubutton *mbPtr = (UxMenubutton *) widgetPtr;
    UxWindowRecord *winPtr = widgetPtr->window;
    WINDOW *w = winPtr->cursesWindow;
    int width = winPtr->width, height = winPtr->height;
    int bytesFit, x, y, indicatorX = 0;
    UxColors colors = Ux_StateColors(mbPtr->state,
	    {mbPtr->fg, mbPtr->bg, mbPtr->attributes},
	    {mbPtr->activeFg, mbPtr->activeBg, mbPtr->activeAttributes},
	    {mbPtr->disabledFg, mbPtr->disabledBg, mbPtr->disabledAttributes});
    int textWidth = Ux_FitLabelText(winPtr, mbPtr->text, mbPtr->numBytes,
	    &bytesFit);
    /* The block placed is the text and the indicator's two columns. */
    x = std::max(Ux_AnchorColumn(mbPtr->anchor, width,
	    textWidth + (mbPtr->indicatorOn ? 2 : 0)), 0);
    if (x + textWidth > width) {
	textWidth = width - x;
    }
    y = std::max(Ux_AnchorRow(mbPtr->anchor, height, 1), 0);

    Ux_DisplayLabelText(winPtr, mbPtr->text, bytesFit, x, y, mbPtr->state,
	    mbPtr->underline, colors, mbPtr->underlineFg,
	    mbPtr->underlineAttributes);
    if (mbPtr->indicatorOn) {
	Ux_Chtype mark = '*';

	/* Right of the text as drawn, so that both agree for any anchor. */
	indicatorX = x + textWidth + 1;
	if (indicatorX >= width) {
	    indicatorX = width - 1;
	}
	Ux_GetGChar(NULL, "diamond", &mark);
	Ux_SetWindowColors(winPtr, mbPtr->indicatorFg, colors.bg,
		colors.attributes);
	mvwaddch(w, y, indicatorX, (chtype) mark);
    }
    Ux_SetWindowColors(winPtr, colors.fg, colors.bg, colors.attributes);
    wmove(w, y, mbPtr->indicatorOn ? indicatorX : x);
}

/*
 * Frees what the record owns when its last holder lets it go; the
 * skeleton frees the record itself.
 */

static void
DestroyMenubutton(UxWidget *widgetPtr)
{
    UxMenubutton *mbPtr = (UxMenubutton *) widgetPtr;

    Ux_UntraceTextVariable(&mbPtr->textVar);
    Ux_FreeOptions(menubuttonSpecs, (char *) mbPtr, 0);
}
