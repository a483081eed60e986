/*
 * textView.cc --
 *
 *	The text widget's view commands and geometry queries: the "see",
 *	"xview" and "yview" sub-commands with the view reports to the
 *	scroll commands, and the questions about where text is shown: the
 *	index of a window cell (@x,y), the box of a character ("bbox") and
 *	of a display line ("dlineinfo").  All of them work on the list of
 *	display lines that textDisplay.cc keeps, brought up to date first.
 */

#include "text.h"
#include "../scroll.h"

#include <limits.h>
#include <string.h>

#include <algorithm>
#include <string>

static void ScrollByLines(UxText *textPtr, int offset);

/*
 * Moves the top of the view by offset display lines (up when negative),
 * never onto the final empty line and never above 1.0.  Every display
 * line is one row high (it holds characters), so moving up n lines is
 * measuring up n + 1 rows from the top's own line.
 */

static void
ScrollByLines(UxText *textPtr, int offset)
{
    if (offset < 0) {
	UxTextMeasureUp(textPtr, &textPtr->topIndex,
		(offset < 1 - INT_MAX) ? INT_MAX : 1 - offset,
		&textPtr->topIndex);
    } else {
	UxTextLine *lastLinePtr = UxBTreeFindLine(textPtr->tree,
		UxBTreeNumLines(textPtr->tree));

	for (int i = 0; i < offset; i++) {
	    UxTextIndex newIndex;

	    UxTextIndexForwBytes(&textPtr->topIndex,
		    UxTextDLineBytes(textPtr, &textPtr->topIndex), &newIndex);
	    if (newIndex.linePtr == lastLinePtr) {
		break;
	    }
	    textPtr->topIndex = newIndex;
	}
    }
    UxTextInvalidate(textPtr);
}

/* Reports a view to a scroll command, or sets it as the result. */
static void
ReportView(Tcl_Interp *interp, UxText *textPtr, int vertical, double first,
	double last, int report)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    char buffer[2 * TCL_DOUBLE_SPACE + 2];

    snprintf(buffer, sizeof(buffer), "%g %g", first, last);
    if (!report) {
	Tcl_SetResult(interp, buffer, TCL_VOLATILE);
	return;
    }
    double *firstPtr = vertical ? &dInfoPtr->yScrollFirst
	    : &dInfoPtr->xScrollFirst;
    double *lastPtr = vertical ? &dInfoPtr->yScrollLast
	    : &dInfoPtr->xScrollLast;

    if (first == *firstPtr && last == *lastPtr) {
	return;
    }
    *firstPtr = first;
    *lastPtr = last;
    std::string script = std::string(vertical ? textPtr->yScrollCmd
	    : textPtr->xScrollCmd) + " " + buffer;

    if (Ux_EvalScriptCopy(interp, script.c_str()) != TCL_OK) {
	Tcl_AddErrorInfo(interp, vertical
		? "\n    (vertical scrolling command executed by text)"
		: "\n    (horizontal scrolling command executed by text)");
	Tcl_BackgroundError(interp);
    }
    Tcl_ResetResult(interp);
}

void
UxTextGetXView(Tcl_Interp *interp, UxText *textPtr, int report)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    double first = 0.0, last = 1.0;

    if (dInfoPtr->maxLength >= 1) {
	first = (double) dInfoPtr->curXOffset / dInfoPtr->maxLength;
	last = first + (double) (dInfoPtr->maxX - dInfoPtr->x)
		/ dInfoPtr->maxLength;
	if (last > 1.0) {
	    last = 1.0;
	}
    }
    ReportView(interp, textPtr, 0, first, last, report);
}

void
UxTextGetYView(Tcl_Interp *interp, UxText *textPtr, int report)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextDLine *dlPtr = dInfoPtr->dLinePtr, *lastPtr;
    double first = 0.0, last = 1.0, n = UxBTreeNumLines(textPtr->tree);
    int height = dInfoPtr->maxY - dInfoPtr->y, count = 0;

    if (dlPtr != NULL) {
	first = (UxBTreeLineIndex(dlPtr->index.linePtr)
		+ (double) dlPtr->index.byteIndex
		/ UxBTreeBytesInLine(dlPtr->index.linePtr)) / n;
	lastPtr = dlPtr;
	for (; dlPtr != NULL; dlPtr = dlPtr->nextPtr) {
	    lastPtr = dlPtr;
	    if (dlPtr->y + dlPtr->height > height) {
		count = 0;
		break;
	    }
	    count = dlPtr->byteCount;
	}
	last = (UxBTreeLineIndex(lastPtr->index.linePtr)
		+ (double) (lastPtr->index.byteIndex + count)
		/ UxBTreeBytesInLine(lastPtr->index.linePtr)) / n;
    }
    ReportView(interp, textPtr, 1, first, last, report);
}

/*
 *----------------------------------------------------------------------
 *
 * UxTextSeeCmd --
 *
 *	"see index": scrolls vertically so that the character's line is
 *	shown (pickPlace), then, when some line is wider than the window,
 *	horizontally: a character left of the view or more than a third of
 *	the window right of it is centred, one just outside is brought in
 *	with one column free beside it.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a usage or index message.
 *
 *----------------------------------------------------------------------
 */

int
UxTextSeeCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextIndex index;
    UxTextDLine *dlPtr;
    int width = dInfoPtr->maxX - dInfoPtr->x;

    if (argc != 3) {
	return Ux_WrongArgs(interp, argv[0], " see index");
    }
    if (UxTextGetIndex(interp, textPtr, argv[2], &index) != TCL_OK) {
	return TCL_ERROR;
    }
    if (UxBTreeLineIndex(index.linePtr) == UxBTreeNumLines(textPtr->tree)) {
	UxTextIndexBackChars(&index, 1, &index);
    }
    UxTextSetYView(textPtr, &index, 1);
    UxTextUpdateDisplayInfo(textPtr);
    if (dInfoPtr->maxLength < width) {
	return TCL_OK;
    }
    dlPtr = UxTextFindDLine(dInfoPtr->dLinePtr, &index);
    if (dlPtr != NULL && UxTextIndexCmp(&dlPtr->index, &index) <= 0) {
	int byteCount = index.byteIndex - dlPtr->index.byteIndex;
	UxTextDispChunk *chunkPtr;

	for (chunkPtr = dlPtr->chunkPtr; chunkPtr != NULL;
		chunkPtr = chunkPtr->nextPtr) {
	    if (byteCount < chunkPtr->numBytes) {
		break;
	    }
	    byteCount -= chunkPtr->numBytes;
	}
	if (chunkPtr != NULL && chunkPtr->bboxProc != NULL) {
	    int x, y, w, h, delta, third = width / 3;

	    chunkPtr->bboxProc(chunkPtr, byteCount, dlPtr->y, dlPtr->height,
		    0, &x, &y, &w, &h);
	    delta = x - dInfoPtr->curXOffset;
	    if (delta < 0) {
		if (delta < -third) {
		    dInfoPtr->newXOffset = x - width / 2;
		} else {
		    dInfoPtr->newXOffset += delta;
		}
	    } else {
		delta -= width - w;
		if (delta < 0) {
		    return TCL_OK;
		}
		if (delta > third) {
		    dInfoPtr->newXOffset = x - width / 2;
		} else {
		    dInfoPtr->newXOffset += delta + 1;
		}
	    }
	}
    }
    UxTextInvalidate(textPtr);
    return TCL_OK;
}

/*
 * A scroll amount from a script (a count of display lines or pages) cut to
 * the int range, so that a huge count scrolls to the end instead of
 * overflowing.
 */
static int
ClampScroll(double amount)
{
    return Ux_ClampUnits(amount, -INT_MAX, INT_MAX);
}

/*
 * "xview": without arguments the view's fractions; moveto and scroll move
 * the horizontal offset (pages of the window's width less 2).  The offset
 * is cut here only below 0: the next update of the display lines cuts it
 * to the longest line.
 */
int
UxTextXviewCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxScrollView view;

    UxTextUpdateDisplayInfo(textPtr);
    if (argc == 2) {
	UxTextGetXView(interp, textPtr, 0);
	return TCL_OK;
    }
    view.first = dInfoPtr->newXOffset;
    view.page = Ux_ScrollPage(dInfoPtr->maxX - dInfoPtr->x);
    view.total = dInfoPtr->maxLength;
    view.maxFirst = INT_MAX;
    view.moveToRound = 0.0;
    if (Ux_ScrollTarget(interp, argc, argv, view, &dInfoPtr->newXOffset)
	    != TCL_OK) {
	return TCL_ERROR;
    }
    UxTextInvalidate(textPtr);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * UxTextYviewCmd --
 *
 *	"yview": without arguments the view's fractions; with a line
 *	number (from 0) that line on top; with an index, or -pickplace and
 *	an index, the index shown sensibly; "moveto fraction" a place in
 *	the text by lines and bytes; "scroll n pages|units" by pages
 *	(window height less 2, at least one line) or display lines.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a usage, index or scroll message.
 *
 * Side effects:
 *	Moves the top of the view and queues the redraw.
 *
 *----------------------------------------------------------------------
 */

int
UxTextYviewCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextIndex index, newIndex;
    double fraction;
    int count, height = dInfoPtr->maxY - dInfoPtr->y;
    int pickPlace = 0, word = 2;

    UxTextUpdateDisplayInfo(textPtr);
    if (argc == 2) {
	UxTextGetYView(interp, textPtr, 0);
	return TCL_OK;
    }
    size_t length = strlen(argv[2]);

    if (argv[2][0] == '-' && length >= 2
	    && strncmp(argv[2], "-pickplace", length) == 0) {
	if (argc != 4) {
	    return Ux_WrongArgs(interp, argv[0],
		    " yview -pickplace lineNum|index");
	}
	pickPlace = 1;
	word = 3;
    }
    if (argc == 3 || pickPlace) {
	int lineNum;

	if (Tcl_GetInt(NULL, argv[word], &lineNum) == TCL_OK) {
	    UxTextMakeByteIndex(textPtr->tree, lineNum, 0, &index);
	    UxTextSetYView(textPtr, &index, 0);
	    return TCL_OK;
	}
	if (UxTextGetIndex(interp, textPtr, argv[word], &index) != TCL_OK) {
	    return TCL_ERROR;
	}
	UxTextSetYView(textPtr, &index, 1);
	return TCL_OK;
    }
    switch (Ux_GetScrollInfo(interp, argc, argv, &fraction, &count)) {
    case UX_SCROLL_ERROR:
	return TCL_ERROR;
    case UX_SCROLL_MOVETO: {
	if (fraction > 1.0) {
	    fraction = 1.0;
	}
	if (fraction < 0.0) {
	    fraction = 0.0;
	}
	double f = UxBTreeNumLines(textPtr->tree) * fraction;
	int line = (int) f;

	UxTextMakeByteIndex(textPtr->tree, line, 0, &index);
	int bytes = UxBTreeBytesInLine(index.linePtr);
	int byte = (int) (bytes * (f - line) + 0.5);

	if (byte >= bytes) {
	    UxTextMakeByteIndex(textPtr->tree, line + 1, 0, &index);
	} else {
	    UxTextMakeByteIndex(textPtr->tree, line, byte, &index);
	}
	UxTextSetYView(textPtr, &index, 0);
	break;
    }
    case UX_SCROLL_PAGES:
	if (count < 0) {
	    UxTextMeasureUp(textPtr, &textPtr->topIndex,
		    ClampScroll((height - 2) * -(double) count + 1), &newIndex);
	    if (UxTextIndexCmp(&newIndex, &textPtr->topIndex) == 0) {
		ScrollByLines(textPtr, -1);
	    } else {
		textPtr->topIndex = newIndex;
	    }
	} else if (count > 0) {
	    /* Down by the page's rows, at least one line. */
	    ScrollByLines(textPtr, std::max(1,
		    ClampScroll((height - 2) * (double) count)));
	}
	break;
    case UX_SCROLL_UNITS:
	ScrollByLines(textPtr, ClampScroll(count));
	break;
    }
    UxTextInvalidate(textPtr);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * UxTextPixelIndex --
 *
 *	The index of the character shown at window cell x, y: a cell above
 *	the text is the top left one, x is cut to the window, a cell below
 *	the last display line is that line's last column; right of the
 *	last chunk of a line it is the line's last character.
 *
 *----------------------------------------------------------------------
 */

void
UxTextPixelIndex(UxText *textPtr, int x, int y, UxTextIndex *indexPtr)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextDLine *dlPtr, *lastPtr = NULL;
    UxTextDispChunk *chunkPtr;
    int width = dInfoPtr->maxX - dInfoPtr->x;

    UxTextUpdateDisplayInfo(textPtr);
    if (y < 0) {
	x = 0;
	y = 0;
    }
    if (x >= width) {
	x = width - 1;
    }
    if (x < 0) {
	x = 0;
    }
    for (dlPtr = dInfoPtr->dLinePtr; dlPtr != NULL; dlPtr = dlPtr->nextPtr) {
	if (y < dlPtr->y + dlPtr->height) {
	    break;
	}
	lastPtr = dlPtr;
    }
    if (dlPtr == NULL) {
	if (lastPtr == NULL) {
	    *indexPtr = textPtr->topIndex;
	    return;
	}
	dlPtr = lastPtr;
	x = width - 1;
    }
    x += dInfoPtr->curXOffset;
    *indexPtr = dlPtr->index;
    for (chunkPtr = dlPtr->chunkPtr; x >= chunkPtr->x + chunkPtr->width;
	    chunkPtr = chunkPtr->nextPtr) {
	UxTextIndexForwBytes(indexPtr, chunkPtr->numBytes, indexPtr);
	if (chunkPtr->nextPtr == NULL) {
	    UxTextIndexBackChars(indexPtr, 1, indexPtr);
	    return;
	}
    }
    if (chunkPtr->numBytes > 1) {
	UxTextIndexForwBytes(indexPtr, chunkPtr->measureProc(chunkPtr, x),
		indexPtr);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * CharBbox --
 *
 *	The cell box of the character at index, in window cells: the last
 *	character of a display line gets the room up to the right edge;
 *	the box is cut at the window's edges.
 *
 * Results:
 *	0 with the box, or -1 when the character is not shown.
 *
 *----------------------------------------------------------------------
 */

static int
CharBbox(UxText *textPtr, UxTextIndex *indexPtr, int *xPtr, int *yPtr,
	int *widthPtr, int *heightPtr)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextDLine *dlPtr;
    UxTextDispChunk *chunkPtr;
    int width = dInfoPtr->maxX - dInfoPtr->x;
    int height = dInfoPtr->maxY - dInfoPtr->y;

    UxTextUpdateDisplayInfo(textPtr);
    dlPtr = UxTextFindDLine(dInfoPtr->dLinePtr, indexPtr);
    if (dlPtr == NULL || UxTextIndexCmp(&dlPtr->index, indexPtr) > 0) {
	return -1;
    }
    int byteIndex = indexPtr->byteIndex - dlPtr->index.byteIndex;

    for (chunkPtr = dlPtr->chunkPtr; ; chunkPtr = chunkPtr->nextPtr) {
	if (chunkPtr == NULL) {
	    return -1;
	}
	if (byteIndex < chunkPtr->numBytes) {
	    break;
	}
	byteIndex -= chunkPtr->numBytes;
    }
    if (chunkPtr->bboxProc == NULL) {
	return -1;
    }
    chunkPtr->bboxProc(chunkPtr, byteIndex, dlPtr->y, dlPtr->height, 0,
	    xPtr, yPtr, widthPtr, heightPtr);
    *xPtr -= dInfoPtr->curXOffset;
    if (chunkPtr->nextPtr == NULL && byteIndex == chunkPtr->numBytes - 1) {
	if (*xPtr > width) {
	    *xPtr = width;
	}
	*widthPtr = width - *xPtr;
    }
    if (*xPtr + *widthPtr <= 0) {
	return -1;
    }
    if (*xPtr + *widthPtr > width) {
	*widthPtr = width - *xPtr;
	if (*widthPtr <= 0) {
	    return -1;
	}
    }
    if (*yPtr + *heightPtr > height) {
	*heightPtr = height - *yPtr;
	if (*heightPtr <= 0) {
	    return -1;
	}
    }
    return 0;
}

static int
DLineInfo(UxText *textPtr, UxTextIndex *indexPtr, int *xPtr,
	int *yPtr, int *widthPtr, int *heightPtr, int *basePtr)
{
    UxTextDInfo *dInfoPtr = textPtr->dInfoPtr;
    UxTextDLine *dlPtr;
    int height = dInfoPtr->maxY - dInfoPtr->y;

    UxTextUpdateDisplayInfo(textPtr);
    dlPtr = UxTextFindDLine(dInfoPtr->dLinePtr, indexPtr);
    if (dlPtr == NULL || UxTextIndexCmp(&dlPtr->index, indexPtr) > 0) {
	return -1;
    }
    *xPtr = dlPtr->chunkPtr->x - dInfoPtr->curXOffset;
    *widthPtr = dlPtr->length - dlPtr->chunkPtr->x;
    *yPtr = dlPtr->y;
    *heightPtr = dlPtr->height;
    if (dlPtr->y + dlPtr->height > height) {
	*heightPtr = height - dlPtr->y;
    }
    *basePtr = 0;
    return 0;
}

/*
 * The "bbox index" and "dlineinfo index" sub-commands: the box of the
 * character, "x y width height", or of its display line, "x y width
 * height baseline"; empty when it is not shown.
 */

int
UxTextBboxCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextIndex index;
    int x, y, w, h;

    if (argc != 3) {
	return Ux_WrongArgs(interp, argv[0], " bbox index");
    }
    if (UxTextGetIndex(interp, textPtr, argv[2], &index) != TCL_OK) {
	return TCL_ERROR;
    }
    if (CharBbox(textPtr, &index, &x, &y, &w, &h) == 0) {
	Tcl_SetObjResult(interp, Tcl_ObjPrintf("%d %d %d %d", x, y, w, h));
    }
    return TCL_OK;
}

int
UxTextDLineInfoCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTextIndex index;
    int x, y, w, h, base;

    if (argc != 3) {
	return Ux_WrongArgs(interp, argv[0], " dlineinfo index");
    }
    if (UxTextGetIndex(interp, textPtr, argv[2], &index) != TCL_OK) {
	return TCL_ERROR;
    }
    if (DLineInfo(textPtr, &index, &x, &y, &w, &h, &base) == 0) {
	Tcl_SetObjResult(interp, Tcl_ObjPrintf("%d %d %d %d %d", x, y, w, h,
		base));
    }
    return TCL_OK;
}
