/*
 * listbox.cc --
 *
 *	The listbox widget: a list of text items shown one per row, with a
 *	selection, an active item, vertical scrolling by whole items and
 *	horizontal scrolling by characters, and view reports to scroll
 *	commands.  Widths and offsets count characters (a tab or a wide
 *	character counts as one).  Keys and mouse clicks are not handled
 *	here: the Listbox class bindings of the script library drive the
 *	widget through its sub-commands, and they alone read -selectmode.
 */

#include "scroll.h"
#include "widget.h"

#include <assert.h>
#include <curses.h>
#include <limits.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <vector>
#include <string>

/* Bits of the header's flags beside the redraw bit. */
#define LISTBOX_REPORT_Y	0x2	/* Report the vertical view. */
#define LISTBOX_REPORT_X	0x4	/* Report the horizontal view. */

/* One item with its NUL-terminated text, in its chunk's byte buffer. */
struct UxListboxItem {
    int numBytes;		/* Length of the text in bytes. */
    int numChars;		/* Length of the text in characters. */
    char selected;		/* 1 when selected. */
    char text[1];		/* The text; the block holds all of it. */
};

static char *
ItemText(UxListboxItem *itemPtr)
{
    return itemPtr->text;
}

/*
 * The items are kept in order in runs ("chunks") of at most CHUNK_MAX
 * items, whose descriptors lie in one array.  A chunk holds its items'
 * records one after the other in a byte buffer of its own and their
 * places in order, so an item costs its text, its record's few fields
 * and the place, without an allocation of its own.  Finding item i walks
 * the sums of groups of CHUNK_GROUP chunks, then the chunks' counts, never
 * the items; an insertion or a deletion moves the places of one chunk
 * only.  A chunk that would overflow is cut into chunks of equal size,
 * one that runs low is merged with a neighbour, and a buffer whose
 * deleted records make half of it is compacted.
 */

#define CHUNK_MAX	1024
#define CHUNK_GROUP	16

struct ListboxChunk {
    int count;			/* Items held, 1 .. CHUNK_MAX. */
    int space;			/* Slots of offsets. */
    int *offsets;		/* Byte offset of each item, in order. */
    char *bytes;		/* The items' records. */
    int used;			/* Bytes of records, live and deleted. */
    int dead;			/* Bytes of deleted records. */
    int byteSpace;		/* Bytes of the buffer. */
};

struct UxListbox {
    UxWidget widget;		/* window, interp, widgetCmd, flags. */
    int numItems;		/* Number of items. */
    ListboxChunk *chunks;	/* The items' chunks, numChunks of them. */
    int numChunks;
    int chunkSpace;		/* Slots of chunks. */
    int *groups;		/* Items in each run of CHUNK_GROUP chunks;
				 * NULL when to be summed again. */
    std::map<int, int> *widths;	/* Number of items of each numChars
				 * (widths present only); NULL while there
				 * has been no item. */
    int bg;			/* -background. */
    int fg;			/* -foreground. */
    int attributes;		/* -attributes. */
    int selectBg;		/* -selectbackground. */
    int selectFg;		/* -selectforeground. */
    int selectAttributes;	/* -selectattributes. */
    int activeBg;		/* -activebackground. */
    int activeFg;		/* -activeforeground. */
    int activeAttributes;	/* -activeattributes. */
    int width;			/* -width; 0 or less: the widest item. */
    int height;			/* -height; 0 or less: one row per item. */
    int topIndex;		/* Item shown on row 0. */
    int fullLines;		/* Rows available (window height). */
    int maxWidth;		/* Characters of the widest item. */
    int xOffset;		/* Characters hidden at the left. */
    Ux_Uid selectMode;		/* -selectmode; only scripts read it. */
    int numSelected;		/* Number of selected items. */
    int selectAnchor;		/* Anchor index of the selection. */
    int active;			/* Index of the active item. */
    char *takeFocus;		/* -takefocus; only scripts read it. */
    char *yScrollCommand;	/* -yscrollcommand; NULL when empty. */
    char *xScrollCommand;	/* -xscrollcommand; NULL when empty. */
};

/*
 * No row has the database name borderWidth, so -bd is listed by configure
 * but setting or reading it fails with the engine's synonym message.
 */
static UxConfigSpec listboxSpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "ActiveAttributes", "normal",
	    UX_OFFSET(UxListbox, activeAttributes), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "ActiveAttributes", "reverse",
	    UX_OFFSET(UxListbox, activeAttributes), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "white", UX_OFFSET(UxListbox, activeBg), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "black", UX_OFFSET(UxListbox, activeBg), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "black", UX_OFFSET(UxListbox, activeFg), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "white", UX_OFFSET(UxListbox, activeFg), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxListbox, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxListbox, bg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxListbox, bg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-bd", "borderWidth", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxListbox, fg), 0, NULL},
    {UX_CONFIG_INT, "-height", "height", "Height",
	    "10", UX_OFFSET(UxListbox, height), 0, NULL},
    {UX_CONFIG_ATTRIBUTES, "-selectattributes", "selectAttributes",
	    "SelectAttributes", "bold",
	    UX_OFFSET(UxListbox, selectAttributes), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_ATTRIBUTES, "-selectattributes", "selectAttributes",
	    "SelectAttributes", "bold",
	    UX_OFFSET(UxListbox, selectAttributes), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_COLOR, "-selectbackground", "selectBackground", "Foreground",
	    "black", UX_OFFSET(UxListbox, selectBg), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-selectbackground", "selectBackground", "Foreground",
	    "black", UX_OFFSET(UxListbox, selectBg), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-selectforeground", "selectForeground", "Background",
	    "white", UX_OFFSET(UxListbox, selectFg), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-selectforeground", "selectForeground", "Background",
	    "white", UX_OFFSET(UxListbox, selectFg), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_UID, "-selectmode", "selectMode", "SelectMode",
	    "browse", UX_OFFSET(UxListbox, selectMode), 0, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "1", UX_OFFSET(UxListbox, takeFocus), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_INT, "-width", "width", "Width",
	    "20", UX_OFFSET(UxListbox, width), 0, NULL},
    {UX_CONFIG_STRING, "-xscrollcommand", "xScrollCommand", "ScrollCommand",
	    NULL, UX_OFFSET(UxListbox, xScrollCommand), UX_CONFIG_NULL_OK,
	    NULL},
    {UX_CONFIG_STRING, "-yscrollcommand", "yScrollCommand", "ScrollCommand",
	    NULL, UX_OFFSET(UxListbox, yScrollCommand), UX_CONFIG_NULL_OK,
	    NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int ListboxWidgetCmd(ClientData clientData, Tcl_Interp *interp,
	int argc, const char **argv);
static int ConfigureListbox(Tcl_Interp *interp, UxWidget *widgetPtr,
	int argc, const char **argv, int flags);
static void DisplayListbox(UxWidget *widgetPtr);
static void DestroyListbox(UxWidget *widgetPtr);
static void ListboxEventProc(ClientData clientData, UxEventRecord *eventPtr);
static void ListboxSetTop(UxListbox *listPtr, int top);
static void ListboxSetXOffset(UxListbox *listPtr, int offset);

static const UxWidgetType listboxType = {
    ListboxWidgetCmd,		/* widgetCmdProc */
    ConfigureListbox,		/* configureProc */
    DisplayListbox,		/* displayProc */
    DestroyListbox,		/* destroyProc */
    ListboxEventProc,		/* eventProc */
    listboxSpecs,		/* specs */
    sizeof(UxListbox)		/* recordSize */
};

/*
 *----------------------------------------------------------------------
 *
 * Ux_ListboxCmd --
 *
 *	The "listbox" command: makes the window, the record and the widget
 *	command, and runs the configure step.
 *
 * Results:
 *	TCL_OK with the path name, or TCL_ERROR with a message (the window
 *	is then destroyed again).
 *
 *----------------------------------------------------------------------
 */

int
Ux_ListboxCmd(ClientData clientData,	/* The main window. */
	Tcl_Interp *interp,
	int argc,
	const char **argv)
{
    UxListbox *listPtr = (UxListbox *) Ux_CreateWidget(clientData,
	    interp, argc, argv, "wrong # args: should be \"", 0, &listboxType);
    UxWindowRecord *winPtr;

    if (listPtr == NULL) {
	return TCL_ERROR;
    }
    winPtr = listPtr->widget.window;
    listPtr->fullLines = 1;
    Ux_SetWindowClass(winPtr, "Listbox");
    Ux_TrackWidgetFocus(&listPtr->widget);
    return Ux_InitWidget(&listPtr->widget, argc - 2, argv + 2, 0);
}

/* ---------------------------------------------------------------------
 * The item store: chunks of item records (see ListboxChunk).
 * --------------------------------------------------------------------- */

/* Bytes of the record of an item of numBytes, kept aligned for its ints. */

static int
ItemSize(int numBytes)
{
    size_t size = offsetof(UxListboxItem, text) + numBytes + 1;

    return (int) ((size + alignof(UxListboxItem) - 1)
	    & ~(alignof(UxListboxItem) - 1));
}

static UxListboxItem *
ChunkItem(const ListboxChunk *chunkPtr, int i)
{
    return (UxListboxItem *) (chunkPtr->bytes + chunkPtr->offsets[i]);
}

/* The sums of the groups of chunks, made again after the chunks moved. */

static int *
Groups(UxListbox *listPtr)
{
    if (listPtr->groups == NULL) {
	int numGroups = (listPtr->numChunks + CHUNK_GROUP - 1) / CHUNK_GROUP;

	listPtr->groups = (int *) Ux_Alloc(
		std::max(numGroups, 1) * sizeof(int));
	for (int g = 0; g < numGroups; g++) {
	    listPtr->groups[g] = 0;
	}
	for (int c = 0; c < listPtr->numChunks; c++) {
	    listPtr->groups[c / CHUNK_GROUP] += listPtr->chunks[c].count;
	}
    }
    return listPtr->groups;
}

/* The chunks moved or were cut: the group sums are made again when
 * next needed. */

static void
ChunksChanged(UxListbox *listPtr)
{
    Ux_Free(listPtr->groups);
    listPtr->groups = NULL;
}

/* Chunk c gained (delta > 0) or lost items in place. */

static void
ChunkCountChanged(UxListbox *listPtr, int c, int delta)
{
    listPtr->chunks[c].count += delta;
    if (listPtr->groups != NULL) {
	listPtr->groups[c / CHUNK_GROUP] += delta;
    }
}

/* The chunk holding item index (0 .. numItems - 1), and the item's place
 * in that chunk. */

static int
FindChunk(UxListbox *listPtr, int index, int *offsetPtr)
{
    const int *groups = Groups(listPtr);
    const ListboxChunk *chunks = listPtr->chunks;
    int c = 0;

    assert(index >= 0 && index < listPtr->numItems);
    for (int g = 0; index >= groups[g]; g++) {
	index -= groups[g];
	c += CHUNK_GROUP;
    }
    while (index >= chunks[c].count) {
	index -= chunks[c].count;
	c++;
    }
    *offsetPtr = index;
    return c;
}

/* The item at index, or NULL outside 0 .. numItems - 1. */

static UxListboxItem *
ItemAt(UxListbox *listPtr, int index)
{
    int offset, c;

    if (index < 0 || index >= listPtr->numItems) {
	return NULL;
    }
    c = FindChunk(listPtr, index, &offset);
    return ChunkItem(&listPtr->chunks[c], offset);
}

/* A walk over consecutive items from the constructor's index on.  The
 * items it gives stay valid until the listbox changes. */

struct ItemWalk {
    UxListbox *listPtr;
    int chunk;			/* Chunk of the current item. */
    int offset;			/* Its place there. */

    ItemWalk(UxListbox *list, int index) : listPtr(list), chunk(0),
	    offset(0) {
	if (index >= 0 && index < list->numItems) {
	    chunk = FindChunk(list, index, &offset);
	} else {
	    chunk = list->numChunks;
	}
    }

    /* The current item (NULL past the last), then the walk moves on. */
    UxListboxItem *next() {
	if (chunk >= listPtr->numChunks) {
	    return NULL;
	}
	UxListboxItem *itemPtr = ChunkItem(&listPtr->chunks[chunk], offset);

	if (++offset == listPtr->chunks[chunk].count) {
	    chunk++;
	    offset = 0;
	}
	return itemPtr;
    }
};

/* Slots for the places of count items: a power of two, at most
 * CHUNK_MAX. */

static int
ChunkSpace(int count)
{
    int space = 8;

    while (space < count && space < CHUNK_MAX) {
	space *= 2;
    }
    return space;
}

/* Room for a record of size bytes at the end of the chunk's buffer; the
 * buffer grows by half when full.  Returns the record's offset. */

static int
ReserveRecord(ListboxChunk *chunkPtr, int size)
{
    int offset = chunkPtr->used;

    if (chunkPtr->used + size > chunkPtr->byteSpace) {
	chunkPtr->byteSpace = std::max(chunkPtr->used + size,
		chunkPtr->byteSpace + chunkPtr->byteSpace / 2);
	chunkPtr->bytes = (char *) Ux_Realloc(chunkPtr->bytes,
		chunkPtr->byteSpace);
    }
    chunkPtr->used += size;
    return offset;
}

/* Makes the chunk hold copies of count records, in order, in buffers of
 * their exact size.  The chunk's own buffers, if any, are not freed. */

static void
FillChunk(ListboxChunk *chunkPtr, const UxListboxItem *const *items,
	int count)
{
    int total = 0;

    for (int i = 0; i < count; i++) {
	total += ItemSize(items[i]->numBytes);
    }
    chunkPtr->count = count;
    chunkPtr->space = ChunkSpace(count);
    chunkPtr->offsets = (int *) Ux_Alloc(chunkPtr->space * sizeof(int));
    chunkPtr->bytes = (char *) Ux_Alloc(std::max(total, 1));
    chunkPtr->used = chunkPtr->dead = 0;
    chunkPtr->byteSpace = std::max(total, 1);
    for (int i = 0; i < count; i++) {
	int size = ItemSize(items[i]->numBytes);

	chunkPtr->offsets[i] = ReserveRecord(chunkPtr, size);
	memcpy(chunkPtr->bytes + chunkPtr->offsets[i], items[i], size);
    }
}

static void
FreeChunk(ListboxChunk *chunkPtr)
{
    Ux_Free(chunkPtr->offsets);
    Ux_Free(chunkPtr->bytes);
}

/* The records of the chunk's items, in order (valid while the chunk's
 * buffer is). */

static std::vector<const UxListboxItem *>
ChunkRecords(const ListboxChunk *chunkPtr, int from, int to)
{
    std::vector<const UxListboxItem *> records;

    records.reserve(to - from);
    for (int i = from; i < to; i++) {
	records.push_back(ChunkItem(chunkPtr, i));
    }
    return records;
}

/* Makes room for count chunk descriptors at position at (left unset). */

static void
OpenChunks(UxListbox *listPtr, int at, int count)
{
    if (count == 0) {
	return;
    }
    if (listPtr->numChunks + count > listPtr->chunkSpace) {
	int space = std::max(listPtr->chunkSpace * 2,
		listPtr->numChunks + count);

	listPtr->chunks = (ListboxChunk *) Ux_Realloc(listPtr->chunks,
		space * sizeof(ListboxChunk));
	listPtr->chunkSpace = space;
    }
    memmove(listPtr->chunks + at + count, listPtr->chunks + at,
	    (listPtr->numChunks - at) * sizeof(ListboxChunk));
    listPtr->numChunks += count;
    ChunksChanged(listPtr);
}

/* Removes count chunk descriptors from at on (their buffers are freed). */

static void
CloseChunks(UxListbox *listPtr, int at, int count)
{
    if (count == 0) {
	return;
    }
    memmove(listPtr->chunks + at, listPtr->chunks + at + count,
	    (listPtr->numChunks - at - count) * sizeof(ListboxChunk));
    listPtr->numChunks -= count;
    ChunksChanged(listPtr);
}

/* Replaces chunk c by as few chunks of equal size as hold the records. */

static void
CutIntoChunks(UxListbox *listPtr, int c,
	const std::vector<const UxListboxItem *> &run)
{
    int pieces = (int) ((run.size() + CHUNK_MAX - 1) / CHUNK_MAX);
    size_t done = 0;

    OpenChunks(listPtr, c + 1, pieces - 1);
    for (int p = 0; p < pieces; p++) {
	size_t n = (run.size() - done) / (pieces - p);

	FillChunk(&listPtr->chunks[c + p], run.data() + done, (int) n);
	done += n;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * StoreItems --
 *
 *	Puts copies of count item records, in order, before item index
 *	(0 .. numItems; numItems appends).  numItems is not changed here.
 *
 * Side effects:
 *	The chunk that takes them grows, or is cut with them into chunks
 *	of equal size when it would hold more than CHUNK_MAX.
 *
 *----------------------------------------------------------------------
 */

static void
StoreItems(UxListbox *listPtr, int index,
	const UxListboxItem *const *newItems, int count)
{
    ListboxChunk *chunkPtr;
    int c, offset;

    if (count == 0) {
	return;
    }
    if (listPtr->numChunks == 0) {
	OpenChunks(listPtr, 0, 1);
	FillChunk(&listPtr->chunks[0], newItems, 0);
	c = offset = 0;
    } else if (index == listPtr->numItems) {
	c = listPtr->numChunks - 1;
	offset = listPtr->chunks[c].count;
    } else {
	c = FindChunk(listPtr, index, &offset);
    }
    chunkPtr = &listPtr->chunks[c];

    if (chunkPtr->count + count <= CHUNK_MAX) {
	if (chunkPtr->count + count > chunkPtr->space) {
	    chunkPtr->space = ChunkSpace(chunkPtr->count + count);
	    chunkPtr->offsets = (int *) Ux_Realloc(chunkPtr->offsets,
		    chunkPtr->space * sizeof(int));
	}
	memmove(chunkPtr->offsets + offset + count,
		chunkPtr->offsets + offset,
		(chunkPtr->count - offset) * sizeof(int));
	for (int i = 0; i < count; i++) {
	    int size = ItemSize(newItems[i]->numBytes);
	    int at = ReserveRecord(chunkPtr, size);

	    memcpy(chunkPtr->bytes + at, newItems[i], size);
	    chunkPtr->offsets[offset + i] = at;
	}
	ChunkCountChanged(listPtr, c, count);
	return;
    }

    /* The old buffers are read while the new chunks are filled. */
    ListboxChunk old = *chunkPtr;
    std::vector<const UxListboxItem *> run = ChunkRecords(&old, 0, offset);

    run.insert(run.end(), newItems, newItems + count);
    std::vector<const UxListboxItem *> rest = ChunkRecords(&old, offset,
	    old.count);
    run.insert(run.end(), rest.begin(), rest.end());
    CutIntoChunks(listPtr, c, run);
    FreeChunk(&old);
}

/* Copies the live records of the chunk into a buffer of their size. */

static void
CompactChunk(ListboxChunk *chunkPtr)
{
    ListboxChunk old = *chunkPtr;
    std::vector<const UxListboxItem *> records = ChunkRecords(&old, 0,
	    old.count);

    FillChunk(chunkPtr, records.data(), old.count);
    FreeChunk(&old);
}

/* Merges chunk c with a neighbour when it runs low and both fit in one. */

static void
MergeSmallChunk(UxListbox *listPtr, int c)
{
    ListboxChunk *chunks = listPtr->chunks;
    int into;

    if (c < 0 || c >= listPtr->numChunks
	    || chunks[c].count >= CHUNK_MAX / 4) {
	return;
    }
    if (c + 1 < listPtr->numChunks
	    && chunks[c].count + chunks[c + 1].count <= CHUNK_MAX) {
	into = c;
    } else if (c > 0 && chunks[c - 1].count + chunks[c].count <= CHUNK_MAX) {
	into = c - 1;
    } else {
	return;
    }
    ListboxChunk first = chunks[into], second = chunks[into + 1];
    std::vector<const UxListboxItem *> run = ChunkRecords(&first, 0,
	    first.count);
    std::vector<const UxListboxItem *> rest = ChunkRecords(&second, 0,
	    second.count);

    run.insert(run.end(), rest.begin(), rest.end());
    FillChunk(&chunks[into], run.data(), (int) run.size());
    FreeChunk(&first);
    FreeChunk(&second);
    CloseChunks(listPtr, into + 1, 1);
}

/* Counts one more item of a width (delta 1) or one less (delta -1). */

static void
CountWidth(UxListbox *listPtr, int width, int delta)
{
    if (listPtr->widths == NULL) {
	listPtr->widths = new std::map<int, int>;
    }
    int &count = (*listPtr->widths)[width];

    count += delta;
    if (count == 0) {
	listPtr->widths->erase(width);
    }
}

/* The width of the widest item, 0 without items. */

static int
WidestItem(UxListbox *listPtr)
{
    if (listPtr->widths == NULL || listPtr->widths->empty()) {
	return 0;
    }
    return listPtr->widths->rbegin()->first;
}

/*
 * The invariants of the record, checked in builds with assertions (the
 * sanitizer build) whenever the widget command or the redraw starts:
 * the chunks hold numItems items, none is empty or over full, the group
 * sums and the widest width agree with them, and the indices lie in the
 * list.  The walk is over chunks, never over items.  A broken invariant
 * panics, naming what is wrong; nothing else changes.
 */

#ifndef NDEBUG
static void
CheckListbox(UxListbox *listPtr)
{
    int total = 0, last = std::max(listPtr->numItems - 1, 0);

    for (int c = 0; c < listPtr->numChunks; c++) {
	const ListboxChunk *chunkPtr = &listPtr->chunks[c];

	if (chunkPtr->count < 1 || chunkPtr->count > CHUNK_MAX
		|| chunkPtr->count > chunkPtr->space
		|| chunkPtr->dead > chunkPtr->used
		|| chunkPtr->used > chunkPtr->byteSpace) {
	    Tcl_Panic("CheckListbox: chunk %d holds %d items", c,
		    chunkPtr->count);
	}
	if (listPtr->groups != NULL && c % CHUNK_GROUP == 0) {
	    int sum = 0;

	    int end = std::min(c + CHUNK_GROUP, listPtr->numChunks);

	    for (int k = c; k < end; k++) {
		sum += listPtr->chunks[k].count;
	    }
	    if (sum != listPtr->groups[c / CHUNK_GROUP]) {
		Tcl_Panic("CheckListbox: group of chunk %d is wrong", c);
	    }
	}
	total += chunkPtr->count;
    }
    if (total != listPtr->numItems) {
	Tcl_Panic("CheckListbox: %d items in the chunks, numItems %d", total,
		listPtr->numItems);
    }
    if (listPtr->maxWidth != WidestItem(listPtr)) {
	Tcl_Panic("CheckListbox: maxWidth %d, widest item %d",
		listPtr->maxWidth, WidestItem(listPtr));
    }
    if (listPtr->numSelected < 0 || listPtr->numSelected > listPtr->numItems
	    || listPtr->topIndex < 0 || listPtr->topIndex > last
	    || listPtr->active < 0 || listPtr->active > last
	    || listPtr->xOffset < 0) {
	Tcl_Panic("CheckListbox: an index lies outside the list");
    }
}
#else
static void
CheckListbox(UxListbox *)
{
}
#endif

/* Asks for the configured size, or one fitting the items. */

static void
ListboxGeometryRequest(UxListbox *listPtr)
{
    int w, h;

    if (listPtr->widget.window == NULL) {
	return;
    }
    w = (listPtr->width > 0) ? listPtr->width
	    : (listPtr->maxWidth > 0) ? listPtr->maxWidth : 1;
    h = (listPtr->height > 0) ? listPtr->height
	    : (listPtr->numItems > 0) ? listPtr->numItems : 1;
    w = Ux_ClampCells(w);
    h = Ux_ClampCells(h);
    Ux_GeometryRequest(listPtr->widget.window, w, h);
}

/* The window's width; 1 (its size at creation) once it is gone. */

static int
WindowWidth(UxListbox *listPtr)
{
    return (listPtr->widget.window != NULL) ? listPtr->widget.window->width
	    : 1;
}

/* The index of the item on row y, or -1 for an empty list. */

static int
ListboxRowToIndex(UxListbox *listPtr, int y)
{
    int index;

    if (y >= listPtr->fullLines) {
	y = listPtr->fullLines - 1;
    }
    if (y < 0) {
	y = 0;
    }
    index = listPtr->topIndex + y;
    if (index >= listPtr->numItems) {
	index = listPtr->numItems - 1;
    }
    return index;
}

/*
 *----------------------------------------------------------------------
 *
 * ListboxParseIndex --
 *
 *	Reads an index: "active", "anchor" (each at least two letters),
 *	"end" (by prefix), "@x,y" (the item on row y) or a number.  The
 *	value is clamped to 0 .. numItems (endIsSize) or numItems - 1, so
 *	an out-of-range number is no error.
 *
 * Results:
 *	TCL_OK with *indexPtr, or TCL_ERROR with a message.
 *
 *----------------------------------------------------------------------
 */

static int
ListboxParseIndex(UxListbox *listPtr, const char *string, int endIsSize,
	int *indexPtr)
{
    Tcl_Interp *interp = listPtr->widget.interp;
    size_t length = strlen(string);
    int index;

    if (string[0] == 'a' && length >= 2
	    && strncmp(string, "active", length) == 0) {
	index = listPtr->active;
    } else if (string[0] == 'a' && length >= 2
	    && strncmp(string, "anchor", length) == 0) {
	index = listPtr->selectAnchor;
    } else if (string[0] == 'e' && strncmp(string, "end", length) == 0) {
	index = listPtr->numItems;
    } else {
	char *end;
	int parsed = 0;

	if (string[0] == '@') {
	    strtol(string + 1, &end, 0);
	    if (end != string + 1 && *end == ',') {
		const char *yStart = end + 1;
		long y = strtol(yStart, &end, 0);

		if (end != yStart && *end == '\0') {
		    /* Any row past the int range is still past the last. */
		    y = std::max((long) INT_MIN, std::min(y, (long) INT_MAX));
		    index = ListboxRowToIndex(listPtr, (int) y);
		    parsed = 1;
		}
	    }
	}
	if (!parsed) {
	    if (Tcl_GetInt(interp, string, &index) != TCL_OK) {
		Tcl_ResetResult(interp);
		Tcl_AppendResult(interp, "bad listbox index \"", string,
			"\":  must be active, anchor, end, @x,y, or a number",
			(char *) NULL);
		return TCL_ERROR;
	    }
	}
    }
    if (endIsSize) {
	if (index > listPtr->numItems) {
	    index = listPtr->numItems;
	}
    } else if (index > listPtr->numItems - 1) {
	index = listPtr->numItems - 1;
    }
    if (index < 0) {
	index = 0;
    }
    *indexPtr = index;
    return TCL_OK;
}

/* The vertical view as two fractions. */

static void
ListboxYView(UxListbox *listPtr, double *firstPtr, double *lastPtr)
{
    Ux_ViewFractions(listPtr->topIndex, listPtr->fullLines,
	    listPtr->numItems, firstPtr, lastPtr);
}

/* The horizontal view as two fractions. */

static void
ListboxXView(UxListbox *listPtr, double *firstPtr, double *lastPtr)
{
    Ux_ViewFractions(listPtr->xOffset, WindowWidth(listPtr),
	    listPtr->maxWidth, firstPtr, lastPtr);
}

/* ---------------------------------------------------------------------
 * Changes to the items, the selection and the view.
 * --------------------------------------------------------------------- */

/*
 *----------------------------------------------------------------------
 *
 * ListboxInsertItems --
 *
 *	Inserts count strings, in order, before index (clamped to
 *	0..numItems) and moves the anchor, the top and the active index
 *	along with the items they point at.
 *
 * Side effects:
 *	New item records in the chunks; the width counts and the widest
 *	width follow.  A new geometry request, a redraw that reports the
 *	vertical view (and the horizontal one when the widest width
 *	changed).
 *
 *----------------------------------------------------------------------
 */

static void
ListboxInsertItems(UxListbox *listPtr, int index, int count,
	const char **strings)
{
    std::vector<size_t> offsets(count);
    std::vector<const UxListboxItem *> items(count);
    std::string scratch;
    int oldMaxWidth = listPtr->maxWidth;

    if (index < 0) {
	index = 0;
    }
    if (index > listPtr->numItems) {
	index = listPtr->numItems;
    }

    /* The new records are made in scratch space; the chunks copy them. */
    for (int i = 0; i < count; i++) {
	int numBytes = (int) strlen(strings[i]);

	offsets[i] = scratch.size();
	scratch.resize(scratch.size() + ItemSize(numBytes), '\0');
    }
    for (int i = 0; i < count; i++) {
	UxListboxItem *itemPtr = (UxListboxItem *) &scratch[offsets[i]];
	int numBytes = (int) strlen(strings[i]);

	memcpy(itemPtr->text, strings[i], numBytes + 1);
	itemPtr->numBytes = numBytes;
	itemPtr->numChars = Tcl_NumUtfChars(strings[i], numBytes);
	itemPtr->selected = 0;
	CountWidth(listPtr, itemPtr->numChars, 1);
	if (itemPtr->numChars > listPtr->maxWidth) {
	    listPtr->maxWidth = itemPtr->numChars;
	}
	items[i] = itemPtr;
    }
    StoreItems(listPtr, index, items.data(), count);

    listPtr->numItems += count;
    if (listPtr->selectAnchor >= index) {
	listPtr->selectAnchor += count;
    }
    if (index < listPtr->topIndex) {
	listPtr->topIndex += count;
    }
    if (listPtr->active >= index) {
	listPtr->active += count;
	if (listPtr->active >= listPtr->numItems && listPtr->numItems > 0) {
	    listPtr->active = listPtr->numItems - 1;
	}
    }
    listPtr->widget.flags |= LISTBOX_REPORT_Y;
    if (listPtr->maxWidth != oldMaxWidth) {
	listPtr->widget.flags |= LISTBOX_REPORT_X;
    }
    ListboxGeometryRequest(listPtr);
    Ux_EventuallyRedrawWidget(&listPtr->widget);
}

/*
 *----------------------------------------------------------------------
 *
 * DropItems --
 *
 *	Frees count items from first on (0 <= first, first + count <=
 *	numItems) and takes them out of the chunks.
 *
 * Side effects:
 *	numSelected and the width counts lose the items; chunks left
 *	half dead are compacted, emptied ones freed, a small one at the cut
 *	merged with a neighbour.  numItems is not changed here.
 *
 *----------------------------------------------------------------------
 */

static void
DropItems(UxListbox *listPtr, int first, int count)
{
    int offset, c = FindChunk(listPtr, first, &offset);
    int startChunk = c, kept, remaining = count;

    while (remaining > 0) {
	ListboxChunk *chunkPtr = &listPtr->chunks[c];
	int n = std::min(remaining, chunkPtr->count - offset);

	for (int i = offset; i < offset + n; i++) {
	    UxListboxItem *itemPtr = ChunkItem(chunkPtr, i);

	    if (itemPtr->selected) {
		listPtr->numSelected--;
	    }
	    CountWidth(listPtr, itemPtr->numChars, -1);
	    chunkPtr->dead += ItemSize(itemPtr->numBytes);
	}
	memmove(chunkPtr->offsets + offset, chunkPtr->offsets + offset + n,
		(chunkPtr->count - offset - n) * sizeof(int));
	ChunkCountChanged(listPtr, c, -n);
	remaining -= n;

	/* Room given back: half the buffer dead, or a quarter of the
	 * places used. */
	if (chunkPtr->count > 0 && (chunkPtr->dead * 2 > chunkPtr->used
		|| (chunkPtr->count * 4 < chunkPtr->space
		    && chunkPtr->space > 8))) {
	    CompactChunk(chunkPtr);
	}
	c++;
	offset = 0;
    }

    /* The chunks emptied go; a small one left at the cut is merged. */
    kept = startChunk;
    for (int k = startChunk; k < c; k++) {
	if (listPtr->chunks[k].count > 0) {
	    listPtr->chunks[kept++] = listPtr->chunks[k];
	} else {
	    FreeChunk(&listPtr->chunks[k]);
	}
    }
    CloseChunks(listPtr, kept, c - kept);
    MergeSmallChunk(listPtr, startChunk);
    MergeSmallChunk(listPtr, startChunk - 1);
}

/*
 *----------------------------------------------------------------------
 *
 * ListboxDeleteItems --
 *
 *	Deletes the items first..last (clamped to the list) and moves the
 *	anchor, the top and the active index to stay on the items that
 *	remain.
 *
 * Side effects:
 *	The view is clamped to the shorter list (and to a narrower widest
 *	item); a new geometry request and a redraw that reports the views.
 *
 *----------------------------------------------------------------------
 */

static void
ListboxDeleteItems(UxListbox *listPtr, int first, int last)
{
    int count, maxWidth;

    if (first < 0) {
	first = 0;
    }
    if (last > listPtr->numItems - 1) {
	last = listPtr->numItems - 1;
    }
    count = last - first + 1;
    if (count <= 0) {
	return;
    }

    DropItems(listPtr, first, count);

    listPtr->numItems -= count;
    if (listPtr->selectAnchor >= first) {
	listPtr->selectAnchor -= count;
	if (listPtr->selectAnchor < first) {
	    listPtr->selectAnchor = first;
	}
    }
    if (listPtr->topIndex >= first) {
	listPtr->topIndex -= count;
	if (listPtr->topIndex < first) {
	    listPtr->topIndex = first;
	}
    }
    if (listPtr->topIndex > listPtr->numItems - listPtr->fullLines) {
	listPtr->topIndex = listPtr->numItems - listPtr->fullLines;
    }
    if (listPtr->topIndex < 0) {
	listPtr->topIndex = 0;
    }
    if (listPtr->active > last) {
	listPtr->active -= count;
    } else if (listPtr->active >= first) {
	listPtr->active = first;
	if (listPtr->active >= listPtr->numItems && listPtr->numItems > 0) {
	    listPtr->active = listPtr->numItems - 1;
	}
    }
    listPtr->widget.flags |= LISTBOX_REPORT_Y;

    /* The widths are counted: the new widest needs no walk. */
    maxWidth = WidestItem(listPtr);
    if (maxWidth != listPtr->maxWidth) {
	int width = Ux_ClampCells(listPtr->width);

	listPtr->maxWidth = maxWidth;
	listPtr->widget.flags |= LISTBOX_REPORT_X;
	if (listPtr->xOffset + width >= maxWidth) {
	    listPtr->xOffset = std::max(maxWidth - width, 0);
	}
    }

    /* Asked after the new widest width is known, so that a listbox sized
     * by its items shrinks when its widest item goes. */
    ListboxGeometryRequest(listPtr);
    Ux_EventuallyRedrawWidget(&listPtr->widget);
}

/* Selects (select 1) or deselects the items first..last, either order. */

static void
ListboxSetSelection(UxListbox *listPtr, int first, int last, int select)
{
    UxListboxItem *itemPtr;
    int changed = 0;

    if (last < first) {
	int swap = first;

	first = last;
	last = swap;
    }
    if (first >= listPtr->numItems) {
	return;
    }
    ItemWalk walk(listPtr, first);
    for (int i = first; i <= last && (itemPtr = walk.next()) != NULL; i++) {
	if (itemPtr->selected != select) {
	    itemPtr->selected = (char) select;
	    listPtr->numSelected += select ? 1 : -1;
	    changed = 1;
	}
    }
    if (changed) {
	Ux_EventuallyRedrawWidget(&listPtr->widget);
    }
}

/* Makes item index the top row, within 0 .. numItems - fullLines. */

static void
ListboxSetTop(UxListbox *listPtr, int top)
{
    if (top > listPtr->numItems - listPtr->fullLines) {
	top = listPtr->numItems - listPtr->fullLines;
    }
    if (top < 0) {
	top = 0;
    }
    if (top == listPtr->topIndex) {
	return;
    }
    listPtr->topIndex = top;
    listPtr->widget.flags |= LISTBOX_REPORT_Y;
    Ux_EventuallyRedrawWidget(&listPtr->widget);
}

/* Hides offset characters of every item at the left, within
 * 0 .. maxWidth - window width. */

static void
ListboxSetXOffset(UxListbox *listPtr, int offset)
{
    if (offset > listPtr->maxWidth - WindowWidth(listPtr)) {
	offset = listPtr->maxWidth - WindowWidth(listPtr);
    }
    if (offset < 0) {
	offset = 0;
    }
    listPtr->xOffset = offset;
    listPtr->widget.flags |= LISTBOX_REPORT_X;
    Ux_EventuallyRedrawWidget(&listPtr->widget);
}

/* Scrolls the least that shows item index, or centres it when it is more
 * than a third of the rows away. */

static void
ListboxSee(UxListbox *listPtr, int index)
{
    int d = listPtr->topIndex - index;
    int third = listPtr->fullLines / 3;

    if (d > 0) {
	if (d > third) {
	    ListboxSetTop(listPtr, index - (listPtr->fullLines - 1) / 2);
	} else {
	    ListboxSetTop(listPtr, index);
	}
	return;
    }
    int b = index - (listPtr->topIndex + listPtr->fullLines - 1);

    if (b <= 0) {
	return;
    }
    if (b > third) {
	ListboxSetTop(listPtr, index - (listPtr->fullLines - 1) / 2);
    } else {
	ListboxSetTop(listPtr, listPtr->topIndex + b);
    }
}

/* ---------------------------------------------------------------------
 * Configuration, display and events.
 * --------------------------------------------------------------------- */

/*
 * The configure step.  A failing pair leaves the pairs before it applied
 * and makes no geometry request.
 */

static int
ConfigureListbox(Tcl_Interp *interp, UxWidget *widgetPtr, int argc,
	const char **argv, int flags)
{
    UxListbox *listPtr = (UxListbox *) widgetPtr;

    if (Ux_ConfigureWidget(interp, widgetPtr->window, listboxSpecs, argc,
	    argv, (char *) listPtr, flags) != TCL_OK) {
	return TCL_ERROR;
    }
    ListboxGeometryRequest(listPtr);
    widgetPtr->flags |= LISTBOX_REPORT_Y | LISTBOX_REPORT_X;
    Ux_EventuallyRedrawWidget(&listPtr->widget);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * ListboxReportView --
 *
 *	Evaluates a scroll command with the two fractions of the view
 *	appended.
 *
 * Side effects:
 *	Runs a script, which may do anything, destroying the listbox too
 *	(the caller holds the record and checks its window afterwards).
 *	An error goes to the background-error report.  The result is
 *	reset.
 *
 *----------------------------------------------------------------------
 */

static void
ListboxReportView(UxListbox *listPtr, int vertical)
{
    const char *command = vertical ? listPtr->yScrollCommand
	    : listPtr->xScrollCommand;
    double first, last;

    if (command == NULL) {
	return;
    }
    if (vertical) {
	ListboxYView(listPtr, &first, &last);
    } else {
	ListboxXView(listPtr, &first, &last);
    }
    Ux_ReportScroll(listPtr->widget.interp, command, first, last, vertical
	    ? "\n    (vertical scrolling command executed by listbox)"
	    : "\n    (horizontal scrolling command executed by listbox)");
}

/*
 *----------------------------------------------------------------------
 *
 * DisplayListbox --
 *
 *	The idle redraw: reports the views that may have moved, then draws
 *	every visible row and puts the curses cursor on the active item's
 *	row while the listbox has the focus.
 *
 * Side effects:
 *	May run scroll commands.  Draws into the listbox's curses window.
 *
 *----------------------------------------------------------------------
 */

static void
DisplayListbox(UxWidget *widgetPtr)
{
    UxListbox *listPtr = (UxListbox *) widgetPtr;
    unsigned int report = widgetPtr->flags
	    & (LISTBOX_REPORT_Y | LISTBOX_REPORT_X);
    UxWindowRecord *winPtr;
    UxListboxItem *itemPtr;
    WINDOW *w;
    int cursorRow = 0, end;

    CheckListbox(listPtr);
    widgetPtr->flags &= ~(LISTBOX_REPORT_Y | LISTBOX_REPORT_X);
    if (report & LISTBOX_REPORT_Y) {
	ListboxReportView(listPtr, 1);
    }

    /* A scroll command may have destroyed or unmapped the listbox. */
    if ((report & LISTBOX_REPORT_X) && widgetPtr->window != NULL) {
	ListboxReportView(listPtr, 0);
    }
    winPtr = widgetPtr->window;
    if (winPtr == NULL || winPtr->cursesWindow == NULL) {
	return;
    }
    w = winPtr->cursesWindow;

    Ux_SetWindowColors(winPtr, listPtr->fg, listPtr->bg,
	    listPtr->attributes);
    Ux_ClearBelow(winPtr, 0, 0);
    end = listPtr->topIndex + listPtr->fullLines;
    if (end > listPtr->numItems) {
	end = listPtr->numItems;
    }
    ItemWalk walk(listPtr, listPtr->topIndex);
    for (int index = listPtr->topIndex;
	    index < end && (itemPtr = walk.next()) != NULL; index++) {
	int row = index - listPtr->topIndex;

	if (index == listPtr->active
		&& (widgetPtr->flags & UX_GOT_FOCUS)) {
	    Ux_SetWindowColors(winPtr, listPtr->activeFg, listPtr->activeBg,
		    listPtr->activeAttributes
		    | (itemPtr->selected ? listPtr->selectAttributes : 0));
	    cursorRow = row;
	} else if (itemPtr->selected) {
	    Ux_SetWindowColors(winPtr, listPtr->selectFg, listPtr->selectBg,
		    listPtr->selectAttributes);
	} else {
	    Ux_SetWindowColors(winPtr, listPtr->fg, listPtr->bg,
		    listPtr->attributes);
	}
	if (listPtr->xOffset < itemPtr->numChars) {
	    const char *text = ItemText(itemPtr);
	    const char *visible = Tcl_UtfAtIndex(text, listPtr->xOffset);

	    Ux_DisplayChars(winPtr->mainRecord, w, visible,
		    itemPtr->numBytes - (int) (visible - text), 0, row, 0,
		    UX_NEWLINES_AS_TEXT | UX_NO_TAB_EXPANSION | UX_FILL_LINE);
	}
    }
    Ux_SetWindowColors(winPtr, listPtr->fg, listPtr->bg,
	    listPtr->attributes);
    wmove(w, cursorRow, 0);
    /* An empty listbox has no active row to show the focus: the cursor
     * does. */
    Ux_ShowCursor(winPtr, listPtr->numItems == 0);
}

/*
 * Map, Expose and Destroy come through the skeleton, which queues the
 * redraw on Expose after this.  A new size re-clamps both views.
 */

static void
ListboxEventProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxListbox *listPtr = (UxListbox *) clientData;

    if (eventPtr->type == UX_EXPOSE && listPtr->widget.window != NULL) {
	listPtr->fullLines = listPtr->widget.window->height;
	listPtr->widget.flags |= LISTBOX_REPORT_Y | LISTBOX_REPORT_X;
	ListboxSetTop(listPtr, listPtr->topIndex);
	ListboxSetXOffset(listPtr, listPtr->xOffset);
    }
}

/* Frees the items and the options when the last holder lets go. */

static void
DestroyListbox(UxWidget *widgetPtr)
{
    UxListbox *listPtr = (UxListbox *) widgetPtr;

    for (int c = 0; c < listPtr->numChunks; c++) {
	FreeChunk(&listPtr->chunks[c]);
    }
    Ux_Free(listPtr->chunks);
    ChunksChanged(listPtr);
    listPtr->chunks = NULL;
    listPtr->numChunks = listPtr->chunkSpace = 0;
    listPtr->numItems = 0;
    delete listPtr->widths;
    listPtr->widths = NULL;
    Ux_FreeOptions(listboxSpecs, (char *) listPtr, 0);
}

/* ---------------------------------------------------------------------
 * The widget command.
 * --------------------------------------------------------------------- */

enum {
    CMD_ACTIVATE, CMD_CGET, CMD_CONFIGURE, CMD_CURSELECTION, CMD_DELETE,
    CMD_GET, CMD_INDEX, CMD_INSERT, CMD_NEAREST, CMD_SEE, CMD_SELECTION,
    CMD_SIZE, CMD_XVIEW, CMD_YVIEW
};

static const UxSubcommand listboxSubcommands[] = {
    {"activate", 1},
    {"cget", 2},
    {"configure", 2},
    {"curselection", 2},
    {"delete", 1},
    {"get", 1},
    {"index", 3},
    {"insert", 3},
    {"nearest", 1},
    {"see", 3},
    {"selection", 3},
    {"size", 2},
    {"xview", 1},
    {"yview", 1},
    {NULL, 0}
};

/* Word counts (minimum, maximum; -1: any) and usage of each sub-command. */

static const UxSubcommandWords listboxUsage[] = {
    {3, 3, " activate index"},
    {3, 3, " cget option"},
    {2, -1, NULL},
    {2, 2, " curselection"},
    {3, 4, " delete firstIndex ?lastIndex?"},
    {3, 4, " get first ?last?"},
    {3, 3, " index index"},
    {3, -1, " insert index ?element element ...?"},
    {3, 3, " nearest y"},
    {3, 3, " see index"},
    {4, 5, " selection option index ?index?"},
    {2, 2, " size"},
    {2, -1, NULL},
    {2, -1, NULL}
};
static_assert(UxOneRowPerName(listboxUsage, listboxSubcommands),
	"one word count per sub-command");

enum {
    SEL_ANCHOR, SEL_CLEAR, SEL_INCLUDES, SEL_SET
};

static const UxSubcommand selectionOptions[] = {
    {"anchor", 1},
    {"clear", 1},
    {"includes", 1},
    {"set", 1},
    {NULL, 0}
};

/*
 *----------------------------------------------------------------------
 *
 * ListboxSelectionCmd --
 *
 *	"selection anchor|clear|includes|set index ?index?".  Both indices
 *	are read first, so a bad index is reported before an unknown
 *	option word.
 *
 * Results:
 *	A standard result; includes answers "1" or "0".
 *
 * Side effects:
 *	Moves the anchor, or selects or deselects a range (redrawn).
 *
 *----------------------------------------------------------------------
 */

static int
ListboxSelectionCmd(UxListbox *listPtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    int first, last;

    if (ListboxParseIndex(listPtr, argv[3], 0, &first) != TCL_OK) {
	return TCL_ERROR;
    }
    last = first;
    if (argc == 5
	    && ListboxParseIndex(listPtr, argv[4], 0, &last) != TCL_OK) {
	return TCL_ERROR;
    }
    switch (Ux_MatchSubcommand(argv[2], selectionOptions)) {
    case SEL_ANCHOR:
	if (argc != 4) {
	    return Ux_WrongArgs(interp, argv[0], " selection anchor index");
	}
	listPtr->selectAnchor = first;
	return TCL_OK;
    case SEL_CLEAR:
	ListboxSetSelection(listPtr, first, last, 0);
	return TCL_OK;
    case SEL_INCLUDES: {
	UxListboxItem *itemPtr;

	if (argc != 4) {
	    return Ux_WrongArgs(interp, argv[0], " selection includes index");
	}
	itemPtr = ItemAt(listPtr, first);
	Tcl_SetResult(interp,
		(char *) ((itemPtr != NULL && itemPtr->selected) ? "1" : "0"),
		TCL_STATIC);
	return TCL_OK;
    }
    case SEL_SET:
	ListboxSetSelection(listPtr, first, last, 1);
	return TCL_OK;
    }
    Tcl_AppendResult(interp, "bad selection option \"", argv[2],
	    "\": must be anchor, clear, includes, or set", (char *) NULL);
    return TCL_ERROR;
}

/*
 *----------------------------------------------------------------------
 *
 * ListboxViewCmd --
 *
 *	"xview ?args?" and "yview ?args?": without arguments the view's two
 *	fractions; with one, the item (yview) or the column offset (xview)
 *	to show first; else a moveto or scroll request.
 *
 * Results:
 *	A standard result.
 *
 * Side effects:
 *	Moves the view (clamped to the items or the widest item) and
 *	queues a redraw that reports it to the scroll command.
 *
 *----------------------------------------------------------------------
 */

static int
ListboxViewCmd(UxListbox *listPtr, Tcl_Interp *interp, int argc,
	const char **argv, int vertical)
{
    double first, last;
    int value;

    if (argc == 2) {
	if (vertical) {
	    ListboxYView(listPtr, &first, &last);
	} else {
	    ListboxXView(listPtr, &first, &last);
	}
	Tcl_SetResult(interp, (char *) Ux_FractionsText(first, last).c_str(),
		TCL_VOLATILE);
	return TCL_OK;
    }
    if (argc == 3) {
	if (vertical) {
	    if (ListboxParseIndex(listPtr, argv[2], 0, &value) != TCL_OK) {
		return TCL_ERROR;
	    }
	    ListboxSetTop(listPtr, value);
	} else {
	    if (Tcl_GetInt(interp, argv[2], &value) != TCL_OK) {
		return TCL_ERROR;
	    }
	    ListboxSetXOffset(listPtr, value);
	}
	return TCL_OK;
    }
    UxScrollView view;

    if (vertical) {
	view = {listPtr->topIndex, Ux_ScrollPage(listPtr->fullLines),
		listPtr->numItems, listPtr->numItems - listPtr->fullLines, 0.0};
    } else {
	view = {listPtr->xOffset, WindowWidth(listPtr), listPtr->maxWidth,
		listPtr->maxWidth - WindowWidth(listPtr), 0.0};
    }
    if (Ux_ScrollTarget(interp, argc, argv, view, &value) != TCL_OK) {
	return TCL_ERROR;
    }
    if (vertical) {
	ListboxSetTop(listPtr, value);
    } else {
	ListboxSetXOffset(listPtr, value);
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * ListboxWidgetCmd --
 *
 *	The widget command (the skeleton holds the record and empties the
 *	result first).  Every index is read before anything changes.
 *
 * Results:
 *	A Tcl result.
 *
 *----------------------------------------------------------------------
 */

static int
ListboxWidgetCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxListbox *listPtr = (UxListbox *) clientData;
    UxWidget *widgetPtr = &listPtr->widget;
    int option, first, last;

    CheckListbox(listPtr);
    option = Ux_WidgetSubcommandWords(interp, argc, argv,
	    listboxSubcommands,
	    "must be activate, cget, configure, curselection, delete, get, "
	    "index, insert, nearest, see, selection, size, xview, or yview",
	    listboxUsage);
    if (option < 0) {
	return TCL_ERROR;
    }

    switch (option) {
    case CMD_ACTIVATE:
	if (ListboxParseIndex(listPtr, argv[2], 0, &first) != TCL_OK) {
	    return TCL_ERROR;
	}
	listPtr->active = first;
	Ux_EventuallyRedrawWidget(&listPtr->widget);
	return TCL_OK;
    case CMD_CGET:
	return Ux_WidgetCget(interp, widgetPtr, argc, argv, 0);
    case CMD_CONFIGURE:
	return Ux_WidgetConfigure(interp, widgetPtr, argc, argv, 0);
    case CMD_CURSELECTION: {
	char buffer[TCL_INTEGER_SPACE];
	int index = 0, count = 0;

	ItemWalk walk(listPtr, 0);
	for (UxListboxItem *itemPtr; (itemPtr = walk.next()) != NULL;
		index++) {
	    if (itemPtr->selected) {
		snprintf(buffer, sizeof(buffer), "%d", index);
		Tcl_AppendElement(interp, buffer);
		count++;
	    }
	}
	if (count != listPtr->numSelected) {
	    Tcl_Panic("ListboxWidgetCmd: selection count incorrect");
	}
	return TCL_OK;
    }
    case CMD_DELETE:
	if (ListboxParseIndex(listPtr, argv[2], 0, &first) != TCL_OK) {
	    return TCL_ERROR;
	}
	last = first;
	if (argc == 4
		&& ListboxParseIndex(listPtr, argv[3], 0, &last) != TCL_OK) {
	    return TCL_ERROR;
	}
	ListboxDeleteItems(listPtr, first, last);
	return TCL_OK;
    case CMD_GET: {
	UxListboxItem *itemPtr;

	if (ListboxParseIndex(listPtr, argv[2], 0, &first) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (argc == 3) {
	    itemPtr = ItemAt(listPtr, first);
	    if (itemPtr != NULL) {
		Tcl_SetResult(interp, ItemText(itemPtr), TCL_VOLATILE);
	    }
	    return TCL_OK;
	}
	if (ListboxParseIndex(listPtr, argv[3], 0, &last) != TCL_OK) {
	    return TCL_ERROR;
	}
	ItemWalk walk(listPtr, first);
	for (int i = first; i <= last && (itemPtr = walk.next()) != NULL;
		i++) {
	    Tcl_AppendElement(interp, ItemText(itemPtr));
	}
	return TCL_OK;
    }
    case CMD_INDEX:
	if (ListboxParseIndex(listPtr, argv[2], 1, &first) != TCL_OK) {
	    return TCL_ERROR;
	}
	Tcl_SetObjResult(interp, Tcl_NewIntObj(first));
	return TCL_OK;
    case CMD_INSERT:
	if (ListboxParseIndex(listPtr, argv[2], 1, &first) != TCL_OK) {
	    return TCL_ERROR;
	}
	ListboxInsertItems(listPtr, first, argc - 3, argv + 3);
	return TCL_OK;
    case CMD_NEAREST: {
	int y;

	if (Tcl_GetInt(interp, argv[2], &y) != TCL_OK) {
	    return TCL_ERROR;
	}
	Tcl_SetObjResult(interp, Tcl_NewIntObj(ListboxRowToIndex(listPtr, y)));
	return TCL_OK;
    }
    case CMD_SEE:
	if (ListboxParseIndex(listPtr, argv[2], 0, &first) != TCL_OK) {
	    return TCL_ERROR;
	}
	ListboxSee(listPtr, first);
	return TCL_OK;
    case CMD_SELECTION:
	return ListboxSelectionCmd(listPtr, interp, argc, argv);
    case CMD_SIZE:
	Tcl_SetObjResult(interp, Tcl_NewIntObj(listPtr->numItems));
	return TCL_OK;
    case CMD_XVIEW:
	return ListboxViewCmd(listPtr, interp, argc, argv, 0);
    case CMD_YVIEW:
	return ListboxViewCmd(listPtr, interp, argc, argv, 1);
    }
    return TCL_OK;
}
