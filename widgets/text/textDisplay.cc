/*
 * textDisplay.cc --
 *
 *	Layout and redisplay of the text widget.  The text is cut into
 *	display lines (runs of one text line that fit the window's width)
 *	made of chunks, each produced and drawn by its segment type; chunks
 *	share interned styles (the widget's look overridden by the tags of
 *	the text, by priority).  The list of display lines is kept in step
 *	with the text, the window size and the scroll position and drawn at
 *	idle time; the view commands and the questions about where text is
 *	shown (textView.cc) read it.
 */

#include "text.h"

#include <curses.h>
#include <limits.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

/* Client data of a character chunk, with room for its bytes. */
struct UxTextCharInfo {
    int numBytes;		/* Bytes to draw (a final newline not). */
    UxWindowRecord *window;	/* The text window. */
    char chars[4];		/* Copy of the chunk's bytes. */
};

static_assert(sizeof(UxTextStyleValues) % sizeof(int) == 0,
	"style keys are whole words");

int uxTextDebug = 0;

static void DisplayText(ClientData clientData);
static UxTextDLine *LayoutDLine(UxText *textPtr, UxTextIndex *indexPtr);
static void FreeDLines(UxText *textPtr, UxTextDLine *firstPtr,
	UxTextDLine *lastPtr, int unlink);
static void CharDisplayProc(UxTextDispChunk *chunkPtr, int x, int y,
	int height, int baseline, WINDOW *w, int row);
static void CharUndisplayProc(UxText *textPtr, UxTextDispChunk *chunkPtr);
static int CharMeasureProc(UxTextDispChunk *chunkPtr, int x);
static void CharBboxProc(UxTextDispChunk *chunkPtr, int index, int y,
	int lineHeight, int baseline, int *xPtr, int *yPtr, int *widthPtr,
	int *heightPtr);

static UxMainRecord *
MainOf(UxText *textPtr)
{
    return textPtr->widget.window != NULL
	    ? textPtr->widget.window->mainRecord : uxMainPtr;
}

/* Columns of text measured from startX, with no limit. */
static int
MeasureWidth(UxMainRecord *mainPtr, const char *s, int numBytes, int startX,
	int flags)
{
    int nextX = startX, used = 0;

    if (numBytes > 0) {
	Ux_MeasureChars(mainPtr, s, numBytes, startX, UX_WHOLE_WIDTH, 0, flags,
		&nextX, &used);
    }
    return nextX - startX;
}

static int
SpaceWidth(UxMainRecord *mainPtr)
{
    return MeasureWidth(mainPtr, " ", 1, 0, 0);
}

/* Marks the list out of date and queues the redraw. */
void
UxTextInvalidate(UxText *textPtr)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;

    if (!(dInfoPtr->flags & REDRAW_PENDING)) {
	Tcl_DoWhenIdle(DisplayText, textPtr);
    }
    dInfoPtr->flags |= DINFO_OUT_OF_DATE | REDRAW_PENDING;
}

/*
 * DebugAppend appends an index (or "eof" for none) as a list element to a
 * debug variable.  Setting it may run a trace, which may change the text
 * or destroy the widget: callers check their display lines afterwards.
 */
static void
DebugAppend(UxText *textPtr, const char *varName, const UxTextIndex *indexPtr)
{
    char buffer[UX_TEXT_INDEX_SIZE];

    if (!uxTextDebug) {
	return;
    }
    if (indexPtr != NULL) {
	UxTextPrintIndex(indexPtr, buffer);
    } else {
	strcpy(buffer, "eof");
    }
    Tcl_SetVar2(textPtr->widget.interp, varName, NULL, buffer,
	    TCL_GLOBAL_ONLY | TCL_APPEND_VALUE | TCL_LIST_ELEMENT);
}

/* Notes a relaid line's index for ux_textRelayout, set once the layout
 * is done (a trace run in the middle would find half-built lines). */
static void
NoteRelayout(std::vector<std::string> *logPtr, const UxTextIndex *indexPtr)
{
    char buffer[UX_TEXT_INDEX_SIZE];

    if (uxTextDebug) {
	UxTextPrintIndex(indexPtr, buffer);
	logPtr->push_back(buffer);
    }
}

void
UxTextCreateDInfo(UxText *textPtr)
{
    UxTextDInfo *dInfoPtr = (UxTextDInfo *) Ux_Alloc(sizeof(UxTextDInfo));

    memset(dInfoPtr, 0, sizeof(UxTextDInfo));
    Tcl_InitHashTable(&dInfoPtr->styleTable,
	    sizeof(UxTextStyleValues) / sizeof(int));
    dInfoPtr->xScrollFirst = dInfoPtr->xScrollLast = -1.0;
    dInfoPtr->yScrollFirst = dInfoPtr->yScrollLast = -1.0;
    dInfoPtr->flags = DINFO_OUT_OF_DATE;
    dInfoPtr->lineStartsPtr = new UxTextLineStarts();
    dInfoPtr->lineStartsPtr->linePtr = NULL;
    textPtr->dInfoPtr = dInfoPtr;
}

void
UxTextFreeDInfo(UxText *textPtr)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;

    FreeDLines(textPtr, dInfoPtr->dLinePtr, NULL, 1);
    Tcl_DeleteHashTable(&dInfoPtr->styleTable);
    if (dInfoPtr->flags & REDRAW_PENDING) {
	Tcl_CancelIdleCall(DisplayText, textPtr);
    }
    delete dInfoPtr->lineStartsPtr;
    Ux_Free(dInfoPtr);
    textPtr->dInfoPtr = NULL;
}

/* One value of a style: a tag that sets it (isSet) and outranks the tag
 * that gave it so far (*bestPrioPtr, -1 for none) gives it instead. */

template <typename T>
static void
TakeValue(int isSet, int prio, int *bestPrioPtr, T *valuePtr, T tagValue)
{
    if (isSet && prio > *bestPrioPtr) {
	*valuePtr = tagValue;
	*bestPrioPtr = prio;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * GetStyle --
 *
 *	The shared style of the character at index: the widget's values
 *	overridden, value by value, by the highest-priority tag setting it.
 *	The caller owns one reference (FreeStyle).
 *
 *----------------------------------------------------------------------
 */

static UxTextStyle *
GetStyle(UxText *textPtr, UxTextIndex *indexPtr)
{
    UxTextStyleValues values;
    int numTags, isNew;
    UxTextTag **tagPtrs = UxBTreeGetTags(indexPtr, &numTags);
    int fgPrio = -1, bgPrio = -1, attrPrio = -1, justifyPrio = -1;
    int lm1Prio = -1, lm2Prio = -1, rmPrio = -1, tabPrio = -1, wrapPrio = -1;

    memset(&values, 0, sizeof(values));
    values.fg = textPtr->fg;
    values.bg = textPtr->bg;
    values.attributes = textPtr->attributes;
    values.justify = UX_JUSTIFY_LEFT;
    values.tabArrayPtr = textPtr->tabArrayPtr;
    values.wrapMode = textPtr->wrapMode;
    for (int i = 0; i < numTags; i++) {
	UxTextTag *tagPtr = tagPtrs[i];
	int prio = tagPtr->priority;

	TakeValue(tagPtr->fg != -1, prio, &fgPrio, &values.fg, tagPtr->fg);
	TakeValue(tagPtr->bg != -1, prio, &bgPrio, &values.bg, tagPtr->bg);
	TakeValue(tagPtr->attributes != -1, prio, &attrPrio,
		&values.attributes, tagPtr->attributes);
	TakeValue(tagPtr->justifyString != NULL, prio, &justifyPrio,
		&values.justify, tagPtr->justify);
	TakeValue(tagPtr->lMargin1String != NULL, prio, &lm1Prio,
		&values.lMargin1, tagPtr->lMargin1);
	TakeValue(tagPtr->lMargin2String != NULL, prio, &lm2Prio,
		&values.lMargin2, tagPtr->lMargin2);
	TakeValue(tagPtr->rMarginString != NULL, prio, &rmPrio,
		&values.rMargin, tagPtr->rMargin);
	TakeValue(tagPtr->tabString != NULL, prio, &tabPrio,
		&values.tabArrayPtr, tagPtr->tabArrayPtr);
	TakeValue(tagPtr->wrapMode != NULL, prio, &wrapPrio, &values.wrapMode,
		tagPtr->wrapMode);
    }
    if (tagPtrs != NULL) {
	Ux_Free(tagPtrs);
    }
    Tcl_HashEntry *hPtr = Tcl_CreateHashEntry(&textPtr->dInfoPtr->styleTable,
	    (const char *) &values, &isNew);
    UxTextStyle *stylePtr;

    if (!isNew) {
	stylePtr = (UxTextStyle *) Tcl_GetHashValue(hPtr);
	stylePtr->refCount++;
	return stylePtr;
    }
    stylePtr = (UxTextStyle *) Ux_Alloc(sizeof(UxTextStyle));
    stylePtr->refCount = 1;
    stylePtr->sValuePtr = (UxTextStyleValues *)
	    Tcl_GetHashKey(&textPtr->dInfoPtr->styleTable, hPtr);
    stylePtr->hPtr = hPtr;
    Tcl_SetHashValue(hPtr, stylePtr);
    return stylePtr;
}

static void
FreeStyle(UxText *textPtr, UxTextStyle *stylePtr)
{
    stylePtr->refCount--;
    if (stylePtr->refCount == 0) {
	Tcl_DeleteHashEntry(stylePtr->hPtr);
	Ux_Free(stylePtr);
    }
}

/* Location and alignment of tab number index (0 = first of the line). */
static void
TabStop(UxTextTabArray *tabArrayPtr, int index, int *xPtr, int *alignPtr)
{
    int n = tabArrayPtr->numTabs;

    if (index < n) {
	*xPtr = tabArrayPtr->tabs[index].location;
	*alignPtr = tabArrayPtr->tabs[index].alignment;
	return;
    }
    int last = tabArrayPtr->tabs[n - 1].location;
    int prev = (n > 1) ? tabArrayPtr->tabs[n - 2].location : 0;

    *xPtr = last + (index - n + 1) * (last - prev);
    *alignPtr = tabArrayPtr->tabs[n - 1].alignment;
}

/*
 *----------------------------------------------------------------------
 *
 * AdjustForTab --
 *
 *	Moves the chunks after a tab chunk to the place the tab stop asks
 *	for (at least one space on), widening the tab chunk by the shift.
 *
 *----------------------------------------------------------------------
 */

static void
AdjustForTab(UxText *textPtr, UxTextTabArray *tabArrayPtr, int index,
	UxTextDispChunk *chunkPtr)
{
    UxMainRecord *mainPtr = MainOf(textPtr);
    UxTextDispChunk *chunkPtr2;
    int x, desired = 0, tabX, alignment, delta, width;

    if (chunkPtr->nextPtr == NULL) {
	return;
    }
    x = chunkPtr->nextPtr->x;
    if (tabArrayPtr == NULL || tabArrayPtr->numTabs == 0) {
	desired = x + MeasureWidth(mainPtr, "\t", 1, x, 0);
	goto update;
    }
    TabStop(tabArrayPtr, index, &tabX, &alignment);
    if (alignment == UX_TEXT_LEFT) {
	desired = tabX;
	goto update;
    }
    if (alignment == UX_TEXT_NUMERIC) {
	UxTextDispChunk *decimalChunkPtr = NULL;
	int decimal = 0, gotDigit = 0;

	for (chunkPtr2 = chunkPtr->nextPtr; chunkPtr2 != NULL;
		chunkPtr2 = chunkPtr2->nextPtr) {
	    if (chunkPtr2->displayProc != CharDisplayProc) {
		continue;
	    }
	    UxTextCharInfo *ciPtr = (UxTextCharInfo *) chunkPtr2->clientData;

	    for (int i = 0; i < ciPtr->numBytes; i++) {
		int c = UX_UCHAR(ciPtr->chars[i]);

		if (c >= '0' && c <= '9') {
		    gotDigit = 1;
		} else if (c == '.' || c == ',') {
		    decimal = i;
		    decimalChunkPtr = chunkPtr2;
		} else if (gotDigit) {
		    if (decimalChunkPtr == NULL) {
			decimal = i;
			decimalChunkPtr = chunkPtr2;
		    }
		    goto endOfNumber;
		}
	    }
	}
      endOfNumber:
	if (decimalChunkPtr != NULL) {
	    UxTextCharInfo *ciPtr = (UxTextCharInfo *)
		    decimalChunkPtr->clientData;
	    int curX = decimalChunkPtr->x + MeasureWidth(mainPtr,
		    ciPtr->chars, decimal, decimalChunkPtr->x,
		    UX_NO_TAB_EXPANSION);

	    desired = tabX - (curX - x);
	    goto update;
	}
    }
    width = 0;
    for (chunkPtr2 = chunkPtr->nextPtr; chunkPtr2 != NULL;
	    chunkPtr2 = chunkPtr2->nextPtr) {
	width += chunkPtr2->width;
    }
    desired = (alignment == UX_TEXT_CENTER) ? tabX - width / 2 : tabX - width;

  update:
    delta = desired - x;
    if (delta < SpaceWidth(mainPtr)) {
	delta = SpaceWidth(mainPtr);
    }
    for (chunkPtr2 = chunkPtr->nextPtr; chunkPtr2 != NULL;
	    chunkPtr2 = chunkPtr2->nextPtr) {
	chunkPtr2->x += delta;
    }
    chunkPtr->width += delta;
}

/* Columns to keep free after a tab at x until the next tab. */
static int
SizeOfTab(UxText *textPtr, UxTextTabArray *tabArrayPtr, int index, int x,
	int maxX)
{
    UxMainRecord *mainPtr = MainOf(textPtr);
    int tabX, alignment, result;

    if (tabArrayPtr == NULL || tabArrayPtr->numTabs == 0) {
	return MeasureWidth(mainPtr, "\t", 1, x, 0);
    }
    TabStop(tabArrayPtr, index, &tabX, &alignment);
    if (alignment == UX_TEXT_CENTER) {
	result = (maxX - tabX < tabX - x) ? 2 * tabX - x - maxX : 0;
    } else if (alignment == UX_TEXT_RIGHT) {
	result = 0;
    } else {
	result = (x < tabX) ? tabX - x : 0;
    }
    if (result < SpaceWidth(mainPtr)) {
	result = SpaceWidth(mainPtr);
    }
    return result;
}

static void
FreeChunk(UxText *textPtr, UxTextDispChunk *chunkPtr)
{
    if (chunkPtr->undisplayProc != NULL) {
	chunkPtr->undisplayProc(textPtr, chunkPtr);
    }
    FreeStyle(textPtr, chunkPtr->stylePtr);
    Ux_Free(chunkPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * LayoutDLine --
 *
 *	Lays out one display line starting at index: chunks from the
 *	segments' layout procedures, tabs, word breaks, justification.
 *
 * Results:
 *	A new display line, not linked into the list.
 *
 *----------------------------------------------------------------------
 */

static UxTextDLine *
LayoutDLine(UxText *textPtr, UxTextIndex *indexPtr)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextDLine *dlPtr = (UxTextDLine *) Ux_Alloc(sizeof(UxTextDLine));
    UxTextDispChunk *chunkPtr = NULL, *lastChunkPtr = NULL;
    UxTextDispChunk *breakChunkPtr = NULL, *tabChunkPtr = NULL;
    UxTextIndex curIndex = *indexPtr, breakIndex;
    UxTextSegment *segPtr;
    UxTextTabArray *tabArrayPtr = NULL;
    Ux_Uid wrapMode = uxTextCharUid;
    int noCharsYet = 1, justify = UX_JUSTIFY_LEFT, tabIndex = -1;
    int rMargin = 0, tabSize = 0, breakByteOffset = 0;
    int x = 0, maxX = 0, byteOffset, reached;

    dlPtr->index = *indexPtr;
    dlPtr->byteCount = 0;
    dlPtr->y = 0;
    dlPtr->oldY = -1;
    dlPtr->height = 0;
    dlPtr->length = 0;
    dlPtr->chunkPtr = NULL;
    dlPtr->nextPtr = NULL;
    breakIndex = curIndex;
    reached = curIndex.byteIndex;

    byteOffset = curIndex.byteIndex;
    for (segPtr = curIndex.linePtr->segPtr;
	    byteOffset > 0 && byteOffset >= segPtr->size;
	    segPtr = segPtr->nextPtr) {
	byteOffset -= segPtr->size;
    }

    while (segPtr != NULL) {
	int maxBytes, gotTab = 0, code;

	if (segPtr->typePtr->layoutProc == NULL) {
	    segPtr = segPtr->nextPtr;
	    byteOffset = 0;
	    continue;
	}
	if (chunkPtr == NULL) {
	    chunkPtr = (UxTextDispChunk *) Ux_Alloc(sizeof(UxTextDispChunk));
	    memset(chunkPtr, 0, sizeof(UxTextDispChunk));
	}
	chunkPtr->nextPtr = NULL;
	chunkPtr->stylePtr = GetStyle(textPtr, &curIndex);
	if (noCharsYet) {
	    UxTextStyleValues *sv = chunkPtr->stylePtr->sValuePtr;

	    tabArrayPtr = sv->tabArrayPtr;
	    justify = sv->justify;
	    rMargin = sv->rMargin;
	    wrapMode = sv->wrapMode;
	    x = (curIndex.byteIndex == 0) ? sv->lMargin1 : sv->lMargin2;
	    if (wrapMode == uxTextNoneUid) {
		maxX = UX_WHOLE_WIDTH;
	    } else {
		maxX = dInfoPtr->maxX - dInfoPtr->x - rMargin;
		if (maxX < x) {
		    maxX = x;
		}
	    }
	}
	/*
	 * A chunk of left-justified characters ends just after a tab.  The
	 * tab is looked for only among the bytes that fit (a tab takes no
	 * columns here, so the chunk up to it is a prefix of what fits): a
	 * long segment is not searched to its end for every display line.
	 */
	maxBytes = segPtr->size - byteOffset;
	chunkPtr->x = x;
	code = segPtr->typePtr->layoutProc(textPtr, &curIndex, segPtr,
		byteOffset, maxX - tabSize, maxBytes, noCharsYet, wrapMode,
		chunkPtr);
	if (code > 0 && justify == UX_JUSTIFY_LEFT
		&& segPtr->typePtr == &uxTextCharType) {
	    const char *p = segPtr->body.chars + byteOffset;
	    const char *tab = (const char *) memchr(p, '\t',
		    chunkPtr->numBytes);

	    if (tab != NULL) {
		maxBytes = (int) (tab - p) + 1;
		gotTab = 1;
		if (maxBytes != chunkPtr->numBytes) {
		    chunkPtr->undisplayProc(textPtr, chunkPtr);
		    code = segPtr->typePtr->layoutProc(textPtr, &curIndex,
			    segPtr, byteOffset, maxX - tabSize, maxBytes,
			    noCharsYet, wrapMode, chunkPtr);
		}
	    }
	}
	if (code <= 0) {
	    FreeStyle(textPtr, chunkPtr->stylePtr);
	    if (code < 0) {
		segPtr = segPtr->nextPtr;
		byteOffset = 0;
		continue;
	    }
	    Ux_Free(chunkPtr);
	    chunkPtr = NULL;
	    break;
	}
	if (lastChunkPtr == NULL) {
	    dlPtr->chunkPtr = chunkPtr;
	} else {
	    lastChunkPtr->nextPtr = chunkPtr;
	}
	lastChunkPtr = chunkPtr;
	reached = curIndex.byteIndex + chunkPtr->numBytes;
	if (chunkPtr->numBytes > 0) {
	    noCharsYet = 0;
	}
	x = chunkPtr->x + chunkPtr->width;
	if (chunkPtr->breakIndex > 0) {
	    breakChunkPtr = chunkPtr;
	    breakByteOffset = chunkPtr->breakIndex;
	    breakIndex = curIndex;
	}
	if (chunkPtr->numBytes != maxBytes) {
	    chunkPtr = NULL;
	    break;
	}
	if (gotTab) {
	    if (tabIndex >= 0) {
		AdjustForTab(textPtr, tabArrayPtr, tabIndex, tabChunkPtr);
		x = chunkPtr->x + chunkPtr->width;
	    }
	    tabIndex++;
	    tabChunkPtr = chunkPtr;
	    tabSize = SizeOfTab(textPtr, tabArrayPtr, tabIndex, x, maxX);
	    if (tabSize >= maxX - x) {
		chunkPtr = NULL;
		break;
	    }
	}
	curIndex.byteIndex += chunkPtr->numBytes;
	byteOffset += chunkPtr->numBytes;
	if (byteOffset >= segPtr->size) {
	    byteOffset = 0;
	    segPtr = segPtr->nextPtr;
	}
	chunkPtr = NULL;
    }
    if (chunkPtr != NULL) {
	Ux_Free(chunkPtr);	/* A spare chunk holds no style. */
    }
    if (noCharsYet) {
	Tcl_Panic("LayoutDLine couldn't place any characters on a line");
    }

    /*
     * What was looked at: the bytes taken, and the character after them
     * that did not fit (a pair of surrogates at most, and the newline
     * test after it).
     */
    dlPtr->examined = reached + 2 * TCL_UTF_MAX + 1;

    /* Break the line at the last break position. */
    if (breakChunkPtr != NULL && (lastChunkPtr != breakChunkPtr
	    || breakByteOffset != lastChunkPtr->numBytes)) {
	while (breakChunkPtr->nextPtr != NULL) {
	    UxTextDispChunk *nextPtr = breakChunkPtr->nextPtr;

	    breakChunkPtr->nextPtr = nextPtr->nextPtr;
	    FreeChunk(textPtr, nextPtr);
	}
	lastChunkPtr = breakChunkPtr;
	if (breakByteOffset != breakChunkPtr->numBytes) {
	    int offset;

	    if (breakChunkPtr->undisplayProc != NULL) {
		breakChunkPtr->undisplayProc(textPtr, breakChunkPtr);
	    }
	    segPtr = UxTextIndexToSeg(&breakIndex, &offset);
	    segPtr->typePtr->layoutProc(textPtr, &breakIndex, segPtr, offset,
		    maxX, breakByteOffset, 0, wrapMode, breakChunkPtr);
	}
    }
    if (tabIndex >= 0) {
	AdjustForTab(textPtr, tabArrayPtr, tabIndex, tabChunkPtr);
    }

    /* Justification. */
    if (wrapMode == uxTextNoneUid) {
	maxX = dInfoPtr->maxX - dInfoPtr->x - rMargin;
    }
    int length = lastChunkPtr->x + lastChunkPtr->width, shift = 0;

    if (justify == UX_JUSTIFY_RIGHT) {
	shift = maxX - length;
    } else if (justify == UX_JUSTIFY_CENTER || justify == UX_JUSTIFY_FILL) {
	shift = (maxX - length) / 2;
    }
    for (chunkPtr = dlPtr->chunkPtr; chunkPtr != NULL;
	    chunkPtr = chunkPtr->nextPtr) {
	chunkPtr->x += shift;
	dlPtr->byteCount += chunkPtr->numBytes;
	if (chunkPtr->height > dlPtr->height) {
	    dlPtr->height = chunkPtr->height;
	}
    }
    dlPtr->length = lastChunkPtr->x + lastChunkPtr->width;
    return dlPtr;
}

/* Bytes covered by the display line that starts at index (laid out and
 * freed again). */
int
UxTextDLineBytes(UxText *textPtr, UxTextIndex *indexPtr)
{
    UxTextDLine *dlPtr = LayoutDLine(textPtr, indexPtr);
    int byteCount = dlPtr->byteCount;

    FreeDLines(textPtr, dlPtr, NULL, 0);
    return byteCount;
}

/* Forgets every remembered display-line start. */
static void
ForgetLineStarts(UxText *textPtr)
{
    textPtr->dInfoPtr->lineStartsPtr->linePtr = NULL;
}

/*
 *----------------------------------------------------------------------
 *
 * DisplayLineStarts --
 *
 *	The byte offsets at which the display lines of a text line start,
 *	from its first display line on, as many as laying the line out
 *	from its start until bytesToCount bytes are covered gives (at
 *	least one).  Lines are laid out only where the remembered starts
 *	do not reach (UxTextLineStarts).
 *
 * Results:
 *	The starts (valid until the next layout change); *countPtr is the
 *	number that are asked for.
 *
 *----------------------------------------------------------------------
 */

static const std::vector<int> &
DisplayLineStarts(UxText *textPtr,	/* The widget. */
	UxTextLine *linePtr,	/* Text line to lay out. */
	int bytesToCount,	/* Bytes from its start to cover. */
	int *countPtr)		/* Receives how many starts count. */
{
    UxTextLineStarts *lsPtr = textPtr->dInfoPtr->lineStartsPtr;
    int lineBytes, count;

    if (lsPtr->linePtr != linePtr
	    || lsPtr->encodingChanges != uxDisplayEncodingChanges) {
	lsPtr->linePtr = linePtr;
	lsPtr->starts.assign(1, 0);
	lsPtr->examined.clear();
	lsPtr->complete = 0;
	lsPtr->encodingChanges = uxDisplayEncodingChanges;
    }
    lineBytes = UxBTreeBytesInLine(linePtr);
    while (!lsPtr->complete && lsPtr->starts.back() < bytesToCount) {
	UxTextIndex index = {textPtr->tree, linePtr, lsPtr->starts.back()};
	UxTextDLine *dlPtr = LayoutDLine(textPtr, &index);
	int next = index.byteIndex + dlPtr->byteCount;

	lsPtr->examined.resize(lsPtr->starts.size());
	lsPtr->examined.back() = dlPtr->examined;
	FreeDLines(textPtr, dlPtr, NULL, 0);
	if (next >= lineBytes) {
	    lsPtr->complete = 1;
	} else {
	    lsPtr->starts.push_back(next);
	}
    }
    count = (int) (std::lower_bound(lsPtr->starts.begin(),
	    lsPtr->starts.end(), bytesToCount) - lsPtr->starts.begin());
    *countPtr = (count < 1) ? 1 : count;
    return lsPtr->starts;
}

/*
 * The text of a line changes from byte offset D on: the starts whose
 * earlier display lines all looked only before D stay.
 */
static void
LineStartsChanged(UxText *textPtr, UxTextLine *linePtr, int offset)
{
    UxTextLineStarts *lsPtr = textPtr->dInfoPtr->lineStartsPtr;
    size_t keep = 0;

    if (lsPtr->linePtr != linePtr) {
	return;
    }
    while (keep < lsPtr->examined.size()
	    && lsPtr->examined[keep] <= offset) {
	keep++;
    }
    lsPtr->starts.resize(std::min(keep + 1, lsPtr->starts.size()));
    lsPtr->examined.resize(std::min(keep, lsPtr->examined.size()));
    lsPtr->complete = 0;
}

static void
FreeDLines(UxText *textPtr, UxTextDLine *firstPtr, UxTextDLine *lastPtr,
	int unlink)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;

    if (unlink) {
	if (dInfoPtr->dLinePtr == firstPtr) {
	    dInfoPtr->dLinePtr = lastPtr;
	} else {
	    UxTextDLine *prevPtr = dInfoPtr->dLinePtr;

	    while (prevPtr != NULL && prevPtr->nextPtr != firstPtr) {
		prevPtr = prevPtr->nextPtr;
	    }
	    if (prevPtr != NULL) {
		prevPtr->nextPtr = lastPtr;
	    }
	}
    }
    while (firstPtr != lastPtr && firstPtr != NULL) {
	UxTextDLine *nextPtr = firstPtr->nextPtr;

	while (firstPtr->chunkPtr != NULL) {
	    UxTextDispChunk *chunkPtr = firstPtr->chunkPtr;

	    firstPtr->chunkPtr = chunkPtr->nextPtr;
	    FreeChunk(textPtr, chunkPtr);
	}
	Ux_Free(firstPtr);
	firstPtr = nextPtr;
    }
    dInfoPtr->dLinesInvalidated = 1;
}

/* Character chunks. */

int
UxTextCharLayoutProc(UxText *textPtr, UxTextIndex *indexPtr,
	UxTextSegment *segPtr, int offset, int maxX, int maxBytes,
	int noCharsYet, Ux_Uid wrapMode, UxTextDispChunk *chunkPtr)
{
    UxMainRecord *mainPtr = MainOf(textPtr);
    const char *p = segPtr->body.chars + offset;
    int nextX = chunkPtr->x, bytesThatFit = 0;

    Ux_MeasureChars(mainPtr, p, maxBytes, chunkPtr->x, maxX, 0,
	    UX_NO_TAB_EXPANSION, &nextX, &bytesThatFit);
    if (bytesThatFit < maxBytes) {
	if (bytesThatFit == 0 && noCharsYet && p[0] != '\n') {
	    Tcl_UniChar ch;
	    int n = Tcl_UtfToUniChar(p, &ch);

	    Ux_MeasureChars(mainPtr, p, n, chunkPtr->x, UX_WHOLE_WIDTH, 0,
		    UX_NO_TAB_EXPANSION, &nextX, &bytesThatFit);
	    if (bytesThatFit == 0) {
		/* A character the measure refuses still fills the line. */
		bytesThatFit = n;
	    }
	}
	if (bytesThatFit < maxBytes && p[bytesThatFit] == '\n') {
	    bytesThatFit++;
	}
	if (bytesThatFit == 0) {
	    return 0;
	}
    }

    UxTextCharInfo *ciPtr = (UxTextCharInfo *) Ux_Alloc(
	    offsetof(UxTextCharInfo, chars) + bytesThatFit + 1);

    ciPtr->numBytes = bytesThatFit;
    ciPtr->window = textPtr->widget.window;
    memcpy(ciPtr->chars, p, bytesThatFit);
    ciPtr->chars[bytesThatFit] = 0;
    if (p[bytesThatFit - 1] == '\n') {
	ciPtr->numBytes--;
    }
    chunkPtr->displayProc = CharDisplayProc;
    chunkPtr->undisplayProc = CharUndisplayProc;
    chunkPtr->measureProc = CharMeasureProc;
    chunkPtr->bboxProc = CharBboxProc;
    chunkPtr->numBytes = bytesThatFit;
    chunkPtr->height = 1;
    chunkPtr->width = nextX - chunkPtr->x;
    chunkPtr->breakIndex = -1;
    chunkPtr->clientData = ciPtr;
    if (wrapMode != uxTextWordUid) {
	chunkPtr->breakIndex = chunkPtr->numBytes;
    } else {
	for (int i = bytesThatFit - 1; i >= 0; i--) {
	    int c = UX_UCHAR(p[i]);

	    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'
		    || c == '\r') {
		chunkPtr->breakIndex = i + 1;
		break;
	    }
	}
    }
    return 1;
}

static void
CharDisplayProc(UxTextDispChunk *chunkPtr, int x, int y, int height,
	int baseline, WINDOW *w, int row)
{
    UxTextCharInfo *ciPtr = (UxTextCharInfo *) chunkPtr->clientData;
    UxTextStyleValues *sv = chunkPtr->stylePtr->sValuePtr;

    if (x + chunkPtr->width <= 0 || ciPtr->numBytes == 0 || w == NULL) {
	return;
    }
    Ux_SetWindowColors(ciPtr->window, sv->fg, sv->bg, sv->attributes);
    Ux_DisplayChars(ciPtr->window->mainRecord, w, ciPtr->chars,
	    ciPtr->numBytes, x, row, x - chunkPtr->x, UX_NO_TAB_EXPANSION);
}

static void
CharUndisplayProc(UxText *textPtr, UxTextDispChunk *chunkPtr)
{
    Ux_Free(chunkPtr->clientData);
    chunkPtr->clientData = NULL;
}

static int
CharMeasureProc(UxTextDispChunk *chunkPtr, int x)
{
    UxTextCharInfo *ciPtr = (UxTextCharInfo *) chunkPtr->clientData;
    int nextX, used = 0;

    if (chunkPtr->numBytes - 1 <= 0) {
	return 0;
    }
    Ux_MeasureChars(ciPtr->window->mainRecord, ciPtr->chars,
	    chunkPtr->numBytes - 1, chunkPtr->x, x, 0, UX_NO_TAB_EXPANSION,
	    &nextX, &used);
    return used;
}

static void
CharBboxProc(UxTextDispChunk *chunkPtr, int index, int y, int lineHeight,
	int baseline, int *xPtr, int *yPtr, int *widthPtr, int *heightPtr)
{
    UxTextCharInfo *ciPtr = (UxTextCharInfo *) chunkPtr->clientData;
    UxMainRecord *mainPtr = ciPtr->window->mainRecord;
    int right = chunkPtr->x + chunkPtr->width;

    *xPtr = chunkPtr->x + MeasureWidth(mainPtr, ciPtr->chars, index,
	    chunkPtr->x, UX_NO_TAB_EXPANSION);
    if (index == ciPtr->numBytes || (ciPtr->chars[index] == '\t'
	    && index == chunkPtr->numBytes - 1)) {
	*widthPtr = right - *xPtr;
    } else {
	Tcl_UniChar ch;
	int n = Tcl_UtfToUniChar(ciPtr->chars + index, &ch);

	*widthPtr = MeasureWidth(mainPtr, ciPtr->chars + index, n, *xPtr,
		UX_NO_TAB_EXPANSION);
	if (*xPtr + *widthPtr > right) {
	    *widthPtr = right - *xPtr;
	}
    }
    *yPtr = y + baseline;
    *heightPtr = 1;
}

/* Invalidation. */

void
UxTextEventuallyRepick(UxText *textPtr)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;

    if (!(dInfoPtr->flags & REDRAW_PENDING)) {
	dInfoPtr->flags |= REDRAW_PENDING;
	Tcl_DoWhenIdle(DisplayText, textPtr);
    }
}

void
UxTextRedrawRegion(UxText *textPtr, int x, int y, int width, int height)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;

    for (UxTextDLine *dlPtr = dInfoPtr->dLinePtr; dlPtr != NULL;
	    dlPtr = dlPtr->nextPtr) {
	if (dlPtr->y + dlPtr->height > y && dlPtr->y < y + height) {
	    dlPtr->oldY = -1;
	}
    }
    if (dInfoPtr->topOfEof < y + height) {
	dInfoPtr->topOfEof = y + height;
    }
    UxTextEventuallyRepick(textPtr);
}

void
UxTextChanged(UxText *textPtr, UxTextIndex *index1Ptr,
	UxTextIndex *index2Ptr)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextDLine *firstPtr, *lastPtr;
    UxTextIndex rounded;

    UxTextInvalidate(textPtr);
    if (index1Ptr->linePtr == index2Ptr->linePtr) {
	LineStartsChanged(textPtr, index1Ptr->linePtr, index1Ptr->byteIndex);
    } else if (textPtr->dInfoPtr->lineStartsPtr->linePtr
	    == index1Ptr->linePtr) {
	/* The lines after it may go: only its own starts can stay. */
	LineStartsChanged(textPtr, index1Ptr->linePtr, index1Ptr->byteIndex);
    } else {
	ForgetLineStarts(textPtr);
    }
    rounded = *index1Ptr;
    rounded.byteIndex = 0;
    firstPtr = UxTextFindDLine(dInfoPtr->dLinePtr, &rounded);
    if (firstPtr == NULL) {
	return;
    }
    lastPtr = UxTextFindDLine(dInfoPtr->dLinePtr, index2Ptr);
    while (lastPtr != NULL && lastPtr->index.linePtr == index2Ptr->linePtr) {
	lastPtr = lastPtr->nextPtr;
    }
    FreeDLines(textPtr, firstPtr, lastPtr, 1);
}

/*
 *----------------------------------------------------------------------
 *
 * UxTextRedrawTag --
 *
 *	Frees the display lines that show characters whose look changes
 *	when the tag is added to (withTag 0) or taken from (withTag 1) the
 *	range index1..index2 (the first display line and the end of the
 *	text when NULL), or whose tag changes its look (withTag 1): each
 *	range of the tag in the range, from the display line before its
 *	start (a wrapped line may take characters back) to the one
 *	holding its end.
 *
 * Side effects:
 *	Forgets the remembered display-line starts; marks the list out
 *	of date and queues the redraw when any range is found.
 *
 *----------------------------------------------------------------------
 */

void
UxTextRedrawTag(UxText *textPtr, UxTextIndex *index1Ptr,
	UxTextIndex *index2Ptr, UxTextTag *tagPtr, int withTag)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextDLine *dlPtr = dInfoPtr->dLinePtr, *endPtr;
    UxTextIndex i1, i2, start, end, before;
    UxTextSearch search;
    int more;

    ForgetLineStarts(textPtr);
    if (dlPtr == NULL) {
	return;
    }
    if (index1Ptr == NULL || UxTextIndexCmp(index1Ptr, &dlPtr->index) < 0) {
	i1 = dlPtr->index;
    } else {
	i1 = *index1Ptr;
    }
    if (index2Ptr == NULL) {
	UxTextMakeByteIndex(textPtr->tree, UxBTreeNumLines(textPtr->tree), 0,
		&i2);
    } else {
	i2 = *index2Ptr;
    }
    UxBTreeStartSearch(&i1, &i2, tagPtr, &search);
    if ((UxBTreeCharTagged(&i1, tagPtr) != 0) == (withTag != 0)) {
	start = i1;
    } else {
	if (!UxBTreeNextTag(&search)) {
	    return;
	}
	start = search.curIndex;
    }
    UxTextInvalidate(textPtr);
    while (1) {
	more = UxBTreeNextTag(&search);
	end = more ? search.curIndex : i2;
	if (start.byteIndex == 0) {
	    before = start;
	} else {
	    UxTextIndexBackBytes(&start, 1, &before);
	}
	dlPtr = UxTextFindDLine(dInfoPtr->dLinePtr, &before);
	if (dlPtr == NULL) {
	    break;
	}
	endPtr = UxTextFindDLine(dlPtr, &end);
	if (endPtr != NULL && UxTextIndexCmp(&endPtr->index, &end) < 0) {
	    endPtr = endPtr->nextPtr;
	}
	FreeDLines(textPtr, dlPtr, endPtr, 1);
	if (!more || !UxBTreeNextTag(&search)) {
	    break;
	}
	start = search.curIndex;
    }
}

void
UxTextRelayoutWindow(UxText *textPtr)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxWindowRecord *winPtr = textPtr->widget.window;

    UxTextInvalidate(textPtr);
    FreeDLines(textPtr, dInfoPtr->dLinePtr, NULL, 1);
    ForgetLineStarts(textPtr);
    dInfoPtr->x = 0;
    dInfoPtr->y = 0;
    if (winPtr != NULL) {
	dInfoPtr->maxX = winPtr->width;
	dInfoPtr->maxY = winPtr->height;
    }
    dInfoPtr->topOfEof = dInfoPtr->maxY;
    if (textPtr->topIndex.byteIndex != 0) {
	UxTextMeasureUp(textPtr, &textPtr->topIndex, 0, &textPtr->topIndex);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UpdateDisplayInfo --
 *
 *	Brings the list of display lines up to date: keeps the valid ones,
 *	lays out the missing ones from the top down to the bottom of the
 *	window, fills the window from above when the text ends early, and
 *	settles the horizontal scroll position.
 *
 *----------------------------------------------------------------------
 */

void
UxTextUpdateDisplayInfo(UxText *textPtr)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextDLine *dlPtr, *prevPtr, *nextPtr;
    UxTextLine *lastLinePtr;
    UxTextIndex index;
    int y, maxY;
    std::vector<std::string> relaid;

    if (!(dInfoPtr->flags & DINFO_OUT_OF_DATE)) {
	return;
    }
    dInfoPtr->flags &= ~DINFO_OUT_OF_DATE;
    maxY = dInfoPtr->maxY - dInfoPtr->y;

    dlPtr = UxTextFindDLine(dInfoPtr->dLinePtr, &textPtr->topIndex);
    if (dlPtr != NULL && dlPtr != dInfoPtr->dLinePtr) {
	FreeDLines(textPtr, dInfoPtr->dLinePtr, dlPtr, 1);
    }

    index = textPtr->topIndex;
    lastLinePtr = UxBTreeFindLine(textPtr->tree,
	    UxBTreeNumLines(textPtr->tree));
    dlPtr = dInfoPtr->dLinePtr;
    prevPtr = NULL;
    y = 0;
    while (index.linePtr != lastLinePtr) {
	/* Reuse a listed line that starts here, drop stale ones. */
	while (dlPtr != NULL && dlPtr->index.linePtr == index.linePtr
		&& dlPtr->index.byteIndex < index.byteIndex) {
	    nextPtr = dlPtr->nextPtr;
	    FreeDLines(textPtr, dlPtr, nextPtr, 1);
	    dlPtr = nextPtr;
	}
	if (dlPtr == NULL || dlPtr->index.linePtr != index.linePtr
		|| dlPtr->index.byteIndex != index.byteIndex) {
	    UxTextDLine *newPtr = LayoutDLine(textPtr, &index);

	    NoteRelayout(&relaid, &index);
	    newPtr->nextPtr = dlPtr;
	    if (prevPtr == NULL) {
		dInfoPtr->dLinePtr = newPtr;
	    } else {
		prevPtr->nextPtr = newPtr;
	    }
	    dlPtr = newPtr;
	}
	dlPtr->y = y;
	y += dlPtr->height;
	UxTextIndexForwBytes(&index, dlPtr->byteCount, &index);
	prevPtr = dlPtr;
	dlPtr = dlPtr->nextPtr;
	if (index.linePtr != prevPtr->index.linePtr) {
	    nextPtr = dlPtr;
	    while (nextPtr != NULL
		    && nextPtr->index.linePtr == prevPtr->index.linePtr) {
		nextPtr = nextPtr->nextPtr;
	    }
	    if (nextPtr != dlPtr) {
		FreeDLines(textPtr, dlPtr, nextPtr, 1);
		dlPtr = nextPtr;
	    }
	}
	if (y >= maxY) {
	    break;
	}
    }
    if (dlPtr != NULL) {
	FreeDLines(textPtr, dlPtr, NULL, 1);
    }

    /* The text ended early: fill the window from above the top. */
    if (y < maxY && dInfoPtr->dLinePtr != NULL) {
	int spaceLeft = maxY - y;
	UxTextLine *linePtr = textPtr->topIndex.linePtr;
	int bytesToCount = textPtr->topIndex.byteIndex;

	if (bytesToCount == 0) {
	    linePtr = UxBTreePreviousLine(linePtr);
	    bytesToCount = INT_MAX;
	}

	/*
	 * The display lines above the top, bottom first, each one row
	 * high (it holds characters), while there is room.
	 */
	for (; linePtr != NULL && spaceLeft > 0;
		linePtr = UxBTreePreviousLine(linePtr)) {
	    int count;
	    const std::vector<int> &starts = DisplayLineStarts(textPtr,
		    linePtr, bytesToCount, &count);
	    int first = std::max(count - spaceLeft, 0);

	    for (int k = count - 1; k >= first; k--) {
		UxTextIndex start = {textPtr->tree, linePtr, starts[k]};
		UxTextDLine *takePtr = LayoutDLine(textPtr, &start);

		spaceLeft--;
		takePtr->nextPtr = dInfoPtr->dLinePtr;
		dInfoPtr->dLinePtr = takePtr;
		NoteRelayout(&relaid, &takePtr->index);
	    }
	    bytesToCount = INT_MAX;
	}
	textPtr->topIndex = dInfoPtr->dLinePtr->index;
	y = 0;
	for (dlPtr = dInfoPtr->dLinePtr; dlPtr != NULL;
		dlPtr = dlPtr->nextPtr) {
	    if (y > maxY) {
		Tcl_Panic("Added too many new lines in UpdateDisplayInfo");
	    }
	    dlPtr->y = y;
	    y += dlPtr->height;
	}
    }

    textPtr->widget.flags |= UPDATE_SCROLLBARS;

    /* Horizontal scrolling. */
    dInfoPtr->maxLength = 0;
    for (dlPtr = dInfoPtr->dLinePtr; dlPtr != NULL; dlPtr = dlPtr->nextPtr) {
	if (dlPtr->length > dInfoPtr->maxLength) {
	    dInfoPtr->maxLength = dlPtr->length;
	}
    }
    int maxOffset = dInfoPtr->maxLength - (dInfoPtr->maxX - dInfoPtr->x);

    if (dInfoPtr->newXOffset >= maxOffset) {
	dInfoPtr->newXOffset = (maxOffset == 0) ? 0 : maxOffset + 1;
    }
    if (dInfoPtr->newXOffset < 0) {
	dInfoPtr->newXOffset = 0;
    }
    if (dInfoPtr->newXOffset != dInfoPtr->curXOffset) {
	dInfoPtr->curXOffset = dInfoPtr->newXOffset;
	for (dlPtr = dInfoPtr->dLinePtr; dlPtr != NULL;
		dlPtr = dlPtr->nextPtr) {
	    dlPtr->oldY = -1;
	}
    }
    for (const std::string &entry : relaid) {
	Tcl_SetVar2(textPtr->widget.interp, "ux_textRelayout", NULL,
		entry.c_str(),
		TCL_GLOBAL_ONLY | TCL_APPEND_VALUE | TCL_LIST_ELEMENT);
    }
}

static void
DisplayDLine(UxText *textPtr, UxTextDLine *dlPtr, WINDOW *w)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxWindowRecord *winPtr = textPtr->widget.window;
    int width = dInfoPtr->maxX - dInfoPtr->x;

    Ux_SetWindowColors(winPtr, textPtr->fg, textPtr->bg,
	    textPtr->attributes);
    Ux_ClearLine(winPtr, 0, dlPtr->y);
    for (UxTextDispChunk *chunkPtr = dlPtr->chunkPtr; chunkPtr != NULL;
	    chunkPtr = chunkPtr->nextPtr) {
	int x = chunkPtr->x - dInfoPtr->curXOffset;

	if (chunkPtr->displayProc == UxTextInsertDisplayProc) {
	    chunkPtr->displayProc(chunkPtr, x, 0, dlPtr->height, 0, w,
		    dlPtr->y);
	    continue;
	}
	if (x + chunkPtr->width <= 0 || x >= width) {
	    x = -chunkPtr->width;
	}
	chunkPtr->displayProc(chunkPtr, x, 0, dlPtr->height, 0, w, dlPtr->y);
	if (dInfoPtr->dLinesInvalidated) {
	    return;
	}
    }
}

/*
 *----------------------------------------------------------------------
 *
 * DisplayText --
 *
 *	Idle procedure: brings the display lines up to date, draws those
 *	that moved or changed, clears below the text, reports the view to
 *	the scroll commands and places the cursor.
 *
 * Side effects:
 *	Runs the scroll commands, which may destroy the widget (the record
 *	is held and the window checked again afterwards).
 *
 *----------------------------------------------------------------------
 */

static void
DisplayText(ClientData clientData)
{
    UxText *textPtr = (UxText *) clientData;
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    Tcl_Interp *interp = textPtr->widget.interp;
    UxWindowRecord *winPtr = textPtr->widget.window;
    UxPreserve hold(textPtr);
    UxTextDLine *dlPtr;
    int width, height;

    if (winPtr == NULL) {
	dInfoPtr->flags &= ~REDRAW_PENDING;
	return;
    }
    if (uxTextDebug) {
	Tcl_SetVar2(interp, "ux_textRelayout", NULL, "", TCL_GLOBAL_ONLY);
	if (textPtr->widget.window == NULL) {	/* Destroyed by a trace. */
	    dInfoPtr->flags &= ~REDRAW_PENDING;
	    return;
	}
    }
    width = dInfoPtr->maxX - dInfoPtr->x;
    height = dInfoPtr->maxY - dInfoPtr->y;
    if (!(winPtr->flags & UX_MAPPED) || winPtr->cursesWindow == NULL
	    || width <= 0 || height <= 0) {
	UxTextUpdateDisplayInfo(textPtr);
	dInfoPtr->flags &= ~REDRAW_PENDING;
    } else {
	if (uxTextDebug) {
	    Tcl_SetVar2(interp, "ux_textRedraw", NULL, "", TCL_GLOBAL_ONLY);
	}
	UxTextUpdateDisplayInfo(textPtr);
	dInfoPtr->dLinesInvalidated = 0;
	dInfoPtr->flags &= ~REDRAW_PENDING;
	if (textPtr->widget.window == NULL) {	/* Destroyed by a trace. */
	    return;
	}

	/* An insert mark scrolled out of the window hides the cursor
	 * instead of leaving it at the cell recorded last. */
	UxTextIndex insert;

	UxTextMarkSegToIndex(textPtr, textPtr->insertMarkPtr, &insert);
	dlPtr = UxTextFindDLine(dInfoPtr->dLinePtr, &insert);
	if (dlPtr == NULL || UxTextIndexCmp(&dlPtr->index, &insert) > 0
		|| dlPtr->y >= height) {
	    textPtr->insertX = textPtr->insertY = -1;
	}

	int bottom = 0;

	for (dlPtr = dInfoPtr->dLinePtr; dlPtr != NULL;
		dlPtr = dlPtr->nextPtr) {
	    if (dlPtr->oldY != dlPtr->y && dlPtr->y < height) {
		DebugAppend(textPtr, "ux_textRedraw", &dlPtr->index);
		if (dInfoPtr->dLinesInvalidated
			|| textPtr->widget.window == NULL) {
		    goto cursor;
		}
		DisplayDLine(textPtr, dlPtr, winPtr->cursesWindow);
		if (dInfoPtr->dLinesInvalidated) {
		    goto cursor;
		}
		dlPtr->oldY = dlPtr->y;
	    }
	    bottom = dlPtr->y + dlPtr->height;
	}
	if (dInfoPtr->topOfEof > height) {
	    dInfoPtr->topOfEof = height;
	}
	if (bottom < dInfoPtr->topOfEof) {
	    DebugAppend(textPtr, "ux_textRedraw", NULL);
	    if (textPtr->widget.window == NULL) {
		return;
	    }
	    Ux_SetWindowColors(winPtr, textPtr->fg, textPtr->bg,
		    textPtr->attributes);
	    Ux_ClearBelow(winPtr, 0, bottom);
	}
	dInfoPtr->topOfEof = bottom;
    }

    if (textPtr->widget.flags & UPDATE_SCROLLBARS) {
	textPtr->widget.flags &= ~UPDATE_SCROLLBARS;
	if (textPtr->yScrollCmd != NULL) {
	    UxTextGetYView(interp, textPtr, 1);
	}
	if (textPtr->widget.window == NULL) {
	    return;
	}
	if (textPtr->xScrollCmd != NULL) {
	    UxTextGetXView(interp, textPtr, 1);
	}
	if (textPtr->widget.window == NULL) {
	    return;
	}
    }

  cursor:
    winPtr = textPtr->widget.window;
    if (winPtr == NULL) {
	return;
    }
    int cx = textPtr->insertX, cy = textPtr->insertY;

    if (winPtr->cursesWindow != NULL && cx >= 0 && cx <= winPtr->width
	    && cy >= 0 && cy < winPtr->height) {
	if (cx == winPtr->width) {
	    cx = 0;
	    cy++;
	}
	if (cy == winPtr->height) {
	    cy = winPtr->height - 1;
	    cx = winPtr->width - 1;
	}
	wmove(winPtr->cursesWindow, cy, cx);
	Ux_ShowCursor(winPtr, 1);
    } else {
	Ux_ShowCursor(winPtr, 0);
    }
    if (winPtr->flags & UX_MAPPED) {
	Ux_ScheduleRefresh(winPtr);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxTextSetYView --
 *
 *	Sets the top of the view: the display line holding index, or with
 *	pickPlace a position that shows index sensibly (unchanged when it
 *	is wholly visible already).
 *
 *----------------------------------------------------------------------
 */

void
UxTextSetYView(UxText *textPtr, UxTextIndex *indexPtr, int pickPlace)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextIndex index = *indexPtr, tmp;
    UxTextDLine *dlPtr;
    int height = dInfoPtr->maxY - dInfoPtr->y;

    if (UxBTreeLineIndex(index.linePtr) == UxBTreeNumLines(textPtr->tree)) {
	UxTextIndexBackChars(&index, 1, &index);
    }
    if (!pickPlace) {
	if (index.byteIndex == 0) {
	    textPtr->topIndex = index;
	} else {
	    UxTextMeasureUp(textPtr, &index, 0, &textPtr->topIndex);
	}
	UxTextInvalidate(textPtr);
	return;
    }
    UxTextUpdateDisplayInfo(textPtr);
    dlPtr = UxTextFindDLine(dInfoPtr->dLinePtr, &index);
    if (dlPtr != NULL && dlPtr->index.linePtr == index.linePtr
	    && dlPtr->index.byteIndex <= index.byteIndex
	    && dlPtr->y + dlPtr->height <= height) {
	return;
    }
    int close = height / 3, middle = height / 2;

    if (dlPtr != NULL && dlPtr == dInfoPtr->dLinePtr
	    && UxTextIndexCmp(&dlPtr->index, &index) > 0) {
	UxTextMeasureUp(textPtr, &textPtr->topIndex, close, &tmp);
	if (UxTextIndexCmp(&tmp, &index) <= 0) {
	    UxTextMeasureUp(textPtr, &index, 0, &textPtr->topIndex);
	} else {
	    UxTextMeasureUp(textPtr, &index, middle, &textPtr->topIndex);
	}
    } else {
	UxTextMeasureUp(textPtr, &index, close, &tmp);
	dlPtr = UxTextFindDLine(dInfoPtr->dLinePtr, &tmp);
	if (dlPtr != NULL && UxTextIndexCmp(&dlPtr->index, &tmp) == 0) {
	    UxTextMeasureUp(textPtr, &index, height, &textPtr->topIndex);
	} else {
	    UxTextMeasureUp(textPtr, &index, middle, &textPtr->topIndex);
	}
    }
    UxTextInvalidate(textPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * MeasureUp --
 *
 *	The start of the highest display line such that the lines from it
 *	down to the one holding srcPtr take at most distance rows.  Lays
 *	out lines of its own, which it frees; the list is not touched.
 *
 *----------------------------------------------------------------------
 */

void
UxTextMeasureUp(UxText *textPtr, UxTextIndex *srcPtr, int distance,
	UxTextIndex *dstPtr)
{
    UxTextIndex lastFit = *srcPtr;
    UxTextLine *linePtr = srcPtr->linePtr;
    int bytesToCount = srcPtr->byteIndex + 1, haveFit = 0;

    /* Every display line is one row high: it holds characters. */
    for (int lineNum = UxBTreeLineIndex(linePtr); lineNum >= 0;
	    lineNum--) {
	int count;
	const std::vector<int> &starts = DisplayLineStarts(textPtr,
		linePtr, bytesToCount, &count);

	for (int k = count - 1; k >= 0; k--) {
	    UxTextIndex start = {textPtr->tree, linePtr, starts[k]};

	    distance--;
	    if (distance < 0) {
		*dstPtr = haveFit ? lastFit : start;
		return;
	    }
	    lastFit = start;
	    haveFit = 1;
	}
	bytesToCount = INT_MAX;
	linePtr = UxBTreePreviousLine(linePtr);
    }
    UxTextMakeByteIndex(textPtr->tree, 0, 0, dstPtr);
}

/* Cells, indices and boxes. */

UxTextDLine *
UxTextFindDLine(UxTextDLine *dlPtr, UxTextIndex *indexPtr)
{
    UxTextLine *linePtr;

    if (dlPtr == NULL) {
	return NULL;
    }
    if (UxBTreeLineIndex(indexPtr->linePtr)
	    < UxBTreeLineIndex(dlPtr->index.linePtr)) {
	return dlPtr;
    }
    linePtr = dlPtr->index.linePtr;
    while (linePtr != indexPtr->linePtr) {
	while (dlPtr->index.linePtr == linePtr) {
	    dlPtr = dlPtr->nextPtr;
	    if (dlPtr == NULL) {
		return NULL;
	    }
	}
	linePtr = UxBTreeNextLine(linePtr);
	if (linePtr == NULL) {
	    Tcl_Panic("FindDLine reached end of text");
	}
    }
    if (dlPtr->index.linePtr != indexPtr->linePtr) {
	return dlPtr;
    }
    while (indexPtr->byteIndex >= dlPtr->index.byteIndex + dlPtr->byteCount) {
	dlPtr = dlPtr->nextPtr;
	if (dlPtr == NULL || dlPtr->index.linePtr != indexPtr->linePtr) {
	    return dlPtr;
	}
    }
    return dlPtr;
}

