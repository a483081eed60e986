/*
 * entry.cc --
 *
 *	The entry widget: a one-row field holding an editable UTF-8 text.
 *	It shows the text horizontally scrolled when it is wider than the
 *	window, marks a selection range, places the hardware cursor at the
 *	insert position, may mask its characters (-show), mirrors a global
 *	variable (-textvariable) and reports its horizontal view to a scroll
 *	command.  All positions are character indices, never byte offsets.
 *	Editing keys are not handled here: the Entry class bindings of the
 *	script library drive the widget through its sub-commands.
 */

#include "scroll.h"
#include "varLink.h"

#include <curses.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>

/* Bit of the header's flags: report the view at the next redraw. */
#define ENTRY_REPORT_VIEW	0x4

struct UxEntry {
    UxWidget widget;		/* window, interp, widgetCmd, flags. */
    int numBytes;		/* Length of string in bytes. */
    int numChars;		/* Length of string in characters. */
    char *string;		/* The text; always allocated, owned. */
    char *textVarName;		/* -textvariable; NULL when empty. */
    UxVarLink textVar;		/* Its trace. */
    Ux_Uid state;		/* -state: "normal" or "disabled". */
    int bg;			/* -background. */
    int fg;			/* -foreground. */
    int attributes;		/* -attributes. */
    int selectBg;		/* -selectbackground. */
    int selectFg;		/* -selectforeground. */
    int selectAttributes;	/* -selectattributes. */
    int justify;		/* -justify. */
    int leftX;			/* Column of the first visible character. */
    int leftIndex;		/* Index of the first visible character. */
    int xOrigin;		/* Column of character 0; tab origin. */
    int insertPos;		/* Index the insert cursor stands before. */
    char *showChar;		/* -show; NULL when empty. */
    char *displayString;	/* Masked copy of the text, or NULL. */
    int width;			/* -width, in columns. */
    int selectFirst;		/* First selected index; -1: none. */
    int selectLast;		/* One past the last selected; -1: none. */
    int selectAnchor;		/* Fixed end for adjust and to. */
    char *takeFocus;		/* -takefocus; only scripts read it. */
    char *xScrollCommand;	/* -xscrollcommand; NULL when empty. */
};

static UxConfigSpec entrySpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxEntry, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxEntry, bg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxEntry, bg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxEntry, fg), 0, NULL},
    {UX_CONFIG_JUSTIFY, "-justify", "justify", "Justify",
	    "left", UX_OFFSET(UxEntry, justify), 0, NULL},
    {UX_CONFIG_ATTRIBUTES, "-selectattributes", "selectAttributes",
	    "SelectAttributes", "normal", UX_OFFSET(UxEntry, selectAttributes),
	    UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_ATTRIBUTES, "-selectattributes", "selectAttributes",
	    "SelectAttributes", "reverse",
	    UX_OFFSET(UxEntry, selectAttributes), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-selectbackground", "selectBackground", "Foreground",
	    "white", UX_OFFSET(UxEntry, selectBg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-selectbackground", "selectBackground", "Foreground",
	    "black", UX_OFFSET(UxEntry, selectBg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-selectforeground", "selectForeground", "Background",
	    "black", UX_OFFSET(UxEntry, selectFg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-selectforeground", "selectForeground", "Background",
	    "black", UX_OFFSET(UxEntry, selectFg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_STRING, "-show", "show", "Show",
	    NULL, UX_OFFSET(UxEntry, showChar), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_UID, "-state", "state", "State",
	    "normal", UX_OFFSET(UxEntry, state), 0, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "1", UX_OFFSET(UxEntry, takeFocus), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-textvariable", "textVariable", "Variable",
	    NULL, UX_OFFSET(UxEntry, textVarName), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_INT, "-width", "width", "Width",
	    "16", UX_OFFSET(UxEntry, width), 0, NULL},
    {UX_CONFIG_STRING, "-xscrollcommand", "xScrollCommand", "ScrollCommand",
	    NULL, UX_OFFSET(UxEntry, xScrollCommand), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int EntryWidgetCmd(ClientData clientData, Tcl_Interp *interp,
	int argc, const char **argv);
static int ConfigureEntry(Tcl_Interp *interp, UxWidget *widgetPtr, int argc,
	const char **argv, int flags);
static void DisplayEntry(UxWidget *widgetPtr);
static void DestroyEntry(UxWidget *widgetPtr);
static void EntryEventProc(ClientData clientData, UxEventRecord *eventPtr);
static int EntryTextVarProc(ClientData clientData, const char *name,
	int unset);
static void EntryComputeGeometry(UxEntry *entryPtr);

static const UxWidgetType entryType = {
    EntryWidgetCmd,		/* widgetCmdProc */
    ConfigureEntry,		/* configureProc */
    DisplayEntry,		/* displayProc */
    DestroyEntry,		/* destroyProc */
    EntryEventProc,		/* eventProc */
    entrySpecs,			/* specs */
    sizeof(UxEntry)		/* recordSize */
};

/* ---------------------------------------------------------------------
 * Small helpers.
 * --------------------------------------------------------------------- */

/* The text as displayed: the masked copy, or the text itself. */

static const char *
DisplayedText(UxEntry *entryPtr)
{
    return (entryPtr->displayString != NULL) ? entryPtr->displayString
	    : entryPtr->string;
}

/* Byte offset of character index in text. */

static int
ByteOffset(const char *text, int index)
{
    return (int) (Tcl_UtfAtIndex(text, index) - text);
}

/* Columns of the first numBytes of text drawn from column startX (tab
 * origin tabOrigin), counting only what ends before column maxX. */

static int
Columns(UxEntry *entryPtr, const char *text, int numBytes, int startX,
	int maxX, int tabOrigin)
{
    int nextX, used;

    Ux_MeasureChars(entryPtr->widget.window->mainRecord, text, numBytes,
	    startX, maxX, tabOrigin, UX_NEWLINES_AS_TEXT, &nextX, &used);
    return nextX;
}

/* Replaces the text by a new string from Ux_Alloc and recounts it. */

static void
ReplaceText(UxEntry *entryPtr, char *newString)
{
    Ux_Free(entryPtr->string);
    entryPtr->string = newString;
    entryPtr->numBytes = (int) strlen(newString);
    entryPtr->numChars = Tcl_NumUtfChars(newString, entryPtr->numBytes);
}

/* Asks for the view report, new geometry and a redraw after a change. */

static void
EntryChanged(UxEntry *entryPtr)
{
    entryPtr->widget.flags |= ENTRY_REPORT_VIEW;
    EntryComputeGeometry(entryPtr);
    Ux_EventuallyRedrawWidget(&entryPtr->widget);
}

/*
 * Stores the text in the linked variable.  Other traces on the variable
 * may run scripts (which may destroy the entry; the caller holds it).
 */

static void
EntryStoreVariable(UxEntry *entryPtr)
{
    if (entryPtr->textVarName != NULL) {
	std::string name(entryPtr->textVarName);
	std::string value(entryPtr->string);

	Tcl_SetVar2(entryPtr->widget.interp, name.c_str(), NULL,
		value.c_str(), TCL_GLOBAL_ONLY);
    }
}

/*
 * The invariants of the record, checked in builds with assertions (the
 * sanitizer build) whenever the widget command or the redraw starts: the
 * counts describe the text, the cursor and the view lie in it, and the
 * selection is absent (both ends -1) or an ordered range of it.
 */

#ifndef NDEBUG
static void
CheckEntry(UxEntry *entryPtr)
{
    int numBytes = (int) strlen(entryPtr->string);

    if (numBytes != entryPtr->numBytes
	    || Tcl_NumUtfChars(entryPtr->string, numBytes)
		!= entryPtr->numChars) {
	Tcl_Panic("CheckEntry: the counts do not describe the text");
    }
    if (entryPtr->insertPos < 0 || entryPtr->insertPos > entryPtr->numChars
	    || entryPtr->leftIndex < 0
	    || entryPtr->leftIndex > entryPtr->numChars) {
	Tcl_Panic("CheckEntry: cursor %d or view %d outside the text",
		entryPtr->insertPos, entryPtr->leftIndex);
    }
    if ((entryPtr->selectFirst == -1) != (entryPtr->selectLast == -1)
	    || (entryPtr->selectFirst != -1
		&& (entryPtr->selectFirst < 0
		    || entryPtr->selectFirst > entryPtr->selectLast
		    || entryPtr->selectLast > entryPtr->numChars))) {
	Tcl_Panic("CheckEntry: selection %d .. %d", entryPtr->selectFirst,
		entryPtr->selectLast);
    }
}
#else
static void
CheckEntry(UxEntry *)
{
}
#endif

/* ---------------------------------------------------------------------
 * The create command.
 * --------------------------------------------------------------------- */

/*
 *----------------------------------------------------------------------
 *
 * Ux_EntryCmd --
 *
 *	The "entry" command: makes the window, the record and the widget
 *	command, and runs the configure step.
 *
 * Results:
 *	TCL_OK with the path name, or TCL_ERROR with a message (the window
 *	is then destroyed again).
 *
 * Side effects:
 *	The configure step may create or set the linked variable, whose
 *	other traces may run scripts.
 *
 *----------------------------------------------------------------------
 */

int
Ux_EntryCmd(ClientData clientData,	/* The main window. */
	Tcl_Interp *interp,
	int argc,
	const char **argv)
{
    UxEntry *entryPtr = (UxEntry *) Ux_CreateWidget(clientData, interp, argc,
	    argv, "wrong # args:  should be \"", 0, &entryType);
    UxWindowRecord *winPtr;

    if (entryPtr == NULL) {
	return TCL_ERROR;
    }
    winPtr = entryPtr->widget.window;
    entryPtr->string = Ux_StrDup("");
    Ux_InitVarLink(&entryPtr->textVar, interp, EntryTextVarProc, entryPtr,
	    entryPtr);
    entryPtr->state = uxNormalUid;
    entryPtr->width = 1;
    entryPtr->selectFirst = -1;
    entryPtr->selectLast = -1;
    Ux_SetWindowClass(winPtr, "Entry");
    return Ux_InitWidget(&entryPtr->widget, argc - 2, argv + 2, 0);
}

/* ---------------------------------------------------------------------
 * Indices.
 * --------------------------------------------------------------------- */

/*
 *----------------------------------------------------------------------
 *
 * EntryGetIndex --
 *
 *	Reads an index: "anchor", "end", "insert", "sel.first", "sel.last"
 *	(each by prefix), "@x" (the character at column x) or a number
 *	clamped to 0..numChars.
 *
 * Results:
 *	TCL_OK with *indexPtr, or TCL_ERROR with a message.
 *
 *----------------------------------------------------------------------
 */

static int
EntryGetIndex(Tcl_Interp *interp,
	UxEntry *entryPtr,
	const char *string,	/* The index as given. */
	int *indexPtr)		/* Receives the index. */
{
    size_t length = strlen(string);

    switch (string[0]) {
    case 'a':
	if (strncmp(string, "anchor", length) == 0) {
	    /* The anchor survives a new value that may be shorter. */
	    *indexPtr = std::min(entryPtr->selectAnchor, entryPtr->numChars);
	    return TCL_OK;
	}
	break;
    case 'e':
	if (strncmp(string, "end", length) == 0) {
	    *indexPtr = entryPtr->numChars;
	    return TCL_OK;
	}
	break;
    case 'i':
	if (strncmp(string, "insert", length) == 0) {
	    *indexPtr = entryPtr->insertPos;
	    return TCL_OK;
	}
	break;
    case 's':
	if (entryPtr->selectFirst == -1) {
	    Tcl_ResetResult(interp);
	    Tcl_AppendResult(interp, "selection isn't in entry",
		    (char *) NULL);
	    return TCL_ERROR;
	}
	if (length >= 5 && strncmp(string, "sel.first", length) == 0) {
	    *indexPtr = entryPtr->selectFirst;
	    return TCL_OK;
	}
	if (length >= 5 && strncmp(string, "sel.last", length) == 0) {
	    *indexPtr = entryPtr->selectLast;
	    return TCL_OK;
	}
	break;
    case '@': {
	UxWindowRecord *winPtr = entryPtr->widget.window;
	const char *text;
	int x, nextX, used, count;

	if (Tcl_GetInt(interp, string + 1, &x) != TCL_OK || winPtr == NULL) {
	    break;
	}
	x = std::max(x, 0);
	x = std::min(x, winPtr->width - 1);
	if (entryPtr->numChars == 0) {
	    *indexPtr = 0;
	    return TCL_OK;
	}

	/*
	 * The count includes the character that crosses column x, so
	 * clicking on a character gives the position after it.
	 */

	text = DisplayedText(entryPtr);
	count = Ux_MeasureChars(winPtr->mainRecord, text, (int) strlen(text),
		entryPtr->xOrigin, x, entryPtr->xOrigin, UX_NEWLINES_AS_TEXT,
		&nextX, &used);
	*indexPtr = std::min(count, entryPtr->numChars);
	return TCL_OK;
    }
    default:
	if (Tcl_GetInt(interp, string, indexPtr) == TCL_OK) {
	    *indexPtr = std::max(0, std::min(*indexPtr, entryPtr->numChars));
	    return TCL_OK;
	}
	break;
    }
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "bad entry index \"", string, "\"",
	    (char *) NULL);
    return TCL_ERROR;
}

/* ---------------------------------------------------------------------
 * Editing.
 * --------------------------------------------------------------------- */

/*
 *----------------------------------------------------------------------
 *
 * EntryInsertChars --
 *
 *	Inserts text before character index and moves the indices behind
 *	it.
 *
 * Side effects:
 *	Stores the new text in the linked variable (other traces on it may
 *	run scripts), new geometry, a redraw.
 *
 *----------------------------------------------------------------------
 */

static void
EntryInsertChars(UxEntry *entryPtr, int index, const char *text)
{
    int addedBytes = (int) strlen(text);
    int added, offset;
    std::string newText;

    if (addedBytes == 0) {
	return;
    }
    added = Tcl_NumUtfChars(text, addedBytes);
    offset = ByteOffset(entryPtr->string, index);
    newText.assign(entryPtr->string, offset);
    newText.append(text);
    newText.append(entryPtr->string + offset);
    Ux_Free(entryPtr->string);
    entryPtr->string = Ux_StrDup(newText.c_str());
    entryPtr->numChars += added;
    entryPtr->numBytes += addedBytes;

    /* Indices at or behind the insertion move with their characters. */
    if (index <= entryPtr->selectFirst) {
	entryPtr->selectFirst += added;
    }
    if (index < entryPtr->selectLast) {
	entryPtr->selectLast += added;
    }
    if (index < entryPtr->selectAnchor || index <= entryPtr->selectFirst) {
	entryPtr->selectAnchor += added;
    }
    if (index < entryPtr->leftIndex) {
	entryPtr->leftIndex += added;
    }
    if (index <= entryPtr->insertPos) {
	entryPtr->insertPos += added;
    }

    /*
     * The masked copy and the view are brought up to date before the
     * variable's other traces run: their scripts may ask the entry for
     * its view or an index.
     */

    EntryChanged(entryPtr);
    EntryStoreVariable(entryPtr);
}

/* An index after a deletion of count characters at index: inside the
 * deleted range it becomes index, behind it it moves back by count. */

static void
AdjustForDelete(int *valuePtr, int index, int count)
{
    if (*valuePtr >= index) {
	*valuePtr = (*valuePtr >= index + count) ? *valuePtr - count : index;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * EntryDeleteChars --
 *
 *	Deletes count characters from index on.
 *
 * Side effects:
 *	As EntryInsertChars.
 *
 *----------------------------------------------------------------------
 */

static void
EntryDeleteChars(UxEntry *entryPtr, int index, int count)
{
    int first, last;
    std::string newText;

    if (index + count > entryPtr->numChars) {
	count = entryPtr->numChars - index;
    }
    if (count < 1) {
	return;
    }
    first = ByteOffset(entryPtr->string, index);
    last = ByteOffset(entryPtr->string, index + count);
    newText.assign(entryPtr->string, first);
    newText.append(entryPtr->string + last);
    ReplaceText(entryPtr, Ux_StrDup(newText.c_str()));

    AdjustForDelete(&entryPtr->selectFirst, index, count);
    AdjustForDelete(&entryPtr->selectLast, index, count);
    AdjustForDelete(&entryPtr->selectAnchor, index, count);
    AdjustForDelete(&entryPtr->insertPos, index, count);
    if (entryPtr->leftIndex > index) {
	AdjustForDelete(&entryPtr->leftIndex, index, count);
    }
    if (entryPtr->selectFirst >= entryPtr->selectLast) {
	entryPtr->selectFirst = -1;
	entryPtr->selectLast = -1;
    }

    EntryChanged(entryPtr);	/* Before the traces, as for insert. */
    EntryStoreVariable(entryPtr);
}

/*
 * Replaces the whole text (the linked variable changed, or the configure
 * step took its value): no selection, the view at the start, the cursor
 * at the end.  The state is not consulted.
 */

static void
EntrySetValue(UxEntry *entryPtr, const char *value)
{
    ReplaceText(entryPtr, Ux_StrDup(value));
    entryPtr->selectFirst = -1;
    entryPtr->selectLast = -1;
    entryPtr->leftIndex = 0;
    entryPtr->insertPos = entryPtr->numChars;
    EntryChanged(entryPtr);
}

/*
 * Extends the selection from the anchor to index.  An index equal to the
 * anchor leaves an empty selection that still counts as present.
 */

static void
EntrySelectTo(UxEntry *entryPtr, int index)
{
    int newFirst, newLast;

    if (entryPtr->selectAnchor > entryPtr->numChars) {
	entryPtr->selectAnchor = entryPtr->numChars;
    }
    if (index >= entryPtr->selectAnchor) {
	newFirst = entryPtr->selectAnchor;
	newLast = index;
    } else {
	newFirst = index;
	newLast = entryPtr->selectAnchor;
    }
    if (newFirst == entryPtr->selectFirst && newLast == entryPtr->selectLast) {
	return;
    }
    entryPtr->selectFirst = newFirst;
    entryPtr->selectLast = newLast;
    Ux_EventuallyRedrawWidget(&entryPtr->widget);
}

/* ---------------------------------------------------------------------
 * Geometry, view and display.
 * --------------------------------------------------------------------- */

/*
 *----------------------------------------------------------------------
 *
 * EntryComputeGeometry --
 *
 *	Rebuilds the masked text, works out where the visible part begins
 *	and asks for the entry's size.
 *
 * Side effects:
 *	May lower leftIndex; sets leftX and xOrigin; a geometry request.
 *	Does nothing once the entry has lost its window (a script run by a
 *	variable trace may have destroyed it).
 *
 *----------------------------------------------------------------------
 */

static void
EntryComputeGeometry(UxEntry *entryPtr)
{
    UxWindowRecord *winPtr = entryPtr->widget.window;
    UxMainRecord *mainPtr;
    const char *text;
    int textBytes, totalWidth, overflow, nextX, used;

    if (winPtr == NULL) {
	return;
    }
    mainPtr = winPtr->mainRecord;

    /* The masked copy: one show character per character of the text. */
    Ux_Free(entryPtr->displayString);
    entryPtr->displayString = NULL;
    if (entryPtr->showChar != NULL) {
	Tcl_UniChar ch;
	int charBytes = Tcl_UtfToUniChar(entryPtr->showChar, &ch);
	std::string masked;

	for (int i = 0; i < entryPtr->numChars; i++) {
	    masked.append(entryPtr->showChar, charBytes);
	}
	entryPtr->displayString = Ux_StrDup(masked.c_str());
    }

    /* The whole width, with room for the cursor after the last character. */
    text = DisplayedText(entryPtr);
    textBytes = (int) strlen(text);
    Ux_MeasureChars(mainPtr, text, textBytes, 0, UX_WHOLE_WIDTH, 0,
	    UX_NEWLINES_AS_TEXT, &totalWidth, &used);
    if (entryPtr->insertPos == entryPtr->numChars) {
	totalWidth++;
    }

    overflow = totalWidth - winPtr->width;
    if (overflow < 0) {
	entryPtr->leftIndex = 0;
	switch (entryPtr->justify) {
	case UX_JUSTIFY_RIGHT:
	    entryPtr->leftX = winPtr->width - totalWidth;
	    break;
	case UX_JUSTIFY_CENTER:
	case UX_JUSTIFY_FILL:
	    entryPtr->leftX = (winPtr->width - totalWidth) / 2;
	    break;
	default:
	    entryPtr->leftX = 0;
	    break;
	}
	entryPtr->xOrigin = entryPtr->leftX;
    } else {
	/*
	 * The view may not scroll further than needed to show the end of
	 * the text: the count includes the character that crosses column
	 * overflow, which leaves one blank column at the right edge.
	 */

	int maxLeft = Ux_MeasureChars(mainPtr, text, textBytes, 0, overflow,
		0, UX_NEWLINES_AS_TEXT | UX_ALLOW_PARTIAL, &nextX, &used);

	if (nextX < overflow) {
	    maxLeft++;
	}
	if (entryPtr->leftIndex > maxLeft) {
	    entryPtr->leftIndex = maxLeft;
	}
	entryPtr->leftX = 0;
	entryPtr->xOrigin = -Columns(entryPtr, text,
		ByteOffset(text, entryPtr->leftIndex), 0, UX_WHOLE_WIDTH, 0);
    }

    if (entryPtr->width > 0) {
	Ux_GeometryRequest(winPtr, Ux_ClampCells(entryPtr->width), 1);
    } else {
	Ux_GeometryRequest(winPtr,
		(totalWidth > 0) ? Ux_ClampCells(totalWidth) : 1, 1);
    }
}

/* The first and last visible fractions of the text. */

static void
EntryVisibleRange(UxEntry *entryPtr, double *firstPtr, double *lastPtr)
{
    UxWindowRecord *winPtr = entryPtr->widget.window;
    const char *text, *visible;
    int count, nextX, used;

    if (entryPtr->numChars == 0 || winPtr == NULL) {
	*firstPtr = 0.0;
	*lastPtr = 1.0;
	return;
    }
    text = DisplayedText(entryPtr);
    visible = Tcl_UtfAtIndex(text, entryPtr->leftIndex);

    /* The characters that fit, plus the one crossing the right edge. */
    count = Ux_MeasureChars(winPtr->mainRecord, visible, (int) strlen(visible),
	    0, winPtr->width, 0, UX_NEWLINES_AS_TEXT | UX_FIT_AT_LEAST_ONE,
	    &nextX, &used);
    *firstPtr = (double) entryPtr->leftIndex / entryPtr->numChars;
    *lastPtr = (double) (entryPtr->leftIndex + count) / entryPtr->numChars;
}

/* The visible range as the text "first last". */

static std::string
VisibleRangeText(UxEntry *entryPtr)
{
    double first, last;

    EntryVisibleRange(entryPtr, &first, &last);
    return Ux_FractionsText(first, last);
}

/*
 *----------------------------------------------------------------------
 *
 * EntryReportXView --
 *
 *	Evaluates the -xscrollcommand with the visible range appended.
 *
 * Side effects:
 *	Runs a script, which may do anything, destroying the entry too (the
 *	caller holds the record and checks its window afterwards).  An error
 *	goes to the background-error report.  The result is reset.
 *
 *----------------------------------------------------------------------
 */

static void
EntryReportXView(UxEntry *entryPtr)
{
    double first, last;

    if (entryPtr->xScrollCommand == NULL) {
	return;
    }
    EntryVisibleRange(entryPtr, &first, &last);
    Ux_ReportScroll(entryPtr->widget.interp, entryPtr->xScrollCommand, first,
	    last, "\n    (horizontal scrolling command executed by entry)");
}

/*
 *----------------------------------------------------------------------
 *
 * DisplayEntry --
 *
 *	The idle redraw: reports the view when it may have moved, then
 *	draws the visible text, the selection and places the cursor.
 *
 * Side effects:
 *	May run the scroll command.  Draws into the entry's curses window.
 *
 *----------------------------------------------------------------------
 */

static void
DisplayEntry(UxWidget *widgetPtr)
{
    UxEntry *entryPtr = (UxEntry *) widgetPtr;
    UxWindowRecord *winPtr;
    UxMainRecord *mainPtr;
    WINDOW *w;
    const char *text, *visible;
    int y, col;

    CheckEntry(entryPtr);
    if (widgetPtr->flags & ENTRY_REPORT_VIEW) {
	widgetPtr->flags &= ~ENTRY_REPORT_VIEW;
	EntryReportXView(entryPtr);

	/* The scroll command may have destroyed or unmapped the entry. */
	if (widgetPtr->window == NULL
		|| widgetPtr->window->cursesWindow == NULL) {
	    return;
	}
    }
    winPtr = widgetPtr->window;
    mainPtr = winPtr->mainRecord;
    w = winPtr->cursesWindow;
    y = winPtr->height / 2;
    text = DisplayedText(entryPtr);
    visible = Tcl_UtfAtIndex(text, entryPtr->leftIndex);

    Ux_SetWindowColors(winPtr, entryPtr->fg, entryPtr->bg,
	    entryPtr->attributes);
    Ux_ClearBelow(winPtr, 0, 0);
    Ux_DisplayChars(mainPtr, w, visible, (int) strlen(visible),
	    entryPtr->leftX, y, entryPtr->xOrigin, UX_NEWLINES_AS_TEXT);

    /* The visible part of the selection, drawn again in its colours. */
    if (entryPtr->selectFirst != -1
	    && entryPtr->selectLast >= entryPtr->leftIndex) {
	int s = std::max(entryPtr->selectFirst, entryPtr->leftIndex);
	const char *selStart = Tcl_UtfAtIndex(text, s);
	const char *selEnd = Tcl_UtfAtIndex(text, entryPtr->selectLast);

	col = Columns(entryPtr, visible, (int) (selStart - visible),
		entryPtr->leftX, winPtr->width, entryPtr->xOrigin);
	if (col < winPtr->width) {
	    Ux_SetWindowColors(winPtr, entryPtr->selectFg, entryPtr->selectBg,
		    entryPtr->selectAttributes);
	    Ux_DisplayChars(mainPtr, w, selStart, (int) (selEnd - selStart),
		    col, y, entryPtr->xOrigin, UX_NEWLINES_AS_TEXT);
	    Ux_SetWindowColors(winPtr, entryPtr->fg, entryPtr->bg,
		    entryPtr->attributes);
	}
    }

    /* The insert cursor; one left of the view stands at the view's start. */
    col = entryPtr->leftX;
    if (entryPtr->insertPos > entryPtr->leftIndex) {
	const char *insert = Tcl_UtfAtIndex(text, entryPtr->insertPos);

	col = Columns(entryPtr, visible, (int) (insert - visible),
		entryPtr->leftX, winPtr->width, entryPtr->xOrigin);
    }
    if (col >= 0 && col < winPtr->width) {
	wmove(w, y, col);
	Ux_ShowCursor(winPtr, entryPtr->state == uxNormalUid);
    } else {
	wmove(w, y, 0);
	Ux_ShowCursor(winPtr, 0);
    }
}

/* ---------------------------------------------------------------------
 * Configuration, variable, events, destruction.
 * --------------------------------------------------------------------- */

/*
 *----------------------------------------------------------------------
 *
 * ConfigureEntry --
 *
 *	The configure step: applies options, links the text variable,
 *	checks the state, asks for geometry and a redraw.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message.
 *
 * Side effects:
 *	Creates or reads the linked variable (other traces on it may run
 *	scripts, which may destroy the entry; the caller holds the record).
 *	On every way out the variable is traced again, also when an option
 *	failed, so that the entry keeps following its variable.
 *
 *----------------------------------------------------------------------
 */

static int
ConfigureEntry(Tcl_Interp *interp,
	UxWidget *widgetPtr,
	int argc,		/* Option-value words. */
	const char **argv,
	int flags)		/* Flags of Ux_ConfigureWidget. */
{
    UxEntry *entryPtr = (UxEntry *) widgetPtr;

    Ux_UntraceVarLink(&entryPtr->textVar);
    if (Ux_ConfigureWidget(interp, widgetPtr->window, entrySpecs, argc, argv,
	    (char *) entryPtr, flags) != TCL_OK) {
	Ux_TraceVarLink(&entryPtr->textVar, entryPtr->textVarName);
	return TCL_ERROR;
    }

    /*
     * Link the variable: take its value, or create it with the text.  A
     * trace of its own may reconfigure the entry meanwhile, so the name is
     * copied and the trace is made on the name in force afterwards.
     */

    if (entryPtr->textVarName != NULL) {
	std::string name(entryPtr->textVarName);
	const char *value = Tcl_GetVar2(interp, name.c_str(), NULL,
		TCL_GLOBAL_ONLY);

	if (value == NULL) {
	    std::string text(entryPtr->string);

	    Tcl_SetVar2(interp, name.c_str(), NULL, text.c_str(),
		    TCL_GLOBAL_ONLY);
	} else {
	    EntrySetValue(entryPtr, value);
	}
	if (widgetPtr->window != NULL) {
	    Ux_TraceVarLink(&entryPtr->textVar, entryPtr->textVarName);
	}
    }

    if (entryPtr->state != uxNormalUid && entryPtr->state != uxDisabledUid) {
	Tcl_ResetResult(interp);
	Tcl_AppendResult(interp, "bad state value \"", entryPtr->state,
		"\":  must be normal or disabled", (char *) NULL);
	entryPtr->state = uxNormalUid;
	return TCL_ERROR;
    }

    EntryChanged(entryPtr);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * EntryTextVarProc --
 *
 *	The link's procedure of the -textvariable.  A write makes the entry
 *	show the new value (when it differs from the text); an unset
 *	variable is set again to the text while the entry lives.
 *
 * Results:
 *	After an unset: whether the link traces the variable again.
 *
 *----------------------------------------------------------------------
 */

static int
EntryTextVarProc(
    ClientData clientData,	/* The entry. */
    const char *name,		/* The global variable. */
    int unset)
{
    UxEntry *entryPtr = (UxEntry *) clientData;
    Tcl_Interp *interp = entryPtr->widget.interp;
    const char *value;

    if (unset) {
	if (entryPtr->widget.window == NULL) {
	    return 0;
	}
	std::string text(entryPtr->string);

	Tcl_SetVar2(interp, name, NULL, text.c_str(), TCL_GLOBAL_ONLY);
	return entryPtr->widget.window != NULL;
    }
    value = Tcl_GetVar2(interp, name, NULL, TCL_GLOBAL_ONLY);
    if (value == NULL) {
	value = "";
    }
    if (strcmp(value, entryPtr->string) != 0) {
	EntrySetValue(entryPtr, value);
    }
    return 0;
}

/*
 * Map, Expose and Destroy come through the skeleton, which queues the
 * redraw on Expose after this.  A new size may move the view.
 */

static void
EntryEventProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxEntry *entryPtr = (UxEntry *) clientData;

    if (eventPtr->type == UX_EXPOSE) {
	UxPreserve hold(entryPtr);

	entryPtr->widget.flags |= ENTRY_REPORT_VIEW;
	EntryComputeGeometry(entryPtr);
    }
}

/* Frees what the record owns, when its last holder lets it go. */

static void
DestroyEntry(UxWidget *widgetPtr)
{
    UxEntry *entryPtr = (UxEntry *) widgetPtr;

    Ux_Free(entryPtr->string);
    entryPtr->string = NULL;
    Ux_UntraceVarLink(&entryPtr->textVar);
    Ux_Free(entryPtr->displayString);
    entryPtr->displayString = NULL;
    Ux_FreeOptions(entrySpecs, (char *) entryPtr, 0);
}

/* ---------------------------------------------------------------------
 * The widget command.
 * --------------------------------------------------------------------- */

enum {
    CMD_CGET, CMD_CONFIGURE, CMD_DELETE, CMD_GET, CMD_ICURSOR, CMD_INDEX,
    CMD_INSERT, CMD_SELECTION, CMD_XVIEW
};

static const UxSubcommand entrySubcommands[] = {
    {"cget", 2},
    {"configure", 2},
    {"delete", 1},
    {"get", 1},
    {"icursor", 2},
    {"index", 3},
    {"insert", 3},
    {"selection", 2},
    {"xview", 1},
    {NULL, 0}
};

/* Word counts (minimum, maximum; -1: any) and usage of each sub-command;
 * cget, configure and xview check their own. */
static const UxSubcommandWords entryWords[] = {
    {2, -1, NULL},
    {2, -1, NULL},
    {3, 4, " delete firstIndex ?lastIndex?"},
    {2, 2, " get"},
    {3, 3, " icursor pos"},
    {3, 3, " index string"},
    {4, 4, " insert index text"},
    {3, -1, " select option ?index?"},
    {2, -1, NULL}
};
static_assert(UxOneRowPerName(entryWords, entrySubcommands),
	"one word count per sub-command");

enum {
    SEL_ADJUST, SEL_CLEAR, SEL_FROM, SEL_PRESENT, SEL_RANGE, SEL_TO
};

static const UxSubcommand selectionOptions[] = {
    {"adjust", 1},
    {"clear", 1},
    {"from", 1},
    {"present", 1},
    {"range", 1},
    {"to", 1},
    {NULL, 0}
};

/*
 *----------------------------------------------------------------------
 *
 * EntrySelectionCmd --
 *
 *	"selection option ?arg ...?": clear, present, adjust, from, range
 *	and to.  Every option but clear and present reads its index first,
 *	so a bad index is reported before an unknown option word.
 *
 * Results:
 *	A standard result; present answers "1" or "0".
 *
 * Side effects:
 *	Moves the selection's ends or its anchor; a change is redrawn.
 *
 *----------------------------------------------------------------------
 */

static int
EntrySelectionCmd(UxEntry *entryPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    int option, index = 0, index2;

    option = Ux_MatchSubcommand(argv[2], selectionOptions);
    if (option == SEL_CLEAR) {
	if (argc != 3) {
	    return Ux_WrongArgs(interp, argv[0], " selection clear");
	}
	if (entryPtr->selectFirst != -1) {
	    entryPtr->selectFirst = -1;
	    entryPtr->selectLast = -1;
	    Ux_EventuallyRedrawWidget(&entryPtr->widget);
	}
	return TCL_OK;
    }
    if (option == SEL_PRESENT) {
	if (argc != 3) {
	    return Ux_WrongArgs(interp, argv[0], " selection present");
	}
	Tcl_SetResult(interp, (char *) (entryPtr->selectFirst != -1 ? "1" : "0"),
		TCL_STATIC);
	return TCL_OK;
    }

    /* The index comes first, so a bad one is reported before the word. */
    if (argc >= 4
	    && EntryGetIndex(interp, entryPtr, argv[3], &index) != TCL_OK) {
	return TCL_ERROR;
    }
    switch (option) {
    case SEL_ADJUST:
	if (argc != 4) {
	    return Ux_WrongArgs(interp, argv[0], " selection adjust index");
	}
	if (entryPtr->selectFirst != -1) {
	    int half1 = (entryPtr->selectFirst + entryPtr->selectLast) / 2;
	    int half2 = (entryPtr->selectFirst + entryPtr->selectLast + 1) / 2;

	    if (index < half1) {
		entryPtr->selectAnchor = entryPtr->selectLast;
	    } else if (index > half2) {
		entryPtr->selectAnchor = entryPtr->selectFirst;
	    }
	}
	EntrySelectTo(entryPtr, index);
	return TCL_OK;
    case SEL_FROM:
	if (argc != 4) {
	    return Ux_WrongArgs(interp, argv[0], " selection from index");
	}
	entryPtr->selectAnchor = index;
	return TCL_OK;
    case SEL_RANGE:
	if (argc != 5) {
	    return Ux_WrongArgs(interp, argv[0], " selection range start end");
	}
	if (EntryGetIndex(interp, entryPtr, argv[4], &index2) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (index < index2) {
	    entryPtr->selectFirst = index;
	    entryPtr->selectLast = index2;
	} else {
	    entryPtr->selectFirst = -1;
	    entryPtr->selectLast = -1;
	}
	Ux_EventuallyRedrawWidget(&entryPtr->widget);
	return TCL_OK;
    case SEL_TO:
	if (argc != 4) {
	    return Ux_WrongArgs(interp, argv[0], " selection to index");
	}
	EntrySelectTo(entryPtr, index);
	return TCL_OK;
    }
    Tcl_AppendResult(interp, "bad selection option \"", argv[2],
	    "\": must be adjust, clear, from, present, range, or to",
	    (char *) NULL);
    return TCL_ERROR;
}

/* "xview ?args?": the visible range, or a new left index. */

static int
EntryXviewCmd(UxEntry *entryPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxWindowRecord *winPtr = entryPtr->widget.window;
    int newLeft;

    if (argc == 2) {
	Tcl_SetResult(interp, (char *) VisibleRangeText(entryPtr).c_str(),
		TCL_VOLATILE);
	return TCL_OK;
    }
    if (argc == 3) {
	if (EntryGetIndex(interp, entryPtr, argv[2], &newLeft) != TCL_OK) {
	    return TCL_ERROR;
	}
    } else {
	UxScrollView view = {entryPtr->leftIndex,
		Ux_ScrollPage(winPtr->width), entryPtr->numChars,
		entryPtr->numChars - 1, 0.0};

	if (Ux_ScrollTarget(interp, argc, argv, view, &newLeft) != TCL_OK) {
	    return TCL_ERROR;
	}
    }
    if (newLeft >= entryPtr->numChars) {
	newLeft = entryPtr->numChars - 1;
    }
    if (newLeft < 0) {
	newLeft = 0;
    }
    entryPtr->leftIndex = newLeft;
    EntryChanged(entryPtr);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * EntryWidgetCmd --
 *
 *	The widget command of an entry.  The skeleton calls it with an
 *	empty result and the record held.
 *
 * Results:
 *	A standard result.
 *
 * Side effects:
 *	Editing stores the text in the linked variable, whose other traces
 *	may run scripts.
 *
 *----------------------------------------------------------------------
 */

static int
EntryWidgetCmd(ClientData clientData,	/* The entry. */
	Tcl_Interp *interp,
	int argc,
	const char **argv)
{
    UxEntry *entryPtr = (UxEntry *) clientData;
    int index, index2;

    CheckEntry(entryPtr);
    switch (Ux_WidgetSubcommandWords(interp, argc, argv, entrySubcommands,
	    "must be cget, configure, delete, get, icursor, index, insert, "
	    "selection, or xview", entryWords)) {
    case CMD_CGET:
	return Ux_WidgetCget(interp, &entryPtr->widget, argc, argv, 0);
    case CMD_CONFIGURE:
	return Ux_WidgetConfigure(interp, &entryPtr->widget, argc, argv, 0);
    case CMD_DELETE:
	if (EntryGetIndex(interp, entryPtr, argv[2], &index) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (argc == 3) {
	    index2 = index + 1;
	} else if (EntryGetIndex(interp, entryPtr, argv[3], &index2)
		!= TCL_OK) {
	    return TCL_ERROR;
	}
	if (index2 >= index && entryPtr->state == uxNormalUid) {
	    EntryDeleteChars(entryPtr, index, index2 - index);
	}
	return TCL_OK;
    case CMD_GET:
	Tcl_SetResult(interp, entryPtr->string, TCL_VOLATILE);
	return TCL_OK;
    case CMD_ICURSOR:
	if (EntryGetIndex(interp, entryPtr, argv[2], &entryPtr->insertPos)
		!= TCL_OK) {
	    return TCL_ERROR;
	}
	Ux_EventuallyRedrawWidget(&entryPtr->widget);
	return TCL_OK;
    case CMD_INDEX: {
	char buffer[TCL_INTEGER_SPACE];

	if (EntryGetIndex(interp, entryPtr, argv[2], &index) != TCL_OK) {
	    return TCL_ERROR;
	}
	snprintf(buffer, sizeof(buffer), "%d", index);
	Tcl_SetResult(interp, buffer, TCL_VOLATILE);
	return TCL_OK;
    }
    case CMD_INSERT:
	if (EntryGetIndex(interp, entryPtr, argv[2], &index) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (entryPtr->state == uxNormalUid) {
	    EntryInsertChars(entryPtr, index, argv[3]);
	}
	return TCL_OK;
    case CMD_SELECTION:
	return EntrySelectionCmd(entryPtr, interp, argc, argv);
    case CMD_XVIEW:
	return EntryXviewCmd(entryPtr, interp, argc, argv);
    }
    return TCL_ERROR;
}
