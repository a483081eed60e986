/*
 * menu.cc --
 *
 *	Menus: toplevel windows that show a column of entries, one per row,
 *	each a command, separator, check button, radio button or cascade.
 *	A menu stays unmapped until its "post" sub-command shows it at a
 *	screen position; a cascade entry posts its submenu by evaluating
 *	the submenu's own "post" sub-command.  The menu has no key or mouse
 *	behaviour of its own: the class bindings of the script library call
 *	its sub-commands.
 *
 *	Scripts run from many places here (entry commands, post commands,
 *	the submenus' post and unpost, variable traces), and any of them may
 *	delete entries or destroy the menu.  The widget command holds the
 *	menu, invoke holds the entry, and after every script the code checks
 *	that the window still exists and that an entry is still in the menu
 *	before it uses them again.
 */

#include "scroll.h"
#include "varLink.h"

#include <curses.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

/* Entry kinds, numbered as stored in the entry. */
enum {
    KIND_COMMAND, KIND_SEPARATOR, KIND_CHECKBUTTON, KIND_RADIOBUTTON,
    KIND_CASCADE
};

/* Kind masks of the entry option table: 0x100 shifted by the kind. */
#define KIND_MASK(kind)	(UX_CONFIG_USER_BIT << (kind))
#define COMMAND_MASK	KIND_MASK(KIND_COMMAND)
#define CHECK_MASK	KIND_MASK(KIND_CHECKBUTTON)
#define RADIO_MASK	KIND_MASK(KIND_RADIOBUTTON)
#define CASCADE_MASK	KIND_MASK(KIND_CASCADE)
#define CR_MASK		(CHECK_MASK | RADIO_MASK)
#define NOSEP_MASK	(COMMAND_MASK | CHECK_MASK | RADIO_MASK | CASCADE_MASK)

static const char *const kindNames[] = {
    "command", "separator", "checkbutton", "radiobutton", "cascade"
};

/* Bits of the header's flags beside UX_REDRAW_PENDING. */
#define SIZE_PENDING	0x2

/* Bits of an entry's entryFlags. */
#define ENTRY_SELECTED	0x1
#define ENTRY_REDRAW	0x4

struct UxMenu;

struct UxMenuEntry {
    int kind;			/* KIND_*. */
    UxMenu *menu;		/* The menu that holds it. */
    char *label;		/* -label, or NULL. */
    int labelLength;		/* Bytes of label. */
    int underline;		/* -underline: character index, -1 none. */
    char *accelerator;		/* -accelerator, or NULL. */
    int accelLength;		/* Bytes of accelerator. */
    Ux_Uid state;		/* normal, active or disabled. */
    int row;			/* Row below the top border (last sizing). */
    int indicatorOn;		/* -indicatoron (check and radio). */
    int bg, fg, attributes;	/* -1: the menu's. */
    int activeBg, activeFg, activeAttributes;
    int disabledBg, disabledFg, disabledAttributes; /* Always -1. */
    int underlineFg, underlineAttributes;
    int selectColor;
    char *command;		/* -command, or NULL. */
    char *name;			/* -variable, or a cascade's -menu. */
    char *onValue;		/* -onvalue, or a radio entry's -value. */
    char *offValue;		/* -offvalue. */
    int entryFlags;		/* ENTRY_* bits. */
    UxVarLink var;		/* The trace of a check or radio entry's
				 * variable, while the entry is in a menu. */
};

struct UxMenu {
    UxWidget widget;		/* window, interp, widgetCmd, flags. */
    UxMenuEntry **entries;	/* numEntries long; NULL when none. */
    int numEntries;
    int active;			/* Index of the active entry, -1 none. */
    int bg;			/* -background. */
    int fg;			/* -foreground. */
    int attributes;		/* -attributes. */
    int activeBg;		/* -activebackground. */
    int activeFg;		/* -activeforeground. */
    int activeAttributes;	/* -activeattributes. */
    int disabledBg;		/* -disabledbackground. */
    int disabledFg;		/* -disabledforeground. */
    int disabledAttributes;	/* -disabledattributes. */
    int underlineFg;		/* -underlineforeground. */
    int underlineAttributes;	/* -underlineattributes. */
    int selectColor;		/* -selectcolor. */
    UxBorder *border;		/* -border, or NULL. */
    int labelWidth;		/* Columns of the widest label. */
    int indicatorSpace;		/* Columns left of the labels: 0 or 4. */
    char *takeFocus;		/* -takefocus; only scripts read it. */
    char *postCommand;		/* -postcommand, or NULL. */
    UxMenuEntry *postedCascade;	/* Cascade whose submenu is posted. */
};

static UxConfigSpec menuSpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "ActiveAttributes", "normal", UX_OFFSET(UxMenu, activeAttributes),
	    UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "ActiveAttributes", "reverse", UX_OFFSET(UxMenu, activeAttributes),
	    UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "white", UX_OFFSET(UxMenu, activeBg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "black", UX_OFFSET(UxMenu, activeBg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "black", UX_OFFSET(UxMenu, activeFg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "white", UX_OFFSET(UxMenu, activeFg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxMenu, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxMenu, bg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxMenu, bg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_BORDER, "-border", "border", "Border",
	    NULL, UX_OFFSET(UxMenu, border), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_ATTRIBUTES, "-disabledattributes", "disabledAttributes",
	    "DisabledAttributes", "dim",
	    UX_OFFSET(UxMenu, disabledAttributes), 0, NULL},
    {UX_CONFIG_COLOR, "-disabledbackground", "disabledBackground",
	    "Foreground", "black", UX_OFFSET(UxMenu, disabledBg),
	    UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-disabledbackground", "disabledBackground",
	    "Foreground", "black", UX_OFFSET(UxMenu, disabledBg),
	    UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-disabledforeground", "disabledForeground",
	    "DisabledForeground", "white", UX_OFFSET(UxMenu, disabledFg),
	    UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-disabledforeground", "disabledForeground",
	    "DisabledForeground", "white", UX_OFFSET(UxMenu, disabledFg),
	    UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxMenu, fg), 0, NULL},
    {UX_CONFIG_STRING, "-postcommand", "postCommand", "Command",
	    "", UX_OFFSET(UxMenu, postCommand), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_COLOR, "-selectcolor", "selectColor", "Background",
	    "red", UX_OFFSET(UxMenu, selectColor), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-selectcolor", "selectColor", "Background",
	    "white", UX_OFFSET(UxMenu, selectColor), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "0", UX_OFFSET(UxMenu, takeFocus), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_ATTRIBUTES, "-underlineattributes", "underlineAttributes",
	    "UnderlineAttributes", "reverse",
	    UX_OFFSET(UxMenu, underlineAttributes), 0, NULL},
    {UX_CONFIG_COLOR, "-underlineforeground", "underlineForeground",
	    "UnderlineForeground", "white", UX_OFFSET(UxMenu, underlineFg),
	    UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-underlineforeground", "underlineForeground",
	    "UnderlineForeground", "white", UX_OFFSET(UxMenu, underlineFg),
	    UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

/* Entries never consult the option database: no row has a name there. */
static UxConfigSpec entrySpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, activeAttributes), NOSEP_MASK, NULL},
    {UX_CONFIG_COLOR, "-activebackground", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, activeBg), NOSEP_MASK, NULL},
    {UX_CONFIG_COLOR, "-activeforeground", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, activeFg), NOSEP_MASK, NULL},
    {UX_CONFIG_STRING, "-accelerator", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, accelerator),
	    NOSEP_MASK | UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_ATTRIBUTES, "-attributes", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, attributes), NOSEP_MASK, NULL},
    {UX_CONFIG_COLOR, "-background", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, bg), NOSEP_MASK, NULL},
    {UX_CONFIG_STRING, "-command", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, command),
	    NOSEP_MASK | UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_COLOR, "-foreground", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, fg), NOSEP_MASK, NULL},
    {UX_CONFIG_BOOLEAN, "-indicatoron", NULL, NULL,
	    "1", UX_OFFSET(UxMenuEntry, indicatorOn),
	    CR_MASK | UX_CONFIG_DONT_SET_DEFAULT, NULL},
    {UX_CONFIG_STRING, "-label", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, label), NOSEP_MASK, NULL},
    {UX_CONFIG_STRING, "-menu", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, name),
	    CASCADE_MASK | UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-offvalue", NULL, NULL,
	    "0", UX_OFFSET(UxMenuEntry, offValue), CHECK_MASK, NULL},
    {UX_CONFIG_STRING, "-onvalue", NULL, NULL,
	    "1", UX_OFFSET(UxMenuEntry, onValue), CHECK_MASK, NULL},
    {UX_CONFIG_COLOR, "-selectcolor", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, selectColor), CR_MASK, NULL},
    {UX_CONFIG_UID, "-state", NULL, NULL,
	    "normal", UX_OFFSET(UxMenuEntry, state),
	    NOSEP_MASK | UX_CONFIG_DONT_SET_DEFAULT, NULL},
    {UX_CONFIG_STRING, "-value", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, onValue),
	    RADIO_MASK | UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-variable", NULL, NULL,
	    NULL, UX_OFFSET(UxMenuEntry, name),
	    CHECK_MASK | UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-variable", NULL, NULL,
	    "selectedButton", UX_OFFSET(UxMenuEntry, name), RADIO_MASK, NULL},
    {UX_CONFIG_INT, "-underline", NULL, NULL,
	    "-1", UX_OFFSET(UxMenuEntry, underline),
	    NOSEP_MASK | UX_CONFIG_DONT_SET_DEFAULT, NULL},
    {UX_CONFIG_ATTRIBUTES, "-underlineattributes", NULL, NULL,
	    "-1", UX_OFFSET(UxMenuEntry, underlineAttributes),
	    NOSEP_MASK | UX_CONFIG_DONT_SET_DEFAULT, NULL},
    {UX_CONFIG_COLOR, "-underlineforeground", NULL, NULL,
	    "-1", UX_OFFSET(UxMenuEntry, underlineFg),
	    NOSEP_MASK | UX_CONFIG_DONT_SET_DEFAULT, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int MenuWidgetCmd(ClientData clientData, Tcl_Interp *interp,
	int argc, const char **argv);
static int ConfigureMenu(Tcl_Interp *interp, UxWidget *widgetPtr, int argc,
	const char **argv, int flags);
static int ConfigureMenuEntry(Tcl_Interp *interp, UxMenu *menuPtr,
	UxMenuEntry *mePtr, int index, int argc, const char **argv,
	int flags);
static void DisplayMenu(UxWidget *widgetPtr);
static void DestroyMenu(UxWidget *widgetPtr);
static void DestroyMenuEntry(char *blockPtr);
static void MenuEventProc(ClientData clientData, UxEventRecord *eventPtr);
static void MenuComputeSize(ClientData clientData);
static int MenuVariableTrace(ClientData clientData, const char *name,
	int unset);
static int MenuPostCascade(Tcl_Interp *interp, UxMenu *menuPtr,
	UxMenuEntry *mePtr);
static void MenuScheduleRedraw(UxMenu *menuPtr, UxMenuEntry *mePtr);
static int MenuSetActive(UxMenu *menuPtr, int index);

static const UxWidgetType menuType = {
    MenuWidgetCmd,		/* widgetCmdProc */
    ConfigureMenu,		/* configureProc */
    DisplayMenu,		/* displayProc */
    DestroyMenu,		/* destroyProc */
    MenuEventProc,		/* eventProc */
    menuSpecs,			/* specs */
    sizeof(UxMenu)		/* recordSize */
};

/* Sub-commands in matching order (their procedures: menuSubcommandProcs). */
static const UxSubcommand menuSubcommands[] = {
    {"activate", 2},
    {"add", 2},
    {"cget", 2},
    {"configure", 2},
    {"delete", 1},
    {"entrycget", 7},
    {"entryconfigure", 7},
    {"index", 3},
    {"insert", 3},
    {"invoke", 3},
    {"post", 4},
    {"postcascade", 5},
    {"type", 1},
    {"unpost", 1},
    {"yposition", 1},
    {NULL, 0}
};

static int
IsIndicatorKind(const UxMenuEntry *mePtr)
{
    return mePtr->kind == KIND_CHECKBUTTON || mePtr->kind == KIND_RADIOBUTTON;
}

/* Sets or clears the flag that shows the variable holds the on value. */

static void
SetSelected(UxMenuEntry *mePtr, int selected)
{
    if (selected) {
	mePtr->entryFlags |= ENTRY_SELECTED;
    } else {
	mePtr->entryFlags &= ~ENTRY_SELECTED;
    }
}

/* The index of an entry that may have been deleted by a script, or -1. */

static int
EntryIndex(UxMenu *menuPtr, UxMenuEntry *mePtr)
{
    for (int i = 0; i < menuPtr->numEntries; i++) {
	if (menuPtr->entries[i] == mePtr) {
	    return i;
	}
    }
    return -1;
}

/*
 * The invariants of the record, checked in builds with assertions (the
 * sanitizer build) whenever the widget command or the redraw starts: the
 * active index names an entry in the state "active" and no other entry
 * is active, and a posted cascade is one of the menu's cascade entries.
 */

#ifndef NDEBUG
static void
CheckMenu(UxMenu *menuPtr)
{
    int posted = (menuPtr->postedCascade == NULL);

    if (menuPtr->active < -1 || menuPtr->active >= menuPtr->numEntries) {
	Tcl_Panic("CheckMenu: active index %d of %d entries", menuPtr->active,
		menuPtr->numEntries);
    }
    for (int i = 0; i < menuPtr->numEntries; i++) {
	UxMenuEntry *mePtr = menuPtr->entries[i];

	if (mePtr->menu != menuPtr
		|| ((mePtr->state == uxActiveUid) != (i == menuPtr->active))) {
	    Tcl_Panic("CheckMenu: entry %d disagrees with the active index",
		    i);
	}
	if (mePtr == menuPtr->postedCascade && mePtr->kind == KIND_CASCADE) {
	    posted = 1;
	}
    }
    if (!posted) {
	Tcl_Panic("CheckMenu: the posted cascade is not an entry");
    }
}
#else
static void
CheckMenu(UxMenu *)
{
}
#endif

/* Queues the size computation once; never for a destroyed menu, whose
 * record the queued call would outlive. */

static void
ScheduleComputeSize(UxMenu *menuPtr)
{
    if (menuPtr->widget.window != NULL
	    && !(menuPtr->widget.flags & SIZE_PENDING)) {
	menuPtr->widget.flags |= SIZE_PENDING;
	Tcl_DoWhenIdle(MenuComputeSize, menuPtr);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_MenuCmd --
 *
 *	The "menu" command: a new menu, an unmapped toplevel of class Menu.
 *
 * Results:
 *	TCL_OK with the path name, or TCL_ERROR with a message.
 *
 * Side effects:
 *	Creates the window, the widget command and the record; on a
 *	configure error the window is destroyed again.
 *
 *----------------------------------------------------------------------
 */

int
Ux_MenuCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxMenu *menuPtr = (UxMenu *) Ux_CreateWidget(clientData, interp, argc,
	    argv, "wrong # args: should be \"", 1, &menuType);
    UxWindowRecord *winPtr;

    if (menuPtr == NULL) {
	return TCL_ERROR;
    }
    winPtr = menuPtr->widget.window;
    menuPtr->active = -1;
    Ux_SetWindowClass(winPtr, "Menu");
    return Ux_InitWidget(&menuPtr->widget, argc - 2, argv + 2, 0);
}

/*
 *----------------------------------------------------------------------
 *
 * MenuParseIndex --
 *
 *	Reads an entry index: "active", "last" or "end", "none", "@y" (a
 *	window row), a number, or a pattern matched against the labels.
 *	With lastOK the end index is one past the last entry (insertion).
 *
 * Results:
 *	TCL_OK with the index in *indexPtr (-1 for none), or TCL_ERROR
 *	with a message.
 *
 *----------------------------------------------------------------------
 */

static int
MenuParseIndex(
    Tcl_Interp *interp,
    UxMenu *menuPtr,
    const char *string,
    int lastOK,
    int *indexPtr)
{
    int i, y;

    if (strcmp(string, "active") == 0) {
	*indexPtr = menuPtr->active;
	return TCL_OK;
    }
    if (strcmp(string, "last") == 0 || strcmp(string, "end") == 0) {
	*indexPtr = menuPtr->numEntries - (lastOK ? 0 : 1);
	return TCL_OK;
    }
    if (strcmp(string, "none") == 0) {
	*indexPtr = -1;
	return TCL_OK;
    }
    if (string[0] == '@') {
	if (Tcl_GetInt(interp, string + 1, &y) == TCL_OK) {
	    int bd = (menuPtr->border != NULL) ? 1 : 0;

	    /* Compared before the border row is taken off: no overflow. */
	    *indexPtr = (y < bd || y - bd >= menuPtr->numEntries) ? -1
		    : y - bd;
	    return TCL_OK;
	}
	Tcl_ResetResult(interp);
    }
    if (string[0] >= '0' && string[0] <= '9') {
	if (Tcl_GetInt(interp, string, &i) == TCL_OK) {
	    if (i >= menuPtr->numEntries) {
		i = menuPtr->numEntries - (lastOK ? 0 : 1);
	    }
	    *indexPtr = i;
	    return TCL_OK;
	}
	Tcl_ResetResult(interp);
    }
    for (i = 0; i < menuPtr->numEntries; i++) {
	const char *label = menuPtr->entries[i]->label;

	if (label != NULL && Tcl_StringMatch(label, string)) {
	    *indexPtr = i;
	    return TCL_OK;
	}
    }
    Tcl_AppendResult(interp, "bad menu entry index \"", string, "\"",
	    (char *) NULL);
    return TCL_ERROR;
}

/*
 * Makes room for a new entry at index and fills it with its starting
 * values; the active index keeps naming the same entry.
 */

static UxMenuEntry *
MenuInsertEntry(UxMenu *menuPtr, int index, int kind)
{
    UxMenuEntry **newEntries = (UxMenuEntry **) Ux_Alloc(
	    (menuPtr->numEntries + 1) * sizeof(UxMenuEntry *));
    UxMenuEntry *mePtr;

    for (int i = 0; i < index; i++) {
	newEntries[i] = menuPtr->entries[i];
    }
    for (int i = index; i < menuPtr->numEntries; i++) {
	newEntries[i + 1] = menuPtr->entries[i];
    }
    Ux_Free(menuPtr->entries);
    menuPtr->entries = newEntries;
    menuPtr->numEntries++;

    mePtr = (UxMenuEntry *) Ux_Alloc(sizeof(UxMenuEntry));
    memset(mePtr, 0, sizeof(UxMenuEntry));
    mePtr->kind = kind;
    mePtr->menu = menuPtr;
    mePtr->underline = -1;
    mePtr->state = uxNormalUid;
    mePtr->indicatorOn = 1;
    mePtr->bg = mePtr->fg = mePtr->attributes = -1;
    mePtr->activeBg = mePtr->activeFg = mePtr->activeAttributes = -1;
    mePtr->disabledBg = mePtr->disabledFg = mePtr->disabledAttributes = -1;
    mePtr->underlineFg = mePtr->underlineAttributes = -1;
    mePtr->selectColor = -1;
    Ux_InitVarLink(&mePtr->var, menuPtr->widget.interp, MenuVariableTrace,
	    mePtr, mePtr);
    newEntries[index] = mePtr;
    if (menuPtr->active >= index) {
	menuPtr->active++;
    }
    return mePtr;
}

/*
 *----------------------------------------------------------------------
 *
 * MenuAddEntry --
 *
 *	"add" and "insert": a new entry of the kind argv[0] at the index
 *	(the end without one), configured with the option-value pairs that
 *	follow.
 *
 * Results:
 *	TCL_OK with an empty result, or TCL_ERROR with a message; a failed
 *	configure takes the new entry out again.
 *
 * Side effects:
 *	The entry's variable is read, created and traced; its traces run
 *	scripts, which may change the menu (the menu is held by the widget
 *	command).
 *
 *----------------------------------------------------------------------
 */

static int
MenuAddEntry(
    Tcl_Interp *interp,
    UxMenu *menuPtr,
    const char *indexString,	/* NULL: append. */
    int argc,
    const char **argv)		/* Kind word, then option-value pairs. */
{
    const char *word = argv[0];
    size_t length = strlen(word);
    int index, kind, pos;
    UxMenuEntry *mePtr;

    if (indexString == NULL) {
	index = menuPtr->numEntries;
    } else {
	if (MenuParseIndex(interp, menuPtr, indexString, 1, &index)
		!= TCL_OK) {
	    return TCL_ERROR;
	}
	if (index < 0) {
	    Tcl_AppendResult(interp, "bad index \"", indexString, "\"",
		    (char *) NULL);
	    return TCL_ERROR;
	}
    }

    if (word[0] == 'c' && length >= 2 && strncmp(word, "cascade", length) == 0) {
	kind = KIND_CASCADE;
    } else if (word[0] == 'c' && length >= 2
	    && strncmp(word, "checkbutton", length) == 0) {
	kind = KIND_CHECKBUTTON;
    } else if (word[0] == 'c' && length >= 2
	    && strncmp(word, "command", length) == 0) {
	kind = KIND_COMMAND;
    } else if (word[0] == 'r' && strncmp(word, "radiobutton", length) == 0) {
	kind = KIND_RADIOBUTTON;
    } else if (word[0] == 's' && strncmp(word, "separator", length) == 0) {
	kind = KIND_SEPARATOR;
    } else {
	Tcl_AppendResult(interp, "bad menu entry type \"", word,
		"\":  must be cascade, checkbutton, command, radiobutton, "
		"or separator", (char *) NULL);
	return TCL_ERROR;
    }

    mePtr = MenuInsertEntry(menuPtr, index, kind);

    /* A trace script may delete the new entry while it is configured. */
    UxPreserve hold(mePtr);
    if (ConfigureMenuEntry(interp, menuPtr, mePtr, index, argc - 1, argv + 1,
	    0) == TCL_OK) {
	Tcl_ResetResult(interp);
	return TCL_OK;
    }

    /*
     * A trace script may have moved the entry or deleted it already (then
     * that deletion frees it).
     */

    pos = EntryIndex(menuPtr, mePtr);
    if (pos >= 0) {
	for (int i = pos + 1; i < menuPtr->numEntries; i++) {
	    menuPtr->entries[i - 1] = menuPtr->entries[i];
	}
	menuPtr->numEntries--;
	if (menuPtr->active == pos) {
	    menuPtr->active = -1;
	} else if (menuPtr->active > pos) {
	    menuPtr->active--;
	}
	Ux_UntraceVarLink(&mePtr->var);
	Tcl_EventuallyFree(mePtr, DestroyMenuEntry);
    }
    return TCL_ERROR;
}

/*
 * Removes entries first..last.  The array is made consistent before any
 * entry is freed, because freeing a posted cascade runs its submenu's
 * unpost script.
 */

static void
MenuDeleteEntries(UxMenu *menuPtr, int first, int last)
{
    int count = last - first + 1;
    std::vector<UxMenuEntry *> gone(menuPtr->entries + first,
	    menuPtr->entries + last + 1);

    for (int i = last + 1; i < menuPtr->numEntries; i++) {
	menuPtr->entries[i - count] = menuPtr->entries[i];
    }
    menuPtr->numEntries -= count;
    if (menuPtr->active >= first && menuPtr->active <= last) {
	menuPtr->active = -1;
    } else if (menuPtr->active > last) {
	menuPtr->active -= count;
    }
    /*
     * An entry held by a call under way stops following its variable and
     * showing its submenu now, not when it is freed.  The unpost script
     * runs on a menu whose array no longer holds the entries.
     */

    for (UxMenuEntry *mePtr : gone) {
	Ux_UntraceVarLink(&mePtr->var);
	if (mePtr == menuPtr->postedCascade) {
	    UxKeepResult keep(menuPtr->widget.interp, TCL_OK);

	    if (MenuPostCascade(menuPtr->widget.interp, menuPtr, NULL)
		    != TCL_OK) {
		Tcl_BackgroundError(menuPtr->widget.interp);
	    }
	}
    }
    for (UxMenuEntry *mePtr : gone) {
	Tcl_EventuallyFree(mePtr, DestroyMenuEntry);
    }
    ScheduleComputeSize(menuPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * MenuInvoke --
 *
 *	What choosing an entry does: a check entry toggles its variable, a
 *	radio entry sets it to its value, then the entry's -command runs,
 *	then a cascade posts its submenu.  Each step runs only when the one
 *	before succeeded.
 *
 * Results:
 *	The code and result of the first failing step, else those of the
 *	command (TCL_OK without one).
 *
 * Side effects:
 *	Runs scripts that may delete the entry or destroy the menu; the
 *	entry is held, and the cascade is posted only while the entry is
 *	still in a living menu.
 *
 *----------------------------------------------------------------------
 */

static int
MenuInvoke(Tcl_Interp *interp, UxMenu *menuPtr, int index)
{
    UxMenuEntry *mePtr;
    int code = TCL_OK;

    if (index < 0 || menuPtr->entries[index]->state == uxDisabledUid) {
	return TCL_OK;
    }
    mePtr = menuPtr->entries[index];
    UxPreserve hold(mePtr);

    if (mePtr->kind == KIND_CHECKBUTTON || mePtr->kind == KIND_RADIOBUTTON) {
	const char *value;

	if (mePtr->kind == KIND_CHECKBUTTON) {
	    value = (mePtr->entryFlags & ENTRY_SELECTED) ? mePtr->offValue
		    : mePtr->onValue;
	} else {
	    value = mePtr->onValue;
	}
	if (mePtr->name != NULL && Tcl_SetVar2(interp, mePtr->name, NULL,
		value != NULL ? value : "",
		TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG) == NULL) {
	    code = TCL_ERROR;
	}
    }
    if (code == TCL_OK && mePtr->command != NULL) {
	code = Ux_EvalScriptCopy(interp, mePtr->command);
    }
    if (code == TCL_OK && mePtr->kind == KIND_CASCADE
	    && menuPtr->widget.window != NULL
	    && EntryIndex(menuPtr, mePtr) >= 0) {
	code = MenuPostCascade(menuPtr->widget.interp, menuPtr, mePtr);
    }
    return code;
}

/*
 *----------------------------------------------------------------------
 *
 * MenuPost --
 *
 *	"post x y": runs the post command, then maps the menu at the
 *	screen position, kept on the screen, with its requested size.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the message of the coordinates or of the
 *	post command (then the menu is not posted).
 *
 * Side effects:
 *	Runs the post command and the Map and Expose bindings, which may
 *	destroy the menu.
 *
 *----------------------------------------------------------------------
 */

static int
MenuPost(Tcl_Interp *interp, UxMenu *menuPtr, const char *xString,
	const char *yString)
{
    UxWindowRecord *winPtr;
    UxMainRecord *mainPtr;
    int x, y;

    if (Tcl_GetInt(interp, xString, &x) != TCL_OK
	    || Tcl_GetInt(interp, yString, &y) != TCL_OK) {
	return TCL_ERROR;
    }
    MenuSetActive(menuPtr, -1);
    if (menuPtr->postCommand != NULL) {
	if (Ux_EvalScriptCopy(menuPtr->widget.interp, menuPtr->postCommand)
		!= TCL_OK) {
	    return TCL_ERROR;
	}
	Tcl_ResetResult(interp);
	if (menuPtr->widget.window == NULL) {
	    return TCL_OK;
	}
	if (menuPtr->widget.flags & SIZE_PENDING) {
	    Tcl_CancelIdleCall(MenuComputeSize, menuPtr);
	    MenuComputeSize(menuPtr);
	}
    }
    winPtr = menuPtr->widget.window;
    if (winPtr == NULL) {
	return TCL_OK;
    }
    mainPtr = winPtr->mainRecord;
    if (menuPtr->border != NULL && x > INT_MIN) {
	x -= 1;
    }
    x = std::max(std::min(x, mainPtr->screenWidth - winPtr->reqWidth), 0);
    y = std::max(std::min(y, mainPtr->screenHeight - winPtr->reqHeight), 0);

    /* Each step may dispatch Map and Expose to scripts. */
    if (x != winPtr->x || y != winPtr->y) {
	Ux_SetWindowPosition(winPtr, x, y);
    }
    winPtr = menuPtr->widget.window;
    if (winPtr != NULL && (winPtr->reqWidth != winPtr->width
	    || winPtr->reqHeight != winPtr->height)) {
	Ux_SetWindowSize(winPtr, winPtr->reqWidth, winPtr->reqHeight);
    }
    winPtr = menuPtr->widget.window;
    if (winPtr != NULL && !(winPtr->flags & UX_MAPPED)) {
	Ux_ShowWindow(winPtr);
    }
    return TCL_OK;
}

/* ---------------------------------------------------------------------
 * The widget command: one procedure per sub-command.  Each gets the
 * whole command's words and the menu, held by the skeleton for the call.
 * --------------------------------------------------------------------- */

/*
 * The procedures of the sub-commands: each is called with the count of
 * words already checked against menuWords and, when its first argument
 * is an entry index, with that index read (-1: none).
 */

static int
MenuActivateCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    if (index == menuPtr->active) {
	return TCL_OK;
    }

    /* A separator or a disabled entry only deactivates the active one. */
    if (index >= 0 && (menuPtr->entries[index]->kind == KIND_SEPARATOR
	    || menuPtr->entries[index]->state == uxDisabledUid)) {
	index = -1;
    }
    return MenuSetActive(menuPtr, index);
}

static int
MenuAddCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    return MenuAddEntry(interp, menuPtr, NULL, argc - 2, argv + 2);
}

static int
MenuCgetCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    return Ux_WidgetCget(interp, &menuPtr->widget, argc, argv, 0);
}

static int
MenuConfigureCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    return Ux_WidgetConfigure(interp, &menuPtr->widget, argc, argv, 0);
}

static int
MenuDeleteCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int first)
{
    int last = first;

    if (argc == 4 && MenuParseIndex(interp, menuPtr, argv[3], 0, &last)
	    != TCL_OK) {
	return TCL_ERROR;
    }
    if (first >= 0 && last >= first) {
	MenuDeleteEntries(menuPtr, first, last);
    }
    return TCL_OK;
}

static int
MenuEntrycgetCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    if (index < 0) {
	return TCL_OK;
    }
    UxMenuEntry *mePtr = menuPtr->entries[index];
    UxPreserve hold(mePtr);

    return Ux_ConfigureValue(interp, menuPtr->widget.window, entrySpecs,
	    (char *) mePtr, argv[3], KIND_MASK(mePtr->kind));
}

/* "entryconfigure index ?option value ...?": lists the entry's options,
 * or configures it (which may unpost it and touch its variable). */

static int
MenuEntryconfigureCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    if (index < 0) {
	return TCL_OK;
    }
    UxMenuEntry *mePtr = menuPtr->entries[index];
    int mask = KIND_MASK(mePtr->kind);
    UxPreserve hold(mePtr);

    if (argc <= 4) {
	return Ux_ConfigureInfo(interp, menuPtr->widget.window, entrySpecs,
		(char *) mePtr, argc == 4 ? argv[3] : NULL, mask);
    }
    return ConfigureMenuEntry(interp, menuPtr, mePtr, index, argc - 3,
	    argv + 3, mask | UX_CONFIG_ARGV_ONLY);
}

static int
MenuIndexCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    if (index < 0) {
	Tcl_SetResult(interp, (char *) "none", TCL_STATIC);
    } else {
	Tcl_SetObjResult(interp, Tcl_NewIntObj(index));
    }
    return TCL_OK;
}

static int
MenuInsertCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    return MenuAddEntry(interp, menuPtr, argv[2], argc - 3, argv + 3);
}

/* "invoke index": runs the entry's variable write, command and cascade
 * (MenuInvoke), whose scripts may change or destroy the menu. */

static int
MenuInvokeCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    return MenuInvoke(interp, menuPtr, index);
}

/* "post x y": runs the post command, then maps the menu (MenuPost). */

static int
MenuPostCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    return MenuPost(interp, menuPtr, argv[2], argv[3]);
}

/* "postcascade index": posts that cascade's submenu through its own post
 * sub-command, after the one posted before is unposted. */

static int
MenuPostcascadeCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    /* Any other entry, or none, only unposts the posted cascade. */
    return MenuPostCascade(interp, menuPtr,
	    (index >= 0 && menuPtr->entries[index]->kind == KIND_CASCADE)
	    ? menuPtr->entries[index] : NULL);
}

static int
MenuTypeCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    if (index >= 0) {
	Tcl_SetResult(interp,
		(char *) kindNames[menuPtr->entries[index]->kind], TCL_STATIC);
    }
    return TCL_OK;
}

/* "unpost": unmaps the menu, then unposts its posted submenu through
 * that submenu's own unpost sub-command. */

static int
MenuUnpostCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    if (menuPtr->widget.window != NULL) {
	Ux_HideWindow(menuPtr->widget.window);
    }
    return MenuPostCascade(interp, menuPtr, NULL);
}

static int
MenuYpositionCmd(UxMenu *menuPtr, Tcl_Interp *interp, int argc,
	const char **argv, int index)
{
    Tcl_SetObjResult(interp,
	    Tcl_NewIntObj(index < 0 ? 0 : menuPtr->entries[index]->row));
    return TCL_OK;
}

typedef int (MenuSubcommandProc)(UxMenu *menuPtr, Tcl_Interp *interp,
	int argc, const char **argv, int index);

/* The procedures of menuSubcommands, row by row, and whether the first
 * argument is an entry index, which MenuWidgetCmd reads for them. */
static const struct {
    MenuSubcommandProc *proc;
    int readsIndex;
} menuSubcommandProcs[] = {
    {MenuActivateCmd, 1}, {MenuAddCmd, 0}, {MenuCgetCmd, 0},
    {MenuConfigureCmd, 0}, {MenuDeleteCmd, 1}, {MenuEntrycgetCmd, 1},
    {MenuEntryconfigureCmd, 1}, {MenuIndexCmd, 1}, {MenuInsertCmd, 0},
    {MenuInvokeCmd, 1}, {MenuPostCmd, 0}, {MenuPostcascadeCmd, 1},
    {MenuTypeCmd, 1}, {MenuUnpostCmd, 0}, {MenuYpositionCmd, 1}
};
static_assert(UxOneRowPerName(menuSubcommandProcs, menuSubcommands),
	"one procedure per sub-command");

/* Word counts (minimum, maximum; -1: any) and usage of each sub-command;
 * cget and configure check their own. */
static const UxSubcommandWords menuWords[] = {
    {3, 3, " activate index"},
    {3, -1, " add type ?options?"},
    {2, -1, NULL},
    {2, -1, NULL},
    {3, 4, " delete first ?last?"},
    {4, 4, " entrycget index option"},
    {3, -1, " entryconfigure index ?option value ...?"},
    {3, 3, " index string"},
    {4, -1, " insert index type ?options?"},
    {3, 3, " invoke index"},
    {4, 4, " post x y"},
    {3, 3, " postcascade index"},
    {3, 3, " type index"},
    {2, 2, " unpost"},
    {3, 3, " yposition index"}
};
static_assert(UxOneRowPerName(menuWords, menuSubcommands),
	"one word count per sub-command");

/*
 *----------------------------------------------------------------------
 *
 * MenuWidgetCmd --
 *
 *	The widget command of a menu: the sub-command's procedure, found
 *	by its abbreviation, once the count of words is right and the entry
 *	index it starts with is read.  The skeleton holds the record for
 *	the call.
 *
 * Results:
 *	A standard result.
 *
 * Side effects:
 *	invoke, post, postcascade and unpost run scripts; add, insert,
 *	configure and entryconfigure touch the entries' variables.
 *
 *----------------------------------------------------------------------
 */

static int
MenuWidgetCmd(
    ClientData clientData,	/* The menu record. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxMenu *menuPtr = (UxMenu *) clientData;
    int cmd, index = -1;

    CheckMenu(menuPtr);
    cmd = Ux_WidgetSubcommandWords(interp, argc, argv, menuSubcommands,
	    "must be activate, add, cget, configure, delete, entrycget, "
	    "entryconfigure, index, insert, invoke, post, postcascade, type, "
	    "unpost, or yposition", menuWords);

    if (cmd < 0) {
	return TCL_ERROR;
    }
    if (menuSubcommandProcs[cmd].readsIndex && MenuParseIndex(interp,
	    menuPtr, argv[2], 0, &index) != TCL_OK) {
	return TCL_ERROR;
    }
    return menuSubcommandProcs[cmd].proc(menuPtr, interp, argc, argv, index);
}

/*
 *----------------------------------------------------------------------
 *
 * ConfigureMenu --
 *
 *	The configure step of the menu: its options, then every entry again
 *	(which re-reads and re-traces their variables), the internal border
 *	and a size computation.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the engine's message.
 *
 * Side effects:
 *	Reading the entries' variables runs their traces.
 *
 *----------------------------------------------------------------------
 */

static int
ConfigureMenu(
    Tcl_Interp *interp,
    UxWidget *widgetPtr,
    int argc,
    const char **argv,
    int flags)
{
    UxMenu *menuPtr = (UxMenu *) widgetPtr;

    if (Ux_ConfigureWidget(interp, widgetPtr->window, menuSpecs, argc, argv,
	    (char *) menuPtr, flags) != TCL_OK) {
	return TCL_ERROR;
    }

    /* A trace script may delete entries: walk a copy of the array. */
    std::vector<UxMenuEntry *> entries(menuPtr->entries,
	    menuPtr->entries + menuPtr->numEntries);
    for (UxMenuEntry *mePtr : entries) {
	int index = EntryIndex(menuPtr, mePtr);

	if (widgetPtr->window == NULL) {
	    break;
	}
	if (index >= 0) {
	    UxPreserve hold(mePtr);

	    ConfigureMenuEntry(interp, menuPtr, mePtr, index, 0, NULL,
		    KIND_MASK(mePtr->kind) | UX_CONFIG_ARGV_ONLY);
	}
    }
    Tcl_ResetResult(interp);

    if (widgetPtr->window == NULL) {
	return TCL_OK;
    }
    Ux_SetInternalBorder(widgetPtr->window, menuPtr->border != NULL);
    ScheduleComputeSize(menuPtr);
    return TCL_OK;
}

/*
 * Ties a check or radio entry to its variable: the name and the on value
 * fall back to the label, the selected flag follows an existing variable,
 * a missing one is made (with create) from the off value (radio: empty),
 * and the variable is traced again.  Runs the variable's other traces.
 */

static void
LinkEntryVariable(Tcl_Interp *interp, UxMenuEntry *mePtr, int create)
{
    const char *createValue = NULL;

    if (!IsIndicatorKind(mePtr)) {
	return;
    }
    if (mePtr->name == NULL) {
	mePtr->name = Ux_StrDup(mePtr->label != NULL ? mePtr->label : "");
    }
    if (mePtr->onValue == NULL) {
	mePtr->onValue = Ux_StrDup(mePtr->label != NULL ? mePtr->label : "");
    }
    if (create) {
	createValue = (mePtr->kind == KIND_CHECKBUTTON
		&& mePtr->offValue != NULL) ? mePtr->offValue : "";
    }
    SetSelected(mePtr, Ux_ReadSelectVariable(interp, mePtr->name,
	    mePtr->onValue, createValue));

    /* A script on the variable may have deleted the entry meanwhile. */
    if (mePtr->menu->widget.window != NULL
	    && EntryIndex(mePtr->menu, mePtr) >= 0) {
	Ux_TraceVarLink(&mePtr->var, mePtr->name);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * ConfigureMenuEntry --
 *
 *	The configure step of one entry: unposts it when it is the posted
 *	cascade, applies the options of its kind, checks the state, links
 *	a check or radio entry to its variable and asks for a size
 *	computation.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the engine's or the state's message.
 *
 * Side effects:
 *	Options before a bad one stay applied.  The variable trace is
 *	removed while the engine runs and set again on every way out (a
 *	failure creates no variable).  Unposting and the variable's traces
 *	run scripts (the caller holds the menu and the entry).
 *
 *----------------------------------------------------------------------
 */

static int
ConfigureMenuEntry(
    Tcl_Interp *interp,
    UxMenu *menuPtr,
    UxMenuEntry *mePtr,
    int index,			/* Index of the entry. */
    int argc,
    const char **argv,
    int flags)
{
    int code = TCL_OK;

    if (mePtr == menuPtr->postedCascade) {
	if (MenuPostCascade(menuPtr->widget.interp, menuPtr, NULL)
		!= TCL_OK) {
	    Tcl_BackgroundError(menuPtr->widget.interp);
	}
	Tcl_ResetResult(interp);
	index = EntryIndex(menuPtr, mePtr);
	if (index < 0 || menuPtr->widget.window == NULL) {
	    return TCL_OK;	/* The unpost script deleted it. */
	}
    }
    Ux_UntraceVarLink(&mePtr->var);
    if (Ux_ConfigureWidget(interp, menuPtr->widget.window, entrySpecs, argc,
	    argv, (char *) mePtr, flags | KIND_MASK(mePtr->kind)) != TCL_OK) {
	UxKeepResult keep(interp, TCL_ERROR);

	LinkEntryVariable(interp, mePtr, 0);
	return TCL_ERROR;
    }
    mePtr->labelLength = (mePtr->label != NULL) ? (int) strlen(mePtr->label)
	    : 0;
    mePtr->accelLength = (mePtr->accelerator != NULL)
	    ? (int) strlen(mePtr->accelerator) : 0;

    if (mePtr->state == uxActiveUid) {
	if (index != menuPtr->active) {
	    MenuSetActive(menuPtr, index);
	}
    } else {
	if (index == menuPtr->active) {
	    MenuSetActive(menuPtr, -1);
	}
	if (mePtr->state != uxNormalUid && mePtr->state != uxDisabledUid) {
	    Tcl_AppendResult(interp, "bad state value \"", mePtr->state,
		    "\":  must be normal, active, or disabled", (char *) NULL);
	    mePtr->state = uxNormalUid;
	    code = TCL_ERROR;
	}
    }

    {
	UxKeepResult keep(interp, code, code != TCL_OK);

	LinkEntryVariable(interp, mePtr, code == TCL_OK);
    }
    ScheduleComputeSize(menuPtr);
    MenuScheduleRedraw(menuPtr, mePtr);
    return code;
}

/*
 * The link's procedure of a check or radio entry's variable: the selected
 * flag follows the value and a change redraws the menu; an unset
 * deselects and keeps the link, without making the variable again.
 */

static int
MenuVariableTrace(
    ClientData clientData,	/* The entry. */
    const char *name,		/* The global variable. */
    int unset)
{
    UxMenuEntry *mePtr = (UxMenuEntry *) clientData;
    UxMenu *menuPtr = mePtr->menu;
    int oldFlags = mePtr->entryFlags;

    SetSelected(mePtr, !unset && Ux_ReadSelectVariable(menuPtr->widget.interp,
	    name, mePtr->onValue, NULL));
    if (unset || mePtr->entryFlags != oldFlags) {
	MenuScheduleRedraw(menuPtr, NULL);
    }
    return menuPtr->widget.window != NULL;
}

/*
 *----------------------------------------------------------------------
 *
 * DestroyMenuEntry --
 *
 *	Tcl_EventuallyFree's procedure of an entry: unposts it when it is
 *	the posted cascade, removes its variable trace, frees its options
 *	and the entry.
 *
 * Side effects:
 *	Unposting evaluates the submenu's unpost script; the interpreter's
 *	result is kept, since this may run inside any command.
 *
 *----------------------------------------------------------------------
 */

static void
DestroyMenuEntry(char *blockPtr)
{
    UxMenuEntry *mePtr = (UxMenuEntry *) blockPtr;
    UxMenu *menuPtr = mePtr->menu;
    Tcl_Interp *interp = menuPtr->widget.interp;

    if (menuPtr->postedCascade == mePtr) {
	UxKeepResult keep(interp, TCL_OK);

	MenuPostCascade(interp, menuPtr, NULL);
    }
    Ux_UntraceVarLink(&mePtr->var);
    Ux_FreeOptions(entrySpecs, (char *) mePtr, KIND_MASK(mePtr->kind));
    Ux_Free(mePtr);
}

/*
 * Frees what the menu owns once its last holder lets it go; the skeleton
 * frees the record.  A posted cascade is unposted before any entry goes,
 * so that its script never sees a half-freed menu.
 */

static void
DestroyMenu(UxWidget *widgetPtr)
{
    UxMenu *menuPtr = (UxMenu *) widgetPtr;

    if (menuPtr->postedCascade != NULL) {
	UxKeepResult keep(widgetPtr->interp, TCL_OK);

	MenuPostCascade(widgetPtr->interp, menuPtr, NULL);
    }
    for (int i = 0; i < menuPtr->numEntries; i++) {
	DestroyMenuEntry((char *) menuPtr->entries[i]);
    }
    Ux_Free(menuPtr->entries);
    menuPtr->entries = NULL;
    menuPtr->numEntries = 0;
    Ux_FreeOptions(menuSpecs, (char *) menuPtr, 0);
}

/*
 * Map and Expose redraw every entry; Destroy cancels a queued size
 * computation (the skeleton does the rest).
 */

static void
MenuEventProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxMenu *menuPtr = (UxMenu *) clientData;

    if (eventPtr->type == UX_MAP || eventPtr->type == UX_EXPOSE) {
	MenuScheduleRedraw(menuPtr, NULL);
    } else if (eventPtr->type == UX_DESTROY) {
	if (menuPtr->widget.flags & SIZE_PENDING) {
	    Tcl_CancelIdleCall(MenuComputeSize, menuPtr);
	    menuPtr->widget.flags &= ~SIZE_PENDING;
	}
    }
}

/* ---------------------------------------------------------------------
 * Activation, posting and display.
 * --------------------------------------------------------------------- */

/*
 * Makes the entry at index the active one (-1: none); the entry that was
 * active becomes normal.  Both are redrawn.
 */

static int
MenuSetActive(UxMenu *menuPtr, int index)
{
    if (menuPtr->active >= 0) {
	UxMenuEntry *mePtr = menuPtr->entries[menuPtr->active];

	if (mePtr->state == uxActiveUid) {
	    mePtr->state = uxNormalUid;
	}
	MenuScheduleRedraw(menuPtr, mePtr);
    }
    menuPtr->active = index;
    if (index >= 0) {
	UxMenuEntry *mePtr = menuPtr->entries[index];

	mePtr->state = uxActiveUid;
	MenuScheduleRedraw(menuPtr, mePtr);
    }
    return TCL_OK;
}

/* Marks one entry (or all with NULL) for the next drawing pass. */

static void
MenuScheduleRedraw(UxMenu *menuPtr, UxMenuEntry *mePtr)
{
    if (menuPtr->widget.window == NULL) {
	return;
    }
    if (mePtr != NULL) {
	mePtr->entryFlags |= ENTRY_REDRAW;
    } else {
	for (int i = 0; i < menuPtr->numEntries; i++) {
	    menuPtr->entries[i]->entryFlags |= ENTRY_REDRAW;
	}
    }
    Ux_EventuallyRedrawWidget(&menuPtr->widget);
}

/*
 * Calls a submenu's own widget command with the words given, each one
 * word whatever it holds (a path with blanks or brackets is not parsed).
 * Returns the call's code; its result is the interpreter's.
 */

static int
EvalSubmenu(Tcl_Interp *interp, std::initializer_list<std::string> words)
{
    std::vector<Tcl_Obj *> objv;
    int code;

    for (const std::string &word : words) {
	Tcl_Obj *objPtr = Tcl_NewStringObj(word.data(), (int) word.size());

	Tcl_IncrRefCount(objPtr);
	objv.push_back(objPtr);
    }
    code = Tcl_EvalObjv(interp, (int) objv.size(), objv.data(), 0);
    for (Tcl_Obj *objPtr : objv) {
	Tcl_DecrRefCount(objPtr);
    }
    return code;
}

/*
 *----------------------------------------------------------------------
 *
 * MenuPostCascade --
 *
 *	Makes mePtr the posted cascade (NULL: none): the submenu posted
 *	before is unposted through its own "unpost" sub-command, the new
 *	one posted through its "post" sub-command right of the menu, level
 *	with the entry.
 *
 * Results:
 *	TCL_OK, or the error of a script, of a missing window, or of a
 *	submenu that is not the menu's child.
 *
 * Side effects:
 *	Runs the scripts, which may change or destroy the menu; the entry
 *	is recorded as posted only when its post script succeeded and it is
 *	still in the living menu.
 *
 *----------------------------------------------------------------------
 */

static int
MenuPostCascade(Tcl_Interp *interp, UxMenu *menuPtr, UxMenuEntry *mePtr)
{
    UxWindowRecord *winPtr, *subPtr;

    if (mePtr == menuPtr->postedCascade) {
	return TCL_OK;
    }

    /* The unpost script may delete the entry to be posted. */
    UxPreserve hold(mePtr != NULL ? (void *) mePtr : (void *) menuPtr);
    if (menuPtr->postedCascade != NULL) {
	UxMenuEntry *postedPtr = menuPtr->postedCascade;
	std::string subName(postedPtr->name != NULL ? postedPtr->name : "");

	MenuScheduleRedraw(menuPtr, NULL);
	menuPtr->postedCascade = NULL;
	if (!subName.empty()
		&& EvalSubmenu(interp, {subName, "unpost"}) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (mePtr != NULL && EntryIndex(menuPtr, mePtr) < 0) {
	    return TCL_OK;
	}
    }
    winPtr = menuPtr->widget.window;
    if (mePtr == NULL || mePtr->name == NULL || winPtr == NULL
	    || !(winPtr->flags & UX_MAPPED)) {
	return TCL_OK;
    }
    std::string subName(mePtr->name);
    subPtr = Ux_FindWindowByPath(interp, subName.c_str(), winPtr);
    if (subPtr == NULL) {
	return TCL_ERROR;
    }
    if (subPtr->parent != winPtr) {
	Tcl_ResetResult(interp);
	Tcl_AppendResult(interp, "cascaded sub-menu ", subPtr->pathName,
		" must be a child of ", winPtr->pathName, (char *) NULL);
	return TCL_ERROR;
    }
    if (EvalSubmenu(interp, {subName, "post",
	    std::to_string((long long) winPtr->x + winPtr->width),
	    std::to_string((long long) winPtr->y + mePtr->row)}) != TCL_OK) {
	return TCL_ERROR;
    }
    if (menuPtr->widget.window != NULL && EntryIndex(menuPtr, mePtr) >= 0) {
	menuPtr->postedCascade = mePtr;
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * MenuComputeSize --
 *
 *	The idle size computation: the widest indicator, label and
 *	accelerator give the width, the entries the height (plus the
 *	border); each entry learns its row.
 *
 * Side effects:
 *	Sets indicatorSpace and labelWidth and makes a geometry request; a
 *	menu has no geometry manager, so the request is taken at the next
 *	post.  An unchanged size only queues a redraw of every entry.
 *
 *----------------------------------------------------------------------
 */

static void
MenuComputeSize(ClientData clientData)
{
    UxMenu *menuPtr = (UxMenu *) clientData;
    UxWindowRecord *winPtr = menuPtr->widget.window;
    int maxIndicator = 0, maxLabel = 0, maxAccel = 0, width, height;
    const int flags = UX_NEWLINES_AS_TEXT;

    menuPtr->widget.flags &= ~SIZE_PENDING;
    if (winPtr == NULL) {
	return;
    }
    for (int i = 0; i < menuPtr->numEntries; i++) {
	UxMenuEntry *mePtr = menuPtr->entries[i];
	int labelWidth = 0, accelWidth = 0, bytes;

	if (mePtr->label != NULL) {
	    Ux_MeasureChars(winPtr->mainRecord, mePtr->label,
		    mePtr->labelLength, 0, UX_WHOLE_WIDTH, 0, flags,
		    &labelWidth, &bytes);
	}
	if (mePtr->kind == KIND_CASCADE) {
	    accelWidth = 2;
	} else if (mePtr->accelerator != NULL) {
	    Ux_MeasureChars(winPtr->mainRecord, mePtr->accelerator,
		    mePtr->accelLength, 0, UX_WHOLE_WIDTH, 0, flags,
		    &accelWidth, &bytes);
	}
	if (IsIndicatorKind(mePtr) && mePtr->indicatorOn) {
	    maxIndicator = 4;
	}
	mePtr->row = i;
	maxLabel = std::max(maxLabel, Ux_ClampCells(labelWidth));
	maxAccel = std::max(maxAccel, Ux_ClampCells(accelWidth));
    }
    menuPtr->indicatorSpace = maxIndicator;
    menuPtr->labelWidth = maxLabel;
    width = std::max(maxIndicator + maxLabel + maxAccel, 1);
    height = std::max(Ux_ClampCells(menuPtr->numEntries), 1);
    if (menuPtr->border != NULL) {
	width += 2;
	height += 2;
    }
    if (winPtr->reqWidth == width && winPtr->reqHeight == height) {
	MenuScheduleRedraw(menuPtr, NULL);
    } else {
	Ux_GeometryRequest(winPtr, width, height);
    }
}

/* An entry's colour or attribute field, or the menu's when it holds -1. */

static int
Resolve(int entryValue, int menuValue)
{
    return entryValue != -1 ? entryValue : menuValue;
}

/*
 *----------------------------------------------------------------------
 *
 * DisplayMenu --
 *
 *	The idle drawing pass: every entry marked for redraw is cleared and
 *	drawn again (label, underline, accelerator or cascade arrow,
 *	indicator and mark, separator line), then the border; the cursor
 *	goes to the active entry.
 *
 * Side effects:
 *	Draws into the menu's curses window and clears the entries' redraw
 *	marks.  Runs no script.
 *
 *----------------------------------------------------------------------
 */

static void
DisplayMenu(UxWidget *widgetPtr)
{
    UxMenu *menuPtr = (UxMenu *) widgetPtr;
    UxWindowRecord *winPtr = widgetPtr->window;
    UxMainRecord *mainPtr = winPtr->mainRecord;
    WINDOW *w = winPtr->cursesWindow;
    int bd = (menuPtr->border != NULL) ? 1 : 0;
    int labelX = menuPtr->indicatorSpace + bd;
    int cursorX = bd, cursorY = bd;
    const int textFlags = UX_NEWLINES_AS_TEXT | UX_NO_TAB_EXPANSION;

    CheckMenu(menuPtr);
    for (int i = 0; i < menuPtr->numEntries; i++) {
	UxMenuEntry *mePtr = menuPtr->entries[i];
	int r = bd + i;
	int bg, fg, attributes, normalBg, normalFg, normalAttributes;
	UxColors colors;

	if (mePtr->state == uxActiveUid) {
	    cursorY = r;
	    if (mePtr->kind == KIND_CASCADE) {
		cursorX = winPtr->width - bd - 1;
	    } else if (IsIndicatorKind(mePtr)) {
		cursorX = bd + 1;
	    }
	}
	if (!(mePtr->entryFlags & ENTRY_REDRAW)) {
	    continue;
	}
	mePtr->entryFlags &= ~ENTRY_REDRAW;

	normalBg = Resolve(mePtr->bg, menuPtr->bg);
	normalFg = Resolve(mePtr->fg, menuPtr->fg);
	normalAttributes = Resolve(mePtr->attributes, menuPtr->attributes);
	colors = Ux_StateColors(mePtr->state,
		{normalFg, normalBg, normalAttributes},
		{Resolve(mePtr->activeFg, menuPtr->activeFg),
		    Resolve(mePtr->activeBg, menuPtr->activeBg),
		    Resolve(mePtr->activeAttributes,
			    menuPtr->activeAttributes)},
		{Resolve(mePtr->disabledFg, menuPtr->disabledFg),
		    Resolve(mePtr->disabledBg, menuPtr->disabledBg),
		    Resolve(mePtr->disabledAttributes,
			    menuPtr->disabledAttributes)});
	fg = colors.fg;
	bg = colors.bg;
	attributes = colors.attributes;

	Ux_SetWindowColors(winPtr, fg, bg, attributes);
	Ux_ClearLine(winPtr, bd, r);
	if (mePtr->label != NULL) {
	    Ux_DisplayUnderlined(winPtr, mePtr->label, mePtr->labelLength,
		    labelX, r, labelX, textFlags,
		    mePtr->state == uxNormalUid ? mePtr->underline : -1, colors,
		    Resolve(mePtr->underlineFg, menuPtr->underlineFg),
		    Resolve(mePtr->underlineAttributes,
			    menuPtr->underlineAttributes));
	}
	if (mePtr->kind == KIND_CASCADE) {
	    Ux_Chtype arrow = '>';

	    Ux_GetGChar(NULL, "rarrow", &arrow);
	    mvwaddch(w, r, winPtr->width - bd - 1, (chtype) arrow);
	} else if (mePtr->accelerator != NULL) {
	    Ux_DisplayChars(mainPtr, w, mePtr->accelerator,
		    mePtr->accelLength, menuPtr->labelWidth + labelX, r,
		    menuPtr->labelWidth + labelX, textFlags);
	}
	/*
	 * Clipped to the window: a menu posted before its first size
	 * computation is smaller than its entries, and curses would carry
	 * the indicator on to the next row.
	 */

	if (IsIndicatorKind(mePtr) && mePtr->indicatorOn
		&& winPtr->width > bd && wmove(w, r, bd) != ERR) {
	    Ux_SetWindowColors(winPtr, normalFg, normalBg, normalAttributes);
	    waddnstr(w, mePtr->kind == KIND_CHECKBUTTON ? "[ ]" : "( )",
		    std::min(3, winPtr->width - bd));
	    if (mePtr->entryFlags & ENTRY_SELECTED) {
		Ux_Chtype mark = '*';

		Ux_GetGChar(NULL, mePtr->kind == KIND_CHECKBUTTON
			? "diamond" : "bullet", &mark);
		Ux_SetWindowColors(winPtr,
			Resolve(mePtr->selectColor, menuPtr->selectColor),
			normalBg, normalAttributes);
		mvwaddch(w, r, bd + 1, (chtype) mark);
	    }
	}
	if (mePtr->kind == KIND_SEPARATOR) {
	    Ux_Chtype line = '-';

	    Ux_GetGChar(NULL, "hline", &line);
	    Ux_SetWindowColors(winPtr, normalFg, normalBg, normalAttributes);
	    for (int x = bd; x <= winPtr->width - bd - 1; x++) {
		mvwaddch(w, r, x, (chtype) line);
	    }
	}
    }
    if (menuPtr->border != NULL) {
	Ux_SetWindowColors(winPtr, menuPtr->fg, menuPtr->bg,
		menuPtr->attributes);
	Ux_DrawBorder(winPtr, menuPtr->border, 0, 0, winPtr->width,
		winPtr->height);
    }
    wmove(w, cursorY, cursorX);
}
