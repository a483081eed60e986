/*
 * button.cc --
 *
 *	Labels, buttons, check buttons and radio buttons: one-row windows
 *	that show a text.  A button also has an active state and a command;
 *	check and radio buttons add an indicator in front of the text ("[ ]",
 *	"( )") that shows whether a global variable holds the widget's on
 *	value.  One record, one option table and one widget command serve
 *	the four kinds; the kind decides which options, sub-commands and
 *	drawing steps apply.  Keys and mouse clicks reach these widgets only
 *	through the class bindings of the script library, which call their
 *	sub-commands.
 */

#include "labelText.h"
#include "varLink.h"

#include <curses.h>

#include <algorithm>
#include <string>

/* Kinds, in the order of the kind table below. */
enum {
    KIND_LABEL, KIND_BUTTON, KIND_CHECKBUTTON, KIND_RADIOBUTTON
};

/* Kind masks of the option table: a row carries the masks of its kinds. */
#define LABEL_MASK	(UX_CONFIG_USER_BIT << 0)
#define BUTTON_MASK	(UX_CONFIG_USER_BIT << 1)
#define CHECK_MASK	(UX_CONFIG_USER_BIT << 2)
#define RADIO_MASK	(UX_CONFIG_USER_BIT << 3)
#define ALL_MASK	(LABEL_MASK | BUTTON_MASK | CHECK_MASK | RADIO_MASK)
#define BCR_MASK	(BUTTON_MASK | CHECK_MASK | RADIO_MASK)
#define CR_MASK		(CHECK_MASK | RADIO_MASK)

/* Bit of the header's flags: the variable holds the on value. */
#define SELECTED	0x2

struct UxButtonKind {
    const char *className;
    int mask;
    const char *subcommandList;	/* The "must be" list of a bad word. */
};

static const UxButtonKind buttonKinds[] = {
    {"Label", LABEL_MASK, "cget or configure"},
    {"Button", BUTTON_MASK,
	    "activate, cget, configure, deactivate, or invoke"},
    {"Checkbutton", CHECK_MASK,
	    "activate, cget, configure, deactivate, deselect, invoke, select,"
	    " or toggle"},
    {"Radiobutton", RADIO_MASK,
	    "activate, cget, configure, deactivate, deselect, invoke, or"
	    " select"},
};

struct UxButton {
    UxWidget widget;		/* window, interp, widgetCmd, flags. */
    int kind;			/* KIND_*. */
    char *text;			/* -text; NULL when never given. */
    int numBytes;		/* Bytes of text, from the geometry step. */
    char *textVarName;		/* -textvariable; NULL when empty. */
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
    int underline;		/* -underline: character index, -1 none. */
    int underlineFg;		/* -underlineforeground. */
    int underlineAttributes;	/* -underlineattributes. */
    int selectColor;		/* -selectcolor: the indicator's mark. */
    int width;			/* -width in columns; <= 0: from the text. */
    int height;			/* -height in rows; <= 0: one row. */
    int anchor;			/* -anchor. */
    char *selVarName;		/* -variable (check and radio buttons). */
    UxVarLink selVar;		/* Its trace. */
    char *onValue;		/* -onvalue, or a radio button's -value. */
    char *offValue;		/* -offvalue (check buttons). */
    char *command;		/* -command; NULL when empty. */
    char *takeFocus;		/* -takefocus; only scripts read it. */
};

static UxConfigSpec buttonSpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "ActiveAttributes", "normal",
	    UX_OFFSET(UxButton, activeAttributes),
	    UX_CONFIG_COLOR_ONLY | BCR_MASK, NULL},
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "ActiveAttributes", "reverse",
	    UX_OFFSET(UxButton, activeAttributes),
	    UX_CONFIG_MONO_ONLY | BCR_MASK, NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "white", UX_OFFSET(UxButton, activeBg),
	    UX_CONFIG_COLOR_ONLY | BCR_MASK, NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "black", UX_OFFSET(UxButton, activeBg),
	    UX_CONFIG_MONO_ONLY | BCR_MASK, NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "black", UX_OFFSET(UxButton, activeFg),
	    UX_CONFIG_COLOR_ONLY | BCR_MASK, NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "white", UX_OFFSET(UxButton, activeFg),
	    UX_CONFIG_MONO_ONLY | BCR_MASK, NULL},
    {UX_CONFIG_ANCHOR, "-anchor", "anchor", "Anchor",
	    "center", UX_OFFSET(UxButton, anchor), ALL_MASK, NULL},
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxButton, attributes), BCR_MASK, NULL},
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxButton, attributes), LABEL_MASK, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxButton, bg),
	    UX_CONFIG_COLOR_ONLY | ALL_MASK, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxButton, bg),
	    UX_CONFIG_MONO_ONLY | ALL_MASK, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL,
	    NULL, 0, ALL_MASK, NULL},
    {UX_CONFIG_STRING, "-command", "command", "Command",
	    NULL, UX_OFFSET(UxButton, command),
	    UX_CONFIG_NULL_OK | BCR_MASK, NULL},
    {UX_CONFIG_ATTRIBUTES, "-disabledattributes", "disabledAttributes",
	    "DisabledAttributes", "dim",
	    UX_OFFSET(UxButton, disabledAttributes), BCR_MASK, NULL},
    {UX_CONFIG_COLOR, "-disabledbackground", "disabledBackground",
	    "DisabledBackground", "black", UX_OFFSET(UxButton, disabledBg),
	    UX_CONFIG_COLOR_ONLY | BCR_MASK, NULL},
    {UX_CONFIG_COLOR, "-disabledbackground", "disabledBackground",
	    "DisabledBackground", "black", UX_OFFSET(UxButton, disabledBg),
	    UX_CONFIG_MONO_ONLY | BCR_MASK, NULL},
    {UX_CONFIG_COLOR, "-disabledforeground", "disabledForeground",
	    "DisabledForeground", "white", UX_OFFSET(UxButton, disabledFg),
	    UX_CONFIG_COLOR_ONLY | BCR_MASK, NULL},
    {UX_CONFIG_COLOR, "-disabledforeground", "disabledForeground",
	    "DisabledForeground", "white", UX_OFFSET(UxButton, disabledFg),
	    UX_CONFIG_MONO_ONLY | BCR_MASK, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL,
	    NULL, 0, ALL_MASK, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxButton, fg), ALL_MASK, NULL},
    {UX_CONFIG_INT, "-height", "height", "Height",
	    "0", UX_OFFSET(UxButton, height), ALL_MASK, NULL},
    {UX_CONFIG_STRING, "-offvalue", "offValue", "Value",
	    "0", UX_OFFSET(UxButton, offValue), CHECK_MASK, NULL},
    {UX_CONFIG_STRING, "-onvalue", "onValue", "Value",
	    "1", UX_OFFSET(UxButton, onValue), CHECK_MASK, NULL},
    {UX_CONFIG_COLOR, "-selectcolor", "selectColor", "Background",
	    "red", UX_OFFSET(UxButton, selectColor),
	    UX_CONFIG_COLOR_ONLY | CR_MASK, NULL},
    {UX_CONFIG_COLOR, "-selectcolor", "selectColor", "Background",
	    "white", UX_OFFSET(UxButton, selectColor),
	    UX_CONFIG_MONO_ONLY | CR_MASK, NULL},
    {UX_CONFIG_UID, "-state", "state", "State",
	    "normal", UX_OFFSET(UxButton, state), BCR_MASK, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "1", UX_OFFSET(UxButton, takeFocus),
	    UX_CONFIG_NULL_OK | BCR_MASK, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "0", UX_OFFSET(UxButton, takeFocus),
	    UX_CONFIG_NULL_OK | LABEL_MASK, NULL},
    {UX_CONFIG_STRING, "-text", "text", "Text",
	    NULL, UX_OFFSET(UxButton, text), ALL_MASK, NULL},
    {UX_CONFIG_STRING, "-textvariable", "textVariable", "Variable",
	    NULL, UX_OFFSET(UxButton, textVarName),
	    UX_CONFIG_NULL_OK | ALL_MASK, NULL},
    {UX_CONFIG_INT, "-underline", "underline", "Underline",
	    "-1", UX_OFFSET(UxButton, underline), ALL_MASK, NULL},
    {UX_CONFIG_ATTRIBUTES, "-underlineattributes", "underlineAttributes",
	    "UnderlineAttributes", "bold",
	    UX_OFFSET(UxButton, underlineAttributes), ALL_MASK, NULL},
    {UX_CONFIG_COLOR, "-underlineforeground", "underlineForeground",
	    "UnderlineForeground", "white", UX_OFFSET(UxButton, underlineFg),
	    UX_CONFIG_COLOR_ONLY | ALL_MASK, NULL},
    {UX_CONFIG_COLOR, "-underlineforeground", "underlineForeground",
	    "UnderlineForeground", "white", UX_OFFSET(UxButton, underlineFg),
	    UX_CONFIG_MONO_ONLY | ALL_MASK, NULL},
    {UX_CONFIG_STRING, "-value", "value", "Value",
	    NULL, UX_OFFSET(UxButton, onValue),
	    UX_CONFIG_NULL_OK | RADIO_MASK, NULL},
    /* A radio button keeps an empty name; a check button's empty name
     * falls back to the window's name in the configure step. */
    {UX_CONFIG_STRING, "-variable", "variable", "Variable",
	    NULL, UX_OFFSET(UxButton, selVarName), RADIO_MASK, NULL},
    {UX_CONFIG_STRING, "-variable", "variable", "Variable",
	    NULL, UX_OFFSET(UxButton, selVarName),
	    UX_CONFIG_NULL_OK | CHECK_MASK, NULL},
    {UX_CONFIG_INT, "-width", "width", "Width",
	    "0", UX_OFFSET(UxButton, width), ALL_MASK, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int ButtonWidgetCmd(ClientData clientData, Tcl_Interp *interp,
	int argc, const char **argv);
static int ConfigureButton(Tcl_Interp *interp, UxWidget *widgetPtr,
	int argc, const char **argv, int flags);
static void DisplayButton(UxWidget *widgetPtr);
static void DestroyButton(UxWidget *widgetPtr);
static int ButtonSelectVarProc(ClientData clientData, const char *name,
	int unset);
static void ButtonTextChanged(UxWidget *widgetPtr);

static const UxWidgetType buttonType = {
    ButtonWidgetCmd,		/* widgetCmdProc */
    ConfigureButton,		/* configureProc */
    DisplayButton,		/* displayProc */
    DestroyButton,		/* destroyProc */
    NULL,			/* eventProc */
    buttonSpecs,		/* specs */
    sizeof(UxButton)		/* recordSize */
};

/* Sub-commands in matching order, with the kinds that have them. */
enum {
    CMD_ACTIVATE, CMD_CGET, CMD_CONFIGURE, CMD_DEACTIVATE, CMD_DESELECT,
    CMD_INVOKE, CMD_SELECT, CMD_TOGGLE
};

static const UxSubcommand buttonSubcommands[] = {
    {"activate", 1},
    {"cget", 2},
    {"configure", 1},
    {"deactivate", 3},
    {"deselect", 3},
    {"invoke", 1},
    {"select", 1},
    {"toggle", 2},
    {NULL, 0}
};

static const int subcommandKinds[] = {
    BCR_MASK, ALL_MASK, ALL_MASK, BCR_MASK, CR_MASK, BCR_MASK, CR_MASK,
    CHECK_MASK
};
static_assert(UxOneRowPerName(subcommandKinds, buttonSubcommands),
	"one kind mask per sub-command");

static int
IsIndicatorKind(const UxButton *butPtr)
{
    return butPtr->kind == KIND_CHECKBUTTON
	    || butPtr->kind == KIND_RADIOBUTTON;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_ButtonCmd --
 *
 *	The "label", "button", "checkbutton" and "radiobutton" commands.
 *	The kind comes from the first letter of the name the command was
 *	called by, without its namespace qualifiers ("::button" makes a
 *	button).
 *
 * Results:
 *	TCL_OK with the path name, or TCL_ERROR with a message.
 *
 * Side effects:
 *	Creates the window, its widget command and its record.  The
 *	configure step may create and set the linked variables, whose
 *	traces run scripts.
 *
 *----------------------------------------------------------------------
 */

int
Ux_ButtonCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxWindowRecord *mainWin = Ux_WidgetCreateStart(clientData, interp,
	    argc, argv, "wrong # args:  should be \"");
    UxWindowRecord *winPtr;
    UxButton *butPtr;
    int kind;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    switch (Ux_CommandTail(argv[0])[0]) {
    case 'l':
	kind = KIND_LABEL;
	break;
    case 'b':
	kind = KIND_BUTTON;
	break;
    case 'c':
	kind = KIND_CHECKBUTTON;
	break;
    case 'r':
	kind = KIND_RADIOBUTTON;
	break;
    default: {
	std::string name(argv[0], 0, 50);

	Tcl_AppendResult(interp, "unknown button-creation command \"",
		name.c_str(), "\"", (char *) NULL);
	return TCL_ERROR;
    }
    }

    winPtr = Ux_CreateWindowByPath(interp, mainWin, argv[1], 0);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    butPtr = (UxButton *) Ux_NewWidget(interp, winPtr, &buttonType);
    Ux_InitTextVariable(&butPtr->textVar, &butPtr->widget,
	    &butPtr->textVarName, &butPtr->text, ButtonTextChanged);
    Ux_InitVarLink(&butPtr->selVar, interp, ButtonSelectVarProc, butPtr,
	    butPtr);
    butPtr->kind = kind;
    butPtr->state = uxNormalUid;
    butPtr->underline = -1;
    butPtr->anchor = UX_ANCHOR_CENTER;
    Ux_SetWindowClass(winPtr, buttonKinds[kind].className);
    return Ux_InitWidget(&butPtr->widget, argc - 2, argv + 2,
	    buttonKinds[kind].mask);
}

/*
 * Appends the usage message of a sub-command that takes no arguments.
 */

static int
WrongArgs(Tcl_Interp *interp, const char *cmdName, const char *subcommand)
{
    std::string name(cmdName, 0, 50);

    Tcl_AppendResult(interp, "wrong # args: should be \"", name.c_str(), " ",
	    subcommand, "\"", (char *) NULL);
    return TCL_ERROR;
}

/* Sets or clears the flag that shows the variable holds the on value. */

static void
SetSelected(UxButton *butPtr, int selected)
{
    if (selected) {
	butPtr->widget.flags |= SELECTED;
    } else {
	butPtr->widget.flags &= ~SELECTED;
    }
}

/* Writes a check or radio button's variable; its trace follows. */

static void
SetSelectVar(UxButton *butPtr, const char *value)
{
    if (butPtr->selVarName != NULL) {
	Tcl_SetVar2(butPtr->widget.interp, butPtr->selVarName, NULL,
		value != NULL ? value : "", TCL_GLOBAL_ONLY);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * InvokeButton --
 *
 *	What a press of the widget does: a check button toggles its
 *	variable, a radio button sets it to its value; then the -command
 *	script runs at global level.  The variable is written first.
 *
 * Results:
 *	The script's code and result; TCL_OK without a script.
 *
 * Side effects:
 *	Runs the variable's traces and the script, which may destroy the
 *	widget (the caller holds the record).
 *
 *----------------------------------------------------------------------
 */

static int
InvokeButton(UxButton *butPtr)
{
    if (butPtr->kind == KIND_CHECKBUTTON) {
	SetSelectVar(butPtr, (butPtr->widget.flags & SELECTED)
		? butPtr->offValue : butPtr->onValue);
    } else if (butPtr->kind == KIND_RADIOBUTTON) {
	SetSelectVar(butPtr, butPtr->onValue);
    }
    if (butPtr->kind != KIND_LABEL && butPtr->command != NULL) {
	return Ux_EvalScriptCopy(butPtr->widget.interp, butPtr->command);
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * ButtonWidgetCmd --
 *
 *	The widget command of all four kinds; the skeleton holds the record
 *	for the call.
 *
 * Results:
 *	A standard result; invoke gives the -command script's.
 *
 * Side effects:
 *	Sub-commands that write the variable or run the command run
 *	scripts.
 *
 *----------------------------------------------------------------------
 */

static int
ButtonWidgetCmd(
    ClientData clientData,	/* The button record. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxButton *butPtr = (UxButton *) clientData;
    UxWidget *widgetPtr = &butPtr->widget;
    int mask = buttonKinds[butPtr->kind].mask;
    int index;

    if (argc < 2) {
	std::string name(argv[0], 0, 50);

	Tcl_AppendResult(interp, "wrong # args: should be \"", name.c_str(),
		" option [arg arg ...]\"", (char *) NULL);
	return TCL_ERROR;
    }
    index = Ux_MatchSubcommand(argv[1], buttonSubcommands);
    if (index < 0 || !(subcommandKinds[index] & mask)) {
	std::string word(argv[1], 0, 50);

	Tcl_AppendResult(interp, "bad option \"", word.c_str(),
		"\":  must be ", buttonKinds[butPtr->kind].subcommandList,
		(char *) NULL);
	return TCL_ERROR;
    }
    if (index != CMD_CGET && index != CMD_CONFIGURE && argc != 2) {
	return WrongArgs(interp, argv[0], buttonSubcommands[index].name);
    }

    switch (index) {
    case CMD_ACTIVATE:
    case CMD_DEACTIVATE:
	if (butPtr->state != uxDisabledUid) {
	    butPtr->state = (index == CMD_ACTIVATE) ? uxActiveUid
		    : uxNormalUid;
	    Ux_EventuallyRedrawWidget(widgetPtr);
	}
	return TCL_OK;
    case CMD_CGET:
	return Ux_WidgetCget(interp, widgetPtr, argc, argv, mask);
    case CMD_CONFIGURE:
	return Ux_WidgetConfigure(interp, widgetPtr, argc, argv, mask);
    case CMD_DESELECT:
	if (butPtr->kind == KIND_CHECKBUTTON) {
	    SetSelectVar(butPtr, butPtr->offValue);
	} else if (widgetPtr->flags & SELECTED) {
	    SetSelectVar(butPtr, "");
	}
	return TCL_OK;
    case CMD_INVOKE:
	if (butPtr->state == uxDisabledUid) {
	    return TCL_OK;
	}
	return InvokeButton(butPtr);
    case CMD_SELECT:
	SetSelectVar(butPtr, butPtr->onValue);
	return TCL_OK;
    case CMD_TOGGLE:
	SetSelectVar(butPtr, (widgetPtr->flags & SELECTED)
		? butPtr->offValue : butPtr->onValue);
	return TCL_OK;
    }
    return TCL_OK;
}

/*
 * The geometry step: the size the widget asks for.  Skipped once the
 * window is gone (a trace script run during a call may destroy it).
 */

static void
ComputeButtonGeometry(UxButton *butPtr)
{
    if (butPtr->widget.window != NULL) {
	butPtr->numBytes = Ux_RequestLabelSize(butPtr->widget.window,
		butPtr->text, butPtr->width, butPtr->height,
		IsIndicatorKind(butPtr) ? 4 : 0);
    }
}

static void
UntraceVariables(UxButton *butPtr)
{
    Ux_UntraceTextVariable(&butPtr->textVar);
    Ux_UntraceVarLink(&butPtr->selVar);
}

/*
 *----------------------------------------------------------------------
 *
 * LinkVariables --
 *
 *	Ties the widget to its variables again after the option engine ran:
 *	a check or radio button without a variable name or an on value
 *	takes the window's name for them; the selected flag and the text
 *	are read from existing variables; with create, missing variables
 *	are made from the widget's values.  Then both are traced.
 *
 * Side effects:
 *	Reading and writing the variables runs their other traces, which
 *	may destroy the widget (the caller holds the record).
 *
 *----------------------------------------------------------------------
 */

static void
LinkVariables(
    UxButton *butPtr,
    int create)			/* Make missing variables. */
{
    if (IsIndicatorKind(butPtr)) {
	const char *createValue = NULL;

	if (butPtr->selVarName == NULL) {
	    butPtr->selVarName = Ux_StrDup(butPtr->widget.window->nameUid);
	}
	if (butPtr->onValue == NULL) {
	    butPtr->onValue = Ux_StrDup(butPtr->widget.window->nameUid);
	}
	if (create) {
	    createValue = (butPtr->kind == KIND_CHECKBUTTON
		    && butPtr->offValue != NULL) ? butPtr->offValue : "";
	}
	SetSelected(butPtr, Ux_ReadSelectVariable(butPtr->widget.interp,
		butPtr->selVarName, butPtr->onValue, createValue));
	Ux_TraceVarLink(&butPtr->selVar, butPtr->selVarName);
    }
    Ux_LinkTextVariable(&butPtr->textVar, create);
}

/*
 *----------------------------------------------------------------------
 *
 * ConfigureButton --
 *
 *	The configure step: options through the engine, then the state, the
 *	linked variables, the size request and a redraw.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the engine's message.
 *
 * Side effects:
 *	Options before a bad one stay applied.  The variable traces are
 *	removed while the engine runs and set again on both ways out, so a
 *	failed configure leaves the widget following its variables (a
 *	failure creates no variable).  Creating and reading the variables
 *	runs their traces, which may destroy the widget.
 *
 *----------------------------------------------------------------------
 */

static int
ConfigureButton(
    Tcl_Interp *interp,
    UxWidget *widgetPtr,
    int argc,			/* Option-value words. */
    const char **argv,
    int flags)			/* Kind mask and engine flags. */
{
    UxButton *butPtr = (UxButton *) widgetPtr;
    int code;

    UntraceVariables(butPtr);
    code = Ux_ConfigureWidget(interp, widgetPtr->window, buttonSpecs, argc,
	    argv, (char *) butPtr, flags);

    /* Any other word is taken as "normal", without an error. */
    if (butPtr->state != uxActiveUid && butPtr->state != uxDisabledUid) {
	butPtr->state = uxNormalUid;
    }

    /* Scripts run by the variables' traces must not replace the engine's
     * message; a failure creates no variable. */
    {
	UxKeepResult keep(interp, code, code != TCL_OK);

	LinkVariables(butPtr, code == TCL_OK);
    }
    ComputeButtonGeometry(butPtr);
    Ux_EventuallyRedrawWidget(widgetPtr);
    return code;
}

/*
 * The link's procedure of the -variable: the selected flag follows the
 * value, and a redraw shows a change.  An unset clears the mark and keeps
 * the link, without making the variable again.
 */

static int
ButtonSelectVarProc(
    ClientData clientData,	/* The button record. */
    const char *name,		/* The global variable. */
    int unset)
{
    UxButton *butPtr = (UxButton *) clientData;
    unsigned int oldFlags = butPtr->widget.flags;

    SetSelected(butPtr, !unset && Ux_ReadSelectVariable(butPtr->widget.interp,
	    name, butPtr->onValue, NULL));
    if (unset || butPtr->widget.flags != oldFlags) {
	Ux_EventuallyRedrawWidget(&butPtr->widget);
    }
    return butPtr->widget.window != NULL;
}

/* A new text from the text variable: a new size and a redraw. */

static void
ButtonTextChanged(UxWidget *widgetPtr)
{
    ComputeButtonGeometry((UxButton *) widgetPtr);
    Ux_EventuallyRedrawWidget(widgetPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * DisplayButton --
 *
 *	The idle redraw: the window in the state's colours, the text placed
 *	by the anchor with its underlined character, and the indicator of a
 *	check or radio button with its mark.
 *
 * Side effects:
 *	Draws into the widget's curses window and leaves the cursor on the
 *	indicator's mark or at the text.  Runs no script.
 *
 *----------------------------------------------------------------------
 */

static void
DisplayButton(UxWidget *widgetPtr)
{
    UxButton *butPtr = (UxButton *) widgetPtr;
    UxWindowRecord *winPtr = widgetPtr->window;
    WINDOW *w = winPtr->cursesWindow;
    int indicator = IsIndicatorKind(butPtr);
    int bytesFit, x, y;
    UxColors colors = Ux_StateColors(butPtr->state,
	    {butPtr->fg, butPtr->bg, butPtr->attributes},
	    {butPtr->activeFg, butPtr->activeBg, butPtr->activeAttributes},
	    {butPtr->disabledFg, butPtr->disabledBg,
		butPtr->disabledAttributes});
    int textWidth = Ux_FitLabelText(winPtr, butPtr->text, butPtr->numBytes,
	    &bytesFit);

    switch (butPtr->anchor) {
    case UX_ANCHOR_NE:
    case UX_ANCHOR_E:
    case UX_ANCHOR_SE:
	x = winPtr->width - textWidth;
	if (indicator && x < 4) {
	    x = 4;
	}
	break;
    case UX_ANCHOR_NW:
    case UX_ANCHOR_W:
    case UX_ANCHOR_SW:
	x = indicator ? 4 : 0;
	break;
    default:
	x = (winPtr->width - textWidth) / 2 + (indicator ? 2 : 0);
	break;
    }
    y = std::max(Ux_AnchorRow(butPtr->anchor, winPtr->height, 1), 0);

    Ux_DisplayLabelText(winPtr, butPtr->text, bytesFit, x, y, butPtr->state,
	    butPtr->underline, colors, butPtr->underlineFg,
	    butPtr->underlineAttributes);

    /*
     * The indicator, clipped to the window: curses would carry what does
     * not fit on to the next row.
     */

    if (indicator) {
	Ux_Chtype mark = ' ';

	mvwaddnstr(w, y, 0, butPtr->kind == KIND_CHECKBUTTON ? "[ ]" : "( )",
		std::min(winPtr->width, 3));
	if (winPtr->width > 1) {
	    Ux_SetWindowColors(winPtr, butPtr->selectColor, colors.bg,
		    colors.attributes);
	    if (widgetPtr->flags & SELECTED) {
		Ux_GetGChar(NULL, butPtr->kind == KIND_CHECKBUTTON
			? "diamond" : "bullet", &mark);
	    }
	    mvwaddch(w, y, 1, (chtype) mark);
	}
    }

    Ux_SetWindowColors(winPtr, colors.fg, colors.bg, colors.attributes);
    wmove(w, y, indicator ? 1 : x);
}

/*
 * Frees what the record owns when its last holder lets it go; the
 * skeleton frees the record itself.
 */

static void
DestroyButton(UxWidget *widgetPtr)
{
    UxButton *butPtr = (UxButton *) widgetPtr;

    UntraceVariables(butPtr);
    Ux_FreeOptions(buttonSpecs, (char *) butPtr,
	    buttonKinds[butPtr->kind].mask);
}
