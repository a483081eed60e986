/*
 * frame.cc --
 *
 *	Frames, toplevels and the main window as a frame: a plain container
 *	that paints its background, may draw a border of box characters
 *	along its edge and may ask for a fixed size.  A toplevel is a frame
 *	whose window is a toplevel of the window tree; "." is made a frame by
 *	toolkit start-up.
 */

#include "widget.h"

#include <string.h>
#include <string>
#include <vector>

struct UxFrame {
    UxWidget widget;		/* window, interp, widgetCmd, flags. */
    UxBorder *border;		/* -border; NULL when empty. */
    int fg;			/* -foreground. */
    int bg;			/* -background. */
    int attributes;		/* -attributes. */
    int width;			/* -width, in columns. */
    int height;			/* -height, in rows. */
    char *takeFocus;		/* -takefocus; only scripts read it. */
};

static UxConfigSpec frameSpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxFrame, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxFrame, bg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxFrame, bg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxFrame, fg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxFrame, fg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_BORDER, "-border", "border", "Border",
	    NULL, UX_OFFSET(UxFrame, border), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_COORD, "-height", "height", "Height",
	    "0", UX_OFFSET(UxFrame, height), 0, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "0", UX_OFFSET(UxFrame, takeFocus), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_COORD, "-width", "width", "Width",
	    "0", UX_OFFSET(UxFrame, width), 0, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int FrameWidgetCmd(ClientData clientData, Tcl_Interp *interp,
	int argc, const char **argv);
static int ConfigureFrame(Tcl_Interp *interp, UxWidget *widgetPtr, int argc,
	const char **argv, int flags);
static void DisplayFrame(UxWidget *widgetPtr);
static void DestroyFrame(UxWidget *widgetPtr);

static const UxWidgetType frameType = {
    FrameWidgetCmd,		/* widgetCmdProc */
    ConfigureFrame,		/* configureProc */
    DisplayFrame,		/* displayProc */
    DestroyFrame,		/* destroyProc */
    NULL,			/* eventProc */
    frameSpecs,			/* specs */
    sizeof(UxFrame)		/* recordSize */
};

/* "c" alone means configure: cget needs two letters. */
static const UxSubcommand frameSubcommands[] = {
    {"cget", 2},
    {"configure", 1},
    {NULL, 0}
};

/*
 *----------------------------------------------------------------------
 *
 * Ux_FrameCmd --
 *
 *	The "frame" and "toplevel" commands.  The kind comes from the name
 *	the command was called by, without its namespace qualifiers: one
 *	whose last word begins with "t" makes a toplevel.
 *
 * Results:
 *	TCL_OK with the path name, or TCL_ERROR with a message.
 *
 * Side effects:
 *	Creates the window, its widget command and its record.  The
 *	configure step and a failed creation's destruction may run scripts.
 *
 *----------------------------------------------------------------------
 */

int
Ux_FrameCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxWindowRecord *mainWin = Ux_WidgetCreateStart(clientData, interp,
	    argc, argv, "wrong # args: should be \"");
    UxWindowRecord *winPtr;
    const char *className = NULL;
    int isToplevel, i, count;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    isToplevel = (Ux_CommandTail(argv[0])[0] == 't');

    /*
     * Take the -class pairs out (it exists only here); the other words move
     * down in order and go to the configure step.  A -class without a value
     * at the end is dropped.
     */

    std::vector<const char *> words;
    for (i = 2; i < argc; i += 2) {
	size_t length = strlen(argv[i]);

	if (length >= 2 && argv[i][1] == 'c'
		&& strncmp(argv[i], "-class", length) == 0) {
	    if (i + 1 < argc) {
		className = argv[i + 1];
	    }
	    continue;
	}
	words.push_back(argv[i]);
	if (i + 1 < argc) {
	    words.push_back(argv[i + 1]);
	}
    }
    count = (int) words.size();

    winPtr = Ux_CreateWindowByPath(interp, mainWin, argv[1], isToplevel);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }

    /*
     * The class comes before any option is read, so that the database
     * lookups of the configure step already see it.
     */

    if (className == NULL) {
	className = Ux_GetOption(winPtr, "class", "Class");
    }
    if (className == NULL) {
	className = isToplevel ? "Toplevel" : "Frame";
    }
    Ux_SetWindowClass(winPtr, className);
    words.push_back(NULL);
    return UxInitFrame(interp, winPtr, count, words.data());
}

int
UxInitFrame(
    Tcl_Interp *interp,
    UxWindowRecord *winPtr,	/* Window to make a frame of. */
    int argc,			/* Option-value words. */
    const char **argv)
{
    UxFrame *framePtr = (UxFrame *) Ux_NewWidget(interp, winPtr, &frameType);

    framePtr->width = 1;
    framePtr->height = 1;
    return Ux_InitWidget(&framePtr->widget, argc, argv, 0);
}

/*
 * The widget command; the skeleton holds the record for the call.
 */

static int
FrameWidgetCmd(
    ClientData clientData,	/* The frame record. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    return Ux_OptionsWidgetCommand((UxWidget *) clientData, interp, argc,
	    argv, frameSubcommands);
}

/*
 *----------------------------------------------------------------------
 *
 * ConfigureFrame --
 *
 *	The configure step: applies options, then the colours, the internal
 *	border, the size request and a redraw.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the engine's message; options before the
 *	bad one stay applied and the later steps are skipped.
 *
 * Side effects:
 *	The geometry request and the internal border reach the geometry
 *	managers, which arrange at idle time.
 *
 *----------------------------------------------------------------------
 */

static int
ConfigureFrame(
    Tcl_Interp *interp,
    UxWidget *widgetPtr,
    int argc,
    const char **argv,
    int flags)
{
    UxFrame *framePtr = (UxFrame *) widgetPtr;
    UxWindowRecord *winPtr = widgetPtr->window;

    if (Ux_ConfigureWidget(interp, winPtr, frameSpecs, argc, argv,
	    (char *) framePtr, flags) != TCL_OK) {
	return TCL_ERROR;
    }
    Ux_SetWindowColors(winPtr, framePtr->fg, framePtr->bg,
	    framePtr->attributes);
    Ux_SetInternalBorder(winPtr, framePtr->border != NULL);
    if (framePtr->width > 0 || framePtr->height > 0) {
	Ux_GeometryRequest(winPtr, framePtr->width, framePtr->height);
    }
    Ux_EventuallyRedrawWidget(widgetPtr);
    return TCL_OK;
}

/*
 * The idle redraw: the whole window in its colours, then the border along
 * the window's actual size.
 */

static void
DisplayFrame(UxWidget *widgetPtr)
{
    UxFrame *framePtr = (UxFrame *) widgetPtr;
    UxWindowRecord *winPtr = widgetPtr->window;

    Ux_ClearBelow(winPtr, 0, 0);
    if (framePtr->border != NULL) {
	Ux_DrawBorder(winPtr, framePtr->border, 0, 0, winPtr->width,
		winPtr->height);
    }
}

static void
DestroyFrame(UxWidget *widgetPtr)
{
    Ux_FreeOptions(frameSpecs, (char *) widgetPtr, 0);
}
