/*
 * text.h --
 *
 *	Internal header of the text widget: the widget record, the B-tree
 *	of lines and segments that holds the text, index records, marks,
 *	tags and the display records.  Positions inside the widget are byte
 *	offsets within UTF-8 lines; scripts see line.char with characters
 *	counted.  Only the files of widgets/text/ include this.
 */

#ifndef UX_TEXT_H
#define UX_TEXT_H

#include "../widget.h"

/* A byte of text as an unsigned value (for the ctype tests). */
#define UX_UCHAR(c) ((unsigned char) (c))

struct UxText;
struct UxTextTag;
struct UxTextLine;
struct UxTextSegment;
struct UxTextDispChunk;
struct UxTextDInfo;
struct UxTextBTreeNode;

/* ---------------------------------------------------------------------
 * B-tree (textBTree.cc).
 * --------------------------------------------------------------------- */

/* The handle stays valid while the root changes. */
struct UxBTreeRecord {
    UxTextBTreeNode *rootPtr;
};
typedef UxBTreeRecord *UxBTree;

struct UxTextIndex {
    UxBTree tree;		/* Tree the index belongs to. */
    UxTextLine *linePtr;	/* The line. */
    int byteIndex;		/* Byte offset within the line. */
};

/* A tag summary of a node: toggles of one tag counted in the subtree. */
struct UxTextSummary {
    UxTextTag *tagPtr;
    int toggleCount;		/* Always > 0. */
    UxTextSummary *nextPtr;
};

struct UxTextBTreeNode {
    UxTextBTreeNode *parentPtr;	/* NULL for the root. */
    UxTextBTreeNode *nextPtr;	/* Next sibling; NULL for the last. */
    UxTextSummary *summaryPtr;	/* Tag summaries of this subtree. */
    int level;			/* 0: children are lines. */
    union {
	UxTextBTreeNode *nodePtr;	/* level > 0 */
	UxTextLine *linePtr;		/* level 0 */
    } children;
    int numChildren;
    int numLines;
};

struct UxTextLine {
    UxTextBTreeNode *parentPtr;	/* Level-0 node holding the line. */
    UxTextLine *nextPtr;	/* Next line of the same node, or NULL. */
    UxTextSegment *segPtr;	/* First segment; there is always one. */
};

typedef UxTextSegment *(Ux_SegSplitProc)(UxTextSegment *segPtr, int index);
typedef int (Ux_SegDeleteProc)(UxTextSegment *segPtr, UxTextLine *linePtr,
	int treeGone);
typedef UxTextSegment *(Ux_SegCleanupProc)(UxTextSegment *segPtr,
	UxTextLine *linePtr);
typedef void (Ux_SegLineChangeProc)(UxTextSegment *segPtr,
	UxTextLine *linePtr);
/* Fills a display chunk: 1 filled, 0 nothing fits, -1 shows nothing. */
typedef int (Ux_SegLayoutProc)(UxText *textPtr, UxTextIndex *indexPtr,
	UxTextSegment *segPtr, int offset, int maxX, int maxBytes,
	int noCharsYet, Ux_Uid wrapMode, UxTextDispChunk *chunkPtr);
typedef void (Ux_SegCheckProc)(UxTextSegment *segPtr, UxTextLine *linePtr);

struct UxTextSegType {
    const char *name;
    int leftGravity;		/* 1: stays left of text inserted here. */
    Ux_SegSplitProc *splitProc;
    Ux_SegDeleteProc *deleteProc;
    Ux_SegCleanupProc *cleanupProc;
    Ux_SegLineChangeProc *lineChangeProc;
    Ux_SegLayoutProc *layoutProc;
    Ux_SegCheckProc *checkProc;
};

struct UxTextToggle {
    UxTextTag *tagPtr;
    int inNodeCounts;		/* 1: counted in the node summaries. */
};

struct UxTextMark {
    UxText *textPtr;
    UxTextLine *linePtr;	/* Line holding the mark. */
    Tcl_HashEntry *hPtr;	/* Entry in the widget's mark table. */
};

struct UxTextSegment {
    const UxTextSegType *typePtr;
    UxTextSegment *nextPtr;
    int size;			/* Bytes of text; 0 for toggles, marks. */
    union {
	char chars[4];		/* Characters: size bytes and a NUL. */
	UxTextToggle toggle;
	UxTextMark mark;
    } body;
};

/* Bytes of a character segment of n bytes (with its NUL). */
#define UX_CSEG_SIZE(n) \
	((size_t) (offsetof(UxTextSegment, body) + (n) + 1 < \
	sizeof(UxTextSegment) ? sizeof(UxTextSegment) : \
	offsetof(UxTextSegment, body) + (n) + 1))

struct UxTextSearch {
    UxTextIndex curIndex;	/* Start of the segment being examined. */
    UxTextSegment *segPtr;	/* The toggle just found, or NULL. */
    UxTextSegment *nextPtr;	/* Next segment to examine. */
    UxTextSegment *lastPtr;	/* Segment holding the end index. */
    UxTextTag *tagPtr;		/* Tag searched for / of the toggle found. */
    int linesLeft;		/* 0: search over. */
    int allTags;		/* 1: every tag's toggles. */
};

extern const UxTextSegType uxTextCharType;
extern const UxTextSegType uxTextToggleOnType;
extern const UxTextSegType uxTextToggleOffType;
extern const UxTextSegType uxTextRightMarkType;
extern const UxTextSegType uxTextLeftMarkType;

extern int uxBTreeDebug;

/*
 * 1 in the sanitizer build, which checks the whole tree after every
 * change as the debug sub-command makes every build do, so that every
 * test runs against the tree's invariants.
 */
#if defined(UX_SANITIZE) || defined(__SANITIZE_ADDRESS__)
#define UX_TEXT_CHECK_ALWAYS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UX_TEXT_CHECK_ALWAYS 1
#endif
#endif
#ifndef UX_TEXT_CHECK_ALWAYS
#define UX_TEXT_CHECK_ALWAYS 0
#endif

UxBTree UxBTreeCreate(void);
void UxBTreeDestroy(UxBTree tree);
void UxBTreeInsertChars(UxTextIndex *indexPtr, const char *string);
void UxBTreeDeleteChars(UxTextIndex *index1Ptr, UxTextIndex *index2Ptr);
UxTextLine *UxBTreeFindLine(UxBTree tree, int line);
UxTextLine *UxBTreeNextLine(UxTextLine *linePtr);
/* The line before, across nodes, or NULL (not named by the interface
 * tables; the index movements need it). */
UxTextLine *UxBTreePreviousLine(UxTextLine *linePtr);
int UxBTreeLineIndex(UxTextLine *linePtr);
int UxBTreeNumLines(UxBTree tree);
int UxBTreeCharsInLine(UxTextLine *linePtr);
/* Bytes of the line, its newline included. */
int UxBTreeBytesInLine(UxTextLine *linePtr);
void UxBTreeLinkSegment(UxTextSegment *segPtr, UxTextIndex *indexPtr);
void UxBTreeUnlinkSegment(UxBTree tree, UxTextSegment *segPtr,
	UxTextLine *linePtr);
void UxBTreeTag(UxTextIndex *index1Ptr, UxTextIndex *index2Ptr,
	UxTextTag *tagPtr, int add);
void UxBTreeStartSearch(UxTextIndex *index1Ptr, UxTextIndex *index2Ptr,
	UxTextTag *tagPtr, UxTextSearch *searchPtr);
int UxBTreeNextTag(UxTextSearch *searchPtr);
int UxBTreeCharTagged(UxTextIndex *indexPtr, UxTextTag *tagPtr);
UxTextTag **UxBTreeGetTags(UxTextIndex *indexPtr, int *numTagsPtr);
void UxBTreeCheck(UxBTree tree);

/* ---------------------------------------------------------------------
 * Indices (textIndex.cc).
 * --------------------------------------------------------------------- */

/* Room for a printed index. */
#define UX_TEXT_INDEX_SIZE	TCL_INTEGER_SPACE * 2 + 2

UxTextIndex *UxTextMakeByteIndex(UxBTree tree, int lineIndex, int byteIndex,
	UxTextIndex *indexPtr);
UxTextIndex *UxTextMakeCharIndex(UxBTree tree, int lineIndex, int charIndex,
	UxTextIndex *indexPtr);
UxTextSegment *UxTextIndexToSeg(const UxTextIndex *indexPtr, int *offsetPtr);
int UxTextGetIndex(Tcl_Interp *interp, UxText *textPtr, const char *string,
	UxTextIndex *indexPtr);
void UxTextPrintIndex(const UxTextIndex *indexPtr, char *string);
int UxTextIndexCmp(const UxTextIndex *index1Ptr, const UxTextIndex *index2Ptr);
void UxTextIndexForwChars(const UxTextIndex *srcPtr, int count,
	UxTextIndex *dstPtr);
void UxTextIndexBackChars(const UxTextIndex *srcPtr, int count,
	UxTextIndex *dstPtr);
void UxTextIndexForwBytes(const UxTextIndex *srcPtr, int count,
	UxTextIndex *dstPtr);
void UxTextIndexBackBytes(const UxTextIndex *srcPtr, int count,
	UxTextIndex *dstPtr);

/* A sub-command of the widget command (argv holds the whole command). */
typedef int (Ux_TextCmdProc)(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv);

/* A command of sub-commands: the words (matched by Ux_MatchSubcommand)
 * and their procedures in the same order, the usage when the word is
 * missing, and the bad-word message's parts. */
struct UxTextCommandTable {
    const UxSubcommand *words;
    Ux_TextCmdProc *const *procs;
    const char *usage;		/* " tag option ?arg arg ...?" */
    const char *what;		/* "bad " + what + " \"word\"..." */
    const char *choices;	/* ":  must be " + choices */
};

/* Hands the words to the procedure of the sub-command named by
 * argv[wordIndex]; the usage or the bad-word message when there is no
 * such word or it matches none. */
int UxTextDispatch(const UxTextCommandTable *tablePtr, int wordIndex,
	UxText *textPtr, Tcl_Interp *interp, int argc, const char **argv);

/* ---------------------------------------------------------------------
 * Marks (textMark.cc).
 * --------------------------------------------------------------------- */

int UxTextMarkCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv);
UxTextSegment *UxTextSetMark(UxText *textPtr, const char *name,
	UxTextIndex *indexPtr);
void UxTextMarkSegToIndex(UxText *textPtr, UxTextSegment *markPtr,
	UxTextIndex *indexPtr);
int UxTextMarkNameToIndex(UxText *textPtr, const char *name,
	UxTextIndex *indexPtr);

/* ---------------------------------------------------------------------
 * The widget record (text.cc).
 * --------------------------------------------------------------------- */

struct UxTextTab {
    int location;		/* Column of the stop. */
    int alignment;		/* 0 left, 1 right, 2 center, 3 numeric. */
};

struct UxTextTabArray {
    int numTabs;
    UxTextTab tabs[1];		/* numTabs entries follow. */
};

#define UX_TEXT_LEFT		0
#define UX_TEXT_RIGHT		1
#define UX_TEXT_CENTER		2
#define UX_TEXT_NUMERIC		3

/* Bit of UxText.flags (beside the skeleton's UX_REDRAW_PENDING). */
#define UPDATE_SCROLLBARS	0x10

struct UxText {
    UxWidget widget;		/* window, interp, widgetCmd, type, flags. */
    UxBTree tree;
    Tcl_HashTable tagTable;	/* Tag name -> UxTextTag. */
    int numTags;
    Tcl_HashTable markTable;	/* Mark name -> mark segment. */
    Ux_Uid state;		/* "normal" or "disabled". */
    int bg;
    int fg;
    int attributes;
    char *tabOptionString;	/* -tabs, or NULL. */
    UxTextTabArray *tabArrayPtr; /* -tabs parsed, or NULL. */
    Ux_Uid wrapMode;		/* "char", "none" or "word". */
    int width;
    int height;
    int prevWidth, prevHeight;	/* Window size last seen on Expose. */
    UxTextIndex topIndex;	/* First character shown. */
    UxTextDInfo *dInfoPtr;
    int selFg;
    int selBg;
    int selAttributes;
    UxTextTag *selTagPtr;
    int insertX, insertY;	/* Cell of the insert mark last drawn. */
    UxTextSegment *insertMarkPtr;
    UxBindingTable *bindingTable; /* Tag bindings, or NULL. */
    UxTextSegment *currentMarkPtr;
    char *takeFocus;
    char *xScrollCmd;
    char *yScrollCmd;
};

extern Ux_Uid uxTextCharUid;
extern Ux_Uid uxTextNoneUid;
extern Ux_Uid uxTextWordUid;
extern Ux_Uid uxTextNormalUid;
extern Ux_Uid uxTextDisabledUid;

UxTextTabArray *UxTextGetTabs(Tcl_Interp *interp, UxWindowRecord *winPtr,
	const char *string);

/* ---------------------------------------------------------------------
 * Tags (textTag.cc).
 * --------------------------------------------------------------------- */

struct UxTextTag {
    char *name;			/* Key of its tagTable entry. */
    int priority;		/* 0 .. numTags - 1; higher wins. */
    int bg;			/* -1: not set. */
    int fg;
    int attributes;
    char *justifyString;
    int justify;
    char *lMargin1String;
    int lMargin1;
    char *lMargin2String;
    int lMargin2;
    char *rMarginString;
    int rMargin;
    char *tabString;
    UxTextTabArray *tabArrayPtr;
    Ux_Uid wrapMode;		/* NULL: not set. */
    int affectsDisplay;
};

int UxTextTagCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv);
UxTextTag *UxTextCreateTag(UxText *textPtr, const char *name);
void UxTextFreeTag(UxText *textPtr, UxTextTag *tagPtr);

/* ---------------------------------------------------------------------
 * Layout and redisplay (textDisplay.cc).
 * --------------------------------------------------------------------- */

struct UxTextStyleValues {
    int fg;
    int bg;
    int attributes;
    int justify;
    int lMargin1;
    int lMargin2;
    int rMargin;
    UxTextTabArray *tabArrayPtr;
    Ux_Uid wrapMode;
};

struct UxTextStyle {
    int refCount;
    UxTextStyleValues *sValuePtr; /* The key of the hash entry. */
    Tcl_HashEntry *hPtr;
};

typedef void (Ux_ChunkDisplayProc)(UxTextDispChunk *chunkPtr, int x, int y,
	int height, int baseline, WINDOW *w, int row);
typedef void (Ux_ChunkUndisplayProc)(UxText *textPtr,
	UxTextDispChunk *chunkPtr);
typedef int (Ux_ChunkMeasureProc)(UxTextDispChunk *chunkPtr, int x);
typedef void (Ux_ChunkBboxProc)(UxTextDispChunk *chunkPtr, int index, int y,
	int lineHeight, int baseline, int *xPtr, int *yPtr, int *widthPtr,
	int *heightPtr);

struct UxTextDispChunk {
    int x;
    UxTextDispChunk *nextPtr;
    UxTextStyle *stylePtr;
    Ux_ChunkDisplayProc *displayProc;
    Ux_ChunkUndisplayProc *undisplayProc;
    Ux_ChunkMeasureProc *measureProc;
    Ux_ChunkBboxProc *bboxProc;
    int numBytes;
    int height;
    int width;
    int breakIndex;
    ClientData clientData;
};

/* Bits of UxTextDInfo.flags. */
#define DINFO_OUT_OF_DATE	0x1	/* The list must be brought up to date. */
#define REDRAW_PENDING		0x2	/* The idle redraw is queued. */

struct UxTextDLine {
    UxTextIndex index;		/* First byte of the display line. */
    int byteCount;		/* Bytes covered, a final newline included. */
    int y;			/* Row where it belongs. */
    int oldY;			/* Row where last drawn; -1: must be drawn. */
    int height;			/* Rows: the largest chunk height. */
    int length;			/* Columns up to the end of its last chunk. */
    UxTextDispChunk *chunkPtr;	/* First chunk. */
    UxTextDLine *nextPtr;	/* Next display line below. */
    int examined;		/* Offset in the text line up to which
				 * laying it out looked at the text. */
};

/*
 * The display-line starts of one text line, kept from one layout to the
 * next, so that finding the display line that holds a position far into
 * a long wrapped line (the top of the view, after every edit there) need
 * not lay the line out from its start again.  Line k's start depends only
 * on the text up to what laying out lines 0 to k - 1 looked at, so a
 * change at offset D keeps every start whose earlier lines all looked
 * only before D.  Anything else that changes layout (a relayout, a tag's
 * look, the display encoding) forgets them all.
 */
struct UxTextLineStarts {
    UxTextLine *linePtr;	/* The line; NULL: nothing known. */
    std::vector<int> starts;	/* Byte offsets of its display lines, from
				 * 0 on, in order. */
    std::vector<int> examined;	/* examined[k]: what laying out line k
				 * looked at (see UxTextDLine); one entry
				 * less than starts unless complete. */
    int complete;		/* The last start's line ends the line. */
    int encodingChanges;	/* uxDisplayEncodingChanges when made. */
};

struct UxTextDInfo {
    Tcl_HashTable styleTable;	/* UxTextStyleValues -> UxTextStyle. */
    UxTextDLine *dLinePtr;	/* First display line. */
    int x, y;			/* First usable column and row: 0. */
    int maxX, maxY;		/* Window width and height at relayout. */
    int topOfEof;		/* Rows from here on are known blank. */
    int newXOffset;		/* Horizontal scroll position asked for. */
    int curXOffset;		/* Horizontal scroll position in force. */
    int maxLength;		/* Length of the longest display line. */
    double xScrollFirst, xScrollLast, yScrollFirst, yScrollLast;
    int dLinesInvalidated;	/* 1 whenever display lines are freed. */
    int flags;			/* DINFO_OUT_OF_DATE, REDRAW_PENDING. */
    UxTextLineStarts *lineStartsPtr; /* Starts of one text line. */
};

extern int uxTextDebug;

void UxTextCreateDInfo(UxText *textPtr);
void UxTextFreeDInfo(UxText *textPtr);
void UxTextEventuallyRepick(UxText *textPtr);
void UxTextRedrawRegion(UxText *textPtr, int x, int y, int width, int height);
void UxTextChanged(UxText *textPtr, UxTextIndex *index1Ptr,
	UxTextIndex *index2Ptr);
void UxTextRedrawTag(UxText *textPtr, UxTextIndex *index1Ptr,
	UxTextIndex *index2Ptr, UxTextTag *tagPtr, int withTag);
void UxTextRelayoutWindow(UxText *textPtr);
void UxTextSetYView(UxText *textPtr, UxTextIndex *indexPtr, int pickPlace);
/* Marks the display-line list out of date and queues the redraw. */
void UxTextInvalidate(UxText *textPtr);
/* Brings the display-line list up to date when it is out of date. */
void UxTextUpdateDisplayInfo(UxText *textPtr);
/* The listed display line that holds index (see textDisplay.cc). */
UxTextDLine *UxTextFindDLine(UxTextDLine *dlPtr, UxTextIndex *indexPtr);
/* The start of the highest display line such that the lines from it down
 * to the one holding srcPtr take at most distance rows. */
void UxTextMeasureUp(UxText *textPtr, UxTextIndex *srcPtr, int distance,
	UxTextIndex *dstPtr);
/* Bytes covered by the display line that starts at index. */
int UxTextDLineBytes(UxText *textPtr, UxTextIndex *indexPtr);

/* ---------------------------------------------------------------------
 * View commands and geometry queries (textView.cc).
 * --------------------------------------------------------------------- */

/* The view's two fractions: as the result, or with report to the scroll
 * command when they changed since the last report (which may run any
 * script). */
void UxTextGetXView(Tcl_Interp *interp, UxText *textPtr, int report);
void UxTextGetYView(Tcl_Interp *interp, UxText *textPtr, int report);
int UxTextBboxCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv);
int UxTextDLineInfoCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv);
int UxTextSeeCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv);
int UxTextXviewCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv);
int UxTextYviewCmd(UxText *textPtr, Tcl_Interp *interp, int argc,
	const char **argv);
void UxTextPixelIndex(UxText *textPtr, int x, int y, UxTextIndex *indexPtr);
/* The insert mark's chunk (textMark.cc lays it out). */
void UxTextInsertDisplayProc(UxTextDispChunk *chunkPtr, int x, int y,
	int height, int baseline, WINDOW *w, int row);
int UxTextCharLayoutProc(UxText *textPtr, UxTextIndex *indexPtr,
	UxTextSegment *segPtr, int offset, int maxX, int maxBytes,
	int noCharsYet, Ux_Uid wrapMode, UxTextDispChunk *chunkPtr);

#endif /* UX_TEXT_H */
