/*
 * text.cc --
 *
 *	The text widget's record, its "text" create command, the option
 *	table and configure step, the widget command (one procedure per
 *	sub-command: cget, compare, configure, debug, delete, get, index,
 *	insert and search here; bbox, dlineinfo, see, xview and yview in
 *	textView.cc, mark in textMark.cc, tag in textTag.cc), the tab-stop
 *	parser and the window events.  The widget has no key or mouse
 *	behaviour of its own: the class bindings of the script library
 *	drive it through its sub-commands.
 */

#include "text.h"

#include <limits.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

Ux_Uid uxTextCharUid = NULL;
Ux_Uid uxTextNoneUid = NULL;
Ux_Uid uxTextWordUid = NULL;
Ux_Uid uxTextNormalUid = NULL;
Ux_Uid uxTextDisabledUid = NULL;

static UxConfigSpec textSpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxText, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxText, bg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxText, bg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxText, fg), 0, NULL},
    {UX_CONFIG_COORD, "-height", "height", "Height",
	    "10", UX_OFFSET(UxText, height), 0, NULL},
    {UX_CONFIG_ATTRIBUTES, "-selectattributes", "selectAttributes",
	    "SelectAttributes", "normal", UX_OFFSET(UxText, selAttributes),
	    UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_ATTRIBUTES, "-selectattributes", "selectAttributes",
	    "SelectAttributes", "reverse", UX_OFFSET(UxText, selAttributes),
	    UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-selectbackground", "selectBackground", "Foreground",
	    "white", UX_OFFSET(UxText, selBg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-selectbackground", "selectBackground", "Foreground",
	    "black", UX_OFFSET(UxText, selBg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-selectforeground", "selectForeground", "Background",
	    "black", UX_OFFSET(UxText, selFg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-selectforeground", "selectForeground", "Background",
	    "white", UX_OFFSET(UxText, selFg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_UID, "-state", "state", "State",
	    "normal", UX_OFFSET(UxText, state), 0, NULL},
    {UX_CONFIG_STRING, "-tabs", "tabs", "Tabs",
	    "", UX_OFFSET(UxText, tabOptionString), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "1", UX_OFFSET(UxText, takeFocus), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_COORD, "-width", "width", "Width",
	    "40", UX_OFFSET(UxText, width), 0, NULL},
    {UX_CONFIG_UID, "-wrap", "wrap", "Wrap",
	    "char", UX_OFFSET(UxText, wrapMode), 0, NULL},
    {UX_CONFIG_STRING, "-xscrollcommand", "xScrollCommand", "ScrollCommand",
	    NULL, UX_OFFSET(UxText, xScrollCmd), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-yscrollcommand", "yScrollCommand", "ScrollCommand",
	    NULL, UX_OFFSET(UxText, yScrollCmd), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int TextWidgetCmd(ClientData clientData, Tcl_Interp *interp,
	int argc, const char **argv);
static int ConfigureText(Tcl_Interp *interp, UxWidget *widgetPtr, int argc,
	const char **argv, int flags);
static void TextSkeletonDisplay(UxWidget *widgetPtr);
static void DestroyText(UxWidget *widgetPtr);
static void TextEventProc(ClientData clientData, UxEventRecord *eventPtr);
static void TextFocusProc(ClientData clientData, UxEventRecord *eventPtr);
static const UxWidgetType textType = {
    TextWidgetCmd,		/* widgetCmdProc */
    ConfigureText,		/* configureProc */
    TextSkeletonDisplay,	/* displayProc */
    DestroyText,		/* destroyProc */
    TextEventProc,		/* eventProc */
    textSpecs,			/* specs */
    sizeof(UxText)		/* recordSize */
};

/*
 *----------------------------------------------------------------------
 *
 * Ux_TextCmd --
 *
 *	The "text" command: makes the window, the record with its tree,
 *	the "sel" tag and the "current" and "insert" marks, and runs the
 *	configure step.
 *
 * Results:
 *	TCL_OK with the path name, or TCL_ERROR with a message (the window
 *	is then destroyed again, which frees the record).
 *
 *----------------------------------------------------------------------
 */

int
Ux_TextCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxWindowRecord *mainWin = Ux_WidgetCreateStart(clientData, interp,
	    argc, argv, "wrong # args: should be \"");
    UxWindowRecord *winPtr;
    UxText *textPtr;
    UxTextIndex index;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (uxTextCharUid == NULL) {
	uxTextCharUid = Ux_GetUid("char");
	uxTextDisabledUid = Ux_GetUid("disabled");
	uxTextNoneUid = Ux_GetUid("none");
	uxTextNormalUid = Ux_GetUid("normal");
	uxTextWordUid = Ux_GetUid("word");
    }
    winPtr = Ux_CreateWindowByPath(interp, mainWin, argv[1], 0);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    textPtr = (UxText *) Ux_NewWidget(interp, winPtr, &textType);
    textPtr->tree = UxBTreeCreate();
    Tcl_InitHashTable(&textPtr->tagTable, TCL_STRING_KEYS);
    Tcl_InitHashTable(&textPtr->markTable, TCL_STRING_KEYS);
    textPtr->state = uxTextNormalUid;
    textPtr->wrapMode = uxTextCharUid;
    textPtr->prevWidth = winPtr->width;
    textPtr->prevHeight = winPtr->height;
    UxTextCreateDInfo(textPtr);
    UxTextMakeByteIndex(textPtr->tree, 0, 0, &index);
    UxTextSetYView(textPtr, &index, 0);
    textPtr->insertX = textPtr->insertY = -1;
    textPtr->selTagPtr = UxTextCreateTag(textPtr, "sel");
    textPtr->currentMarkPtr = UxTextSetMark(textPtr, "current", &index);
    textPtr->insertMarkPtr = UxTextSetMark(textPtr, "insert", &index);
    Ux_SetWindowClass(winPtr, "Text");
    Ux_CreateEventHandler(winPtr, UX_FOCUS_IN | UX_FOCUS_OUT, TextFocusProc,
	    textPtr);
    return Ux_InitWidget(&textPtr->widget, argc - 2, argv + 2, 0);
}

/*
 *----------------------------------------------------------------------
 *
 * ConfigureText --
 *
 *	The configure step: applies option-value pairs, checks -state and
 *	-wrap (a bad value falls back to its default), parses -tabs, copies
 *	the select options into the "sel" tag, asks for width by height
 *	cells and lays the text out again.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message (the options set before the
 *	error stay set).
 *
 * Side effects:
 *	Redraws the "sel" ranges, a geometry request, a relayout.
 *
 *----------------------------------------------------------------------
 */

static int
ConfigureText(Tcl_Interp *interp, UxWidget *widgetPtr, int argc,
	const char **argv, int flags)
{
    UxText *textPtr = (UxText *) widgetPtr;
    UxWindowRecord *winPtr = widgetPtr->window;

    if (Ux_ConfigureWidget(interp, winPtr, textSpecs, argc, argv,
	    (char *) textPtr, flags) != TCL_OK) {
	return TCL_ERROR;
    }
    if (textPtr->state != uxTextNormalUid
	    && textPtr->state != uxTextDisabledUid) {
	Tcl_AppendResult(interp, "bad state value \"", textPtr->state,
		"\":  must be normal or disabled", (char *) NULL);
	textPtr->state = uxTextNormalUid;
	return TCL_ERROR;
    }
    if (textPtr->wrapMode != uxTextCharUid
	    && textPtr->wrapMode != uxTextNoneUid
	    && textPtr->wrapMode != uxTextWordUid) {
	Tcl_AppendResult(interp, "bad wrap mode \"", textPtr->wrapMode,
		"\":  must be char, none, or word", (char *) NULL);
	textPtr->wrapMode = uxTextCharUid;
	return TCL_ERROR;
    }
    if (textPtr->tabArrayPtr != NULL) {
	Ux_Free(textPtr->tabArrayPtr);
	textPtr->tabArrayPtr = NULL;
    }
    if (textPtr->tabOptionString != NULL) {
	textPtr->tabArrayPtr = UxTextGetTabs(interp, winPtr,
		textPtr->tabOptionString);
	if (textPtr->tabArrayPtr == NULL) {
	    Tcl_AddErrorInfo(interp, "\n    (while processing -tabs option)");
	    return TCL_ERROR;
	}
    }
    UxTextTag *selPtr = textPtr->selTagPtr;

    selPtr->bg = textPtr->selBg;
    selPtr->fg = textPtr->selFg;
    selPtr->attributes = textPtr->selAttributes;
    selPtr->affectsDisplay = 1;
    UxTextRedrawTag(textPtr, NULL, NULL, selPtr, 1);
    if (textPtr->width < 1) {
	textPtr->width = 1;
    }
    if (textPtr->height < 1) {
	textPtr->height = 1;
    }
    Ux_GeometryRequest(winPtr, textPtr->width, textPtr->height);
    UxTextRelayoutWindow(textPtr);
    return TCL_OK;
}

/* Stays empty because the skeleton calls a display procedure on every
 * Expose, while the text redraws in its own idle call (DisplayText). */
static void
TextSkeletonDisplay(UxWidget *)
{
}

static void
DestroyText(UxWidget *widgetPtr)
{
    UxText *textPtr = (UxText *) widgetPtr;
    Tcl_HashSearch search;
    Tcl_HashEntry *hPtr;

    UxTextFreeDInfo(textPtr);
    UxBTreeDestroy(textPtr->tree);
    for (hPtr = Tcl_FirstHashEntry(&textPtr->tagTable, &search);
	    hPtr != NULL; hPtr = Tcl_NextHashEntry(&search)) {
	UxTextFreeTag(textPtr, (UxTextTag *) Tcl_GetHashValue(hPtr));
    }
    Tcl_DeleteHashTable(&textPtr->tagTable);
    for (hPtr = Tcl_FirstHashEntry(&textPtr->markTable, &search);
	    hPtr != NULL; hPtr = Tcl_NextHashEntry(&search)) {
	Ux_Free(Tcl_GetHashValue(hPtr));
    }
    Tcl_DeleteHashTable(&textPtr->markTable);
    if (textPtr->tabArrayPtr != NULL) {
	Ux_Free(textPtr->tabArrayPtr);
    }
    if (textPtr->bindingTable != NULL) {
	Ux_DeleteBindingTable(textPtr->bindingTable);
    }
    Ux_FreeOptions(textSpecs, (char *) textPtr, 0);
}

/* A new window size lays the text out again; the whole window is drawn
 * again in any case. */
static void
ExposeText(UxText *textPtr)
{
    UxWindowRecord *winPtr = textPtr->widget.window;

    if (winPtr->width != textPtr->prevWidth
	    || winPtr->height != textPtr->prevHeight) {
	UxTextRelayoutWindow(textPtr);
	textPtr->prevWidth = winPtr->width;
	textPtr->prevHeight = winPtr->height;
    }
    UxTextRedrawRegion(textPtr, 0, 0, winPtr->width, winPtr->height);
}

/* Map, Expose and Destroy, before the skeleton's own handling (which
 * deletes the command and frees the record on Destroy). */
static void
TextEventProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxText *textPtr = (UxText *) clientData;

    if (eventPtr->type == UX_EXPOSE && textPtr->widget.window != NULL) {
	ExposeText(textPtr);
    }
}

/* Focus in and out redraw the character at the insert mark (the cursor
 * shows with the focus) and the window. */
static void
TextFocusProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxText *textPtr = (UxText *) clientData;
    UxTextIndex index, index2;

    if (textPtr->widget.window == NULL) {
	return;
    }
    UxTextMarkSegToIndex(textPtr, textPtr->insertMarkPtr, &index);
    UxTextIndexForwChars(&index, 1, &index2);
    UxTextChanged(textPtr, &index, &index2);
    ExposeText(textPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * InsertChars --
 *
 *	Inserts text at index, never after the final newline (an index on
 *	the final empty line moves onto the newline before it, and the
 *	caller's index with it).  Text inserted before the top inside its
 *	line puts the top at the start of that line, since the top's byte
 *	offset no longer names the same character.
 *
 * Side effects:
 *	Changes the text; the redraw is queued.
 *
 *----------------------------------------------------------------------
 */

static void
InsertChars(UxText *textPtr, UxTextIndex *indexPtr, const char *string)
{
    int lineIndex = UxBTreeLineIndex(indexPtr->linePtr);
    int resetTop;

    if (lineIndex == UxBTreeNumLines(textPtr->tree)) {
	UxTextMakeByteIndex(textPtr->tree, lineIndex - 1, 1000000, indexPtr);
    }
    /* Text inserted before the top inside its line changes the byte
     * offsets behind it: the top must not keep a stale offset. */
    resetTop = (indexPtr->linePtr == textPtr->topIndex.linePtr
	    && indexPtr->byteIndex < textPtr->topIndex.byteIndex);
    UxTextChanged(textPtr, indexPtr, indexPtr);
    UxBTreeInsertChars(indexPtr, string);
    if (resetTop) {
	UxTextIndex top = textPtr->topIndex;

	top.byteIndex = 0;
	UxTextSetYView(textPtr, &top, 0);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * DeleteChars --
 *
 *	Deletes the range first..second (one character without second),
 *	never the final newline: a range that reaches the end takes the
 *	newline before it instead, and the final newline loses its tags.
 *	The top of the view follows the deletion so that it stays on a
 *	character that is still there.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the message of a bad index.
 *
 * Side effects:
 *	Changes the text and the view; the redraw is queued.
 *
 *----------------------------------------------------------------------
 */

static int
DeleteChars(UxText *textPtr, const char *first, const char *second)
{
    Tcl_Interp *interp = textPtr->widget.interp;
    UxBTree tree = textPtr->tree;
    UxTextIndex index1, index2, top = textPtr->topIndex;
    int line1, line2, resetView = 0, lineNum = 0, byteIndex = 0;

    if (UxTextGetIndex(interp, textPtr, first, &index1) != TCL_OK) {
	return TCL_ERROR;
    }
    if (second != NULL) {
	if (UxTextGetIndex(interp, textPtr, second, &index2) != TCL_OK) {
	    return TCL_ERROR;
	}
    } else {
	UxTextIndexForwChars(&index1, 1, &index2);
    }
    if (UxTextIndexCmp(&index1, &index2) >= 0) {
	return TCL_OK;
    }
    line1 = UxBTreeLineIndex(index1.linePtr);
    line2 = UxBTreeLineIndex(index2.linePtr);
    if (line2 == UxBTreeNumLines(tree)) {
	UxTextIndex end = index2;
	UxTextTag **tagPtrs;
	int numTags;

	UxTextIndexBackChars(&index2, 1, &index2);
	line2--;
	if (index1.byteIndex == 0 && line1 != 0) {
	    UxTextIndexBackChars(&index1, 1, &index1);
	    line1--;
	}
	tagPtrs = UxBTreeGetTags(&index2, &numTags);
	for (int i = 0; i < numTags; i++) {
	    UxBTreeTag(&index2, &end, tagPtrs[i], 0);
	}
	if (tagPtrs != NULL) {
	    Ux_Free(tagPtrs);
	}
    }
    UxTextChanged(textPtr, &index1, &index2);

    if (UxTextIndexCmp(&index2, &top) >= 0) {
	if (UxTextIndexCmp(&index1, &top) <= 0) {
	    resetView = 1;
	    lineNum = line1;
	    byteIndex = index1.byteIndex;
	} else if (index1.linePtr == top.linePtr) {
	    resetView = 1;
	    lineNum = line1;
	    byteIndex = top.byteIndex;
	}
    } else if (index2.linePtr == top.linePtr) {
	/* The top character moves to line1, behind index1; this also
	 * covers a deletion that starts on an earlier line, whose top
	 * line is freed by the deletion. */
	resetView = 1;
	lineNum = line1;
	byteIndex = index1.byteIndex + top.byteIndex - index2.byteIndex;
    }
    UxBTreeDeleteChars(&index1, &index2);
    if (resetView) {
	UxTextIndex newTop;

	UxTextMakeByteIndex(tree, lineNum, byteIndex, &newTop);
	UxTextSetYView(textPtr, &newTop, 0);
    }
    return TCL_OK;
}

/*
 * "insert index chars ?tagList chars tagList ...?": each piece of chars
 * after the one before; a tag list gives its piece exactly those tags.
 * The index is parsed also on a disabled widget, which inserts nothing.
 */
static int
TextInsertCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextIndex index, end;

    if (argc < 4) {
	return Ux_WrongArgs(interp, argv[0],
		" insert index chars ?tagList chars tagList ...?");
    }
    if (UxTextGetIndex(interp, textPtr, argv[2], &index) != TCL_OK) {
	return TCL_ERROR;
    }
    if (textPtr->state != uxTextNormalUid) {
	return TCL_OK;
    }
    for (int j = 3; j < argc; j += 2) {
	InsertChars(textPtr, &index, argv[j]);
	if (j + 1 >= argc) {
	    break;
	}
	UxTextTag **oldTags;
	const char **tagNames;
	int numTags, n;

	UxTextIndexForwChars(&index, Tcl_NumUtfChars(argv[j], -1), &end);
	oldTags = UxBTreeGetTags(&index, &numTags);
	for (int i = 0; i < numTags; i++) {
	    UxBTreeTag(&index, &end, oldTags[i], 0);
	}
	if (oldTags != NULL) {
	    Ux_Free(oldTags);
	}
	if (Tcl_SplitList(interp, argv[j + 1], &n, &tagNames) != TCL_OK) {
	    return TCL_ERROR;
	}
	for (int i = 0; i < n; i++) {
	    UxBTreeTag(&index, &end, UxTextCreateTag(textPtr, tagNames[i]), 1);
	}
	Tcl_Free((char *) tagNames);
	index = end;
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * GetText --
 *
 *	The "get" sub-command's text of a range: the bytes of the character
 *	segments from index1 up to index2, walked line by line (nothing
 *	when index1 is not before index2), copied straight into the
 *	result's buffer.  The walk is bound by fetching lines and segments
 *	from memory, so the next line is asked for while this one is read.
 *
 * Results:
 *	A new object holding the text.
 *
 *----------------------------------------------------------------------
 */

static Tcl_Obj *
GetText(const UxTextIndex *index1Ptr, const UxTextIndex *index2Ptr)
{
    Tcl_Obj *objPtr = Tcl_NewObj();
    int from = index1Ptr->byteIndex, used = 0, room = 0;
    char *buffer = NULL;

    if (UxTextIndexCmp(index1Ptr, index2Ptr) >= 0) {
	return objPtr;
    }
    for (UxTextLine *linePtr = index1Ptr->linePtr; linePtr != NULL;
	    linePtr = UxBTreeNextLine(linePtr), from = 0) {
	int last = (linePtr == index2Ptr->linePtr) ? index2Ptr->byteIndex
		: INT_MAX;
	int offset = 0;

	if (linePtr->nextPtr != NULL) {
	    __builtin_prefetch(linePtr->nextPtr);
	}
	for (UxTextSegment *segPtr = linePtr->segPtr; segPtr != NULL
		&& offset < last; offset += segPtr->size,
		segPtr = segPtr->nextPtr) {
	    int start = std::max(from - offset, 0);
	    int end = std::min(last - offset, segPtr->size);
	    int n = end - start;

	    if (segPtr->typePtr != &uxTextCharType || n <= 0) {
		continue;
	    }
	    if (n > room - used) {
		if (n > INT_MAX / 2 - used) {
		    Tcl_Panic("GetText: text longer than an object holds");
		}
		room = std::max(2 * room, std::max(used + n, 4096));
		Tcl_SetObjLength(objPtr, room);
		buffer = Tcl_GetString(objPtr);
	    }
	    memcpy(buffer + used, segPtr->body.chars + start, n);
	    used += n;
	}
	if (linePtr == index2Ptr->linePtr) {
	    break;
	}
	if (linePtr->nextPtr != NULL) {
	    __builtin_prefetch(linePtr->nextPtr->segPtr);
	}
    }
    Tcl_SetObjLength(objPtr, used);
    return objPtr;
}

/*
 * The sub-commands of the widget command, one procedure each, called with
 * the whole command's words.
 */

static int
TextCgetCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    return Ux_WidgetCget(interp, &textPtr->widget, argc, argv, 0);
}

static int
TextConfigureCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    return Ux_WidgetConfigure(interp, &textPtr->widget, argc, argv, 0);
}

/* "compare index1 op index2": "1" or "0". */
static int
TextCompareCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    static const struct {
	const char *op;
	int less, equal, greater;	/* The answer for each order. */
    } operators[] = {
	{"<", 1, 0, 0}, {"<=", 1, 1, 0}, {"==", 0, 1, 0},
	{">=", 0, 1, 1}, {">", 0, 0, 1}, {"!=", 1, 0, 1},
    };
    UxTextIndex index1, index2;

    if (argc != 5) {
	return Ux_WrongArgs(interp, argv[0], " compare index1 op index2");
    }
    if (UxTextGetIndex(interp, textPtr, argv[2], &index1) != TCL_OK
	    || UxTextGetIndex(interp, textPtr, argv[4], &index2) != TCL_OK) {
	return TCL_ERROR;
    }
    int cmp = UxTextIndexCmp(&index1, &index2);

    for (const auto &o : operators) {
	if (strcmp(argv[3], o.op) == 0) {
	    int value = (cmp < 0) ? o.less : (cmp == 0) ? o.equal : o.greater;

	    Tcl_SetResult(interp, (char *) (value ? "1" : "0"), TCL_STATIC);
	    return TCL_OK;
	}
    }
    Tcl_AppendResult(interp, "bad comparison operator \"", argv[3],
	    "\": must be <, <=, ==, >=, >, or !=", (char *) NULL);
    return TCL_ERROR;
}

/* "debug ?boolean?": the B-tree check and the redraw log, for every text
 * widget. */
static int
TextDebugCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    if (argc > 3) {
	return Ux_WrongArgs(interp, argv[0], " debug boolean");
    }
    if (argc == 2) {
	Tcl_SetResult(interp, (char *) (uxBTreeDebug ? "1" : "0"),
		TCL_STATIC);
	return TCL_OK;
    }
    if (Tcl_GetBoolean(interp, argv[2], &uxBTreeDebug) != TCL_OK) {
	return TCL_ERROR;
    }
    uxTextDebug = uxBTreeDebug;
    return TCL_OK;
}

/* "delete index1 ?index2?": nothing on a disabled widget (whose indices
 * are not read). */
static int
TextDeleteCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    if (argc != 3 && argc != 4) {
	return Ux_WrongArgs(interp, argv[0], " delete index1 ?index2?");
    }
    if (textPtr->state != uxTextNormalUid) {
	return TCL_OK;
    }
    return DeleteChars(textPtr, argv[2], argc == 4 ? argv[3] : NULL);
}

/* "get index1 ?index2?": the text of the range (one character without
 * index2). */
static int
TextGetCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextIndex index1, index2;

    if (argc != 3 && argc != 4) {
	return Ux_WrongArgs(interp, argv[0], " get index1 ?index2?");
    }
    if (UxTextGetIndex(interp, textPtr, argv[2], &index1) != TCL_OK) {
	return TCL_ERROR;
    }
    if (argc == 4) {
	if (UxTextGetIndex(interp, textPtr, argv[3], &index2) != TCL_OK) {
	    return TCL_ERROR;
	}
    } else {
	UxTextIndexForwChars(&index1, 1, &index2);
    }
    Tcl_SetObjResult(interp, GetText(&index1, &index2));
    return TCL_OK;
}

/* "index index": the index as line.char. */
static int
TextIndexCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextIndex index;
    char buffer[UX_TEXT_INDEX_SIZE];

    if (argc != 3) {
	return Ux_WrongArgs(interp, argv[0], " index index");
    }
    if (UxTextGetIndex(interp, textPtr, argv[2], &index) != TCL_OK) {
	return TCL_ERROR;
    }
    UxTextPrintIndex(&index, buffer);
    Tcl_SetResult(interp, buffer, TCL_VOLATILE);
    return TCL_OK;
}

static int TextSearchCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv);

/* The sub-command words and their procedures, in the same order. */
static const UxSubcommand textOptions[] = {
    {"bbox", 1}, {"cget", 2}, {"compare", 3}, {"configure", 3},
    {"debug", 3}, {"delete", 3}, {"dlineinfo", 2}, {"get", 1},
    {"index", 3}, {"insert", 3}, {"mark", 1}, {"search", 6}, {"see", 3},
    {"tag", 3}, {"xview", 1}, {"yview", 2}, {NULL, 0}
};

static Ux_TextCmdProc *const textProcs[] = {
    UxTextBboxCmd, TextCgetCmd, TextCompareCmd, TextConfigureCmd,
    TextDebugCmd, TextDeleteCmd, UxTextDLineInfoCmd, TextGetCmd,
    TextIndexCmd, TextInsertCmd, UxTextMarkCmd, TextSearchCmd, UxTextSeeCmd,
    UxTextTagCmd, UxTextXviewCmd, UxTextYviewCmd
};

static_assert(UxOneRowPerName(textProcs, textOptions),
	"one procedure per sub-command");

int
UxTextDispatch(const UxTextCommandTable *tablePtr, int wordIndex,
	UxText *textPtr, Tcl_Interp *interp, int argc, const char **argv)
{
    int i;

    if (argc <= wordIndex) {
	return Ux_WrongArgs(interp, argv[0], tablePtr->usage);
    }
    i = Ux_MatchSubcommand(argv[wordIndex], tablePtr->words);
    if (i < 0) {
	Tcl_AppendResult(interp, "bad ", tablePtr->what, " \"",
		argv[wordIndex], "\":  must be ", tablePtr->choices,
		(char *) NULL);
	return TCL_ERROR;
    }
    return tablePtr->procs[i](textPtr, interp, argc, argv);
}

/*
 * The widget command: the sub-command's procedure ("scan" and "window",
 * named in the message, are no sub-commands).  The skeleton holds the
 * record for the whole call.
 */
static int
TextWidgetCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    static const UxTextCommandTable table = {
	textOptions, textProcs, " option ?arg arg ...?", "option",
	"bbox, cget, compare, configure, debug, delete, dlineinfo, get, "
	"index, insert, mark, scan, search, see, tag, window, xview, or "
	"yview"
    };

    return UxTextDispatch(&table, 1, (UxText *) clientData, interp, argc,
	    argv);
}

/*
 * A line's text as the search sees it.  A case-blind exact search folds
 * the line character by character (a character's lower case may take
 * another number of bytes: U+212A KELVIN SIGN becomes "k"), so toOrig
 * maps every offset of the folded text back to the line's own offsets
 * and toFolded maps the other way.  Without folding both are empty and
 * the offsets are the same.
 */

struct SearchText {
    std::string text;		/* What the pattern is matched against. */
    std::vector<int> toOrig;	/* Folded offset -> offset in the line. */
    std::vector<int> toFolded;	/* Offset in the line -> folded offset. */
};

/* Folds s into the result's text, one character at a time. */
static void
FoldText(const char *s, int length, SearchText *resultPtr)
{
    const char *p = s, *end = s + length;
    Tcl_UniChar ch = 0;		/* Kept across calls: a four-byte
				 * sequence is read in two steps. */

    resultPtr->text.clear();
    resultPtr->toOrig.clear();
    resultPtr->toFolded.assign(length + 1, 0);
    while (p < end) {
	int n = Tcl_UtfToUniChar(p, &ch);
	char lower[TCL_UTF_MAX + 1];
	int folded = (int) resultPtr->text.size();

	if (n > end - p) {
	    n = (int) (end - p);
	}
	if (ch >= 0xd800 && ch <= 0xdfff) {
	    resultPtr->text.append(p, n);	/* Halves of a pair stay. */
	} else {
	    resultPtr->text.append(lower,
		    Tcl_UniCharToUtf(Tcl_UniCharToLower(ch), lower));
	}
	for (int i = 0; i < n; i++) {
	    resultPtr->toFolded[p - s + i] = folded;
	}
	resultPtr->toOrig.resize(resultPtr->text.size(), (int) (p - s));
	p += n;
    }
    resultPtr->toFolded[length] = (int) resultPtr->text.size();
    resultPtr->toOrig.push_back(length);
}

/* Offsets between a line and its search text (see SearchText).  An
 * offset past the end stays as far past the other end. */
static int
ToFolded(const SearchText &st, int offset)
{
    int length = (int) st.toFolded.size() - 1;

    if (st.toFolded.empty()) {
	return offset;
    }
    return (offset >= length) ? (int) st.text.size() + offset - length
	    : st.toFolded[offset];
}

static int
ToOrig(const SearchText &st, int offset)
{
    return st.toOrig.empty() ? offset : st.toOrig[offset];
}

/* Holds a reference to an object for as long as it is in scope. */
struct ObjHold {
    Tcl_Obj *objPtr;

    explicit ObjHold(Tcl_Obj *o) : objPtr(o) { Tcl_IncrRefCount(objPtr); }
    ~ObjHold() { Tcl_DecrRefCount(objPtr); }
    ObjHold(const ObjHold &) = delete;
    ObjHold &operator=(const ObjHold &) = delete;
};

/* What a search looks for, and how (the switches of "search"). */
struct SearchSpec {
    int backwards;		/* -backwards. */
    int exact;			/* -exact (else -regexp). */
    int noCase;			/* -nocase. */
    const char *varName;	/* -count, or NULL. */
    SearchText pattern;		/* Exact: the pattern, folded for -nocase. */
    Tcl_RegExp regexp;		/* -regexp: the compiled pattern. */
};

/*
 * Reads the switches of "search" from argv[2] on.  Returns the index of
 * the first word after them (the pattern), or -1 with a message.
 */

static int
ParseSearchSwitches(Tcl_Interp *interp, int argc, const char **argv,
	SearchSpec *specPtr)
{
    int i;

    for (i = 2; i < argc && argv[i][0] == '-'; i++) {
	const char *arg = argv[i];
	size_t length = strlen(arg);
	int c = (length >= 2) ? arg[1] : 0;

	if (c == 'b' && strncmp(arg, "-backwards", length) == 0) {
	    specPtr->backwards = 1;
	} else if (c == 'c' && strncmp(arg, "-count", length) == 0) {
	    if (i >= argc - 1) {
		Tcl_SetResult(interp,
			(char *) "no value given for \"-count\" option",
			TCL_STATIC);
		return -1;
	    }
	    specPtr->varName = argv[++i];
	} else if (c == 'e' && strncmp(arg, "-exact", length) == 0) {
	    specPtr->exact = 1;
	} else if (c == 'f' && strncmp(arg, "-forwards", length) == 0) {
	    specPtr->backwards = 0;
	} else if (c == 'n' && strncmp(arg, "-nocase", length) == 0) {
	    specPtr->noCase = 1;
	} else if (c == 'r' && strncmp(arg, "-regexp", length) == 0) {
	    specPtr->exact = 0;
	} else if (c == '-' && strncmp(arg, "--", length) == 0) {
	    return i + 1;
	} else {
	    Tcl_AppendResult(interp, "bad switch \"", arg,
		    "\": must be -forward, -backward, -exact, -regexp, "
		    "-nocase, -count, or --", (char *) NULL);
	    return -1;
	}
    }
    return i;
}

/*
 * The text of a line as "search" matches it: its character segments
 * joined; a regular expression does not see the final newline; a
 * case-blind exact search matches the folded text.
 */

static void
GetSearchText(UxTextLine *linePtr, const SearchSpec &spec,
	SearchText *resultPtr)
{
    std::string line;

    for (UxTextSegment *segPtr = linePtr->segPtr; segPtr != NULL;
	    segPtr = segPtr->nextPtr) {
	if (segPtr->typePtr == &uxTextCharType) {
	    line.append(segPtr->body.chars, segPtr->size);
	}
    }
    if (!spec.exact && !line.empty() && line.back() == '\n') {
	line.pop_back();
    }
    if (spec.exact && spec.noCase) {
	FoldText(line.data(), (int) line.size(), resultPtr);
    } else {
	resultPtr->text.swap(line);
	resultPtr->toOrig.clear();
	resultPtr->toFolded.clear();
    }
}

/*
 *----------------------------------------------------------------------
 *
 * SearchLine --
 *
 *	Looks for the pattern in one line's search text, for a match that
 *	starts at or after firstByte and before lastByte (offsets of the
 *	search text).  Forwards the first such match counts; backwards the
 *	search is repeated from one character after each match's start and
 *	the last one counts.
 *
 * Results:
 *	1 with the match's start and end in *startPtr and *endPtr, 0 when
 *	there is none, -1 when the regular expression fails (message in
 *	the interpreter result).
 *
 *----------------------------------------------------------------------
 */

static int
SearchLine(Tcl_Interp *interp, const SearchSpec &spec, const std::string &line,
	int firstByte, int lastByte, int *startPtr, int *endPtr)
{
    int length = (int) line.size(), found = 0;

    while (firstByte <= length) {
	int start, end;

	if (spec.exact) {
	    const char *p = strstr(line.c_str() + firstByte,
		    spec.pattern.text.c_str());

	    if (p == NULL) {
		break;
	    }
	    start = (int) (p - line.c_str());
	    end = start + (int) spec.pattern.text.size();
	} else {
	    const char *s, *e;
	    int code = Tcl_RegExpExec(interp, spec.regexp,
		    line.c_str() + firstByte, line.c_str());

	    if (code < 0) {
		return -1;
	    }
	    if (code == 0) {
		break;
	    }
	    Tcl_RegExpRange(spec.regexp, 0, &s, &e);
	    start = (int) (s - line.c_str());
	    end = (int) (e - line.c_str());
	}
	if (start >= lastByte) {
	    break;
	}
	found = 1;
	*startPtr = start;
	*endPtr = end;
	if (!spec.backwards || start >= length) {
	    break;
	}
	Tcl_UniChar ch = 0;

	firstByte = start + Tcl_UtfToUniChar(line.c_str() + start, &ch);
    }
    return found;
}

/*
 * A match found at byte offset matchByte of line lineNum, matchLength
 * bytes long (offsets of the line itself): the result is its index, and
 * -count's variable gets its length in characters.  Returns TCL_ERROR
 * when the variable cannot be set.
 */

static int
SearchFound(Tcl_Interp *interp, UxText *textPtr, const SearchSpec &spec,
	int lineNum, int matchByte, int matchLength)
{
    UxTextIndex found;
    char buffer[UX_TEXT_INDEX_SIZE];
    char count[TCL_INTEGER_SPACE];

    UxTextMakeByteIndex(textPtr->tree, lineNum, matchByte, &found);

    /*
     * Printed and counted before the count variable is set: a trace on
     * it may change the text, and found would then name a freed line.
     */

    UxTextPrintIndex(&found, buffer);
    if (spec.varName != NULL) {
	UxTextSegment *segPtr;
	std::string matched;
	int offset;

	/* The match lies in the line's character segments. */
	for (segPtr = found.linePtr->segPtr, offset = 0; segPtr != NULL;
		segPtr = segPtr->nextPtr) {
	    if (segPtr->typePtr == &uxTextCharType) {
		int from = std::max(matchByte - offset, 0);
		int to = std::min(matchByte + matchLength - offset,
			segPtr->size);

		if (from < to) {
		    matched.append(segPtr->body.chars + from, to - from);
		}
	    }
	    offset += segPtr->size;
	}
	snprintf(count, sizeof(count), "%d",
		Tcl_NumUtfChars(matched.data(), (int) matched.size()));
	if (Tcl_SetVar2(interp, spec.varName, NULL, count,
		TCL_LEAVE_ERR_MSG) == NULL) {
	    return TCL_ERROR;
	}
    }
    Tcl_SetResult(interp, buffer, TCL_VOLATILE);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * TextSearchCmd --
 *
 *	The "search" sub-command: an exact or regular-expression pattern,
 *	forwards or backwards line by line from an index, wrapping round
 *	the text unless a stop index is given.  -nocase compiles the
 *	regular expression case-blind; an exact pattern and each line are
 *	folded character by character, and a match found in the folded
 *	line is mapped back to the line's own offsets.
 *
 * Results:
 *	The index of the match, or empty; -count's variable gets the
 *	match's length in characters.  TCL_ERROR with a message for bad
 *	switches, indices, patterns and a variable that cannot be set.
 *
 * Side effects:
 *	Setting the count variable runs its traces.
 *
 *----------------------------------------------------------------------
 */

static int
TextSearchCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxBTree tree = textPtr->tree;
    SearchSpec spec = {0, 1, 0, NULL, SearchText(), NULL};
    UxTextIndex index, stopIndex;
    int i = ParseSearchSwitches(interp, argc, argv, &spec);

    if (i < 0) {
	return TCL_ERROR;
    }
    if (argc - i != 2 && argc - i != 3) {
	Tcl_AppendResult(interp, "wrong # args: should be \"", argv[0],
		" search ?switches? pattern index ?stopIndex?",
		(char *) NULL);
	return TCL_ERROR;
    }
    if (UxTextGetIndex(interp, textPtr, argv[i + 1], &index) != TCL_OK) {
	return TCL_ERROR;
    }
    int numLines = UxBTreeNumLines(tree);
    int startLine = UxBTreeLineIndex(index.linePtr);
    int startByte = index.byteIndex;
    int stopLine = -1;

    if (startLine >= numLines) {
	if (spec.backwards) {
	    startLine = numLines - 1;
	    startByte = UxBTreeBytesInLine(UxBTreeFindLine(tree, startLine));
	} else {
	    startLine = 0;
	    startByte = 0;
	}
    }
    if (argc - i == 3) {
	if (UxTextGetIndex(interp, textPtr, argv[i + 2], &stopIndex)
		!= TCL_OK) {
	    return TCL_ERROR;
	}
	stopLine = UxBTreeLineIndex(stopIndex.linePtr);
	if (!spec.backwards && stopLine == numLines) {
	    stopLine = numLines - 1;
	}
    }

    /* The pattern object holds the compiled expression while we run. */
    ObjHold pattern(Tcl_NewStringObj(argv[i], -1));
    Tcl_Obj *patternObj = pattern.objPtr;

    if (spec.exact) {
	if (spec.noCase) {
	    FoldText(argv[i], (int) strlen(argv[i]), &spec.pattern);
	} else {
	    spec.pattern.text = argv[i];
	}
    } else {
	spec.regexp = Tcl_GetRegExpFromObj(interp, patternObj,
		TCL_REG_ADVANCED | (spec.noCase ? TCL_REG_NOCASE : 0));
	if (spec.regexp == NULL) {
	    return TCL_ERROR;
	}
    }

    int lineNum = startLine, passes = 0;
    SearchText line;

    while (passes < 2) {
	int firstByte = 0, lastByte = INT_MAX, start, end, found;

	GetSearchText(UxBTreeFindLine(tree, lineNum), spec, &line);

	/* The start line is searched on both sides of the start. */
	if (lineNum == startLine) {
	    passes++;
	    if ((passes == 1) != (spec.backwards != 0)) {
		firstByte = ToFolded(line, startByte);
		if (firstByte >= (int) line.text.size()) {
		    goto nextLine;
		}
	    } else {
		lastByte = ToFolded(line, startByte);
	    }
	}
	found = SearchLine(interp, spec, line.text, firstByte, lastByte,
		&start, &end);
	if (found < 0) {
	    return TCL_ERROR;
	}
	if (found) {
	    int matchByte = ToOrig(line, start);

	    if (stopLine >= 0) {
		UxTextIndex at;
		int cmp;

		UxTextMakeByteIndex(tree, lineNum, matchByte, &at);
		cmp = UxTextIndexCmp(&at, &stopIndex);
		if (spec.backwards ? cmp < 0 : cmp >= 0) {
		    return TCL_OK;
		}
	    }
	    return SearchFound(interp, textPtr, spec, lineNum, matchByte,
		    ToOrig(line, end) - matchByte);
	}

      nextLine:
	lineNum += spec.backwards ? -1 : 1;
	if (stopLine < 0) {
	    if (lineNum < 0) {
		lineNum = numLines - 1;
	    } else if (lineNum >= numLines) {
		lineNum = 0;
	    }
	} else if (spec.backwards ? lineNum < stopLine : lineNum > stopLine) {
	    break;
	}
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * UxTextGetTabs --
 *
 *	Parses a tab list: stops (columns), each optionally followed by an
 *	alignment word (left, right, center, numeric; one letter will do).
 *
 * Results:
 *	A new array (free with Ux_Free), or NULL with a message.
 *
 *----------------------------------------------------------------------
 */

UxTextTabArray *
UxTextGetTabs(Tcl_Interp *interp, UxWindowRecord *winPtr, const char *string)
{
    const char **argv;
    int argc, count = 0;
    UxTextTabArray *tabArrayPtr;

    if (Tcl_SplitList(interp, string, &argc, &argv) != TCL_OK) {
	return NULL;
    }
    for (int i = 0; i < argc; i++) {
	char c = argv[i][0];

	if (c != 'l' && c != 'r' && c != 'c' && c != 'n') {
	    count++;
	}
    }
    tabArrayPtr = (UxTextTabArray *) Ux_Alloc(sizeof(UxTextTabArray)
	    + count * sizeof(UxTextTab));
    tabArrayPtr->numTabs = 0;
    for (int i = 0; i < argc; i++) {
	UxTextTab *tabPtr = &tabArrayPtr->tabs[tabArrayPtr->numTabs];
	Tcl_UniChar ch;

	if (Ux_GetCoord(interp, winPtr, argv[i], &tabPtr->location)
		!= TCL_OK) {
	    goto error;
	}
	tabArrayPtr->numTabs++;
	tabPtr->alignment = UX_TEXT_LEFT;
	if (i + 1 == argc) {
	    continue;
	}
	Tcl_UtfToUniChar(argv[i + 1], &ch);
	if (!Tcl_UniCharIsAlpha(ch)) {
	    continue;
	}
	i++;
	size_t length = strlen(argv[i]);
	char c = argv[i][0];

	if (c == 'l' && strncmp(argv[i], "left", length) == 0) {
	    tabPtr->alignment = UX_TEXT_LEFT;
	} else if (c == 'r' && strncmp(argv[i], "right", length) == 0) {
	    tabPtr->alignment = UX_TEXT_RIGHT;
	} else if (c == 'c' && strncmp(argv[i], "center", length) == 0) {
	    tabPtr->alignment = UX_TEXT_CENTER;
	} else if (c == 'n' && strncmp(argv[i], "numeric", length) == 0) {
	    tabPtr->alignment = UX_TEXT_NUMERIC;
	} else {
	    Tcl_AppendResult(interp, "bad tab alignment \"", argv[i],
		    "\": must be left, right, center, or numeric",
		    (char *) NULL);
	    goto error;
	}
    }
    Tcl_Free((char *) argv);
    return tabArrayPtr;

  error:
    Tcl_Free((char *) argv);
    Ux_Free(tabArrayPtr);
    return NULL;
}
