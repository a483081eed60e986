/*
 * tree.cc --
 *
 *	The tree widget: a hierarchy of nodes shown one per row, each row
 *	drawn with tree lines (corners, tees, lines) in front of the node's
 *	text.  Nodes are numbered by the widget (numbers are never reused)
 *	and carry tags: "hidechildren" collapses a node, "active" marks the
 *	one active node; any node can be selected.  The view scrolls by rows
 *	and is reported to -yscrollcommand.  Keys and mouse clicks are not
 *	handled here: the Tree class bindings of the script library drive
 *	the widget through its sub-commands.
 */

#include "scroll.h"
#include "widget.h"

#include <curses.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

/* Bits of the header's flags beside the redraw bit. */
#define TREE_REPORT_Y		0x4	/* The vertical view must be reported. */

/* Bits of a node's flags. */
#define NODE_SELECTED		0x1
#define NODE_EXPANDED		0x2	/* Children shown: no "hidechildren". */

/* Tags held inside the node before an array is allocated. */
#define NODE_TAG_SPACE		5

struct UxTree;

struct UxTreeNode {
    long id;			/* From the tree's nextId. */
    int level;			/* 0 for a top-level node. */
    UxTree *tree;		/* Owner. */
    UxTreeNode *parent;		/* NULL for a top-level node. */
    UxTreeNode *nextSibling;	/* Next node of the same parent. */
    UxTreeNode *firstChild;	/* Children in insertion order. */
    UxTreeNode *lastChild;
    Ux_Uid tagSpace[NODE_TAG_SPACE]; /* Room for the first tags. */
    Ux_Uid *tagPtr;		/* tagSpace or an allocated array. */
    int tagSpaceSize;		/* Entries of tagPtr. */
    int numTags;		/* Entries in use; no duplicates. */
    int foreground;		/* -foreground; -1 at creation. */
    int background;		/* -background; -1 at creation. */
    int attributes;		/* -attributes; -1 at creation. */
    char *text;			/* -text, or NULL. */
    unsigned int flags;		/* NODE_* bits. */
};

struct UxTree {
    UxWidget widget;		/* window, interp, widgetCmd, flags. */
    long nextId;		/* Id of the next node inserted. */
    UxTreeNode *firstRoot;	/* First top-level node. */
    UxTreeNode *lastRoot;	/* Last top-level node. */
    Tcl_HashTable nodeTable;	/* Id -> node. */
    int foreground, background, attributes;
    int activeForeground, activeBackground, activeAttributes;
    int selectForeground, selectBackground, selectAttributes;
    int width, height;		/* -width, -height in cells. */
    int numVisible;		/* Nodes met by the visible walk. */
    int topIndex;		/* Visible index of the node on row 0. */
    UxTreeNode *topNode;	/* The node on row 0, or NULL. */
    UxTreeNode *activeNode;	/* The node tagged "active", or NULL. */
    int prefixSize;		/* Entries of prefix. */
    Ux_Chtype *prefix;		/* Tree lines before a row, two per level. */
    char *takeFocus;		/* -takefocus; only scripts read it. */
    char *yScrollCommand;	/* -yscrollcommand, or NULL. */
    char *xScrollCommand;	/* -xscrollcommand; stored only. */
};

/* The unique strings of the special tags, made by the create command. */
static Ux_Uid allUid;
static Ux_Uid hideChildrenUid;
static Ux_Uid activeUid;

static UxConfigSpec treeSpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "ActiveAttributes", "normal",
	    UX_OFFSET(UxTree, activeAttributes), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_ATTRIBUTES, "-activeattributes", "activeAttributes",
	    "ActiveAttributes", "reverse",
	    UX_OFFSET(UxTree, activeAttributes), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	    "normal", UX_OFFSET(UxTree, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "white", UX_OFFSET(UxTree, activeBackground), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activebackground", "activeBackground", "Foreground",
	    "black", UX_OFFSET(UxTree, activeBackground), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "black", UX_OFFSET(UxTree, activeForeground), UX_CONFIG_COLOR_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-activeforeground", "activeForeground", "Background",
	    "white", UX_OFFSET(UxTree, activeForeground), UX_CONFIG_MONO_ONLY,
	    NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background",
	    "black", UX_OFFSET(UxTree, background), 0, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground",
	    "white", UX_OFFSET(UxTree, foreground), 0, NULL},
    {UX_CONFIG_COORD, "-height", "height", "Height",
	    "10", UX_OFFSET(UxTree, height), 0, NULL},
    {UX_CONFIG_ATTRIBUTES, "-selectattributes", "selectAttributes",
	    "SelectAttributes", "bold", UX_OFFSET(UxTree, selectAttributes),
	    0, NULL},
    {UX_CONFIG_COLOR, "-selectbackground", "selectBackground", "Foreground",
	    "black", UX_OFFSET(UxTree, selectBackground), 0, NULL},
    {UX_CONFIG_COLOR, "-selectforeground", "selectForeground", "Background",
	    "white", UX_OFFSET(UxTree, selectForeground), 0, NULL},
    {UX_CONFIG_STRING, "-takefocus", "takeFocus", "TakeFocus",
	    "1", UX_OFFSET(UxTree, takeFocus), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_COORD, "-width", "width", "Width",
	    "40", UX_OFFSET(UxTree, width), 0, NULL},
    {UX_CONFIG_STRING, "-xscrollcommand", "xScrollCommand", "ScrollCommand",
	    NULL, UX_OFFSET(UxTree, xScrollCommand), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_STRING, "-yscrollcommand", "yScrollCommand", "ScrollCommand",
	    NULL, UX_OFFSET(UxTree, yScrollCommand), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int TreeTagsParseProc(ClientData clientData, Tcl_Interp *interp,
	UxWindowRecord *winPtr, const char *value, char *widgRec, int offset);
static const char *TreeTagsPrintProc(ClientData clientData,
	UxWindowRecord *winPtr, char *widgRec, int offset,
	Tcl_FreeProc **freeProcPtr);

static UxCustomOption tagsOption = {
    TreeTagsParseProc, TreeTagsPrintProc, NULL
};

/*
 * Nodes are only ever configured with the given pairs.  The synonyms name
 * database names that no row of this table carries, so configure lists
 * them and every use of them fails with the engine's synonym message.
 */
static UxConfigSpec nodeSpecs[] = {
    {UX_CONFIG_ATTRIBUTES, "-attributes", NULL, NULL, NULL,
	    UX_OFFSET(UxTreeNode, attributes), 0, NULL},
    {UX_CONFIG_COLOR, "-background", NULL, NULL, NULL,
	    UX_OFFSET(UxTreeNode, background), 0, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", NULL, NULL, NULL,
	    UX_OFFSET(UxTreeNode, foreground), 0, NULL},
    {UX_CONFIG_CUSTOM, "-tags", NULL, NULL, NULL,
	    UX_OFFSET(UxTreeNode, tagPtr), UX_CONFIG_NULL_OK, &tagsOption},
    {UX_CONFIG_STRING, "-text", NULL, NULL, NULL,
	    UX_OFFSET(UxTreeNode, text), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

static int TreeWidgetCmd(ClientData clientData, Tcl_Interp *interp,
	int argc, const char **argv);
static int ConfigureTree(Tcl_Interp *interp, UxWidget *widgetPtr,
	int argc, const char **argv, int flags);
static void DisplayTree(UxWidget *widgetPtr);
static void DestroyTree(UxWidget *widgetPtr);

static const UxWidgetType treeType = {
    TreeWidgetCmd,		/* widgetCmdProc */
    ConfigureTree,		/* configureProc */
    DisplayTree,		/* displayProc */
    DestroyTree,		/* destroyProc */
    NULL,			/* eventProc */
    treeSpecs,			/* specs */
    sizeof(UxTree)		/* recordSize */
};

/*
 *----------------------------------------------------------------------
 *
 * Ux_TreeCmd --
 *
 *	The "tree" command: makes the window, the record and the widget
 *	command, and runs the configure step.
 *
 * Results:
 *	TCL_OK with the path name, or TCL_ERROR with a message (the window
 *	is then destroyed again).
 *
 *----------------------------------------------------------------------
 */

int
Ux_TreeCmd(ClientData clientData,	/* The main window. */
	Tcl_Interp *interp,
	int argc,
	const char **argv)
{
    UxTree *treePtr = (UxTree *) Ux_CreateWidget(clientData, interp, argc,
	    argv, "wrong # args:  should be \"", 0, &treeType);
    UxWindowRecord *winPtr;

    if (treePtr == NULL) {
	return TCL_ERROR;
    }
    winPtr = treePtr->widget.window;
    allUid = Ux_GetUid("all");
    hideChildrenUid = Ux_GetUid("hidechildren");
    activeUid = Ux_GetUid("active");
    Tcl_InitHashTable(&treePtr->nodeTable, TCL_ONE_WORD_KEYS);
    Ux_SetWindowClass(winPtr, "Tree");
    Ux_TrackWidgetFocus(&treePtr->widget);
    return Ux_InitWidget(&treePtr->widget, argc - 2, argv + 2, 0);
}

/* ---------------------------------------------------------------------
 * Small helpers.
 * --------------------------------------------------------------------- */

/*
 * The invariants of the record, checked in builds with assertions (the
 * sanitizer build) whenever the widget command or the redraw starts: the
 * top row lies among the visible nodes, there is a top node exactly when
 * there are nodes, and the active node carries the tag "active".
 */

#ifndef NDEBUG
static int HasTag(UxTreeNode *nodePtr, Ux_Uid tag);

static void
CheckTree(UxTree *treePtr)
{
    if (treePtr->topIndex < 0 || (treePtr->numVisible > 0
	    && treePtr->topIndex >= treePtr->numVisible)
	    || (treePtr->numVisible == 0 && treePtr->topIndex != 0)) {
	Tcl_Panic("CheckTree: top row %d of %d visible nodes",
		treePtr->topIndex, treePtr->numVisible);
    }
    if ((treePtr->topNode == NULL) != (treePtr->firstRoot == NULL)) {
	Tcl_Panic("CheckTree: top node and nodes disagree");
    }
    if (treePtr->activeNode != NULL
	    && !HasTag(treePtr->activeNode, activeUid)) {
	Tcl_Panic("CheckTree: the active node is not tagged active");
    }
}
#else
static void
CheckTree(UxTree *)
{
}
#endif

static int
WindowHeight(UxTree *treePtr)
{
    return (treePtr->widget.window != NULL) ? treePtr->widget.window->height
	    : 1;
}

static ClientData
IdKey(long id)
{
    return (ClientData) (intptr_t) id;
}

static void
AppendId(Tcl_Interp *interp, long id)
{
    char buffer[TCL_INTEGER_SPACE + 2];

    snprintf(buffer, sizeof(buffer), "%ld", id);
    Tcl_AppendElement(interp, buffer);
}

static int
HasTag(UxTreeNode *nodePtr, Ux_Uid tag)
{
    for (int i = 0; i < nodePtr->numTags; i++) {
	if (nodePtr->tagPtr[i] == tag) {
	    return 1;
	}
    }
    return 0;
}

/* Removes every occurrence of a tag; the last tag takes its place. */

static void
RemoveTag(UxTreeNode *nodePtr, Ux_Uid tag)
{
    for (int i = nodePtr->numTags - 1; i >= 0; i--) {
	if (nodePtr->tagPtr[i] == tag) {
	    nodePtr->tagPtr[i] = nodePtr->tagPtr[nodePtr->numTags - 1];
	    nodePtr->numTags--;
	}
    }
}

/* Makes room for at least size tags, keeping the ones stored. */

static void
GrowTags(UxTreeNode *nodePtr, int size)
{
    Ux_Uid *newPtr;

    if (size <= nodePtr->tagSpaceSize) {
	return;
    }
    newPtr = (Ux_Uid *) Ux_Alloc(size * sizeof(Ux_Uid));
    memcpy(newPtr, nodePtr->tagPtr, nodePtr->numTags * sizeof(Ux_Uid));
    if (nodePtr->tagPtr != nodePtr->tagSpace) {
	Ux_Free(nodePtr->tagPtr);
    }
    nodePtr->tagPtr = newPtr;
    nodePtr->tagSpaceSize = size;
}

/* Frees what a node owns and the node; it is in no list or table. */

static void
FreeNode(UxTreeNode *nodePtr)
{
    Ux_FreeOptions(nodeSpecs, (char *) nodePtr, 0);
    if (nodePtr->tagPtr != nodePtr->tagSpace) {
	Ux_Free(nodePtr->tagPtr);
    }
    Ux_Free(nodePtr);
}

/* The node after this one in row order when its children would show. */

static UxTreeNode *
NextVisibleNode(UxTreeNode *nodePtr)
{
    if ((nodePtr->flags & NODE_EXPANDED) && nodePtr->firstChild != NULL) {
	return nodePtr->firstChild;
    }
    for (; nodePtr != NULL; nodePtr = nodePtr->parent) {
	if (nodePtr->nextSibling != NULL) {
	    return nodePtr->nextSibling;
	}
    }
    return NULL;
}

/*
 * The row before a node: a first child gives its parent, a later node
 * its earlier sibling's last visible descendant (the sibling itself when
 * collapsed); the first top-level node gives itself.
 */

static UxTreeNode *
PrevVisibleNode(UxTree *treePtr, UxTreeNode *nodePtr)
{
    UxTreeNode *prevPtr = (nodePtr->parent != NULL)
	    ? nodePtr->parent->firstChild : treePtr->firstRoot;

    if (prevPtr == nodePtr) {
	return (nodePtr->parent != NULL) ? nodePtr->parent : nodePtr;
    }
    while (prevPtr->nextSibling != nodePtr) {
	prevPtr = prevPtr->nextSibling;
    }
    while ((prevPtr->flags & NODE_EXPANDED) && prevPtr->lastChild != NULL) {
	prevPtr = prevPtr->lastChild;
    }
    return prevPtr;
}

/* The visible index of a node, or -1 when a collapsed ancestor hides it. */

static int
VisibleIndex(UxTree *treePtr, UxTreeNode *targetPtr)
{
    int index = 0;

    for (UxTreeNode *nodePtr = treePtr->firstRoot; nodePtr != NULL;
	    nodePtr = NextVisibleNode(nodePtr), index++) {
	if (nodePtr == targetPtr) {
	    return index;
	}
    }
    return -1;
}

/*
 * Counts the visible nodes and finds the top node among them; a top node
 * that is hidden or gone gives way to the first node.  A changed count or
 * top index asks for a view report.
 */

static void
ComputeVisibleNodes(UxTree *treePtr)
{
    int count = 0, topIndex = -1;

    for (UxTreeNode *nodePtr = treePtr->firstRoot; nodePtr != NULL;
	    nodePtr = NextVisibleNode(nodePtr), count++) {
	if (nodePtr == treePtr->topNode) {
	    topIndex = count;
	}
    }
    if (topIndex < 0) {
	treePtr->topNode = treePtr->firstRoot;
	topIndex = 0;
    }
    if (topIndex != treePtr->topIndex || count != treePtr->numVisible) {
	treePtr->widget.flags |= TREE_REPORT_Y;
    }
    treePtr->topIndex = topIndex;
    treePtr->numVisible = count;
}

/* Leaves the tree without an active node; the "active" tags go. */

static void
ClearActiveNode(UxTree *treePtr)
{
    if (treePtr->activeNode != NULL) {
	RemoveTag(treePtr->activeNode, activeUid);
	treePtr->activeNode = NULL;
    }
}

/* Collapses (expand 0) or expands a node; a change shows at once. */

static void
SetExpanded(UxTreeNode *nodePtr, int expand)
{
    int expanded = (nodePtr->flags & NODE_EXPANDED) != 0;

    if (expanded == expand) {
	return;
    }
    if (expand) {
	nodePtr->flags |= NODE_EXPANDED;
    } else {
	nodePtr->flags &= ~NODE_EXPANDED;
    }
    ComputeVisibleNodes(nodePtr->tree);
    Ux_EventuallyRedrawWidget(&nodePtr->tree->widget);
}

/*
 * Adds a tag to a node (nothing when the node has it).  "active" makes the
 * node the active node, "hidechildren" collapses it.
 */

static void
AddTag(UxTreeNode *nodePtr, Ux_Uid tag)
{
    UxTree *treePtr = nodePtr->tree;

    if (HasTag(nodePtr, tag)) {
	return;
    }
    if (tag == activeUid) {
	ClearActiveNode(treePtr);
	treePtr->activeNode = nodePtr;
    }
    if (nodePtr->numTags == nodePtr->tagSpaceSize) {
	GrowTags(nodePtr, nodePtr->tagSpaceSize + NODE_TAG_SPACE);
    }
    nodePtr->tagPtr[nodePtr->numTags++] = tag;
    if (tag == hideChildrenUid) {
	SetExpanded(nodePtr, 0);
    }
    if (tag == activeUid || tag == hideChildrenUid) {
	Ux_EventuallyRedrawWidget(&treePtr->widget);
    }
}

/* ---------------------------------------------------------------------
 * Finding nodes by tag or id.
 * --------------------------------------------------------------------- */

struct UxTreeSearch {
    UxTree *tree;		/* Tree searched. */
    Tcl_HashSearch search;	/* Traversal of the node table. */
    Ux_Uid tag;			/* Tag searched for; NULL: every node. */
    int done;			/* Non-zero once nothing more comes. */
};

/*
 * The first node a tagOrId matches: a word that begins with a digit and
 * that strtoul reads whole is an id, any other word a tag ("all": every
 * node).  Several nodes come in the table's order, not the tree's.
 */

static UxTreeNode *
FindFirstNode(UxTree *treePtr, const char *tagOrId, UxTreeSearch *searchPtr)
{
    Tcl_HashEntry *entryPtr;

    searchPtr->tree = treePtr;
    searchPtr->done = 0;
    searchPtr->tag = NULL;
    if (tagOrId[0] >= '0' && tagOrId[0] <= '9') {
	char *end;
	unsigned long id = strtoul(tagOrId, &end, 0);

	if (*end == '\0') {
	    searchPtr->done = 1;
	    entryPtr = Tcl_FindHashEntry(&treePtr->nodeTable,
		    (const char *) IdKey((long) id));
	    return (entryPtr != NULL)
		    ? (UxTreeNode *) Tcl_GetHashValue(entryPtr) : NULL;
	}
    }
    if (treePtr->nodeTable.numEntries == 0) {
	searchPtr->done = 1;
	return NULL;
    }
    Ux_Uid tag = Ux_GetUid(tagOrId);

    searchPtr->tag = (tag == allUid) ? NULL : tag;
    for (entryPtr = Tcl_FirstHashEntry(&treePtr->nodeTable,
	    &searchPtr->search); entryPtr != NULL;
	    entryPtr = Tcl_NextHashEntry(&searchPtr->search)) {
	UxTreeNode *nodePtr = (UxTreeNode *) Tcl_GetHashValue(entryPtr);

	if (searchPtr->tag == NULL || HasTag(nodePtr, searchPtr->tag)) {
	    return nodePtr;
	}
    }
    searchPtr->done = 1;
    return NULL;
}

/* The next node of a search, or NULL.  The table must not change between
 * the calls. */

static UxTreeNode *
FindNextNode(UxTreeSearch *searchPtr)
{
    Tcl_HashEntry *entryPtr;

    if (searchPtr->done) {
	return NULL;
    }
    while ((entryPtr = Tcl_NextHashEntry(&searchPtr->search)) != NULL) {
	UxTreeNode *nodePtr = (UxTreeNode *) Tcl_GetHashValue(entryPtr);

	if (searchPtr->tag == NULL || HasTag(nodePtr, searchPtr->tag)) {
	    return nodePtr;
	}
    }
    searchPtr->done = 1;
    return NULL;
}

static int
NoSelectableNode(Tcl_Interp *interp, const char *tagOrId)
{
    Tcl_AppendResult(interp, "can't find a selectable node \"", tagOrId,
	    "\"", (char *) NULL);
    return TCL_ERROR;
}

/* ---------------------------------------------------------------------
 * The -tags option of nodes.
 * --------------------------------------------------------------------- */

/*
 *----------------------------------------------------------------------
 *
 * TreeTagsParseProc --
 *
 *	Replaces a node's tags with the words of a list (as unique
 *	strings; a repeated word is stored once).
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the list's parse message.
 *
 * Side effects:
 *	The presence of "hidechildren" collapses or expands the node,
 *	"active" makes it the tree's active node (the previous one loses
 *	its "active" tag); a change is redrawn.
 *
 *----------------------------------------------------------------------
 */

static int
TreeTagsParseProc(ClientData, Tcl_Interp *interp, UxWindowRecord *,
	const char *value, char *widgRec, int)
{
    UxTreeNode *nodePtr = (UxTreeNode *) widgRec;
    UxTree *treePtr = nodePtr->tree;
    const char **words;
    int count, hide = 0, active = 0;

    if (Tcl_SplitList(interp, value, &count, &words) != TCL_OK) {
	return TCL_ERROR;
    }
    if (HasTag(nodePtr, activeUid)) {
	ClearActiveNode(treePtr);
    }
    nodePtr->numTags = 0;
    GrowTags(nodePtr, count);
    for (int i = 0; i < count; i++) {
	Ux_Uid tag = Ux_GetUid(words[i]);

	if (!HasTag(nodePtr, tag)) {
	    nodePtr->tagPtr[nodePtr->numTags++] = tag;
	}
	hide |= (tag == hideChildrenUid);
	active |= (tag == activeUid);
    }
    Tcl_Free((char *) words);
    SetExpanded(nodePtr, !hide);
    if (active) {
	ClearActiveNode(treePtr);
	treePtr->activeNode = nodePtr;
	Ux_EventuallyRedrawWidget(&treePtr->widget);
    }
    return TCL_OK;
}

static const char *
TreeTagsPrintProc(ClientData, UxWindowRecord *, char *widgRec, int,
	Tcl_FreeProc **freeProcPtr)
{
    UxTreeNode *nodePtr = (UxTreeNode *) widgRec;

    *freeProcPtr = NULL;
    if (nodePtr->numTags == 0) {
	return "";
    }
    if (nodePtr->numTags == 1) {
	return nodePtr->tagPtr[0];
    }
    *freeProcPtr = TCL_DYNAMIC;
    return Tcl_Merge(nodePtr->numTags, nodePtr->tagPtr);
}

/* ---------------------------------------------------------------------
 * Inserting and deleting nodes.
 * --------------------------------------------------------------------- */

/*
 *----------------------------------------------------------------------
 *
 * TreeInsert --
 *
 *	"insert ?id? ?option value ...?": a word that strtoul reads whole
 *	names the parent (empty: top level); else the options start at
 *	the first word.
 *
 * Results:
 *	TCL_OK with the new node's id, or TCL_ERROR with a message.  A
 *	failing insert uses up an id all the same.
 *
 *----------------------------------------------------------------------
 */

static int
TreeInsert(UxTree *treePtr, Tcl_Interp *interp, int argc, const char **argv)
{
    UxTreeNode *parentPtr = NULL, *nodePtr;
    const char *first = argv[2];
    char *end;
    unsigned long parentId = strtoul(first, &end, 0);
    int isNew;

    argc -= 2;
    argv += 2;
    if (*end == '\0') {
	if (first[0] != '\0') {
	    Tcl_HashEntry *entryPtr = Tcl_FindHashEntry(&treePtr->nodeTable,
		    (const char *) IdKey((long) parentId));

	    if (entryPtr == NULL) {
		Tcl_AppendResult(interp, "no node with id \"", first, "\"",
			(char *) NULL);
		return TCL_ERROR;
	    }
	    parentPtr = (UxTreeNode *) Tcl_GetHashValue(entryPtr);
	}
	argc--;
	argv++;
    }

    nodePtr = (UxTreeNode *) Ux_Alloc(sizeof(UxTreeNode));
    memset(nodePtr, 0, sizeof(UxTreeNode));
    nodePtr->id = treePtr->nextId++;
    nodePtr->level = (parentPtr != NULL) ? parentPtr->level + 1 : 0;
    nodePtr->tree = treePtr;
    nodePtr->parent = parentPtr;
    nodePtr->tagPtr = nodePtr->tagSpace;
    nodePtr->tagSpaceSize = NODE_TAG_SPACE;
    nodePtr->foreground = nodePtr->background = nodePtr->attributes = -1;
    nodePtr->flags = NODE_EXPANDED;

    /*
     * Drawing a row writes the two prefix entries of the node's own level,
     * so the buffer covers every level up to the deepest node's.
     */

    if (2 * (nodePtr->level + 1) > treePtr->prefixSize) {
	int size = 8 * nodePtr->level;

	if (size < 2 * (nodePtr->level + 1)) {
	    size = 2 * (nodePtr->level + 1);
	}
	Ux_Free(treePtr->prefix);
	treePtr->prefix = (Ux_Chtype *) Ux_Alloc(size * sizeof(Ux_Chtype));
	treePtr->prefixSize = size;
    }

    if (Ux_ConfigureWidget(interp, treePtr->widget.window, nodeSpecs, argc,
	    argv, (char *) nodePtr, UX_CONFIG_ARGV_ONLY) != TCL_OK) {
	if (treePtr->activeNode == nodePtr) {
	    treePtr->activeNode = NULL;
	}
	FreeNode(nodePtr);
	return TCL_ERROR;
    }

    Tcl_SetHashValue(Tcl_CreateHashEntry(&treePtr->nodeTable,
	    (const char *) IdKey(nodePtr->id), &isNew), nodePtr);
    if (parentPtr == NULL) {
	if (treePtr->lastRoot == NULL) {
	    treePtr->firstRoot = nodePtr;
	} else {
	    treePtr->lastRoot->nextSibling = nodePtr;
	}
	treePtr->lastRoot = nodePtr;
    } else {
	if (parentPtr->lastChild == NULL) {
	    parentPtr->firstChild = nodePtr;
	} else {
	    parentPtr->lastChild->nextSibling = nodePtr;
	}
	parentPtr->lastChild = nodePtr;
    }
    ComputeVisibleNodes(treePtr);
    Ux_EventuallyRedrawWidget(&treePtr->widget);
    Tcl_ResetResult(interp);
    AppendId(interp, nodePtr->id);
    return TCL_OK;
}

/*
 * Deletes a node with its subtree, depth first.  A deleted top node gives
 * way to its parent; the caller recomputes the visible nodes.
 */

static void
DeleteTreeNode(UxTree *treePtr, UxTreeNode *nodePtr)
{
    UxTreeNode **linkPtr, *prevPtr = NULL;

    while (nodePtr->firstChild != NULL) {
	DeleteTreeNode(treePtr, nodePtr->firstChild);
    }
    if (treePtr->topNode == nodePtr) {
	treePtr->topNode = nodePtr->parent;
    }
    if (treePtr->activeNode == nodePtr) {
	treePtr->activeNode = NULL;
    }
    linkPtr = (nodePtr->parent != NULL) ? &nodePtr->parent->firstChild
	    : &treePtr->firstRoot;
    while (*linkPtr != nodePtr) {
	if (*linkPtr == NULL) {
	    Tcl_Panic("DeleteTreeNode: node not among its siblings");
	}
	prevPtr = *linkPtr;
	linkPtr = &prevPtr->nextSibling;
    }
    *linkPtr = nodePtr->nextSibling;
    if (nodePtr->parent != NULL) {
	if (nodePtr->parent->lastChild == nodePtr) {
	    nodePtr->parent->lastChild = prevPtr;
	}
    } else if (treePtr->lastRoot == nodePtr) {
	treePtr->lastRoot = prevPtr;
    }
    Tcl_DeleteHashEntry(Tcl_FindHashEntry(&treePtr->nodeTable,
	    (const char *) IdKey(nodePtr->id)));
    FreeNode(nodePtr);
}

/* ---------------------------------------------------------------------
 * The view.
 * --------------------------------------------------------------------- */

static void
TreeYView(UxTree *treePtr, double *firstPtr, double *lastPtr)
{
    Ux_ViewFractions(treePtr->topIndex, WindowHeight(treePtr),
	    treePtr->numVisible, firstPtr, lastPtr);
}

/* Puts the visible node of that index (clamped) on row 0. */

static void
SetTreeTop(UxTree *treePtr, int index)
{
    UxTreeNode *nodePtr;
    int i;

    if (index > treePtr->numVisible - WindowHeight(treePtr)) {
	index = treePtr->numVisible - WindowHeight(treePtr);
    }
    if (index < 0) {
	index = 0;
    }
    if (index == treePtr->topIndex) {
	return;
    }
    if (index < treePtr->topIndex || treePtr->topNode == NULL) {
	nodePtr = treePtr->firstRoot;
	i = 0;
    } else {
	nodePtr = treePtr->topNode;
	i = treePtr->topIndex;
    }
    for (; i < index && nodePtr != NULL; i++) {
	nodePtr = NextVisibleNode(nodePtr);
    }
    treePtr->topNode = nodePtr;
    treePtr->topIndex = index;
    treePtr->widget.flags |= TREE_REPORT_Y;
    Ux_EventuallyRedrawWidget(&treePtr->widget);
}

/*
 *----------------------------------------------------------------------
 *
 * TreeUpdateScrollbar --
 *
 *	Evaluates -yscrollcommand with the two fractions of the view.
 *
 * Side effects:
 *	Runs a script, which may do anything, destroying the tree too (the
 *	caller holds the record and checks its window afterwards).  An
 *	error goes to the background-error report.  The result is reset.
 *
 *----------------------------------------------------------------------
 */

static void
TreeUpdateScrollbar(UxTree *treePtr)
{
    double first, last;

    if (treePtr->yScrollCommand == NULL) {
	return;
    }
    TreeYView(treePtr, &first, &last);
    Ux_ReportScroll(treePtr->widget.interp, treePtr->yScrollCommand, first,
	    last, "\n    (vertical scrolling command executed by tree)");
}

/* ---------------------------------------------------------------------
 * Configuration, display and events.
 * --------------------------------------------------------------------- */

static int
ConfigureTree(Tcl_Interp *interp, UxWidget *widgetPtr, int argc,
	const char **argv, int flags)
{
    UxTree *treePtr = (UxTree *) widgetPtr;

    if (Ux_ConfigureWidget(interp, widgetPtr->window, treeSpecs, argc, argv,
	    (char *) treePtr, flags) != TCL_OK) {
	return TCL_ERROR;
    }
    Ux_GeometryRequest(widgetPtr->window,
	    (treePtr->width > 0) ? Ux_ClampCells(treePtr->width) : 1,
	    (treePtr->height > 0) ? Ux_ClampCells(treePtr->height) : 1);
    Ux_EventuallyRedrawWidget(&treePtr->widget);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * DisplayTree --
 *
 *	The idle redraw: reports the view when it may have moved, then
 *	draws one visible node per row from the top node, each behind its
 *	tree lines, and blanks the rows below.
 *
 * Side effects:
 *	May run the scroll command.  Draws into the tree's curses window.
 *
 *----------------------------------------------------------------------
 */

static void
DisplayTree(UxWidget *widgetPtr)
{
    UxTree *treePtr = (UxTree *) widgetPtr;
    UxWindowRecord *winPtr;
    UxTreeNode *nodePtr, *ancestorPtr;
    Ux_Chtype rarrow, ulcorner, llcorner, vline, hline, ltee, ttee;
    Ux_Chtype *prefix;
    WINDOW *w;
    int row, width, height;

    CheckTree(treePtr);

    /* Cleared first, so that a scroll command that moves the view again
     * is reported again. */
    if (widgetPtr->flags & TREE_REPORT_Y) {
	widgetPtr->flags &= ~TREE_REPORT_Y;
	TreeUpdateScrollbar(treePtr);
    }
    winPtr = widgetPtr->window;
    if (winPtr == NULL || winPtr->cursesWindow == NULL) {
	return;
    }
    w = winPtr->cursesWindow;
    width = winPtr->width;
    height = winPtr->height;

    Ux_SetWindowColors(winPtr, treePtr->foreground, treePtr->background,
	    treePtr->attributes);
    if (treePtr->firstRoot == NULL) {
	Ux_ClearBelow(winPtr, 0, 0);
	/* Nothing else could show the focus: the cursor does. */
	wmove(w, 0, 0);
	Ux_ShowCursor(winPtr, 1);
	return;
    }
    Ux_ShowCursor(winPtr, 0);
    Ux_GetGChar(NULL, "rarrow", &rarrow);
    Ux_GetGChar(NULL, "ulcorner", &ulcorner);
    Ux_GetGChar(NULL, "llcorner", &llcorner);
    Ux_GetGChar(NULL, "vline", &vline);
    Ux_GetGChar(NULL, "hline", &hline);
    Ux_GetGChar(NULL, "ltee", &ltee);
    Ux_GetGChar(NULL, "ttee", &ttee);

    /* The lines of the top node's ancestors: a vertical line goes on
     * below an ancestor that has a later sibling. */
    prefix = treePtr->prefix;
    nodePtr = treePtr->topNode;
    for (ancestorPtr = (nodePtr != NULL) ? nodePtr->parent : NULL;
	    ancestorPtr != NULL; ancestorPtr = ancestorPtr->parent) {
	prefix[2 * ancestorPtr->level] =
		(ancestorPtr->nextSibling != NULL) ? vline : ' ';
	prefix[2 * ancestorPtr->level + 1] = ' ';
    }

    for (row = 0; nodePtr != NULL && row < height; row++) {
	Ux_Chtype glyphs[8];
	int numGlyphs = 0, j = 0;
	UxTreeNode *nextPtr;

	if (nodePtr->parent == NULL) {
	    glyphs[numGlyphs++] = (nodePtr == treePtr->firstRoot
		    && nodePtr == treePtr->lastRoot) ? hline
		    : (nodePtr == treePtr->firstRoot) ? ulcorner
		    : (nodePtr == treePtr->lastRoot) ? llcorner : ltee;
	}
	wmove(w, row, 0);
	for (int k = 0; k < numGlyphs; k++) {
	    mvwaddch(w, row, j++, glyphs[k]);
	}
	for (int k = 0; k < 2 * nodePtr->level && j < width; k++) {
	    mvwaddch(w, row, j++, prefix[k]);
	}
	numGlyphs = 0;
	if (nodePtr->parent != NULL) {
	    glyphs[numGlyphs++] = (nodePtr->parent->lastChild == nodePtr)
		    ? llcorner : ltee;
	}
	glyphs[numGlyphs++] = hline;
	if ((nodePtr->flags & NODE_EXPANDED) && nodePtr->firstChild != NULL) {
	    glyphs[numGlyphs++] = ttee;
	} else {
	    glyphs[numGlyphs++] = (nodePtr->firstChild != NULL) ? rarrow
		    : hline;
	}
	glyphs[numGlyphs++] = ' ';
	for (int k = 0; k < numGlyphs && j < width; k++) {
	    mvwaddch(w, row, j++, glyphs[k]);
	}
	nextPtr = NextVisibleNode(nodePtr);

	/* The text, in the colours of the node's state. */
	int selected = (nodePtr->flags & NODE_SELECTED) != 0;

	if (nodePtr == treePtr->activeNode
		&& (widgetPtr->flags & UX_GOT_FOCUS)) {
	    Ux_SetWindowColors(winPtr, treePtr->activeForeground,
		    treePtr->activeBackground, treePtr->activeAttributes
		    | (selected ? treePtr->selectAttributes : 0));
	} else if (selected) {
	    Ux_SetWindowColors(winPtr, treePtr->selectForeground,
		    treePtr->selectBackground, treePtr->selectAttributes);
	}
	if (j < width && nodePtr->text != NULL) {
	    int numBytes = (int) strlen(nodePtr->text), used;

	    Ux_DisplayChars(winPtr->mainRecord, w, nodePtr->text, numBytes,
		    j, row, j, UX_NEWLINES_AS_TEXT | UX_NO_TAB_EXPANSION);
	    Ux_MeasureChars(winPtr->mainRecord, nodePtr->text, numBytes, j,
		    width, j, UX_NEWLINES_AS_TEXT | UX_NO_TAB_EXPANSION, &j,
		    &used);
	}
	Ux_SetWindowColors(winPtr, treePtr->foreground, treePtr->background,
		treePtr->attributes);
	if (j < width) {
	    Ux_ClearLine(winPtr, j, row);
	}

	/* What the rows of the node's descendants show at its level. */
	prefix[2 * nodePtr->level] = (nodePtr->nextSibling != NULL)
		? vline : ' ';
	prefix[2 * nodePtr->level + 1] = ' ';
	nodePtr = nextPtr;
    }
    if (row < height) {
	Ux_ClearBelow(winPtr, 0, row);
    }
}

/* Frees the nodes and the options when the last holder lets go. */

static void
DestroyTree(UxWidget *widgetPtr)
{
    UxTree *treePtr = (UxTree *) widgetPtr;
    Tcl_HashSearch search;

    Ux_Free(treePtr->prefix);
    treePtr->prefix = NULL;
    for (Tcl_HashEntry *entryPtr = Tcl_FirstHashEntry(&treePtr->nodeTable,
	    &search); entryPtr != NULL; entryPtr = Tcl_NextHashEntry(&search)) {
	FreeNode((UxTreeNode *) Tcl_GetHashValue(entryPtr));
    }
    Tcl_DeleteHashTable(&treePtr->nodeTable);
    treePtr->firstRoot = treePtr->lastRoot = NULL;
    treePtr->topNode = treePtr->activeNode = NULL;
    Ux_FreeOptions(treeSpecs, (char *) treePtr, 0);
}

/* ---------------------------------------------------------------------
 * The widget command.
 * --------------------------------------------------------------------- */

enum {
    SEARCH_ALL, SEARCH_NEXT, SEARCH_NEAREST, SEARCH_PREV, SEARCH_WITHTAG
};

static const UxSubcommand searchCommands[] = {
    {"all", 2},
    {"next", 3},
    {"nearest", 3},
    {"prev", 1},
    {"withtag", 1},
    {NULL, 0}
};

/* Words after the search command's name, and its usage. */
static const struct {
    int words;
    const char *usage;
} searchUsage[] = {
    {0, " all"},
    {1, " next tagOrId"},
    {2, " nearest x y"},
    {1, " prev tagOrId"},
    {1, " withtag tagOrId"}
};

/* Tags a found node, or (tag NULL) appends its id to the result. */

static void
TagOrListNode(Tcl_Interp *interp, UxTreeNode *nodePtr, Ux_Uid tag)
{
    if (tag == NULL) {
	AppendId(interp, nodePtr->id);
    } else {
	AddTag(nodePtr, tag);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * TreeSearchCmd --
 *
 *	The search commands of "find" and "addtag": argv[0] is the search
 *	command's name.  Each node found is tagged with tag, or, without a
 *	tag, listed by its id.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message (widgetName and cmdText make
 *	the usage text).
 *
 *----------------------------------------------------------------------
 */

static int
TreeSearchCmd(UxTree *treePtr, Tcl_Interp *interp, const char *widgetName,
	const char *cmdText, int argc, const char **argv, Ux_Uid tag)
{
    UxTreeSearch search;
    UxTreeNode *nodePtr;
    int kind = Ux_MatchSubcommand(argv[0], searchCommands);

    if (kind < 0) {
	Tcl_AppendResult(interp, "bad search command \"", argv[0],
		"\": must be all, nearest, or withtag", (char *) NULL);
	return TCL_ERROR;
    }
    if (argc - 1 != searchUsage[kind].words) {
	Tcl_AppendResult(interp, "wrong # args:  must be \"", widgetName,
		cmdText, searchUsage[kind].usage, (char *) NULL);
	return TCL_ERROR;
    }
    switch (kind) {
    case SEARCH_ALL:
    case SEARCH_WITHTAG:
	for (nodePtr = FindFirstNode(treePtr,
		(kind == SEARCH_ALL) ? "all" : argv[1], &search);
		nodePtr != NULL; nodePtr = FindNextNode(&search)) {
	    TagOrListNode(interp, nodePtr, tag);
	}
	break;
    case SEARCH_NEXT:
    case SEARCH_PREV:
	nodePtr = FindFirstNode(treePtr, argv[1], &search);
	if (nodePtr == NULL) {
	    nodePtr = treePtr->firstRoot;
	}
	if (nodePtr != NULL) {
	    nodePtr = (kind == SEARCH_NEXT) ? NextVisibleNode(nodePtr)
		    : PrevVisibleNode(treePtr, nodePtr);
	}
	if (nodePtr != NULL) {
	    TagOrListNode(interp, nodePtr, tag);
	}
	break;
    case SEARCH_NEAREST: {
	int x, y;

	if (Ux_GetCoord(interp, treePtr->widget.window, argv[1], &x) != TCL_OK
		|| Ux_GetCoord(interp, treePtr->widget.window, argv[2], &y)
		!= TCL_OK) {
	    return TCL_ERROR;
	}
	if (y > WindowHeight(treePtr) - 1) {
	    y = WindowHeight(treePtr) - 1;
	}
	nodePtr = treePtr->topNode;
	for (; y > 0 && nodePtr != NULL; y--) {
	    nodePtr = NextVisibleNode(nodePtr);
	}
	if (nodePtr != NULL) {
	    /*
	     * The node's id is the result for addtag too; the node is also
	     * tagged, as every other search does.
	     */

	    TagOrListNode(interp, nodePtr, tag);
	    if (tag != NULL) {
		AppendId(interp, nodePtr->id);
	    }
	}
	break;
    }
    }
    return TCL_OK;
}

/* "dtag tagOrId ?tagToDelete?". */

static void
TreeDtag(UxTree *treePtr, const char *tagOrId, const char *tagName)
{
    Ux_Uid tag = Ux_GetUid(tagName);
    UxTreeSearch search;

    for (UxTreeNode *nodePtr = FindFirstNode(treePtr, tagOrId, &search);
	    nodePtr != NULL; nodePtr = FindNextNode(&search)) {
	RemoveTag(nodePtr, tag);
	if (tag == activeUid && nodePtr == treePtr->activeNode) {
	    treePtr->activeNode = NULL;
	    Ux_EventuallyRedrawWidget(&treePtr->widget);
	}
	if (tag == hideChildrenUid) {
	    SetExpanded(nodePtr, 1);
	}
    }
}

enum {
    SELECT_CLEAR, SELECT_INCLUDES, SELECT_SET
};

static const UxSubcommand selectOptions[] = {
    {"clear", 1},
    {"includes", 1},
    {"set", 1},
    {NULL, 0}
};

/* "select option tagOrId": the nodes are looked up first. */

static int
TreeSelect(UxTree *treePtr, Tcl_Interp *interp, const char *option,
	const char *tagOrId)
{
    UxTreeSearch search;
    UxTreeNode *nodePtr = FindFirstNode(treePtr, tagOrId, &search);
    int which;

    if (nodePtr == NULL) {
	return NoSelectableNode(interp, tagOrId);
    }
    which = Ux_MatchSubcommand(option, selectOptions);
    switch (which) {
    case SELECT_INCLUDES:
	Tcl_SetResult(interp,
		(char *) ((nodePtr->flags & NODE_SELECTED) ? "1" : "0"),
		TCL_STATIC);
	return TCL_OK;
    case SELECT_CLEAR:
    case SELECT_SET:
	for (; nodePtr != NULL; nodePtr = FindNextNode(&search)) {
	    if (which == SELECT_SET) {
		nodePtr->flags |= NODE_SELECTED;
	    } else {
		nodePtr->flags &= ~NODE_SELECTED;
	    }
	}
	Ux_EventuallyRedrawWidget(&treePtr->widget);
	return TCL_OK;
    }
    Tcl_AppendResult(interp, "bad select option \"", option,
	    "\": must be clear, includes, or set", (char *) NULL);
    return TCL_ERROR;
}

/* "yview ?args?". */

static int
TreeYviewCmd(UxTree *treePtr, Tcl_Interp *interp, int argc,
	const char **argv)
{
    int height = WindowHeight(treePtr);
    double first, last;
    int index;

    if (argc == 2) {
	TreeYView(treePtr, &first, &last);
	Tcl_SetResult(interp, (char *) Ux_FractionsText(first, last).c_str(),
		TCL_VOLATILE);
	return TCL_OK;
    }
    if (argc == 3) {
	UxTreeSearch search;
	UxTreeNode *nodePtr = FindFirstNode(treePtr, argv[2], &search);

	if (nodePtr == NULL) {
	    return NoSelectableNode(interp, argv[2]);
	}
	index = VisibleIndex(treePtr, nodePtr);
	if (index >= 0 && (index < treePtr->topIndex
		|| index > treePtr->topIndex + height - 1)) {
	    SetTreeTop(treePtr, index - height / 2);
	}
	return TCL_OK;
    }
    UxScrollView view = {treePtr->topIndex, Ux_ScrollPage(height),
	    treePtr->numVisible, treePtr->numVisible - height, 0.5};

    if (Ux_ScrollTarget(interp, argc, argv, view, &index) != TCL_OK) {
	return TCL_ERROR;
    }
    SetTreeTop(treePtr, index);
    return TCL_OK;
}

enum {
    CMD_ADDTAG, CMD_CGET, CMD_CHILDREN, CMD_CONFIGURE, CMD_DELETE, CMD_DTAG,
    CMD_FIND, CMD_GETTAGS, CMD_INSERT, CMD_NODECGET, CMD_NODECONFIGURE,
    CMD_PARENT, CMD_SELECT, CMD_XVIEW, CMD_YVIEW
};

static const UxSubcommand treeSubcommands[] = {
    {"addtag", 1},
    {"cget", 2},
    {"children", 2},
    {"configure", 2},
    {"delete", 2},
    {"dtag", 2},
    {"find", 2},
    {"gettags", 1},
    {"insert", 1},
    {"nodecget", 6},
    {"nodeconfigure", 6},
    {"parent", 2},
    {"select", 2},
    {"xview", 1},
    {"yview", 1},
    {NULL, 0}
};

/* Word counts (minimum, maximum; -1: any) and usage of each sub-command. */
static const UxSubcommandWords treeUsage[] = {
    {4, -1, " addtags tag searchCommand ?arg arg ...?"},
    {3, 3, " cget option"},
    {2, 3, " children ?tagOrId?"},
    {2, -1, NULL},
    {2, -1, NULL},
    {3, 4, " dtag tagOrId ?tagToDelete?"},
    {3, -1, " find searchCommand ?arg arg ...?"},
    {3, 3, " gettags tagOrId"},
    {3, -1, " insert ?id? ?option value ...?"},
    {4, 4, " nodecget tagOrId option"},
    {3, -1, " nodeconfigure tagOrId ?option value ...?"},
    {3, 3, " parent tagOrId"},
    {4, 4, " select option tagOrId"},
    {2, -1, NULL},
    {2, -1, NULL}
};
static_assert(UxOneRowPerName(treeUsage, treeSubcommands),
	"one word count per sub-command");

/*
 *----------------------------------------------------------------------
 *
 * TreeWidgetCmd --
 *
 *	The widget command (the skeleton holds the record and empties the
 *	result first).
 *
 * Results:
 *	A Tcl result.
 *
 * Side effects:
 *	Changes of the nodes, their tags or the view are redrawn at idle
 *	time.
 *
 *----------------------------------------------------------------------
 */

static int
TreeWidgetCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxTree *treePtr = (UxTree *) clientData;
    UxWidget *widgetPtr = &treePtr->widget;
    UxTreeSearch search;
    UxTreeNode *nodePtr;
    int option;

    CheckTree(treePtr);
    option = Ux_WidgetSubcommandWords(interp, argc, argv, treeSubcommands,
	    " must be cget or configure", treeUsage);
    if (option < 0) {
	return TCL_ERROR;
    }

    switch (option) {
    case CMD_ADDTAG:
	return TreeSearchCmd(treePtr, interp, argv[0], " addtag tag",
		argc - 3, argv + 3, Ux_GetUid(argv[2]));
    case CMD_CGET:
	return Ux_WidgetCget(interp, widgetPtr, argc, argv, 0);
    case CMD_CHILDREN:
	if (argc == 2) {
	    nodePtr = treePtr->firstRoot;
	} else {
	    nodePtr = FindFirstNode(treePtr, argv[2], &search);
	    if (nodePtr == NULL) {
		return TCL_ERROR;
	    }
	    nodePtr = nodePtr->firstChild;
	}
	for (; nodePtr != NULL; nodePtr = nodePtr->nextSibling) {
	    AppendId(interp, nodePtr->id);
	}
	return TCL_OK;
    case CMD_CONFIGURE:
	return Ux_WidgetConfigure(interp, widgetPtr, argc, argv, 0);
    case CMD_DELETE:
	for (int i = 2; i < argc; i++) {
	    while ((nodePtr = FindFirstNode(treePtr, argv[i], &search))
		    != NULL) {
		DeleteTreeNode(treePtr, nodePtr);
		ComputeVisibleNodes(treePtr);
		Ux_EventuallyRedrawWidget(&treePtr->widget);
	    }
	}
	return TCL_OK;
    case CMD_DTAG:
	TreeDtag(treePtr, argv[2], (argc == 4) ? argv[3] : argv[2]);
	return TCL_OK;
    case CMD_FIND:
	return TreeSearchCmd(treePtr, interp, argv[0], " find", argc - 2,
		argv + 2, NULL);
    case CMD_GETTAGS:
	nodePtr = FindFirstNode(treePtr, argv[2], &search);
	if (nodePtr != NULL) {
	    for (int i = 0; i < nodePtr->numTags; i++) {
		Tcl_AppendElement(interp, nodePtr->tagPtr[i]);
	    }
	}
	return TCL_OK;
    case CMD_INSERT:
	return TreeInsert(treePtr, interp, argc, argv);
    case CMD_NODECGET:
	nodePtr = FindFirstNode(treePtr, argv[2], &search);
	if (nodePtr == NULL) {
	    return TCL_OK;
	}
	return Ux_ConfigureValue(interp, widgetPtr->window, nodeSpecs,
		(char *) nodePtr, argv[3], 0);
    case CMD_NODECONFIGURE:
	nodePtr = FindFirstNode(treePtr, argv[2], &search);
	if (nodePtr == NULL) {
	    return TCL_OK;
	}
	if (argc <= 4) {
	    return Ux_ConfigureInfo(interp, widgetPtr->window, nodeSpecs,
		    (char *) nodePtr, (argc == 4) ? argv[3] : NULL, 0);
	}
	for (; nodePtr != NULL; nodePtr = FindNextNode(&search)) {
	    if (Ux_ConfigureWidget(interp, widgetPtr->window, nodeSpecs,
		    argc - 3, argv + 3, (char *) nodePtr, UX_CONFIG_ARGV_ONLY)
		    != TCL_OK) {
		Ux_EventuallyRedrawWidget(&treePtr->widget);
		return TCL_ERROR;
	    }
	}
	Ux_EventuallyRedrawWidget(&treePtr->widget);
	return TCL_OK;
    case CMD_PARENT:
	nodePtr = FindFirstNode(treePtr, argv[2], &search);
	if (nodePtr == NULL) {
	    return TCL_ERROR;
	}
	if (nodePtr->parent != NULL) {
	    AppendId(interp, nodePtr->parent->id);
	}
	return TCL_OK;
    case CMD_SELECT:
	return TreeSelect(treePtr, interp, argv[2], argv[3]);
    case CMD_XVIEW:
	if (argc > 2) {
	    double fraction;
	    int count;

	    if (Ux_GetScrollInfo(interp, argc, argv, &fraction, &count)
		    == UX_SCROLL_ERROR) {
		return TCL_ERROR;
	    }
	    Tcl_ResetResult(interp);
	}
	return TCL_OK;
    case CMD_YVIEW:
	return TreeYviewCmd(treePtr, interp, argc, argv);
    }
    return TCL_OK;
}
