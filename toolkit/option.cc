/*
 * option.cc --
 *
 *	The option database: entries of pattern, value and priority kept as
 *	a tree hung from the main record, the `option` command that fills and
 *	queries it, option files, and the process-wide lookup cache.
 *
 *	The cache keeps, for the chain of windows from "." down to the window
 *	last looked up, eight stacks of the entries that can still apply to
 *	that chain.  Each level of the chain records the stack sizes it found,
 *	so that moving to a sibling or a child only pops and pushes the levels
 *	that differ.  Every window that holds a level is recorded in
 *	optionLevels; a window that leaves the cache gets the level -1 again.
 */

#include "ux.h"

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

/*
 * Element flags; their value (0-7) is also the index of the stack that
 * holds the element in the lookup cache.
 */

#define CLASS		0x01	/* Field starts with an upper-case letter. */
#define NODE		0x02	/* More fields follow. */
#define WILDCARD	0x04	/* Field was preceded by "*". */

#define NUM_STACKS	8

/* Only the first this many characters of a pattern field count. */
#define MAX_FIELD	100

/* Priority of add and readfile when none is given ("interactive"). */
#define PRIORITY_INTERACTIVE 80

struct UxOptionElement;

/*
 * A growable array of elements.  The elements follow the header in the
 * same block.  The main record's root array is an ordinary array; the
 * main record names its type UxOptionRoot.
 */

struct UxOptionRoot {
    int allocated;		/* Room, in elements. */
    int used;			/* Elements in use. */
    UxOptionElement *nextFree;	/* First free element slot. */
};
typedef UxOptionRoot UxOptionArray;

struct UxOptionElement {
    Ux_Uid nameUid;		/* Window name or class of one field. */
    union {
	UxOptionArray *child;	/* Node: the fields below it. */
	Ux_Uid value;		/* Leaf: the value. */
    } u;
    int priority;		/* Level * 2^24 + serial number. */
    int flags;			/* CLASS, NODE, WILDCARD. */
};

struct UxOptionLevel {
    UxWindowRecord *window;	/* Window of this level. */
    int stackSizes[NUM_STACKS];	/* Stack sizes when it was set up. */
};

/*
 * The process-wide lookup state, shared by every main record, made on
 * first use and never freed.
 */

static int cacheMade = 0;
static UxOptionArray *optionStacks[NUM_STACKS];
static UxWindowRecord *lookupWindow = NULL;	/* NULL: cache invalid. */
static UxOptionLevel *optionLevels = NULL;
static int numLevels = 0;			/* Records in optionLevels. */
static int deepestLevel = -1;
static int addSerial = 0;
static UxOptionElement noMatch;
static const int nodeScanOrder[] = {
    WILDCARD|NODE|CLASS, WILDCARD|NODE, NODE|CLASS, NODE, -1
};

static UxOptionElement *
Elements(UxOptionArray *arrayPtr)
{
    return (UxOptionElement *) (arrayPtr + 1);
}

static UxOptionArray *
NewOptionArray(int numElements)
{
    UxOptionArray *arrayPtr = (UxOptionArray *) Ux_Alloc(
	    sizeof(UxOptionArray) + numElements * sizeof(UxOptionElement));

    arrayPtr->allocated = numElements;
    arrayPtr->used = 0;
    arrayPtr->nextFree = Elements(arrayPtr);
    return arrayPtr;
}

/*
 * Copies an element into an array.  When the array is full a new one of
 * twice the size takes its place and the old one is freed: the caller
 * stores the returned array wherever the old one was referenced.
 */

static UxOptionArray *
AppendOptionElement(UxOptionArray *arrayPtr, const UxOptionElement *elPtr)
{
    if (arrayPtr->used >= arrayPtr->allocated) {
	UxOptionArray *newPtr = NewOptionArray(2 * arrayPtr->allocated);

	memcpy(Elements(newPtr), Elements(arrayPtr),
		arrayPtr->used * sizeof(UxOptionElement));
	newPtr->used = arrayPtr->used;
	newPtr->nextFree = Elements(newPtr) + newPtr->used;
	Ux_Free(arrayPtr);
	arrayPtr = newPtr;
    }
    *arrayPtr->nextFree = *elPtr;
    arrayPtr->nextFree++;
    arrayPtr->used++;
    return arrayPtr;
}

/* Frees an array with the child arrays of all its nodes, recursively. */

static void
ClearOptionTree(UxOptionArray *arrayPtr)
{
    UxOptionElement *elPtr = Elements(arrayPtr);

    for (int i = 0; i < arrayPtr->used; i++, elPtr++) {
	if (elPtr->flags & NODE) {
	    ClearOptionTree(elPtr->u.child);
	}
    }
    Ux_Free(arrayPtr);
}

static void
CutStacks(int level)
{
    for (int s = 0; s < NUM_STACKS; s++) {
	UxOptionArray *stackPtr = optionStacks[s];

	stackPtr->used = optionLevels[level].stackSizes[s];
	stackPtr->nextFree = Elements(stackPtr) + stackPtr->used;
    }
}

/* Takes the windows of levels first to deepestLevel out of the cache. */

static void
ForgetLevels(int first)
{
    for (int i = deepestLevel; i >= first; i--) {
	optionLevels[i].window->optionLevel = -1;
    }
}

/* Forgets the whole cache: the next lookup rebuilds it from ".". */

static void
InvalidateCache(void)
{
    if (deepestLevel >= 1) {
	ForgetLevels(1);
    }
    deepestLevel = -1;
    lookupWindow = NULL;
}

/*
 * Makes the process-wide cache on the first call and gives the main
 * record a new, empty root array.
 */

static void
OptionInit(UxMainRecord *mainPtr)
{
    if (!cacheMade) {
	cacheMade = 1;
	numLevels = 5;
	optionLevels = (UxOptionLevel *) Ux_Alloc(
		numLevels * sizeof(UxOptionLevel));
	for (int s = 0; s < NUM_STACKS; s++) {
	    optionStacks[s] = NewOptionArray(10);
	    optionLevels[0].stackSizes[s] = 0;
	}
	optionLevels[0].window = NULL;
	noMatch.nameUid = NULL;
	noMatch.u.value = NULL;
	noMatch.priority = -1;
	noMatch.flags = 0;
    }
    mainPtr->optionRoot = NewOptionArray(20);
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_AddOption --
 *
 *	Enters a pattern and its value in the option database of the
 *	window's main record.
 *
 * Side effects:
 *	Invalidates the lookup cache.  A pattern whose first field names
 *	neither the application nor a wildcard is dropped silently, and so
 *	is everything added once the main window's destruction has taken
 *	the database.
 *
 *----------------------------------------------------------------------
 */

void
Ux_AddOption(
    UxWindowRecord *winPtr,	/* Selects the main record. */
    const char *pattern,	/* Fields separated by "." or "*". */
    const char *value,		/* Value of the entry. */
    int priority)		/* 0..100; clamped. */
{
    UxMainRecord *mainPtr = winPtr->mainRecord;
    UxWindowRecord *mainWin = mainPtr->mainWindow;
    UxOptionArray **arrayPtrPtr;
    UxOptionElement newEl, *elPtr;
    const char *p = pattern;
    int firstField = 1;

    if (mainPtr->optionRoot == NULL) {
	/*
	 * The database goes with the main window, before its Destroy
	 * event: what that event's bindings add would make a tree that
	 * nothing frees.
	 */
	if (mainWin->flags & UX_DESTROYED) {
	    return;
	}
	OptionInit(mainPtr);
    }
    lookupWindow = NULL;

    if (priority < 0) {
	priority = 0;
    } else if (priority > 100) {
	priority = 100;
    }
    newEl.priority = (priority << 24) + addSerial;
    addSerial++;

    arrayPtrPtr = &mainPtr->optionRoot;
    for (;;) {
	const char *field;
	size_t length;
	int i, count;

	newEl.flags = 0;
	if (*p == '*') {
	    newEl.flags |= WILDCARD;
	    p++;
	}
	field = p;
	while (*p != '\0' && *p != '.' && *p != '*') {
	    p++;
	}
	length = p - field;
	if (length > MAX_FIELD) {
	    length = MAX_FIELD;
	}
	newEl.nameUid = Ux_GetUid(std::string(field, length).c_str());
	if (isupper((unsigned char) field[0])) {
	    newEl.flags |= CLASS;
	}

	if (*p == '\0') {
	    break;
	}

	/*
	 * A node.  The first field must name the application (or be a
	 * wildcard): other entries could never match.
	 */

	newEl.flags |= NODE;
	if (firstField && !(newEl.flags & WILDCARD)
		&& newEl.nameUid != mainWin->nameUid
		&& newEl.nameUid != mainWin->classUid) {
	    return;
	}
	count = (*arrayPtrPtr)->used;
	elPtr = Elements(*arrayPtrPtr);
	for (i = 0; i < count; i++, elPtr++) {
	    if (elPtr->nameUid == newEl.nameUid
		    && elPtr->flags == newEl.flags) {
		break;
	    }
	}
	if (i == count) {
	    newEl.u.child = NewOptionArray(5);
	    *arrayPtrPtr = AppendOptionElement(*arrayPtrPtr, &newEl);
	    elPtr = Elements(*arrayPtrPtr) + count;
	}
	arrayPtrPtr = &elPtr->u.child;
	if (*p == '.') {
	    p++;
	}
	firstField = 0;
    }

    /*
     * The leaf.  An existing entry is replaced only by one of a higher
     * priority: a later entry of the same or a higher level wins.
     */

    elPtr = Elements(*arrayPtrPtr);
    for (int i = 0; i < (*arrayPtrPtr)->used; i++, elPtr++) {
	if (elPtr->nameUid == newEl.nameUid && elPtr->flags == newEl.flags) {
	    if (elPtr->priority < newEl.priority) {
		elPtr->priority = newEl.priority;
		elPtr->u.value = Ux_GetUid(value);
	    }
	    return;
	}
    }
    newEl.u.value = Ux_GetUid(value);
    *arrayPtrPtr = AppendOptionElement(*arrayPtrPtr, &newEl);
}

/*
 * Pushes the elements of an array that can still apply below the level
 * being set up: nodes and wildcards always, exact leaves only for the
 * window looked up itself.
 */

static void
ExtendOptionStacks(UxOptionArray *arrayPtr, int leaf)
{
    UxOptionElement *elPtr = Elements(arrayPtr);

    for (int i = 0; i < arrayPtr->used; i++, elPtr++) {
	if ((elPtr->flags & (NODE|WILDCARD)) || leaf) {
	    optionStacks[elPtr->flags] =
		    AppendOptionElement(optionStacks[elPtr->flags], elPtr);
	}
    }
}

/*
 *----------------------------------------------------------------------
 *
 * SetupOptionStacks --
 *
 *	Makes the cache describe the chain from "." down to the window,
 *	setting up its ancestors first where they are not in the cache.
 *
 * Side effects:
 *	Windows leave and join the cache (their optionLevel changes);
 *	lookupWindow becomes the window.
 *
 *----------------------------------------------------------------------
 */

static void
SetupOptionStacks(
    UxWindowRecord *winPtr,	/* Window to set the cache up for. */
    int leaf)			/* Non-zero: the window itself is looked up,
				 * so its exact leaves are pushed too. */
{
    UxMainRecord *mainPtr = winPtr->mainRecord;
    UxOptionLevel *levelPtr;
    int level;

    if (mainPtr->optionRoot == NULL) {
	OptionInit(mainPtr);
    }

    if (winPtr->parent == NULL) {
	level = 1;
    } else {
	if (winPtr->parent->optionLevel == -1 || lookupWindow == NULL) {
	    SetupOptionStacks(winPtr->parent, 0);
	}
	level = winPtr->parent->optionLevel + 1;
    }

    /* Pop the levels at and below this one. */

    if (deepestLevel >= level) {
	ForgetLevels(level);
	CutStacks(level);
    }
    winPtr->optionLevel = level;
    deepestLevel = level;

    if (level == 1 && (lookupWindow == NULL
	    || lookupWindow->mainRecord != mainPtr)) {
	for (int s = 0; s < NUM_STACKS; s++) {
	    optionStacks[s]->used = 0;
	    optionStacks[s]->nextFree = Elements(optionStacks[s]);
	}
	ExtendOptionStacks(mainPtr->optionRoot, 0);
    }

    if (deepestLevel >= numLevels) {
	numLevels *= 2;
	optionLevels = (UxOptionLevel *) Ux_Realloc(optionLevels,
		numLevels * sizeof(UxOptionLevel));
    }

    /*
     * Record the level.  Exact leaves apply only to the window they were
     * pushed for, so they never outlive a level.
     */

    levelPtr = &optionLevels[level];
    levelPtr->window = winPtr;
    for (int s = 0; s < 2; s++) {
	optionStacks[s]->used = 0;
	optionStacks[s]->nextFree = Elements(optionStacks[s]);
    }
    for (int s = 0; s < NUM_STACKS; s++) {
	levelPtr->stackSizes[s] = optionStacks[s]->used;
    }

    /*
     * Push the children of every node that matches this window.  An exact
     * node matches only at the level directly below the one that pushed
     * it, a wildcard node at any depth.  The stacks are read by position:
     * the pushes may move any of them, the one being scanned included.
     */

    for (int k = 0; nodeScanOrder[k] != -1; k++) {
	int s = nodeScanOrder[k];
	Ux_Uid id = (s & CLASS) ? winPtr->classUid : winPtr->nameUid;
	int end = optionLevels[level].stackSizes[s];
	int start = (s & WILDCARD) ? 0
		: optionLevels[level - 1].stackSizes[s];

	for (int i = start; i < end; i++) {
	    UxOptionElement *elPtr = Elements(optionStacks[s]) + i;

	    if (elPtr->nameUid == id) {
		ExtendOptionStacks(elPtr->u.child, leaf);
	    }
	}
    }
    lookupWindow = winPtr;
}

/* Non-zero when the destruction of the window or an ancestor has begun. */

static int
InDyingChain(UxWindowRecord *winPtr)
{
    for (; winPtr != NULL; winPtr = winPtr->parent) {
	if (winPtr->flags & UX_DESTROYED) {
	    return 1;
	}
    }
    return 0;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_GetOption --
 *
 *	Looks up an option of a window.  The winner is decided by priority
 *	alone: the highest priority level, within it the entry added last.
 *
 * Results:
 *	The value's uid, or NULL when nothing matches.
 *
 * Side effects:
 *	Sets the cache up for the window.  A window whose destruction has
 *	begun (a Destroy binding may ask for its options) already left the
 *	cache for good; it is not kept there, or a later lookup would
 *	write into its freed record.
 *
 *----------------------------------------------------------------------
 */

Ux_Uid
Ux_GetOption(
    UxWindowRecord *winPtr,	/* Window the option is for. */
    const char *name,		/* Option-database name. */
    const char *className)	/* Its class, or NULL. */
{
    const UxOptionElement *bestPtr = &noMatch;
    int dying = 0;

    /* Without a tree nothing can match; none is made for a lookup. */

    if (winPtr->mainRecord->optionRoot == NULL) {
	return NULL;
    }
    if (winPtr != lookupWindow) {
	SetupOptionStacks(winPtr, 1);
	dying = InDyingChain(winPtr);
    }

    Ux_Uid nameId = Ux_GetUid(name);
    for (int s : {0, WILDCARD}) {
	UxOptionElement *elPtr = Elements(optionStacks[s]);

	for (int i = 0; i < optionStacks[s]->used; i++, elPtr++) {
	    if (elPtr->nameUid == nameId
		    && elPtr->priority > bestPtr->priority) {
		bestPtr = elPtr;
	    }
	}
    }
    if (className != NULL) {
	Ux_Uid classId = Ux_GetUid(className);

	for (int s : {CLASS, WILDCARD|CLASS}) {
	    UxOptionElement *elPtr = Elements(optionStacks[s]);

	    for (int i = 0; i < optionStacks[s]->used; i++, elPtr++) {
		if (elPtr->nameUid == classId
			&& elPtr->priority > bestPtr->priority) {
		    bestPtr = elPtr;
		}
	    }
	}
    }
    Ux_Uid value = bestPtr->u.value;

    if (dying) {
	InvalidateCache();
    }
    return value;
}

/*
 *----------------------------------------------------------------------
 *
 * UxOptionWindowDeleted --
 *
 *	Called for every window destroyed, before its Destroy event: a window
 *	in the cache takes the whole cache with it, and the main window takes
 *	the database.
 *
 *----------------------------------------------------------------------
 */

void
UxOptionWindowDeleted(UxWindowRecord *winPtr)
{
    UxMainRecord *mainPtr = winPtr->mainRecord;

    if (winPtr->optionLevel != -1) {
	InvalidateCache();
    }
    if (winPtr == mainPtr->mainWindow && mainPtr->optionRoot != NULL) {
	ClearOptionTree(mainPtr->optionRoot);
	mainPtr->optionRoot = NULL;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxOptionClassChanged --
 *
 *	Called after a window's class changed: the window's level and those
 *	below it no longer describe it and are popped.
 *
 *	The levels above stay, but the stacks now hold what applies below
 *	the parent, not to the parent itself (its exact entries are gone):
 *	the cache is left without a lookup window, so that the next lookup,
 *	for the parent too, sets its own level up again.
 *
 *----------------------------------------------------------------------
 */

void
UxOptionClassChanged(UxWindowRecord *winPtr)
{
    int level = winPtr->optionLevel;

    if (level == -1) {
	return;
    }
    if (level < 1 || level > deepestLevel
	    || optionLevels[level].window != winPtr) {
	Tcl_Panic("UxOptionClassChanged couldn't find the window's level");
    }
    ForgetLevels(level);
    deepestLevel = level - 1;
    CutStacks(level);
    lookupWindow = NULL;
}

/*
 * The priority of an add or readfile: a level name (first character, then
 * a prefix of any length) or a number from 0 to 100 in C syntax.  Returns
 * -1 with a message otherwise, also for a number too large for 32 bits,
 * which must not wrap into the range.
 */

static int
ParsePriority(Tcl_Interp *interp, const char *string)
{
    static const UxSubcommand levelNames[] = {
	{"widgetDefault", 1}, {"startupFile", 1}, {"userDefault", 1},
	{"interactive", 1}, {NULL, 0}
    };
    static const int levelPriorities[] = {20, 40, 60, PRIORITY_INTERACTIVE};
    int index = Ux_MatchSubcommand(string, levelNames);
    const char *p = string;
    char *end;
    unsigned long number;

    if (index >= 0) {
	return levelPriorities[index];
    }

    errno = 0;
    number = strtoul(string, &end, 0);
    while (isspace((unsigned char) *p)) {
	p++;
    }
    if (end != string && *end == '\0' && errno != ERANGE
	    && (*p == '-' ? number == 0 : number <= 100)) {
	return (int) number;
    }
    Tcl_AppendResult(interp, "bad priority level \"", string,
	    "\": must be widgetDefault, startupFile, userDefault, ",
	    "interactive, or a number between 0 and 100", (char *) NULL);
    return -1;
}

/*
 * Moves the characters of an option-file field to the front, dropping each
 * backslash-newline (the line counter advances), up to the stop character,
 * a newline or the end of the text, where *srcPtr is left.  Returns the end
 * of the copied field.
 */

static char *
CopyFieldInPlace(char **srcPtr, char stop, int *lineNumPtr)
{
    char *src = *srcPtr, *dst = src;

    while (*src != stop && *src != '\n' && *src != '\0') {
	if (src[0] == '\\' && src[1] == '\n') {
	    src += 2;
	    (*lineNumPtr)++;
	} else {
	    *dst++ = *src++;
	}
    }
    *srcPtr = src;
    return dst;
}

static int
LineError(Tcl_Interp *interp, const char *format, int lineNum)
{
    char msg[80];

    snprintf(msg, sizeof(msg), format, lineNum);
    Tcl_SetResult(interp, msg, TCL_VOLATILE);
    return TCL_ERROR;
}

/*
 *----------------------------------------------------------------------
 *
 * ParseOptionText --
 *
 *	Enters the lines of an option file: "name: value", with comments
 *	("#" or "!"), empty lines and lines continued by a backslash before
 *	the newline.  The text is edited in place.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message naming the line; entries added
 *	before the error stay in the database.
 *
 *----------------------------------------------------------------------
 */

static int
ParseOptionText(
    Tcl_Interp *interp,		/* For error messages. */
    UxWindowRecord *mainWin,	/* Main window of the database. */
    char *string,		/* The whole text, NUL-terminated. */
    int priority)		/* Priority of every entry. */
{
    char *src = string, *dst, *name, *value;
    int lineNum = 1;

    for (;;) {
	while (*src == ' ' || *src == '\t') {
	    src++;
	}
	if (*src == '#' || *src == '!') {
	    /* A comment, continued like a value, to the end of its line. */
	    CopyFieldInPlace(&src, '\n', &lineNum);
	}
	if (*src == '\n') {
	    src++;
	    lineNum++;
	    continue;
	}
	if (*src == '\0') {
	    return TCL_OK;
	}

	/* The name runs to the colon. */

	name = src;
	dst = CopyFieldInPlace(&src, ':', &lineNum);
	if (*src != ':') {
	    return LineError(interp, "missing colon on line %d", lineNum);
	}
	while (dst > name && (dst[-1] == ' ' || dst[-1] == '\t')) {
	    dst--;
	}
	*dst = '\0';

	src++;
	while (*src == ' ' || *src == '\t') {
	    src++;
	}
	if (*src == '\0') {
	    return LineError(interp, "missing value on line %d", lineNum);
	}

	/* The value runs to the newline; trailing blanks belong to it. */

	value = src;
	dst = CopyFieldInPlace(&src, '\n', &lineNum);
	if (*src != '\n') {
	    return LineError(interp, "missing newline on line %d", lineNum);
	}
	*dst = '\0';
	src++;

	Ux_AddOption(mainWin, name, value, priority);
	lineNum++;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * ReadOptionFile --
 *
 *	Reads an option file and enters its lines.  The channel's input
 *	translation turns CR LF line ends into newlines, so the text read may
 *	be shorter than the file: the whole file is taken as read.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message.
 *
 *----------------------------------------------------------------------
 */

static int
ReadOptionFile(
    Tcl_Interp *interp,		/* For error messages. */
    UxWindowRecord *mainWin,	/* Main window of the database. */
    const char *fileName,	/* File to read, as the script gave it. */
    int priority)		/* Priority of its entries. */
{
    Tcl_DString buffer;
    const char *realName;
    Tcl_Channel chan;
    Tcl_WideInt size;
    char *text;
    int count, result;

    realName = Tcl_TranslateFileName(interp, fileName, &buffer);
    if (realName == NULL) {
	return TCL_ERROR;
    }
    chan = Tcl_OpenFileChannel(interp, realName, "r", 0);
    Tcl_DStringFree(&buffer);
    if (chan == NULL) {
	return TCL_ERROR;
    }

    size = Tcl_Seek(chan, 0, SEEK_END);
    if (size < 0 || size > INT_MAX - 1) {
	Tcl_AppendResult(interp, "error getting file size of \"", fileName,
		"\"", (char *) NULL);
	Tcl_Close(NULL, chan);
	return TCL_ERROR;
    }
    Tcl_Seek(chan, 0, SEEK_SET);
    text = (char *) Ux_Alloc(size + 1);
    count = Tcl_Read(chan, text, (int) size);
    if (count < 0) {
	Ux_Free(text);
	Tcl_AppendResult(interp, "error reading file \"", fileName, "\"",
		(char *) NULL);
	Tcl_Close(NULL, chan);
	return TCL_ERROR;
    }
    Tcl_Close(NULL, chan);
    text[count] = '\0';
    result = ParseOptionText(interp, mainWin, text, priority);
    Ux_Free(text);
    return result;
}

/* The optional priority word argv[index]: interactive when absent. */

static int
PriorityArgument(Tcl_Interp *interp, int argc, const char **argv, int index,
	int *priorityPtr)
{
    *priorityPtr = PRIORITY_INTERACTIVE;
    if (argc > index) {
	*priorityPtr = ParsePriority(interp, argv[index]);
    }
    return *priorityPtr < 0 ? TCL_ERROR : TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_OptionCmd --
 *
 *	option add pattern value ?priority?, option clear,
 *	option get window name class, option readfile fileName ?priority?
 *
 *----------------------------------------------------------------------
 */

int
Ux_OptionCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    static const UxSubcommand subcommands[] = {
	{"add", 1}, {"clear", 1}, {"get", 1}, {"readfile", 1}, {NULL, 0}
    };
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    UxMainRecord *mainPtr;
    int priority;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    mainPtr = mainWin->mainRecord;
    if (argc < 2) {
	return Ux_WrongArgs(interp, argv[0], " cmd arg ?arg ...?");
    }
    switch (Ux_MatchSubcommand(argv[1], subcommands)) {
    case 0:
	if (argc != 4 && argc != 5) {
	    return Ux_WrongArgs(interp, argv[0],
		    " add pattern value ?priority?");
	}
	if (PriorityArgument(interp, argc, argv, 4, &priority) != TCL_OK) {
	    return TCL_ERROR;
	}
	Ux_AddOption(mainWin, argv[2], argv[3], priority);
	return TCL_OK;

    case 1:
	if (argc != 2) {
	    return Ux_WrongArgs(interp, argv[0], " clear");
	}
	if (mainPtr->optionRoot != NULL) {
	    ClearOptionTree(mainPtr->optionRoot);
	    mainPtr->optionRoot = NULL;
	}
	lookupWindow = NULL;
	return TCL_OK;

    case 2: {
	UxWindowRecord *winPtr;
	Ux_Uid value;

	if (argc != 5) {
	    return Ux_WrongArgs(interp, argv[0], " get window name class");
	}
	winPtr = Ux_FindWindowByPath(interp, argv[2], mainWin);
	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	value = Ux_GetOption(winPtr, argv[3], argv[4]);
	if (value != NULL) {
	    Tcl_SetResult(interp, (char *) value, TCL_STATIC);
	}
	return TCL_OK;
    }

    case 3:
	if (argc != 3 && argc != 4) {
	    Tcl_AppendResult(interp, "wrong # args:  should be \"", argv[0],
		    " readfile fileName ?priority?\"", (char *) NULL);
	    return TCL_ERROR;
	}
	if (PriorityArgument(interp, argc, argv, 3, &priority) != TCL_OK) {
	    return TCL_ERROR;
	}
	return ReadOptionFile(interp, mainWin, argv[2], priority);
    }

    Tcl_AppendResult(interp, "bad option \"", argv[1],
	    "\": must be add, clear, get, or readfile", (char *) NULL);
    return TCL_ERROR;
}
