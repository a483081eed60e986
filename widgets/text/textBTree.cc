/*
 * textBTree.cc --
 *
 *	The balanced tree of lines that holds a text widget's text.  Each
 *	line is a chain of segments (characters, tag toggles, marks) whose
 *	behaviour comes from a table of procedures per segment type.  Nodes
 *	count their lines, so that lines are found and numbered in
 *	logarithmic time, and keep per-tag toggle summaries, so that tag
 *	searches skip subtrees without the tag.
 */

#include "text.h"

#include <string.h>

#include <deque>
#include <unordered_map>
#include <vector>

/* Child-count limits of a node. */
#define MAX_CHILDREN 12
#define MIN_CHILDREN 6

int uxBTreeDebug = 0;

/* The check after a change of the tree: with the debug flag set, or
 * always in the sanitizer build. */
static void
CheckAfterChange(UxBTree tree)
{
    if (uxBTreeDebug || UX_TEXT_CHECK_ALWAYS) {
	UxBTreeCheck(tree);
    }
}

static UxTextSegment *CharSplitProc(UxTextSegment *segPtr, int index);
static int CharDeleteProc(UxTextSegment *segPtr, UxTextLine *linePtr,
	int treeGone);
static UxTextSegment *CharCleanupProc(UxTextSegment *segPtr,
	UxTextLine *linePtr);
static void CharCheckProc(UxTextSegment *segPtr, UxTextLine *linePtr);
static int ToggleDeleteProc(UxTextSegment *segPtr, UxTextLine *linePtr,
	int treeGone);
static UxTextSegment *ToggleCleanupProc(UxTextSegment *segPtr,
	UxTextLine *linePtr);
static void ToggleLineChangeProc(UxTextSegment *segPtr, UxTextLine *linePtr);
static void ToggleCheckProc(UxTextSegment *segPtr, UxTextLine *linePtr);

const UxTextSegType uxTextCharType = {
    "character", 0, CharSplitProc, CharDeleteProc, CharCleanupProc, NULL,
    UxTextCharLayoutProc, CharCheckProc
};
const UxTextSegType uxTextToggleOnType = {
    "toggleOn", 0, NULL, ToggleDeleteProc, ToggleCleanupProc,
    ToggleLineChangeProc, NULL, ToggleCheckProc
};
const UxTextSegType uxTextToggleOffType = {
    "toggleOff", 1, NULL, ToggleDeleteProc, ToggleCleanupProc,
    ToggleLineChangeProc, NULL, ToggleCheckProc
};

static void ChangeNodeToggleCount(UxTextBTreeNode *nodePtr,
	UxTextTag *tagPtr, int delta);
static void CleanupLine(UxTextLine *linePtr);
static void Rebalance(UxBTree tree, UxTextBTreeNode *nodePtr);
static void RecomputeNodeCounts(UxTextBTreeNode *nodePtr);
static UxTextSegment *SplitSeg(UxTextIndex *indexPtr);
static void CheckNodeConsistency(UxTextBTreeNode *nodePtr);
static void DestroyNode(UxTextBTreeNode *nodePtr);

/* The tag name for panic messages: the tag record begins with it. */
static const char *
TagName(UxTextTag *tagPtr)
{
    return tagPtr->name;
}

static UxTextSegment *
NewCharSegment(const char *bytes, int size)
{
    UxTextSegment *segPtr = (UxTextSegment *) Ux_Alloc(UX_CSEG_SIZE(size));

    segPtr->typePtr = &uxTextCharType;
    segPtr->nextPtr = NULL;
    segPtr->size = size;
    memcpy(segPtr->body.chars, bytes, size);
    segPtr->body.chars[size] = 0;
    return segPtr;
}

static void
FreeSummaries(UxTextBTreeNode *nodePtr)
{
    while (nodePtr->summaryPtr != NULL) {
	UxTextSummary *sumPtr = nodePtr->summaryPtr;

	nodePtr->summaryPtr = sumPtr->nextPtr;
	Ux_Free(sumPtr);
    }
}

UxBTree
UxBTreeCreate(void)
{
    UxTextBTreeNode *rootPtr = (UxTextBTreeNode *)
	    Ux_Alloc(sizeof(UxTextBTreeNode));
    UxTextLine *line1 = (UxTextLine *) Ux_Alloc(sizeof(UxTextLine));
    UxTextLine *line2 = (UxTextLine *) Ux_Alloc(sizeof(UxTextLine));
    UxBTree tree = (UxBTree) Ux_Alloc(sizeof(UxBTreeRecord));

    rootPtr->parentPtr = NULL;
    rootPtr->nextPtr = NULL;
    rootPtr->summaryPtr = NULL;
    rootPtr->level = 0;
    rootPtr->children.linePtr = line1;
    rootPtr->numChildren = 2;
    rootPtr->numLines = 2;
    line1->parentPtr = rootPtr;
    line1->nextPtr = line2;
    line1->segPtr = NewCharSegment("\n", 1);
    line2->parentPtr = rootPtr;
    line2->nextPtr = NULL;
    line2->segPtr = NewCharSegment("\n", 1);
    tree->rootPtr = rootPtr;
    return tree;
}

void
UxBTreeDestroy(UxBTree tree)
{
    DestroyNode(tree->rootPtr);
    Ux_Free(tree);
}

static void
DestroyNode(UxTextBTreeNode *nodePtr)
{
    if (nodePtr->level == 0) {
	while (nodePtr->children.linePtr != NULL) {
	    UxTextLine *linePtr = nodePtr->children.linePtr;

	    nodePtr->children.linePtr = linePtr->nextPtr;
	    while (linePtr->segPtr != NULL) {
		UxTextSegment *segPtr = linePtr->segPtr;

		linePtr->segPtr = segPtr->nextPtr;
		segPtr->typePtr->deleteProc(segPtr, linePtr, 1);
	    }
	    Ux_Free(linePtr);
	}
    } else {
	while (nodePtr->children.nodePtr != NULL) {
	    UxTextBTreeNode *childPtr = nodePtr->children.nodePtr;

	    nodePtr->children.nodePtr = childPtr->nextPtr;
	    DestroyNode(childPtr);
	}
    }
    FreeSummaries(nodePtr);
    Ux_Free(nodePtr);
}

/*
 *----------------------------------------------------------------------
 *
 * SplitSeg --
 *
 *	Makes a segment boundary fall at the index: after the left-gravity
 *	and before the right-gravity zero-size segments standing there.
 *
 * Results:
 *	The segment just before the boundary, NULL at the line's start.
 *
 *----------------------------------------------------------------------
 */

static UxTextSegment *
SplitSeg(UxTextIndex *indexPtr)
{
    UxTextSegment *prevPtr = NULL, *segPtr;
    int count = indexPtr->byteIndex;

    for (segPtr = indexPtr->linePtr->segPtr; segPtr != NULL;
	    prevPtr = segPtr, segPtr = segPtr->nextPtr) {
	if (segPtr->size > count) {
	    if (count == 0) {
		return prevPtr;
	    }
	    segPtr = segPtr->typePtr->splitProc(segPtr, count);
	    if (prevPtr == NULL) {
		indexPtr->linePtr->segPtr = segPtr;
	    } else {
		prevPtr->nextPtr = segPtr;
	    }
	    return segPtr;
	} else if (segPtr->size == 0 && count == 0
		&& !segPtr->typePtr->leftGravity) {
	    return prevPtr;
	}
	count -= segPtr->size;
    }
    Tcl_Panic("SplitSeg reached end of line!");
    return NULL;
}

/*
 * A run of zero-size segments at least this long is cleaned up in one
 * linear step (CleanupZeroRun); shorter runs go through the segments'
 * own cleanup procedures.
 */
#define LONG_RUN 8

/*
 *----------------------------------------------------------------------
 *
 * CleanupZeroRun --
 *
 *	Cleans up a long run of zero-size segments (toggles and marks, such
 *	as a deletion piles up at its start) in one pass: what the toggle
 *	cleanup procedure does one toggleOff at a time, scanning the rest
 *	of the run for a toggleOn of its tag, is done here with one queue
 *	of waiting toggleOffs per tag.  Each toggleOn takes the oldest
 *	waiting toggleOff of its tag and the pair is dropped; so, as with
 *	the procedure, no toggleOff is left followed by a toggleOn of its
 *	tag within the run.  The toggles that stay are counted in the node
 *	summaries; the other segments' cleanup procedures run as usual.
 *
 * Results:
 *	The link after the run.  *changedPtr is set when a segment was
 *	dropped or replaced.
 *
 * Side effects:
 *	Frees the dropped toggles and changes the node summaries.
 *
 *----------------------------------------------------------------------
 */

static UxTextSegment **
CleanupZeroRun(UxTextSegment **linkPtr,	/* Link to the run's first. */
	UxTextLine *linePtr,	/* The line holding the run. */
	int *changedPtr)	/* Set when anything changed. */
{
    std::vector<UxTextSegment *> run;
    std::vector<char> dropped;
    std::unordered_map<UxTextTag *, std::deque<size_t>> waiting;

    for (UxTextSegment *segPtr = *linkPtr; segPtr != NULL
	    && segPtr->size == 0; segPtr = segPtr->nextPtr) {
	run.push_back(segPtr);
    }
    dropped.assign(run.size(), 0);

    /* Pair the toggles off. */
    for (size_t i = 0; i < run.size(); i++) {
	UxTextSegment *segPtr = run[i];

	if (segPtr->typePtr == &uxTextToggleOffType) {
	    waiting[segPtr->body.toggle.tagPtr].push_back(i);
	} else if (segPtr->typePtr == &uxTextToggleOnType) {
	    auto it = waiting.find(segPtr->body.toggle.tagPtr);

	    if (it == waiting.end() || it->second.empty()) {
		continue;
	    }
	    UxTextSegment *offPtr = run[it->second.front()];
	    int counts = offPtr->body.toggle.inNodeCounts
		    + segPtr->body.toggle.inNodeCounts;

	    if (counts != 0) {
		ChangeNodeToggleCount(linePtr->parentPtr,
			segPtr->body.toggle.tagPtr, -counts);
	    }
	    dropped[it->second.front()] = 1;
	    dropped[i] = 1;
	    it->second.pop_front();
	}
    }

    /* Link what stays, counting its toggles in. */
    UxTextSegment *afterPtr = run.back()->nextPtr;

    for (size_t i = 0; i < run.size(); i++) {
	UxTextSegment *segPtr = run[i];

	if (dropped[i]) {
	    Ux_Free(segPtr);
	    *changedPtr = 1;
	    continue;
	}
	if (segPtr->typePtr == &uxTextToggleOnType
		|| segPtr->typePtr == &uxTextToggleOffType) {
	    if (!segPtr->body.toggle.inNodeCounts) {
		ChangeNodeToggleCount(linePtr->parentPtr,
			segPtr->body.toggle.tagPtr, 1);
		segPtr->body.toggle.inNodeCounts = 1;
	    }
	    *linkPtr = segPtr;
	} else {
	    /* The procedure sees the rest of the run as it stays. */
	    segPtr->nextPtr = afterPtr;
	    *linkPtr = (segPtr->typePtr->cleanupProc != NULL)
		    ? segPtr->typePtr->cleanupProc(segPtr, linePtr) : segPtr;
	    if (*linkPtr != segPtr) {
		*changedPtr = 1;
	    }
	    if (*linkPtr == NULL) {
		return linkPtr;
	    }
	}
	linkPtr = &(*linkPtr)->nextPtr;
    }
    *linkPtr = afterPtr;
    return linkPtr;
}

/*
 *----------------------------------------------------------------------
 *
 * CleanupLine --
 *
 *	Lets every segment's cleanup procedure run, pass after pass, until
 *	a pass changes nothing: neighbouring character segments merge,
 *	off/on toggle pairs of a tag that meet are dropped, toggles moved
 *	here are counted in, marks learn their line.  Long runs of
 *	zero-size segments are cleaned up in one linear step.
 *
 * Side effects:
 *	May free and replace segments of the line.
 *
 *----------------------------------------------------------------------
 */

static void
CleanupLine(UxTextLine *linePtr)
{
    int changed;

    do {
	UxTextSegment **linkPtr = &linePtr->segPtr;
	int afterZero = 0;	/* The previous segment had size 0. */

	changed = 0;
	while (*linkPtr != NULL) {
	    UxTextSegment *segPtr = *linkPtr;

	    if (segPtr->size == 0 && !afterZero) {
		int length = 0;

		for (UxTextSegment *p = segPtr; p != NULL && p->size == 0
			&& length < LONG_RUN; p = p->nextPtr) {
		    length++;
		}
		if (length >= LONG_RUN) {
		    linkPtr = CleanupZeroRun(linkPtr, linePtr, &changed);
		    afterZero = 0;
		    continue;
		}
	    }
	    afterZero = (segPtr->size == 0);
	    if (segPtr->typePtr->cleanupProc != NULL) {
		*linkPtr = segPtr->typePtr->cleanupProc(segPtr, linePtr);
		if (*linkPtr != segPtr) {
		    changed = 1;
		}
		if (*linkPtr == NULL) {
		    break;
		}
	    }
	    linkPtr = &(*linkPtr)->nextPtr;
	}
    } while (changed);
}

/* Adds delta lines to a level-0 node and its ancestors. */
static void
AddLines(UxTextBTreeNode *nodePtr, int delta)
{
    for (; nodePtr != NULL; nodePtr = nodePtr->parentPtr) {
	nodePtr->numLines += delta;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxBTreeInsertChars --
 *
 *	Inserts a NUL-terminated UTF-8 string before the byte at index:
 *	one character segment per piece up to a newline, each newline
 *	starting a new line directly after the current one under the
 *	same node; the segments that followed the index move to the last
 *	new line.
 *
 * Side effects:
 *	Lines are added (the node may split: Rebalance), neighbouring
 *	character segments merge, toggles moved to a new line are
 *	counted again.  With the debug flag set the tree is checked.
 *
 *----------------------------------------------------------------------
 */

void
UxBTreeInsertChars(UxTextIndex *indexPtr, const char *string)
{
    UxTextSegment *prevPtr = SplitSeg(indexPtr);
    UxTextLine *linePtr = indexPtr->linePtr;
    int newLines = 0;

    while (*string != 0) {
	const char *eol = strchr(string, '\n');
	int chunk = eol ? (int) (eol - string) + 1 : (int) strlen(string);
	UxTextSegment *segPtr = NewCharSegment(string, chunk);

	if (prevPtr == NULL) {
	    segPtr->nextPtr = linePtr->segPtr;
	    linePtr->segPtr = segPtr;
	} else {
	    segPtr->nextPtr = prevPtr->nextPtr;
	    prevPtr->nextPtr = segPtr;
	}
	string += chunk;
	if (eol == NULL) {
	    break;
	}
	UxTextLine *newPtr = (UxTextLine *) Ux_Alloc(sizeof(UxTextLine));

	newPtr->parentPtr = linePtr->parentPtr;
	newPtr->nextPtr = linePtr->nextPtr;
	linePtr->nextPtr = newPtr;
	newPtr->segPtr = segPtr->nextPtr;
	segPtr->nextPtr = NULL;
	linePtr = newPtr;
	prevPtr = NULL;
	newLines++;
    }
    CleanupLine(indexPtr->linePtr);
    if (linePtr != indexPtr->linePtr) {
	CleanupLine(linePtr);
    }
    if (newLines > 0) {
	UxTextBTreeNode *nodePtr = linePtr->parentPtr;

	AddLines(nodePtr, newLines);
	nodePtr->numChildren += newLines;
	if (nodePtr->numChildren > MAX_CHILDREN) {
	    Rebalance(indexPtr->tree, nodePtr);
	}
    }
    CheckAfterChange(indexPtr->tree);
}

/* Takes a line out of its node (it must not be the only route to the
 * rest of the text) and frees it; the node counts are adjusted. */
static void
RemoveLine(UxTextLine *linePtr)
{
    UxTextBTreeNode *nodePtr = linePtr->parentPtr;

    if (!UxUnlinkFromList(&nodePtr->children.linePtr, linePtr,
	    &UxTextLine::nextPtr)) {
	Tcl_Panic("RemoveLine: the line is not in its node");
    }
    AddLines(nodePtr, -1);
    nodePtr->numChildren--;
    Ux_Free(linePtr);
}

/* Frees the empty nodes from nodePtr upwards. */
static void
RemoveEmptyNodes(UxTextBTreeNode *nodePtr)
{
    while (nodePtr->numChildren == 0 && nodePtr->parentPtr != NULL) {
	UxTextBTreeNode *parentPtr = nodePtr->parentPtr;

	if (!UxUnlinkFromList(&parentPtr->children.nodePtr, nodePtr,
		&UxTextBTreeNode::nextPtr)) {
	    Tcl_Panic("RemoveEmptyNodes: the node is not in its parent");
	}
	parentPtr->numChildren--;
	FreeSummaries(nodePtr);
	Ux_Free(nodePtr);
	nodePtr = parentPtr;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxBTreeDeleteChars --
 *
 *	Deletes index1..index2.  Character segments in the range are
 *	freed; toggles and marks refuse and gather at the deletion point
 *	(left-gravity ones first); lines emptied on the way are freed with
 *	any node left without children; the rest of index2's line joins
 *	index1's line.
 *
 * Side effects:
 *	Frees lines, segments and nodes, rebalances the tree, cleans up
 *	index1's line.  With the debug flag set the tree is checked.
 *
 *----------------------------------------------------------------------
 */

void
UxBTreeDeleteChars(UxTextIndex *index1Ptr, UxTextIndex *index2Ptr)
{
    UxTextSegment *prevPtr, *lastPtr, *segPtr, *nextPtr;
    UxTextLine *line1Ptr = index1Ptr->linePtr, *curLinePtr;
    UxTextBTreeNode *nodePtr;
    UxBTree tree = index1Ptr->tree;

    /* Split at index2 first: both offsets stay valid in one segment. */
    lastPtr = SplitSeg(index2Ptr);
    lastPtr = (lastPtr != NULL) ? lastPtr->nextPtr
	    : index2Ptr->linePtr->segPtr;
    prevPtr = SplitSeg(index1Ptr);
    if (prevPtr != NULL) {
	segPtr = prevPtr->nextPtr;
	prevPtr->nextPtr = lastPtr;
    } else {
	segPtr = line1Ptr->segPtr;
	line1Ptr->segPtr = lastPtr;
    }

    curLinePtr = line1Ptr;
    while (segPtr != lastPtr) {
	if (segPtr == NULL) {
	    UxTextLine *nextLinePtr = UxBTreeNextLine(curLinePtr);

	    if (curLinePtr != line1Ptr) {
		nodePtr = curLinePtr->parentPtr;
		RemoveLine(curLinePtr);
		RemoveEmptyNodes(nodePtr);
	    }
	    curLinePtr = nextLinePtr;
	    segPtr = curLinePtr->segPtr;
	    continue;
	}
	nextPtr = segPtr->nextPtr;
	if (segPtr->typePtr->deleteProc(segPtr, curLinePtr, 0) != 0) {
	    /* Refusers (marks, toggles) move to the deletion point. */
	    if (prevPtr == NULL) {
		segPtr->nextPtr = line1Ptr->segPtr;
		line1Ptr->segPtr = segPtr;
	    } else {
		segPtr->nextPtr = prevPtr->nextPtr;
		prevPtr->nextPtr = segPtr;
	    }
	    if (segPtr->typePtr->leftGravity) {
		prevPtr = segPtr;
	    }
	}
	segPtr = nextPtr;
    }

    if (index1Ptr->linePtr != index2Ptr->linePtr) {
	UxTextLine *line2Ptr = index2Ptr->linePtr;

	for (segPtr = lastPtr; segPtr != NULL; segPtr = segPtr->nextPtr) {
	    if (segPtr->typePtr->lineChangeProc != NULL) {
		segPtr->typePtr->lineChangeProc(segPtr, line2Ptr);
	    }
	}
	nodePtr = line2Ptr->parentPtr;
	RemoveLine(line2Ptr);
	Rebalance(tree, nodePtr);
    }
    CleanupLine(line1Ptr);
    Rebalance(tree, line1Ptr->parentPtr);
    CheckAfterChange(tree);
}

UxTextLine *
UxBTreeFindLine(UxBTree tree, int line)
{
    UxTextBTreeNode *nodePtr = tree->rootPtr;
    UxTextLine *linePtr;

    if (line < 0 || line >= nodePtr->numLines) {
	return NULL;
    }
    while (nodePtr->level != 0) {
	UxTextBTreeNode *childPtr = nodePtr->children.nodePtr;

	while (childPtr != NULL && line >= childPtr->numLines) {
	    line -= childPtr->numLines;
	    childPtr = childPtr->nextPtr;
	}
	if (childPtr == NULL) {
	    Tcl_Panic("UxBTreeFindLine ran out of nodes");
	}
	nodePtr = childPtr;
    }
    for (linePtr = nodePtr->children.linePtr; line > 0;
	    linePtr = linePtr->nextPtr) {
	if (linePtr == NULL) {
	    Tcl_Panic("UxBTreeFindLine ran out of lines");
	}
	line--;
    }
    if (linePtr == NULL) {
	Tcl_Panic("UxBTreeFindLine ran out of lines");
    }
    return linePtr;
}

UxTextLine *
UxBTreeNextLine(UxTextLine *linePtr)
{
    UxTextBTreeNode *nodePtr;

    if (linePtr->nextPtr != NULL) {
	return linePtr->nextPtr;
    }
    for (nodePtr = linePtr->parentPtr; nodePtr->nextPtr == NULL;
	    nodePtr = nodePtr->parentPtr) {
	if (nodePtr->parentPtr == NULL) {
	    return NULL;
	}
    }
    for (nodePtr = nodePtr->nextPtr; nodePtr->level > 0;
	    nodePtr = nodePtr->children.nodePtr) {
	/* Down through first children. */
    }
    return nodePtr->children.linePtr;
}

UxTextLine *
UxBTreePreviousLine(UxTextLine *linePtr)
{
    int n = UxBTreeLineIndex(linePtr);

    if (n == 0) {
	return NULL;
    }
    /* The line's tree is reached through its root. */
    UxTextBTreeNode *rootPtr = linePtr->parentPtr;

    while (rootPtr->parentPtr != NULL) {
	rootPtr = rootPtr->parentPtr;
    }
    UxBTreeRecord handle = {rootPtr};

    return UxBTreeFindLine(&handle, n - 1);
}

int
UxBTreeLineIndex(UxTextLine *linePtr)
{
    UxTextBTreeNode *nodePtr = linePtr->parentPtr, *parentPtr;
    UxTextLine *l;
    int index = 0;

    for (l = nodePtr->children.linePtr; l != linePtr; l = l->nextPtr) {
	if (l == NULL) {
	    Tcl_Panic("UxBTreeLineIndex couldn't find line");
	}
	index++;
    }
    for (parentPtr = nodePtr->parentPtr; parentPtr != NULL;
	    nodePtr = parentPtr, parentPtr = parentPtr->parentPtr) {
	UxTextBTreeNode *n;

	for (n = parentPtr->children.nodePtr; n != nodePtr; n = n->nextPtr) {
	    if (n == NULL) {
		Tcl_Panic("UxBTreeLineIndex couldn't find node");
	    }
	    index += n->numLines;
	}
    }
    return index;
}

int
UxBTreeNumLines(UxBTree tree)
{
    return tree->rootPtr->numLines - 1;
}

int
UxBTreeCharsInLine(UxTextLine *linePtr)
{
    int count = 0;

    for (UxTextSegment *segPtr = linePtr->segPtr; segPtr != NULL;
	    segPtr = segPtr->nextPtr) {
	if (segPtr->typePtr == &uxTextCharType) {
	    count += Tcl_NumUtfChars(segPtr->body.chars, segPtr->size);
	} else {
	    count += segPtr->size;
	}
    }
    return count;
}

int
UxBTreeBytesInLine(UxTextLine *linePtr)
{
    int count = 0;

    for (UxTextSegment *segPtr = linePtr->segPtr; segPtr != NULL;
	    segPtr = segPtr->nextPtr) {
	count += segPtr->size;
    }
    return count;
}

/* Links a segment in at the index's boundary, without any cleanup. */
static void
LinkAfter(UxTextSegment *segPtr, UxTextIndex *indexPtr)
{
    UxTextSegment *prevPtr = SplitSeg(indexPtr);

    if (prevPtr == NULL) {
	segPtr->nextPtr = indexPtr->linePtr->segPtr;
	indexPtr->linePtr->segPtr = segPtr;
    } else {
	segPtr->nextPtr = prevPtr->nextPtr;
	prevPtr->nextPtr = segPtr;
    }
}

void
UxBTreeLinkSegment(UxTextSegment *segPtr, UxTextIndex *indexPtr)
{
    LinkAfter(segPtr, indexPtr);
    CleanupLine(indexPtr->linePtr);
    CheckAfterChange(indexPtr->tree);
}

/* Unlinks a segment from a line without any cleanup. */
static void
UnlinkOnly(UxTextSegment *segPtr, UxTextLine *linePtr)
{
    if (!UxUnlinkFromList(&linePtr->segPtr, segPtr, &UxTextSegment::nextPtr)) {
	Tcl_Panic("UnlinkOnly: the segment is not in its line");
    }
}

void
UxBTreeUnlinkSegment(UxBTree tree, UxTextSegment *segPtr,
	UxTextLine *linePtr)
{
    UnlinkOnly(segPtr, linePtr);
    CleanupLine(linePtr);
}

static UxTextSegment *
NewToggle(UxTextTag *tagPtr, int on)
{
    UxTextSegment *segPtr = (UxTextSegment *) Ux_Alloc(sizeof(UxTextSegment));

    segPtr->typePtr = on ? &uxTextToggleOnType : &uxTextToggleOffType;
    segPtr->nextPtr = NULL;
    segPtr->size = 0;
    segPtr->body.toggle.tagPtr = tagPtr;
    segPtr->body.toggle.inNodeCounts = 0;
    return segPtr;
}

void
UxBTreeTag(UxTextIndex *index1Ptr, UxTextIndex *index2Ptr,
	UxTextTag *tagPtr, int add)
{
    UxTextSearch search;
    UxTextLine *cleanupLinePtr;
    int oldState;

    oldState = UxBTreeCharTagged(index1Ptr, tagPtr);
    if ((add != 0) ^ oldState) {
	LinkAfter(NewToggle(tagPtr, add), index1Ptr);
    }
    UxBTreeStartSearch(index1Ptr, index2Ptr, tagPtr, &search);
    cleanupLinePtr = index1Ptr->linePtr;
    while (UxBTreeNextTag(&search)) {
	UxTextSegment *segPtr = search.segPtr;

	oldState ^= 1;
	UnlinkOnly(segPtr, search.curIndex.linePtr);
	if (segPtr->body.toggle.inNodeCounts) {
	    ChangeNodeToggleCount(search.curIndex.linePtr->parentPtr,
		    segPtr->body.toggle.tagPtr, -1);
	}
	Ux_Free(segPtr);
	if (search.curIndex.linePtr != cleanupLinePtr) {
	    CleanupLine(cleanupLinePtr);
	    cleanupLinePtr = search.curIndex.linePtr;
	}
    }
    if ((add != 0) ^ oldState) {
	LinkAfter(NewToggle(tagPtr, !add), index2Ptr);
    }
    CleanupLine(cleanupLinePtr);
    if (cleanupLinePtr != index2Ptr->linePtr) {
	CleanupLine(index2Ptr->linePtr);
    }
    CheckAfterChange(index1Ptr->tree);
}

/* Adds count to a tag's toggle count in one node, making its summary
 * (at the head of the node's list) when it has none; returns the summary. */
static UxTextSummary *
AddSummary(UxTextBTreeNode *nodePtr, UxTextTag *tagPtr, int count)
{
    UxTextSummary *s;

    for (s = nodePtr->summaryPtr; s != NULL; s = s->nextPtr) {
	if (s->tagPtr == tagPtr) {
	    s->toggleCount += count;
	    return s;
	}
    }
    s = (UxTextSummary *) Ux_Alloc(sizeof(UxTextSummary));
    s->tagPtr = tagPtr;
    s->toggleCount = count;
    s->nextPtr = nodePtr->summaryPtr;
    nodePtr->summaryPtr = s;
    return s;
}

/* Adds delta to a tag's toggle count in a node and each node above it;
 * a count that reaches 0 loses its summary, and one below 0 panics. */
static void
ChangeNodeToggleCount(UxTextBTreeNode *nodePtr, UxTextTag *tagPtr, int delta)
{
    for (; nodePtr != NULL; nodePtr = nodePtr->parentPtr) {
	UxTextSummary *sumPtr = AddSummary(nodePtr, tagPtr, delta);

	if (sumPtr->toggleCount < 0) {
	    Tcl_Panic("ChangeNodeToggleCount: negative toggle count");
	}
	if (sumPtr->toggleCount == 0) {
	    UxUnlinkFromList(&nodePtr->summaryPtr, sumPtr,
		    &UxTextSummary::nextPtr);
	    Ux_Free(sumPtr);
	}
    }
}

static int
HasSummary(UxTextBTreeNode *nodePtr, UxTextTag *tagPtr, int allTags)
{
    if (allTags) {
	return nodePtr->summaryPtr != NULL;
    }
    for (UxTextSummary *s = nodePtr->summaryPtr; s != NULL; s = s->nextPtr) {
	if (s->tagPtr == tagPtr) {
	    return 1;
	}
    }
    return 0;
}

void
UxBTreeStartSearch(UxTextIndex *index1Ptr, UxTextIndex *index2Ptr,
	UxTextTag *tagPtr, UxTextSearch *searchPtr)
{
    int offset;
    UxTextSegment *segPtr;

    segPtr = UxTextIndexToSeg(index1Ptr, &offset);
    searchPtr->curIndex = *index1Ptr;
    searchPtr->curIndex.byteIndex -= offset;
    searchPtr->segPtr = NULL;
    searchPtr->nextPtr = segPtr;
    searchPtr->lastPtr = UxTextIndexToSeg(index2Ptr, NULL);
    searchPtr->tagPtr = tagPtr;
    searchPtr->allTags = (tagPtr == NULL);
    searchPtr->linesLeft = UxBTreeLineIndex(index2Ptr->linePtr)
	    - UxBTreeLineIndex(index1Ptr->linePtr) + 1;
    if (searchPtr->linesLeft == 1
	    && index1Ptr->byteIndex >= index2Ptr->byteIndex) {
	searchPtr->linesLeft = 0;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxBTreeNextTag --
 *
 *	Steps a toggle search on to the next toggle of its tag (of any tag
 *	for allTags) before the segment holding its end index.  Within a
 *	node the lines are walked segment by segment; a node whose
 *	summaries do not hold the tag is passed over whole, its lines
 *	counted off.
 *
 * Results:
 *	1 with segPtr, tagPtr and curIndex at the toggle found, 0 when
 *	the search is over (segPtr NULL).
 *
 *----------------------------------------------------------------------
 */

int
UxBTreeNextTag(UxTextSearch *searchPtr)
{
    UxTextSegment *segPtr;
    UxTextBTreeNode *nodePtr;

    if (searchPtr->linesLeft <= 0) {
	goto searchOver;
    }
    while (1) {
	for (segPtr = searchPtr->nextPtr; segPtr != NULL;
		segPtr = segPtr->nextPtr) {
	    if (segPtr == searchPtr->lastPtr) {
		goto searchOver;
	    }
	    if ((segPtr->typePtr == &uxTextToggleOnType
		    || segPtr->typePtr == &uxTextToggleOffType)
		    && (searchPtr->allTags
		    || segPtr->body.toggle.tagPtr == searchPtr->tagPtr)) {
		searchPtr->segPtr = segPtr;
		searchPtr->nextPtr = segPtr->nextPtr;
		searchPtr->tagPtr = segPtr->body.toggle.tagPtr;
		return 1;
	    }
	    searchPtr->curIndex.byteIndex += segPtr->size;
	}

	/* End of a line. */
	UxTextLine *linePtr = searchPtr->curIndex.linePtr;

	searchPtr->linesLeft--;
	if (searchPtr->linesLeft <= 0) {
	    goto searchOver;
	}
	if (linePtr->nextPtr != NULL) {
	    searchPtr->curIndex.linePtr = linePtr->nextPtr;
	    searchPtr->curIndex.byteIndex = 0;
	    searchPtr->nextPtr = linePtr->nextPtr->segPtr;
	    continue;
	}

	/* Leaving a node: find the next subtree that holds the tag. */
	nodePtr = linePtr->parentPtr;
	while (1) {
	    while (nodePtr->nextPtr == NULL) {
		if (nodePtr->parentPtr == NULL) {
		    goto searchOver;
		}
		nodePtr = nodePtr->parentPtr;
	    }
	    nodePtr = nodePtr->nextPtr;
	    if (HasSummary(nodePtr, searchPtr->tagPtr, searchPtr->allTags)) {
		break;
	    }
	    searchPtr->linesLeft -= nodePtr->numLines;
	}
	while (nodePtr->level > 0) {
	    UxTextBTreeNode *childPtr;

	    for (childPtr = nodePtr->children.nodePtr; childPtr != NULL;
		    childPtr = childPtr->nextPtr) {
		if (HasSummary(childPtr, searchPtr->tagPtr,
			searchPtr->allTags)) {
		    break;
		}
		searchPtr->linesLeft -= childPtr->numLines;
	    }
	    if (childPtr == NULL) {
		Tcl_Panic("UxBTreeNextTag found incorrect tag summary info.");
	    }
	    nodePtr = childPtr;
	}
	if (searchPtr->linesLeft <= 0) {
	    goto searchOver;
	}
	searchPtr->curIndex.linePtr = nodePtr->children.linePtr;
	searchPtr->curIndex.byteIndex = 0;
	searchPtr->nextPtr = nodePtr->children.linePtr->segPtr;
    }

  searchOver:
    searchPtr->linesLeft = 0;
    searchPtr->segPtr = NULL;
    return 0;
}

static int
IsToggleOf(UxTextSegment *segPtr, UxTextTag *tagPtr)
{
    return (segPtr->typePtr == &uxTextToggleOnType
	    || segPtr->typePtr == &uxTextToggleOffType)
	    && segPtr->body.toggle.tagPtr == tagPtr;
}

/*
 *----------------------------------------------------------------------
 *
 * UxBTreeCharTagged --
 *
 *	Whether the character at index carries the tag: the last toggle of
 *	the tag at or before it decides, looked for in its line, then in
 *	the lines before it in the same node, then by the parity of the
 *	toggle counts in the summaries of every left sibling on the way up.
 *
 * Results:
 *	1 when tagged, else 0.
 *
 *----------------------------------------------------------------------
 */

int
UxBTreeCharTagged(UxTextIndex *indexPtr, UxTextTag *tagPtr)
{
    UxTextSegment *toggleSegPtr = NULL, *segPtr;
    UxTextLine *linePtr;
    UxTextBTreeNode *nodePtr;
    int index = 0;

    for (segPtr = indexPtr->linePtr->segPtr; segPtr != NULL
	    && index + segPtr->size <= indexPtr->byteIndex;
	    segPtr = segPtr->nextPtr) {
	if (IsToggleOf(segPtr, tagPtr)) {
	    toggleSegPtr = segPtr;
	}
	index += segPtr->size;
    }
    if (toggleSegPtr != NULL) {
	return toggleSegPtr->typePtr == &uxTextToggleOnType;
    }
    nodePtr = indexPtr->linePtr->parentPtr;
    for (linePtr = nodePtr->children.linePtr; linePtr != indexPtr->linePtr;
	    linePtr = linePtr->nextPtr) {
	for (segPtr = linePtr->segPtr; segPtr != NULL;
		segPtr = segPtr->nextPtr) {
	    if (IsToggleOf(segPtr, tagPtr)) {
		toggleSegPtr = segPtr;
	    }
	}
    }
    if (toggleSegPtr != NULL) {
	return toggleSegPtr->typePtr == &uxTextToggleOnType;
    }
    int toggles = 0;

    for (; nodePtr->parentPtr != NULL; nodePtr = nodePtr->parentPtr) {
	for (UxTextBTreeNode *sib = nodePtr->parentPtr->children.nodePtr;
		sib != nodePtr; sib = sib->nextPtr) {
	    for (UxTextSummary *s = sib->summaryPtr; s != NULL;
		    s = s->nextPtr) {
		if (s->tagPtr == tagPtr) {
		    toggles += s->toggleCount;
		}
	    }
	}
    }
    return toggles & 1;
}

/* Parallel arrays of tags and toggle counts for UxBTreeGetTags. */
struct TagInfo {
    int numTags;
    int arraySize;
    UxTextTag **tagPtrs;
    int *counts;
};

static void
IncCount(UxTextTag *tagPtr, int inc, TagInfo *infoPtr)
{
    for (int i = 0; i < infoPtr->numTags; i++) {
	if (infoPtr->tagPtrs[i] == tagPtr) {
	    infoPtr->counts[i] += inc;
	    return;
	}
    }
    if (infoPtr->numTags == infoPtr->arraySize) {
	int newSize = 2 * infoPtr->arraySize;

	infoPtr->tagPtrs = (UxTextTag **) Ux_Realloc(infoPtr->tagPtrs,
		newSize * sizeof(UxTextTag *));
	infoPtr->counts = (int *) Ux_Realloc(infoPtr->counts,
		newSize * sizeof(int));
	infoPtr->arraySize = newSize;
    }
    infoPtr->tagPtrs[infoPtr->numTags] = tagPtr;
    infoPtr->counts[infoPtr->numTags] = inc;
    infoPtr->numTags++;
}

static int
IsToggle(UxTextSegment *segPtr)
{
    return segPtr->typePtr == &uxTextToggleOnType
	    || segPtr->typePtr == &uxTextToggleOffType;
}

/*
 *----------------------------------------------------------------------
 *
 * UxBTreeGetTags --
 *
 *	The tags of the character at index: toggles are counted per tag
 *	in its line up to the index, in the earlier lines of its node and,
 *	from the summaries, in every left sibling on the way up; the tags
 *	counted an odd number of times are the character's.
 *
 * Results:
 *	An array (free it with Ux_Free) of the tags in first-seen order
 *	and their number in *numTagsPtr; NULL and 0 when there are none.
 *
 *----------------------------------------------------------------------
 */

UxTextTag **
UxBTreeGetTags(UxTextIndex *indexPtr, int *numTagsPtr)
{
    TagInfo info;
    UxTextSegment *segPtr;
    UxTextLine *linePtr;
    UxTextBTreeNode *nodePtr;
    int index = 0, dst = 0;

    info.numTags = 0;
    info.arraySize = 10;
    info.tagPtrs = (UxTextTag **) Ux_Alloc(10 * sizeof(UxTextTag *));
    info.counts = (int *) Ux_Alloc(10 * sizeof(int));
    for (segPtr = indexPtr->linePtr->segPtr; segPtr != NULL
	    && index + segPtr->size <= indexPtr->byteIndex;
	    segPtr = segPtr->nextPtr) {
	if (IsToggle(segPtr)) {
	    IncCount(segPtr->body.toggle.tagPtr, 1, &info);
	}
	index += segPtr->size;
    }
    nodePtr = indexPtr->linePtr->parentPtr;
    for (linePtr = nodePtr->children.linePtr; linePtr != indexPtr->linePtr;
	    linePtr = linePtr->nextPtr) {
	for (segPtr = linePtr->segPtr; segPtr != NULL;
		segPtr = segPtr->nextPtr) {
	    if (IsToggle(segPtr)) {
		IncCount(segPtr->body.toggle.tagPtr, 1, &info);
	    }
	}
    }
    for (; nodePtr->parentPtr != NULL; nodePtr = nodePtr->parentPtr) {
	for (UxTextBTreeNode *sib = nodePtr->parentPtr->children.nodePtr;
		sib != nodePtr; sib = sib->nextPtr) {
	    for (UxTextSummary *s = sib->summaryPtr; s != NULL;
		    s = s->nextPtr) {
		if (s->toggleCount & 1) {
		    IncCount(s->tagPtr, s->toggleCount, &info);
		}
	    }
	}
    }
    for (int src = 0; src < info.numTags; src++) {
	if (info.counts[src] & 1) {
	    info.tagPtrs[dst++] = info.tagPtrs[src];
	}
    }
    *numTagsPtr = dst;
    Ux_Free(info.counts);
    if (dst == 0) {
	Ux_Free(info.tagPtrs);
	return NULL;
    }
    return info.tagPtrs;
}

/*
 *----------------------------------------------------------------------
 *
 * Rebalance --
 *
 *	Restores the child-count limits from nodePtr up to the root: every
 *	node has 6 to 12 children, the root 1 to 12 at level 0 and 2 to 12
 *	above.  At each node on the way up:
 *
 *	- Too many children: the node keeps its first 6 and a new sibling
 *	  after it takes the rest, again while the node (now the new one)
 *	  has too many.  A root that splits first gets a new root above
 *	  it, one level higher, so the tree grows at the top.
 *	- Too few children: the root gives way to its only child when it
 *	  has one child above level 0 (the tree shrinks at the top) and
 *	  is otherwise left alone.  Another node is paired with its next
 *	  sibling (the last child with its previous one); a parent with a
 *	  single child is rebalanced first.  The pair's children are put
 *	  together: at most 12 make one node (the second is freed), more
 *	  are shared out, half (rounded down) to the first.
 *
 *	Counts and tag summaries of every node whose children changed are
 *	recomputed (RecomputeNodeCounts).
 *
 * Side effects:
 *	Allocates and frees nodes; may replace the tree's root.
 *
 *----------------------------------------------------------------------
 */

static void
Rebalance(UxBTree tree, UxTextBTreeNode *nodePtr)
{
    for (; nodePtr != NULL; nodePtr = nodePtr->parentPtr) {
	UxTextBTreeNode *newPtr = NULL;

	if (nodePtr->numChildren > MAX_CHILDREN) {
	    while (nodePtr->numChildren > MAX_CHILDREN) {
		if (nodePtr->parentPtr == NULL) {
		    UxTextBTreeNode *rootPtr = (UxTextBTreeNode *)
			    Ux_Alloc(sizeof(UxTextBTreeNode));

		    rootPtr->parentPtr = NULL;
		    rootPtr->nextPtr = NULL;
		    rootPtr->summaryPtr = NULL;
		    rootPtr->level = nodePtr->level + 1;
		    rootPtr->children.nodePtr = nodePtr;
		    rootPtr->numChildren = 1;
		    rootPtr->numLines = nodePtr->numLines;
		    RecomputeNodeCounts(rootPtr);
		    tree->rootPtr = rootPtr;
		}
		newPtr = (UxTextBTreeNode *) Ux_Alloc(sizeof(UxTextBTreeNode));
		newPtr->parentPtr = nodePtr->parentPtr;
		newPtr->nextPtr = nodePtr->nextPtr;
		nodePtr->nextPtr = newPtr;
		newPtr->summaryPtr = NULL;
		newPtr->level = nodePtr->level;
		newPtr->numChildren = nodePtr->numChildren - MIN_CHILDREN;
		if (nodePtr->level == 0) {
		    UxTextLine *linePtr = nodePtr->children.linePtr;

		    for (int i = MIN_CHILDREN - 1; i > 0; i--) {
			linePtr = linePtr->nextPtr;
		    }
		    newPtr->children.linePtr = linePtr->nextPtr;
		    linePtr->nextPtr = NULL;
		} else {
		    UxTextBTreeNode *childPtr = nodePtr->children.nodePtr;

		    for (int i = MIN_CHILDREN - 1; i > 0; i--) {
			childPtr = childPtr->nextPtr;
		    }
		    newPtr->children.nodePtr = childPtr->nextPtr;
		    childPtr->nextPtr = NULL;
		}
		RecomputeNodeCounts(nodePtr);
		nodePtr->parentPtr->numChildren++;
		nodePtr = newPtr;
	    }
	    RecomputeNodeCounts(nodePtr);
	}

	while (nodePtr->numChildren < MIN_CHILDREN) {
	    UxTextBTreeNode *otherPtr, *halfwayNodePtr = NULL;
	    UxTextLine *halfwayLinePtr = NULL;
	    int totalChildren, firstChildren;

	    if (nodePtr->parentPtr == NULL) {
		if (nodePtr->numChildren == 1 && nodePtr->level > 0) {
		    tree->rootPtr = nodePtr->children.nodePtr;
		    tree->rootPtr->parentPtr = NULL;
		    FreeSummaries(nodePtr);
		    Ux_Free(nodePtr);
		}
		return;
	    }
	    if (nodePtr->parentPtr->numChildren < 2) {
		Rebalance(tree, nodePtr->parentPtr);
		continue;
	    }
	    /* Pair with the next sibling, or the previous one for the last. */
	    if (nodePtr->nextPtr == NULL) {
		for (otherPtr = nodePtr->parentPtr->children.nodePtr;
			otherPtr->nextPtr != nodePtr;
			otherPtr = otherPtr->nextPtr) {
		    /* Find the previous sibling. */
		}
		UxTextBTreeNode *tmp = otherPtr;

		otherPtr = nodePtr;
		nodePtr = tmp;
	    } else {
		otherPtr = nodePtr->nextPtr;
	    }
	    totalChildren = nodePtr->numChildren + otherPtr->numChildren;
	    firstChildren = totalChildren / 2;
	    if (nodePtr->level == 0) {
		UxAppendToList(&nodePtr->children.linePtr,
			otherPtr->children.linePtr, &UxTextLine::nextPtr);
		otherPtr->children.linePtr = NULL;
	    } else {
		UxAppendToList(&nodePtr->children.nodePtr,
			otherPtr->children.nodePtr, &UxTextBTreeNode::nextPtr);
		otherPtr->children.nodePtr = NULL;
	    }
	    if (totalChildren <= MAX_CHILDREN) {
		RecomputeNodeCounts(nodePtr);
		nodePtr->nextPtr = otherPtr->nextPtr;
		nodePtr->parentPtr->numChildren--;
		FreeSummaries(otherPtr);
		Ux_Free(otherPtr);
		continue;
	    }
	    /* Share: the first keeps firstChildren, the second the rest. */
	    if (nodePtr->level == 0) {
		halfwayLinePtr = nodePtr->children.linePtr;
		for (int i = firstChildren - 1; i > 0; i--) {
		    halfwayLinePtr = halfwayLinePtr->nextPtr;
		}
		otherPtr->children.linePtr = halfwayLinePtr->nextPtr;
		halfwayLinePtr->nextPtr = NULL;
	    } else {
		halfwayNodePtr = nodePtr->children.nodePtr;
		for (int i = firstChildren - 1; i > 0; i--) {
		    halfwayNodePtr = halfwayNodePtr->nextPtr;
		}
		otherPtr->children.nodePtr = halfwayNodePtr->nextPtr;
		halfwayNodePtr->nextPtr = NULL;
	    }
	    RecomputeNodeCounts(nodePtr);
	    RecomputeNodeCounts(otherPtr);
	}
    }
}


/*
 *----------------------------------------------------------------------
 *
 * RecomputeNodeCounts --
 *
 *	Recomputes a node's counts from its children: numChildren,
 *	numLines, the children's parent pointers and the tag summaries
 *	(from the children's summaries, or at level 0 from the counted
 *	toggles of its lines).  Summaries left at zero are freed.
 *
 *----------------------------------------------------------------------
 */

static void
RecomputeNodeCounts(UxTextBTreeNode *nodePtr)
{
    UxTextSummary *s, *prevPtr;

    for (s = nodePtr->summaryPtr; s != NULL; s = s->nextPtr) {
	s->toggleCount = 0;
    }
    nodePtr->numChildren = 0;
    nodePtr->numLines = 0;
    if (nodePtr->level == 0) {
	for (UxTextLine *l = nodePtr->children.linePtr; l != NULL;
		l = l->nextPtr) {
	    nodePtr->numChildren++;
	    nodePtr->numLines++;
	    l->parentPtr = nodePtr;
	    for (UxTextSegment *segPtr = l->segPtr; segPtr != NULL;
		    segPtr = segPtr->nextPtr) {
		if (IsToggle(segPtr) && segPtr->body.toggle.inNodeCounts) {
		    AddSummary(nodePtr, segPtr->body.toggle.tagPtr, 1);
		}
	    }
	}
    } else {
	for (UxTextBTreeNode *c = nodePtr->children.nodePtr; c != NULL;
		c = c->nextPtr) {
	    nodePtr->numChildren++;
	    nodePtr->numLines += c->numLines;
	    c->parentPtr = nodePtr;
	    for (s = c->summaryPtr; s != NULL; s = s->nextPtr) {
		AddSummary(nodePtr, s->tagPtr, s->toggleCount);
	    }
	}
    }
    prevPtr = NULL;
    s = nodePtr->summaryPtr;
    while (s != NULL) {
	UxTextSummary *nextPtr = s->nextPtr;

	if (s->toggleCount <= 0) {
	    if (prevPtr == NULL) {
		nodePtr->summaryPtr = nextPtr;
	    } else {
		prevPtr->nextPtr = nextPtr;
	    }
	    Ux_Free(s);
	} else {
	    prevPtr = s;
	}
	s = nextPtr;
    }
}

/* Character segments. */

static UxTextSegment *
CharSplitProc(UxTextSegment *segPtr, int index)
{
    UxTextSegment *newPtr1 = NewCharSegment(segPtr->body.chars, index);
    UxTextSegment *newPtr2 = NewCharSegment(segPtr->body.chars + index,
	    segPtr->size - index);

    newPtr1->nextPtr = newPtr2;
    newPtr2->nextPtr = segPtr->nextPtr;
    Ux_Free(segPtr);
    return newPtr1;
}

static UxTextSegment *
CharCleanupProc(UxTextSegment *segPtr, UxTextLine *linePtr)
{
    UxTextSegment *segPtr2 = segPtr->nextPtr, *newPtr;

    if (segPtr2 == NULL || segPtr2->typePtr != &uxTextCharType) {
	return segPtr;
    }
    newPtr = (UxTextSegment *) Ux_Alloc(UX_CSEG_SIZE(segPtr->size
	    + segPtr2->size));
    newPtr->typePtr = &uxTextCharType;
    newPtr->nextPtr = segPtr2->nextPtr;
    newPtr->size = segPtr->size + segPtr2->size;
    memcpy(newPtr->body.chars, segPtr->body.chars, segPtr->size);
    memcpy(newPtr->body.chars + segPtr->size, segPtr2->body.chars,
	    segPtr2->size);
    newPtr->body.chars[newPtr->size] = 0;
    Ux_Free(segPtr);
    Ux_Free(segPtr2);
    return newPtr;
}

static int
CharDeleteProc(UxTextSegment *segPtr, UxTextLine *linePtr, int treeGone)
{
    Ux_Free(segPtr);
    return 0;
}

static void
CharCheckProc(UxTextSegment *segPtr, UxTextLine *linePtr)
{
    if (segPtr->size <= 0) {
	Tcl_Panic("CharCheckProc: segment has size <= 0");
    }
    if ((int) strlen(segPtr->body.chars) != segPtr->size) {
	Tcl_Panic("CharCheckProc: segment has wrong size");
    }
    if (segPtr->nextPtr == NULL) {
	if (segPtr->body.chars[segPtr->size - 1] != '\n') {
	    Tcl_Panic("CharCheckProc: line doesn't end with newline");
	}
    } else if (segPtr->nextPtr->typePtr == &uxTextCharType) {
	Tcl_Panic("CharCheckProc: adjacent character segments weren't merged");
    }
}

/* Toggle segments. */

static int
ToggleDeleteProc(UxTextSegment *segPtr, UxTextLine *linePtr, int treeGone)
{
    if (treeGone) {
	Ux_Free(segPtr);
	return 0;
    }
    if (segPtr->body.toggle.inNodeCounts) {
	ChangeNodeToggleCount(linePtr->parentPtr, segPtr->body.toggle.tagPtr,
		-1);
	segPtr->body.toggle.inNodeCounts = 0;
    }
    return 1;
}

static UxTextSegment *
ToggleCleanupProc(UxTextSegment *segPtr, UxTextLine *linePtr)
{
    if (segPtr->typePtr == &uxTextToggleOffType) {
	UxTextSegment *prevPtr = segPtr, *segPtr2;

	for (segPtr2 = segPtr->nextPtr; segPtr2 != NULL && segPtr2->size == 0;
		prevPtr = segPtr2, segPtr2 = segPtr2->nextPtr) {
	    if (segPtr2->typePtr != &uxTextToggleOnType
		    || segPtr2->body.toggle.tagPtr
		    != segPtr->body.toggle.tagPtr) {
		continue;
	    }
	    int counts = segPtr->body.toggle.inNodeCounts
		    + segPtr2->body.toggle.inNodeCounts;

	    if (counts != 0) {
		ChangeNodeToggleCount(linePtr->parentPtr,
			segPtr->body.toggle.tagPtr, -counts);
	    }
	    prevPtr->nextPtr = segPtr2->nextPtr;
	    Ux_Free(segPtr2);
	    segPtr2 = segPtr->nextPtr;
	    Ux_Free(segPtr);
	    return segPtr2;
	}
    }
    if (!segPtr->body.toggle.inNodeCounts) {
	ChangeNodeToggleCount(linePtr->parentPtr, segPtr->body.toggle.tagPtr,
		1);
	segPtr->body.toggle.inNodeCounts = 1;
    }
    return segPtr;
}

static void
ToggleLineChangeProc(UxTextSegment *segPtr, UxTextLine *linePtr)
{
    if (segPtr->body.toggle.inNodeCounts) {
	ChangeNodeToggleCount(linePtr->parentPtr, segPtr->body.toggle.tagPtr,
		-1);
	segPtr->body.toggle.inNodeCounts = 0;
    }
}

static void
ToggleCheckProc(UxTextSegment *segPtr, UxTextLine *linePtr)
{
    if (segPtr->size != 0) {
	Tcl_Panic("ToggleCheckProc: segment had non-zero size");
    }
    if (!segPtr->body.toggle.inNodeCounts) {
	Tcl_Panic("ToggleCheckProc: toggle counts not updated in nodes");
    }
    if (!HasSummary(linePtr->parentPtr, segPtr->body.toggle.tagPtr, 0)) {
	Tcl_Panic("ToggleCheckProc: tag not present in node");
    }
}

/* Consistency check. */

void
UxBTreeCheck(UxBTree tree)
{
    UxTextBTreeNode *nodePtr;
    UxTextLine *linePtr;
    UxTextSegment *segPtr;

    for (UxTextSummary *s = tree->rootPtr->summaryPtr; s != NULL;
	    s = s->nextPtr) {
	if (s->toggleCount & 1) {
	    Tcl_Panic("UxBTreeCheck found odd toggle count for \"%s\" (%d)",
		    TagName(s->tagPtr), s->toggleCount);
	}
    }
    CheckNodeConsistency(tree->rootPtr);
    if (tree->rootPtr->numLines < 2) {
	Tcl_Panic("UxBTreeCheck: less than 2 lines in tree");
    }
    nodePtr = tree->rootPtr;
    while (nodePtr->level > 0) {
	nodePtr = nodePtr->children.nodePtr;
	while (nodePtr->nextPtr != NULL) {
	    nodePtr = nodePtr->nextPtr;
	}
    }
    linePtr = nodePtr->children.linePtr;
    while (linePtr->nextPtr != NULL) {
	linePtr = linePtr->nextPtr;
    }
    segPtr = linePtr->segPtr;
    while (segPtr->typePtr == &uxTextToggleOffType
	    || segPtr->typePtr == &uxTextRightMarkType
	    || segPtr->typePtr == &uxTextLeftMarkType) {
	segPtr = segPtr->nextPtr;
    }
    if (segPtr->typePtr != &uxTextCharType) {
	Tcl_Panic("UxBTreeCheck: last line has bogus segment type");
    }
    if (segPtr->nextPtr != NULL) {
	Tcl_Panic("UxBTreeCheck: last line has too many segments");
    }
    if (segPtr->size != 1) {
	Tcl_Panic("UxBTreeCheck: last line has wrong # characters: %d",
		segPtr->size);
    }
    if (segPtr->body.chars[0] != '\n' || segPtr->body.chars[1] != 0) {
	Tcl_Panic("UxBTreeCheck: last line had bad value: %s",
		segPtr->body.chars);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * CheckNodeConsistency --
 *
 *	The consistency check of one node and, first, of everything below
 *	it: child counts within their limits, parent pointers, levels, the
 *	segments of every line (each type's own check, the order of
 *	zero-size segments by gravity, the character segment that ends a
 *	line), then the stored line count, child count and tag summaries
 *	against a recount.
 *
 * Side effects:
 *	Panics with a message naming what is wrong.
 *
 *----------------------------------------------------------------------
 */

static void
CheckNodeConsistency(UxTextBTreeNode *nodePtr)
{
    int numChildren = 0, numLines = 0, minChildren;

    if (nodePtr->parentPtr != NULL) {
	minChildren = MIN_CHILDREN;
    } else if (nodePtr->level > 0) {
	minChildren = 2;
    } else {
	minChildren = 1;
    }
    if (nodePtr->numChildren < minChildren
	    || nodePtr->numChildren > MAX_CHILDREN) {
	Tcl_Panic("CheckNodeConsistency: bad child count (%d)",
		nodePtr->numChildren);
    }
    if (nodePtr->level == 0) {
	for (UxTextLine *l = nodePtr->children.linePtr; l != NULL;
		l = l->nextPtr) {
	    if (l->parentPtr != nodePtr) {
		Tcl_Panic(
			"CheckNodeConsistency: line doesn't point to parent");
	    }
	    if (l->segPtr == NULL) {
		Tcl_Panic("CheckNodeConsistency: line has no segments");
	    }
	    UxTextSegment *segPtr;

	    for (segPtr = l->segPtr; segPtr != NULL;
		    segPtr = segPtr->nextPtr) {
		if (segPtr->typePtr->checkProc != NULL) {
		    segPtr->typePtr->checkProc(segPtr, l);
		}
		if (segPtr->size == 0 && !segPtr->typePtr->leftGravity
			&& segPtr->nextPtr != NULL
			&& segPtr->nextPtr->size == 0
			&& segPtr->nextPtr->typePtr->leftGravity) {
		    Tcl_Panic("CheckNodeConsistency: "
			    "wrong segment order for gravity");
		}
		if (segPtr->nextPtr == NULL
			&& segPtr->typePtr != &uxTextCharType) {
		    Tcl_Panic(
			    "CheckNodeConsistency: line ended with wrong type");
		}
	    }
	    numChildren++;
	    numLines++;
	}
    } else {
	for (UxTextBTreeNode *c = nodePtr->children.nodePtr; c != NULL;
		c = c->nextPtr) {
	    if (c->parentPtr != nodePtr) {
		Tcl_Panic(
			"CheckNodeConsistency: node doesn't point to parent");
	    }
	    if (c->level != nodePtr->level - 1) {
		Tcl_Panic("CheckNodeConsistency: level mismatch (%d %d)",
			nodePtr->level, c->level);
	    }
	    CheckNodeConsistency(c);
	    for (UxTextSummary *cs = c->summaryPtr; cs != NULL;
		    cs = cs->nextPtr) {
		if (!HasSummary(nodePtr, cs->tagPtr, 0)) {
		    Tcl_Panic("CheckNodeConsistency: node tag \"%s\" not %s",
			    TagName(cs->tagPtr),
			    "present in parent summaries");
		}
	    }
	    numChildren++;
	    numLines += c->numLines;
	}
    }
    if (numChildren != nodePtr->numChildren) {
	Tcl_Panic("CheckNodeConsistency: mismatch in numChildren (%d %d)",
		numChildren, nodePtr->numChildren);
    }
    if (numLines != nodePtr->numLines) {
	Tcl_Panic("CheckNodeConsistency: mismatch in numLines (%d %d)",
		numLines, nodePtr->numLines);
    }
    for (UxTextSummary *s = nodePtr->summaryPtr; s != NULL; s = s->nextPtr) {
	int toggleCount = 0;

	for (UxTextSummary *s2 = s->nextPtr; s2 != NULL; s2 = s2->nextPtr) {
	    if (s2->tagPtr == s->tagPtr) {
		Tcl_Panic("CheckNodeConsistency: duplicated node tag: %s",
			TagName(s->tagPtr));
	    }
	}
	if (nodePtr->level == 0) {
	    for (UxTextLine *l = nodePtr->children.linePtr; l != NULL;
		    l = l->nextPtr) {
		for (UxTextSegment *segPtr = l->segPtr; segPtr != NULL;
			segPtr = segPtr->nextPtr) {
		    if (IsToggleOf(segPtr, s->tagPtr)) {
			toggleCount++;
		    }
		}
	    }
	} else {
	    for (UxTextBTreeNode *c = nodePtr->children.nodePtr; c != NULL;
		    c = c->nextPtr) {
		for (UxTextSummary *cs = c->summaryPtr; cs != NULL;
			cs = cs->nextPtr) {
		    if (cs->tagPtr == s->tagPtr) {
			toggleCount += cs->toggleCount;
		    }
		}
	    }
	}
	if (toggleCount != s->toggleCount) {
	    Tcl_Panic("CheckNodeConsistency: mismatch in toggleCount (%d %d)",
		    toggleCount, s->toggleCount);
	}
    }
}
