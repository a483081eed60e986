/*
 * textTag.cc --
 *
 *	Tags of the text widget: records with display options and a
 *	priority, the "tag" sub-command, and the storage of tag bindings
 *	(stored, listed and deleted, but never run: the widget matches no
 *	event against them).
 */

#include "text.h"

#include <stdlib.h>
#include <string.h>

static UxConfigSpec tagSpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-attributes", NULL, NULL, NULL,
	    UX_OFFSET(UxTextTag, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-background", NULL, NULL, NULL,
	    UX_OFFSET(UxTextTag, bg), 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", NULL, NULL, NULL,
	    UX_OFFSET(UxTextTag, fg), 0, NULL},
    {UX_CONFIG_STRING, "-justify", NULL, NULL, NULL,
	    UX_OFFSET(UxTextTag, justifyString), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-lmargin1", NULL, NULL, NULL,
	    UX_OFFSET(UxTextTag, lMargin1String), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-lmargin2", NULL, NULL, NULL,
	    UX_OFFSET(UxTextTag, lMargin2String), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-rmargin", NULL, NULL, NULL,
	    UX_OFFSET(UxTextTag, rMarginString), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-tabs", NULL, NULL, NULL,
	    UX_OFFSET(UxTextTag, tabString), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_UID, "-wrap", NULL, NULL, NULL,
	    UX_OFFSET(UxTextTag, wrapMode), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

UxTextTag *
UxTextCreateTag(UxText *textPtr, const char *name)
{
    Tcl_HashEntry *hPtr;
    UxTextTag *tagPtr;
    int isNew;

    hPtr = Tcl_CreateHashEntry(&textPtr->tagTable, name, &isNew);
    if (!isNew) {
	return (UxTextTag *) Tcl_GetHashValue(hPtr);
    }
    tagPtr = (UxTextTag *) Ux_Alloc(sizeof(UxTextTag));
    memset(tagPtr, 0, sizeof(UxTextTag));
    tagPtr->name = (char *) Tcl_GetHashKey(&textPtr->tagTable, hPtr);
    tagPtr->priority = textPtr->numTags;
    textPtr->numTags++;
    tagPtr->bg = -1;
    tagPtr->fg = -1;
    tagPtr->attributes = -1;
    Tcl_SetHashValue(hPtr, tagPtr);
    return tagPtr;
}

static UxTextTag *
FindTag(Tcl_Interp *interp, UxText *textPtr, const char *name)
{
    Tcl_HashEntry *hPtr = Tcl_FindHashEntry(&textPtr->tagTable, name);

    if (hPtr != NULL) {
	return (UxTextTag *) Tcl_GetHashValue(hPtr);
    }
    if (interp != NULL) {
	Tcl_AppendResult(interp, "tag \"", name,
		"\" isn't defined in text widget", (char *) NULL);
    }
    return NULL;
}

void
UxTextFreeTag(UxText *textPtr, UxTextTag *tagPtr)
{
    Ux_FreeOptions(tagSpecs, (char *) tagPtr, 0);
    if (tagPtr->tabArrayPtr != NULL) {
	Ux_Free(tagPtr->tabArrayPtr);
    }
    Ux_Free(tagPtr);
}

static int
TagPriorityCmp(const void *a, const void *b)
{
    return (*(UxTextTag *const *) a)->priority
	    - (*(UxTextTag *const *) b)->priority;
}

static void
SortTags(int count, UxTextTag **tagArrayPtr)
{
    if (count < 20) {
	for (int i = 0; i < count - 1; i++) {
	    int best = i;

	    for (int j = i + 1; j < count; j++) {
		if (tagArrayPtr[j]->priority < tagArrayPtr[best]->priority) {
		    best = j;
		}
	    }
	    UxTextTag *tmp = tagArrayPtr[i];

	    tagArrayPtr[i] = tagArrayPtr[best];
	    tagArrayPtr[best] = tmp;
	}
    } else {
	qsort(tagArrayPtr, count, sizeof(UxTextTag *), TagPriorityCmp);
    }
}

static void
ChangeTagPriority(UxText *textPtr, UxTextTag *tagPtr, int prio)
{
    int low, high, delta;
    Tcl_HashSearch search;

    if (prio < 0) {
	prio = 0;
    }
    if (prio >= textPtr->numTags) {
	prio = textPtr->numTags - 1;
    }
    if (prio == tagPtr->priority) {
	return;
    }
    if (prio < tagPtr->priority) {
	low = prio;
	high = tagPtr->priority - 1;
	delta = 1;
    } else {
	low = tagPtr->priority + 1;
	high = prio;
	delta = -1;
    }
    for (Tcl_HashEntry *hPtr = Tcl_FirstHashEntry(&textPtr->tagTable,
	    &search); hPtr != NULL; hPtr = Tcl_NextHashEntry(&search)) {
	UxTextTag *t = (UxTextTag *) Tcl_GetHashValue(hPtr);

	if (t->priority >= low && t->priority <= high) {
	    t->priority += delta;
	}
    }
    tagPtr->priority = prio;
}

static void
WholeText(UxText *textPtr, UxTextIndex *firstPtr, UxTextIndex *lastPtr)
{
    UxTextMakeByteIndex(textPtr->tree, 0, 0, firstPtr);
    UxTextMakeByteIndex(textPtr->tree, UxBTreeNumLines(textPtr->tree), 0,
	    lastPtr);
}

static void
AppendIndex(Tcl_Interp *interp, const UxTextIndex *indexPtr)
{
    char buffer[UX_TEXT_INDEX_SIZE];

    UxTextPrintIndex(indexPtr, buffer);
    Tcl_AppendElement(interp, buffer);
}

/*
 *----------------------------------------------------------------------
 *
 * TagConfigure --
 *
 *	"tag configure" with option-value pairs: applies them, then parses
 *	-justify, the margins and -tabs and checks -wrap (a bad -wrap is
 *	unset), even when the configure engine failed.  For "sel" the
 *	widget's select options follow the tag.
 *
 * Results:
 *	The configure engine's result, or TCL_ERROR with the message of
 *	a later check.
 *
 * Side effects:
 *	The tag affects the display from now on; its ranges are redrawn.
 *
 *----------------------------------------------------------------------
 */

static int
TagConfigure(UxText *textPtr, Tcl_Interp *interp, UxTextTag *tagPtr,
	int argc, const char **argv)
{
    UxWindowRecord *winPtr = textPtr->widget.window;
    int result = Ux_ConfigureWidget(interp, winPtr, tagSpecs, argc, argv,
	    (char *) tagPtr, UX_CONFIG_ARGV_ONLY);

    if (tagPtr->justifyString != NULL && Ux_GetJustify(interp,
	    tagPtr->justifyString, &tagPtr->justify) != TCL_OK) {
	return TCL_ERROR;
    }

    /* The margins, each converted when the tag sets it. */
    const struct {
	const char *string;
	int *cellsPtr;
    } margins[] = {
	{tagPtr->lMargin1String, &tagPtr->lMargin1},
	{tagPtr->lMargin2String, &tagPtr->lMargin2},
	{tagPtr->rMarginString, &tagPtr->rMargin},
    };

    for (const auto &margin : margins) {
	if (margin.string != NULL && Ux_GetCoord(interp, winPtr,
		margin.string, margin.cellsPtr) != TCL_OK) {
	    return TCL_ERROR;
	}
    }
    if (tagPtr->tabArrayPtr != NULL) {
	Ux_Free(tagPtr->tabArrayPtr);
	tagPtr->tabArrayPtr = NULL;
    }
    if (tagPtr->tabString != NULL) {
	tagPtr->tabArrayPtr = UxTextGetTabs(interp, winPtr, tagPtr->tabString);
	if (tagPtr->tabArrayPtr == NULL) {
	    return TCL_ERROR;
	}
    }
    if (tagPtr->wrapMode != NULL && tagPtr->wrapMode != uxTextCharUid
	    && tagPtr->wrapMode != uxTextNoneUid
	    && tagPtr->wrapMode != uxTextWordUid) {
	Tcl_ResetResult(interp);
	Tcl_AppendResult(interp, "bad wrap mode \"", tagPtr->wrapMode,
		"\":  must be char, none, or word", (char *) NULL);
	tagPtr->wrapMode = NULL;
	return TCL_ERROR;
    }
    if (tagPtr == textPtr->selTagPtr) {
	textPtr->selBg = tagPtr->bg;
	textPtr->selFg = tagPtr->fg;
	textPtr->selAttributes = tagPtr->attributes;
    }
    tagPtr->affectsDisplay = 1;
    UxTextRedrawTag(textPtr, NULL, NULL, tagPtr, 1);
    return result;
}

/*
 * The forms of the tag sub-command, one procedure each, called with the
 * widget command's words (argv[2] is the form's word).
 */

/* "tag add|remove tagName index1 ?index2 index1 index2 ...?": a pair
 * whose first index is not before its second ends the command. */
static int
TagAddRemove(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv, int add)
{
    UxTextIndex index1, index2;
    UxTextTag *tagPtr;

    if (argc < 5) {
	return Ux_WrongArgs(interp, argv[0], add
		? " tag add tagName index1 ?index2 index1 index2 ...?"
		: " tag remove tagName index1 ?index2 index1 index2 ...?");
    }
    tagPtr = UxTextCreateTag(textPtr, argv[3]);
    for (int i = 4; i < argc; i += 2) {
	if (UxTextGetIndex(interp, textPtr, argv[i], &index1) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (i + 1 < argc) {
	    if (UxTextGetIndex(interp, textPtr, argv[i + 1], &index2)
		    != TCL_OK) {
		return TCL_ERROR;
	    }
	    if (UxTextIndexCmp(&index1, &index2) >= 0) {
		return TCL_OK;
	    }
	} else {
	    UxTextIndexForwChars(&index1, 1, &index2);
	}
	if (tagPtr->affectsDisplay) {
	    UxTextRedrawTag(textPtr, &index1, &index2, tagPtr, !add);
	} else {
	    UxTextEventuallyRepick(textPtr);
	}
	UxBTreeTag(&index1, &index2, tagPtr, add);
    }
    return TCL_OK;
}

static int
TagAddCmd(UxText *textPtr, Tcl_Interp *interp, int argc, const char **argv)
{
    return TagAddRemove(textPtr, interp, argc, argv, 1);
}

static int
TagRemoveCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    return TagAddRemove(textPtr, interp, argc, argv, 0);
}

/* "tag bind tagName ?sequence? ?command?": stored, never run. */
static int
TagBindCmd(UxText *textPtr, Tcl_Interp *interp, int argc, const char **argv)
{
    UxTextTag *tagPtr;

    if (argc < 4 || argc > 6) {
	return Ux_WrongArgs(interp, argv[0],
		" tag bind tagName ?sequence? ?command?");
    }
    tagPtr = UxTextCreateTag(textPtr, argv[3]);
    if (textPtr->bindingTable == NULL) {
	textPtr->bindingTable = Ux_CreateBindingTable(interp);
    }
    if (argc == 6) {
	if (argv[5][0] == 0) {
	    return Ux_DeleteBinding(interp, textPtr->bindingTable, tagPtr,
		    argv[4]);
	}
	int append = (argv[5][0] == '+');

	return Ux_CreateBinding(interp, textPtr->bindingTable, tagPtr,
		argv[4], argv[5] + append, append);
    }
    if (argc == 5) {
	const char *script = Ux_GetBinding(interp, textPtr->bindingTable,
		tagPtr, argv[4]);

	if (script == NULL) {
	    return TCL_ERROR;
	}
	Tcl_SetResult(interp, (char *) script, TCL_VOLATILE);
	return TCL_OK;
    }
    Ux_GetAllBindings(interp, textPtr->bindingTable, tagPtr);
    return TCL_OK;
}

/* "tag cget tagName option": the tag must exist. */
static int
TagCgetCmd(UxText *textPtr, Tcl_Interp *interp, int argc, const char **argv)
{
    UxTextTag *tagPtr;

    if (argc != 5) {
	return Ux_WrongArgs(interp, argv[0], " tag cget tagName option");
    }
    tagPtr = FindTag(interp, textPtr, argv[3]);
    if (tagPtr == NULL) {
	return TCL_ERROR;
    }
    return Ux_ConfigureValue(interp, textPtr->widget.window, tagSpecs,
	    (char *) tagPtr, argv[4], 0);
}

/* "tag configure tagName ?option? ?value? ?option value ...?". */
static int
TagConfigureCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextTag *tagPtr;

    if (argc < 4) {
	return Ux_WrongArgs(interp, argv[0], " tag configure tagName "
		"?option? ?value? ?option value ...?");
    }
    tagPtr = UxTextCreateTag(textPtr, argv[3]);
    if (argc == 4 || argc == 5) {
	return Ux_ConfigureInfo(interp, textPtr->widget.window, tagSpecs,
		(char *) tagPtr, argc == 5 ? argv[4] : NULL, 0);
    }
    return TagConfigure(textPtr, interp, tagPtr, argc - 4, argv + 4);
}

/*
 * "tag delete tagName tagName ...": names of no tag and "sel" are passed
 * over.  A tag goes with its ranges and bindings; the others keep their
 * order of priority.
 */
static int
TagDeleteCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextIndex first, last;

    if (argc < 4) {
	return Ux_WrongArgs(interp, argv[0], " tag delete tagName tagName ...");
    }
    for (int i = 3; i < argc; i++) {
	Tcl_HashEntry *hPtr = Tcl_FindHashEntry(&textPtr->tagTable, argv[i]);
	UxTextTag *tagPtr;

	if (hPtr == NULL) {
	    continue;
	}
	tagPtr = (UxTextTag *) Tcl_GetHashValue(hPtr);
	if (tagPtr == textPtr->selTagPtr) {
	    continue;
	}
	if (tagPtr->affectsDisplay) {
	    UxTextRedrawTag(textPtr, NULL, NULL, tagPtr, 1);
	}
	WholeText(textPtr, &first, &last);
	UxBTreeTag(&first, &last, tagPtr, 0);
	Tcl_DeleteHashEntry(hPtr);
	if (textPtr->bindingTable != NULL) {
	    Ux_DeleteAllBindings(textPtr->bindingTable, tagPtr);
	}
	ChangeTagPriority(textPtr, tagPtr, textPtr->numTags - 1);
	textPtr->numTags--;
	UxTextFreeTag(textPtr, tagPtr);
    }
    return TCL_OK;
}

/*
 * "tag lower tagName ?belowThis?" and "tag raise tagName ?aboveThis?":
 * the tag goes just below (above) the other tag, or to the bottom (top).
 */
static int
TagLowerRaise(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv, int lower)
{
    UxTextTag *tagPtr, *otherPtr = NULL;
    int prio;

    if (argc != 4 && argc != 5) {
	return Ux_WrongArgs(interp, argv[0], lower
		? " tag lower tagName ?belowThis?"
		: " tag raise tagName ?aboveThis?");
    }
    tagPtr = FindTag(interp, textPtr, argv[3]);
    if (tagPtr == NULL) {
	return TCL_ERROR;
    }
    if (argc == 5) {
	otherPtr = FindTag(interp, textPtr, argv[4]);
	if (otherPtr == NULL) {
	    return TCL_ERROR;
	}
    }
    if (otherPtr == NULL) {
	prio = lower ? 0 : textPtr->numTags - 1;
    } else if (lower) {
	prio = otherPtr->priority
		- (tagPtr->priority < otherPtr->priority ? 1 : 0);
    } else {
	prio = otherPtr->priority
		+ (otherPtr->priority < tagPtr->priority ? 1 : 0);
    }
    ChangeTagPriority(textPtr, tagPtr, prio);
    UxTextRedrawTag(textPtr, NULL, NULL, tagPtr, 1);
    return TCL_OK;
}

static int
TagLowerCmd(UxText *textPtr, Tcl_Interp *interp, int argc, const char **argv)
{
    return TagLowerRaise(textPtr, interp, argc, argv, 1);
}

static int
TagRaiseCmd(UxText *textPtr, Tcl_Interp *interp, int argc, const char **argv)
{
    return TagLowerRaise(textPtr, interp, argc, argv, 0);
}

/* "tag names ?index?": all tags, or those of the character at index, in
 * ascending priority. */
static int
TagNamesCmd(UxText *textPtr, Tcl_Interp *interp, int argc, const char **argv)
{
    UxTextTag **arrayPtr;
    int count = 0;

    if (argc != 3 && argc != 4) {
	return Ux_WrongArgs(interp, argv[0], " tag names ?index?");
    }
    if (argc == 3) {
	Tcl_HashSearch search;

	arrayPtr = (UxTextTag **) Ux_Alloc((textPtr->numTags + 1)
		* sizeof(UxTextTag *));
	for (Tcl_HashEntry *hPtr = Tcl_FirstHashEntry(&textPtr->tagTable,
		&search); hPtr != NULL; hPtr = Tcl_NextHashEntry(&search)) {
	    arrayPtr[count++] = (UxTextTag *) Tcl_GetHashValue(hPtr);
	}
    } else {
	UxTextIndex index;

	if (UxTextGetIndex(interp, textPtr, argv[3], &index) != TCL_OK) {
	    return TCL_ERROR;
	}
	arrayPtr = UxBTreeGetTags(&index, &count);
	if (arrayPtr == NULL) {
	    return TCL_OK;
	}
    }
    SortTags(count, arrayPtr);
    for (int i = 0; i < count; i++) {
	Tcl_AppendElement(interp, arrayPtr[i]->name);
    }
    Ux_Free(arrayPtr);
    return TCL_OK;
}

/*
 * "tag nextrange tagName index1 ?index2?": the first range of the tag
 * that starts at or after index1 and before index2 (a range that began
 * before index1 does not count), as its start and end; empty for none
 * and for a name of no tag.
 */
static int
TagNextRangeCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextIndex first, last, index1, index2;
    UxTextSearch search;
    UxTextTag *tagPtr;

    if (argc != 5 && argc != 6) {
	return Ux_WrongArgs(interp, argv[0],
		" tag nextrange tagName index1 ?index2?");
    }
    tagPtr = FindTag(NULL, textPtr, argv[3]);
    if (tagPtr == NULL) {
	return TCL_OK;
    }
    if (UxTextGetIndex(interp, textPtr, argv[4], &index1) != TCL_OK) {
	return TCL_ERROR;
    }
    WholeText(textPtr, &first, &last);
    if (argc == 5) {
	index2 = last;
    } else if (UxTextGetIndex(interp, textPtr, argv[5], &index2) != TCL_OK) {
	return TCL_ERROR;
    }
    UxBTreeStartSearch(&index1, &last, tagPtr, &search);
    if (UxBTreeCharTagged(&index1, tagPtr)) {
	/* A range starts here only when its toggle-on stands here. */
	int offset, pos = 0, startsHere = 0;
	UxTextSegment *segPtr = UxTextIndexToSeg(&index1, &offset);

	for (UxTextSegment *s = index1.linePtr->segPtr;
		offset == 0 && s != segPtr; s = s->nextPtr) {
	    if (pos == index1.byteIndex && s->typePtr == &uxTextToggleOnType
		    && s->body.toggle.tagPtr == tagPtr) {
		startsHere = 1;
	    }
	    pos += s->size;
	}
	if (!startsHere) {
	    /* Skip to the end of this range, then the next start. */
	    if (!UxBTreeNextTag(&search) || !UxBTreeNextTag(&search)) {
		return TCL_OK;
	    }
	    index1 = search.curIndex;
	}
    } else {
	if (!UxBTreeNextTag(&search)) {
	    return TCL_OK;
	}
	index1 = search.curIndex;
    }
    if (UxTextIndexCmp(&index1, &index2) >= 0) {
	return TCL_OK;
    }
    AppendIndex(interp, &index1);
    AppendIndex(interp, UxBTreeNextTag(&search) ? &search.curIndex : &last);
    return TCL_OK;
}

/* "tag ranges tagName": every start and end, as a flat list; empty for a
 * name of no tag. */
static int
TagRangesCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextIndex first, last;
    UxTextSearch search;
    UxTextTag *tagPtr;

    if (argc != 4) {
	return Ux_WrongArgs(interp, argv[0], " tag ranges tagName");
    }
    tagPtr = FindTag(NULL, textPtr, argv[3]);
    if (tagPtr == NULL) {
	return TCL_OK;
    }
    WholeText(textPtr, &first, &last);
    UxBTreeStartSearch(&first, &last, tagPtr, &search);
    if (UxBTreeCharTagged(&first, tagPtr)) {
	AppendIndex(interp, &first);
    }
    while (UxBTreeNextTag(&search)) {
	AppendIndex(interp, &search.curIndex);
    }
    return TCL_OK;
}

/* The forms' words and their procedures, in the same order. */
static const UxSubcommand tagOptions[] = {
    {"add", 1}, {"bind", 1}, {"cget", 2}, {"configure", 2}, {"delete", 1},
    {"lower", 1}, {"names", 2}, {"nextrange", 2}, {"raise", 3},
    {"ranges", 3}, {"remove", 2}, {NULL, 0}
};

static Ux_TextCmdProc *const tagProcs[] = {
    TagAddCmd, TagBindCmd, TagCgetCmd, TagConfigureCmd, TagDeleteCmd,
    TagLowerCmd, TagNamesCmd, TagNextRangeCmd, TagRaiseCmd, TagRangesCmd,
    TagRemoveCmd
};

static_assert(UxOneRowPerName(tagProcs, tagOptions), "one procedure per form");

/* The "tag" sub-command of a text widget: the form's procedure. */
int
UxTextTagCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    static const UxTextCommandTable table = {
	tagOptions, tagProcs, " tag option ?arg arg ...?", "tag option",
	"add, bind, cget, configure, delete, lower, names, nextrange, "
	"raise, ranges, or remove"
    };

    return UxTextDispatch(&table, 2, textPtr, interp, argc, argv);
}
