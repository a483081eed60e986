/*
 * textMark.cc --
 *
 *	Marks of the text widget: named zero-size segments that move with
 *	the text around them, the "mark" sub-command, and the insert mark's
 *	display chunk, which records the cell of the insertion cursor.
 */

#include "text.h"

#include <string.h>

// The segment tree reaches marks through these four procedures, by way of the two type records
// below. A mark keeps its own line in body.mark.linePtr, and code that moves or locates marks
// relies on that pointer being current.
static int MarkDeleteProc(UxTextSegment *segPtr, UxTextLine *linePtr,
	int treeGone);
static UxTextSegment *MarkCleanupProc(UxTextSegment *segPtr,
	UxTextLine *linePtr);
static int MarkLayoutProc(UxText *textPtr, UxTextIndex *indexPtr,
	UxTextSegment *segPtr, int offset, int maxX, int maxBytes,
	int noCharsYet, Ux_Uid wrapMode, UxTextDispChunk *chunkPtr);
static void MarkCheckProc(UxTextSegment *segPtr, UxTextLine *linePtr);

// The right and left records differ only in their second field and share the name "mark", so
// gravity is told by comparing a segment's typePtr with the address of one of them.
const UxTextSegType uxTextRightMarkType = {
    "mark", 0, NULL, MarkDeleteProc, MarkCleanupProc, NULL,
    MarkLayoutProc, MarkCheckProc
};
const UxTextSegType uxTextLeftMarkType = {
    "mark", 1, NULL, MarkDeleteProc, MarkCleanupProc, NULL,
    MarkLayoutProc, MarkCheckProc
};

/* Tells the display that the character at index changed. */
static void
ChangedAt(UxText *textPtr, UxTextIndex *indexPtr)
{
    UxTextIndex next;

    UxTextIndexForwChars(indexPtr, 1, &next);
    UxTextChanged(textPtr, indexPtr, &next);
}

// An existing mark is moved by relinking the same segment, so the table entry and the widget's
// insertMarkPtr stay valid. An unknown name gets a new segment with right gravity.
UxTextSegment *
UxTextSetMark(UxText *textPtr, const char *name, UxTextIndex *indexPtr)
{
    Tcl_HashEntry *hPtr;
    UxTextSegment *markPtr;
    UxTextIndex insertIndex;
    int isNew;

    hPtr = Tcl_CreateHashEntry(&textPtr->markTable, name, &isNew);
    markPtr = (UxTextSegment *) Tcl_GetHashValue(hPtr);
    if (!isNew) {
	if (markPtr == textPtr->insertMarkPtr) {
	    // The old position has to be read while the mark is still linked, because the lookup walks
	    // the line until it meets the mark. The cell the cursor leaves is reported here, the one
	    // it enters after the relinking.
	    UxTextMarkSegToIndex(textPtr, markPtr, &insertIndex);
	    ChangedAt(textPtr, &insertIndex);
	    // Line indices count from 0, so an index equal to the number of lines is the empty line
	    // after the text. With three lines, the last being "ab" and its newline, "end" is 4.0 and
	    // one character back gives 3.2, the newline itself.
	    if (UxBTreeLineIndex(indexPtr->linePtr)
		    == UxBTreeNumLines(textPtr->tree)) {
		/* The cursor never stands after the final newline. */
		UxTextIndexBackChars(indexPtr, 1, &insertIndex);
		indexPtr = &insertIndex;
	    }
	}
	// A mark has size 0, so taking it out shifts no byte offset and the target index still holds
	// for the link below.
	UxBTreeUnlinkSegment(textPtr->tree, markPtr,
		markPtr->body.mark.linePtr);
    } else {
	markPtr = (UxTextSegment *) Ux_Alloc(sizeof(UxTextSegment));
	markPtr->typePtr = &uxTextRightMarkType;
	markPtr->nextPtr = NULL;
	markPtr->size = 0;
	markPtr->body.mark.textPtr = textPtr;
	// Set here for a new mark only; a moved one gets its line from MarkCleanupProc.
	markPtr->body.mark.linePtr = indexPtr->linePtr;
	markPtr->body.mark.hPtr = hPtr;
	Tcl_SetHashValue(hPtr, markPtr);
    }
    UxBTreeLinkSegment(markPtr, indexPtr);
    // A segment created in this call cannot be insertMarkPtr yet, so creating the insert mark
    // reports no change.
    if (markPtr == textPtr->insertMarkPtr) {
	ChangedAt(textPtr, indexPtr);
    }
    return markPtr;
}

void
UxTextMarkSegToIndex(UxText *textPtr, UxTextSegment *markPtr,
	UxTextIndex *indexPtr)
{
    indexPtr->tree = textPtr->tree;
    indexPtr->linePtr = markPtr->body.mark.linePtr;
    indexPtr->byteIndex = 0;
    // Adds up the sizes of the segments before the mark; marks at the same place get equal
    // indices, as they add 0. The mark must be linked in its recorded line, or the walk runs off
    // the end.
    for (UxTextSegment *segPtr = indexPtr->linePtr->segPtr;
	    segPtr != markPtr; segPtr = segPtr->nextPtr) {
	indexPtr->byteIndex += segPtr->size;
    }
}

int
UxTextMarkNameToIndex(UxText *textPtr, const char *name,
	UxTextIndex *indexPtr)
{
    Tcl_HashEntry *hPtr = Tcl_FindHashEntry(&textPtr->markTable, name);

    // No message is left and the index is untouched, since UxTextGetIndex tries each string as a
    // mark name first and then goes on to other forms.
    if (hPtr == NULL) {
	return TCL_ERROR;
    }
    UxTextMarkSegToIndex(textPtr, (UxTextSegment *) Tcl_GetHashValue(hPtr),
	    indexPtr);
    return TCL_OK;
}

/*
 * The forms of the mark sub-command, one procedure each, called with the
 * widget command's words (argv[2] is the form's word).
 */

/* "mark gravity markName ?gravity?": the gravity, or a new one (the mark
 * is linked in again at its place, also when the gravity stays). */
static int
MarkGravityCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    const UxTextSegType *newTypePtr;
    Tcl_HashEntry *hPtr;
    UxTextSegment *markPtr;
    UxTextIndex index;

    if (argc < 4 || argc > 5) {
	return Ux_WrongArgs(interp, argv[0],
		" mark gravity markName ?gravity?");
    }
    hPtr = Tcl_FindHashEntry(&textPtr->markTable, argv[3]);
    if (hPtr == NULL) {
	Tcl_AppendResult(interp, "there is no mark named \"", argv[3],
		"\"", (char *) NULL);
	return TCL_ERROR;
    }
    markPtr = (UxTextSegment *) Tcl_GetHashValue(hPtr);
    if (argc == 4) {
	Tcl_SetResult(interp, (char *) (markPtr->typePtr
		== &uxTextRightMarkType ? "right" : "left"), TCL_STATIC);
	return TCL_OK;
    }
    size_t length = strlen(argv[4]);

    // Any prefix such as "le" will do. The test of the first letter keeps out an empty word, which
    // strncmp with length 0 would accept.
    if (argv[4][0] == 'l' && strncmp(argv[4], "left", length) == 0) {
	newTypePtr = &uxTextLeftMarkType;
    } else if (argv[4][0] == 'r' && strncmp(argv[4], "right", length) == 0) {
	newTypePtr = &uxTextRightMarkType;
    } else {
	Tcl_AppendResult(interp, "bad mark gravity \"", argv[4],
		"\": must be left or right", (char *) NULL);
	return TCL_ERROR;
    }
    // The index is taken before the unlinking, and the type changes while the mark is out of the
    // tree, so that it is linked in under its new gravity.
    UxTextMarkSegToIndex(textPtr, markPtr, &index);
    UxBTreeUnlinkSegment(textPtr->tree, markPtr, markPtr->body.mark.linePtr);
    markPtr->typePtr = newTypePtr;
    UxBTreeLinkSegment(markPtr, &index);
    return TCL_OK;
}

/* "mark names": every mark, in the order of the mark table. */
static int
MarkNamesCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    Tcl_HashSearch search;

    if (argc != 3) {
	return Ux_WrongArgs(interp, argv[0], " mark names");
    }
    for (Tcl_HashEntry *hPtr = Tcl_FirstHashEntry(&textPtr->markTable,
	    &search); hPtr != NULL; hPtr = Tcl_NextHashEntry(&search)) {
	Tcl_AppendElement(interp, (const char *) Tcl_GetHashKey(
		&textPtr->markTable, hPtr));
    }
    return TCL_OK;
}

/* "mark set markName index": a bad index leaves the mark alone. */
static int
MarkSetCmd(UxText *textPtr, Tcl_Interp *interp, int argc, const char **argv)
{
    UxTextIndex index;

    if (argc != 5) {
	return Ux_WrongArgs(interp, argv[0], " mark set markName index");
    }
    if (UxTextGetIndex(interp, textPtr, argv[4], &index) != TCL_OK) {
	return TCL_ERROR;
    }
    UxTextSetMark(textPtr, argv[3], &index);
    return TCL_OK;
}

/* "mark unset ?markName ...?": names of no mark, "insert" and "current"
 * are passed over. */
static int
MarkUnsetCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    for (int i = 3; i < argc; i++) {
	Tcl_HashEntry *hPtr = Tcl_FindHashEntry(&textPtr->markTable, argv[i]);
	UxTextSegment *markPtr;

	if (hPtr == NULL) {
	    continue;
	}
	markPtr = (UxTextSegment *) Tcl_GetHashValue(hPtr);
	// The widget holds direct pointers to these two segments, which would dangle if they were
	// freed.
	if (markPtr == textPtr->insertMarkPtr
		|| markPtr == textPtr->currentMarkPtr) {
	    continue;
	}
	// Unlinking needs the line stored in the segment, so the memory is freed last, when neither
	// the tree nor the table refers to it.
	UxBTreeUnlinkSegment(textPtr->tree, markPtr,
		markPtr->body.mark.linePtr);
	Tcl_DeleteHashEntry(hPtr);
	Ux_Free(markPtr);
    }
    return TCL_OK;
}

/* The forms' words and their procedures, in the same order. */
static const UxSubcommand markOptions[] = {
    {"gravity", 1}, {"names", 1}, {"set", 1}, {"unset", 1}, {NULL, 0}
};

// Rows pair up by position, so a form added or moved in one table must be added or moved in the
// other; the NULL row of markOptions has no partner here.
static Ux_TextCmdProc *const markProcs[] = {
    MarkGravityCmd, MarkNamesCmd, MarkSetCmd, MarkUnsetCmd
};

static_assert(UxOneRowPerName(markProcs, markOptions),
	"one procedure per form");

/* The "mark" sub-command of a text widget: the form's procedure. */
int
UxTextMarkCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    static const UxTextCommandTable table = {
	markOptions, markProcs, " mark option ?arg arg ...?", "mark option",
	"gravity, names, set, or unset"
    };

    return UxTextDispatch(&table, 2, textPtr, interp, argc, argv);
}

// Leaves the mark alone, since the mark table still points to it: deleting the surrounding text
// must not free it. MarkUnsetCmd is where a mark's memory is released.
static int
MarkDeleteProc(UxTextSegment *segPtr, UxTextLine *linePtr, int treeGone)
{
    return 1;
}

static UxTextSegment *
MarkCleanupProc(UxTextSegment *segPtr, UxTextLine *linePtr)
{
    // Without this, a mark carried to another line would be searched for in its old one by
    // UxTextMarkSegToIndex.
    segPtr->body.mark.linePtr = linePtr;
    return segPtr;
}

static int
MarkLayoutProc(UxText *textPtr, UxTextIndex *indexPtr, UxTextSegment *segPtr,
	int offset, int maxX, int maxBytes, int noCharsYet, Ux_Uid wrapMode,
	UxTextDispChunk *chunkPtr)
{
    // Other marks get no chunk, and chunkPtr stays unfilled. The insert mark's chunk takes no
    // bytes and no width, so the cursor does not push the text aside.
    if (segPtr != textPtr->insertMarkPtr) {
	return -1;
    }
    chunkPtr->displayProc = UxTextInsertDisplayProc;
    chunkPtr->undisplayProc = NULL;	/* It owns nothing. */
    chunkPtr->measureProc = NULL;
    chunkPtr->bboxProc = NULL;
    chunkPtr->numBytes = 0;
    chunkPtr->height = 0;
    chunkPtr->width = 0;
    chunkPtr->breakIndex = -1;
    chunkPtr->clientData = textPtr;
    return 1;
}

void
UxTextInsertDisplayProc(UxTextDispChunk *chunkPtr, int x, int y,
	int height, int baseline, WINDOW *w, int row)
{
    UxText *textPtr = (UxText *) chunkPtr->clientData;

    // Draws nothing, only notes the place; insertY takes row, not y.
    textPtr->insertX = x;
    textPtr->insertY = row;
}


static void
MarkCheckProc(UxTextSegment *segPtr, UxTextLine *linePtr)
{
    Tcl_HashSearch search;
    Tcl_HashEntry *hPtr;

    if (segPtr->body.mark.linePtr != linePtr) {
	Tcl_Panic("MarkCheckProc: markPtr->body.mark.linePtr bogus");
    }
    // The walk stops at the mark's own entry. Reaching NULL first means the entry is no longer in
    // the table, although the segment is still in the tree.
    for (hPtr = Tcl_FirstHashEntry(&segPtr->body.mark.textPtr->markTable,
	    &search); hPtr != segPtr->body.mark.hPtr;
	    hPtr = Tcl_NextHashEntry(&search)) {
	if (hPtr == NULL) {
	    Tcl_Panic("MarkCheckProc couldn't find hash table entry for mark");
	}
    }
}
