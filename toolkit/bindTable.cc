/*
 * bindTable.cc --
 *
 *	Binding tables: the pattern language, the bindings of each tag, the
 *	ring of recent events, the best-match search and the %-substitution
 *	of bound scripts.  A table belongs to one interpreter; the main
 *	record holds the application's, the text widget one for its tags.
 */

#include "ux.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <string>

#define EVENT_RING_SIZE	30	/* Events remembered, and longest pattern. */
#define FIELD_SIZE	48	/* Longest pattern word, with its NUL. */

/* A type no event has: empty ring entries and unset pattern elements. */
#define NO_TYPE		((unsigned int) -1)

/* Detail of a "<Control>" element: any key code below 32. */
#define ANY_CONTROL	(-1)

struct UxBindingTable {
    UxEventRecord eventRing[EVENT_RING_SIZE];	/* Recent events. */
    int detailRing[EVENT_RING_SIZE];	/* Detail of each ring event. */
    int curEvent;			/* Index of the newest ring entry. */
    Tcl_HashTable patternTable;		/* PatternKey -> chain of sequences
					 * that end with that event. */
    Tcl_HashTable objectTable;		/* Tag -> its list of sequences. */
    Tcl_Interp *interp;			/* Where bound scripts run. */
};

/* One event of a pattern. */
struct UxPatternEvent {
    unsigned int type;		/* Event type bit. */
    int detail;			/* 0 any, ANY_CONTROL, else exact. */
};

/* One binding: a pattern of a tag and its script. */
struct UxPatternSequence {
    int numEvents;			/* Elements of events[]. */
    char *script;			/* Owned; NULL until set. */
    UxPatternSequence *nextInChain;	/* Same pattern-table entry. */
    Tcl_HashEntry *hashEntry;		/* Its pattern-table entry. */
    ClientData tag;			/* Binding tag. */
    UxPatternSequence *nextForTag;	/* Next sequence of the tag. */
    UxPatternEvent events[1];		/* Newest (last written) first. */
};

/*
 * Key of the pattern table.  It holds a pointer, so it is hashed as
 * sizeof(PatternKey) / sizeof(int) words, and always cleared first so
 * that padding never differs.
 */
struct PatternKey {
    ClientData tag;
    unsigned int type;
    int detail;
};

struct UxEventNameEntry {
    const char *name;
    unsigned int type;
    unsigned int mask;
};

/* Event names in the order the canonical text searches them. */
static const UxEventNameEntry eventNames[] = {
    {"Expose", UX_EXPOSE, UX_EXPOSE},
    {"FocusIn", UX_FOCUS_IN, UX_FOCUS_IN},
    {"FocusOut", UX_FOCUS_OUT, UX_FOCUS_OUT},
    {"Key", UX_KEY, UX_KEY},
    {"KeyPress", UX_KEY, UX_KEY},
    {"Control", UX_KEY, UX_KEY},
    {"Destroy", UX_DESTROY, UX_DESTROY},
    {"Map", UX_MAP, UX_MAP},
    {"Unmap", UX_UNMAP, UX_UNMAP},
    {"Button", UX_BUTTON_PRESS, UX_BUTTON_PRESS},
    {"ButtonPress", UX_BUTTON_PRESS, UX_BUTTON_PRESS},
    {"ButtonRelease", UX_BUTTON_RELEASE, UX_BUTTON_RELEASE},
    {"BarCode", UX_BARCODE, UX_BARCODE},
    {NULL, 0, 0}
};

static Tcl_HashTable eventNameIndex;
static int eventNameIndexMade = 0;

static const UxEventNameEntry *
FindEventName(const char *name)
{
    Tcl_HashEntry *hPtr;

    if (!eventNameIndexMade) {
	int isNew;

	Tcl_InitHashTable(&eventNameIndex, TCL_STRING_KEYS);
	for (const UxEventNameEntry *rowPtr = eventNames;
		rowPtr->name != NULL; rowPtr++) {
	    hPtr = Tcl_CreateHashEntry(&eventNameIndex, rowPtr->name, &isNew);
	    Tcl_SetHashValue(hPtr, (ClientData) rowPtr);
	}
	eventNameIndexMade = 1;
    }
    hPtr = Tcl_FindHashEntry(&eventNameIndex, name);
    return hPtr ? (const UxEventNameEntry *) Tcl_GetHashValue(hPtr) : NULL;
}

/* The detail of an event: key code, button, or 0. */

static int
EventDetail(const UxEventRecord *eventPtr)
{
    switch (eventPtr->type) {
    case UX_KEY:
    case UX_BUTTON_PRESS:
    case UX_BUTTON_RELEASE:
	return eventPtr->detail;
    default:
	return 0;
    }
}

static Tcl_HashEntry *
FindPatternEntry(UxBindingTable *tablePtr, ClientData tag, unsigned int type,
	int detail)
{
    PatternKey key;

    memset(&key, 0, sizeof(key));
    key.tag = tag;
    key.type = type;
    key.detail = detail;
    return Tcl_FindHashEntry(&tablePtr->patternTable, (char *) &key);
}

UxBindingTable *
Ux_CreateBindingTable(Tcl_Interp *interp)
{
    UxBindingTable *tablePtr =
	    (UxBindingTable *) Ux_Alloc(sizeof(UxBindingTable));

    memset(tablePtr, 0, sizeof(UxBindingTable));
    for (int i = 0; i < EVENT_RING_SIZE; i++) {
	tablePtr->eventRing[i].type = NO_TYPE;
    }
    tablePtr->curEvent = 0;
    Tcl_InitHashTable(&tablePtr->patternTable,
	    sizeof(PatternKey) / sizeof(int));
    Tcl_InitHashTable(&tablePtr->objectTable, TCL_ONE_WORD_KEYS);
    tablePtr->interp = interp;

    /* Build the name indexes now rather than inside a dispatch. */
    FindEventName("Key");
    Ux_StringToKeysym("a");
    return tablePtr;
}

static void
FreeSequence(UxPatternSequence *psPtr)
{
    Ux_Free(psPtr->script);
    Ux_Free(psPtr);
}

void
Ux_DeleteBindingTable(UxBindingTable *tablePtr)
{
    Tcl_HashSearch search;
    Tcl_HashEntry *hPtr;

    for (hPtr = Tcl_FirstHashEntry(&tablePtr->patternTable, &search);
	    hPtr != NULL; hPtr = Tcl_NextHashEntry(&search)) {
	UxPatternSequence *psPtr =
		(UxPatternSequence *) Tcl_GetHashValue(hPtr);

	while (psPtr != NULL) {
	    UxPatternSequence *nextPtr = psPtr->nextInChain;

	    FreeSequence(psPtr);
	    psPtr = nextPtr;
	}
    }
    Tcl_DeleteHashTable(&tablePtr->patternTable);
    Tcl_DeleteHashTable(&tablePtr->objectTable);
    Ux_Free(tablePtr);
}

const char *
UxGetPatternField(
    const char *p,		/* Where the word starts. */
    char *copy,			/* Receives the word. */
    int size)			/* Room in copy, with the NUL. */
{
    while (*p != '\0' && !isspace((unsigned char) *p) && *p != '-'
	    && *p != '>' && size > 1) {
	*copy++ = *p++;
	size--;
    }
    *copy = '\0';
    return p;
}

static const char *
SkipDashesAndSpace(const char *p)
{
    while (*p == '-' || isspace((unsigned char) *p)) {
	p++;
    }
    return p;
}

static void
SetMessage(Tcl_Interp *interp, const char *first, const char *word,
	const char *last)
{
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, first, word, last, (char *) NULL);
}

/*
 *----------------------------------------------------------------------
 *
 * ParseEventPattern --
 *
 *	Parses a pattern and finds its sequence for a tag, creating it when
 *	asked to.
 *
 * Results:
 *	The sequence, or NULL with a message in the interpreter result (a
 *	parse error, or "no binding exists" when not creating).
 *
 * Side effects:
 *	With create, a new sequence (without script) joins the head of its
 *	pattern-table chain and of the tag's list.
 *
 *----------------------------------------------------------------------
 */

static UxPatternSequence *
ParseEventPattern(
    Tcl_Interp *interp,		/* For messages. */
    UxBindingTable *tablePtr,	/* Table to search. */
    ClientData tag,		/* Binding tag. */
    const char *pattern,	/* Pattern text. */
    int create)			/* Non-zero: make the sequence if missing. */
{
    UxPatternEvent written[EVENT_RING_SIZE];
    int numEvents = 0;
    const char *p = pattern;
    char field[FIELD_SIZE];

    /*
     * Read the elements left to right; text after the last one that fits
     * is ignored.
     */

    while (numEvents < EVENT_RING_SIZE) {
	UxPatternEvent *evPtr = &written[numEvents];
	int control = 0;

	while (isspace((unsigned char) *p)) {
	    p++;
	}
	if (*p == '\0') {
	    break;
	}
	evPtr->type = NO_TYPE;
	evPtr->detail = 0;

	if (*p != '<') {
	    /* A lone character is a key. */
	    unsigned char c = (unsigned char) *p;
	    char name[2] = {(char) c, '\0'};
	    int code = Ux_StringToKeysym(name);

	    if (code == UX_NO_KEYSYM) {
		if (c < 0x20 || c > 0x7e) {
		    char msg[40];

		    snprintf(msg, sizeof(msg), "bad ASCII character 0x%x",
			    (unsigned int) c);
		    Tcl_SetResult(interp, msg, TCL_VOLATILE);
		    return NULL;
		}
		code = c;
	    }
	    evPtr->type = UX_KEY;
	    evPtr->detail = code;
	    p++;
	    numEvents++;
	    continue;
	}

	if (isdigit((unsigned char) p[1]) && p[2] == '>') {
	    /* <1>: a press of that button. */
	    evPtr->type = UX_BUTTON_PRESS;
	    evPtr->detail = p[1] - '0';
	    p += 3;
	    numEvents++;
	    continue;
	}

	p = UxGetPatternField(p + 1, field, FIELD_SIZE);
	const UxEventNameEntry *namePtr = FindEventName(field);
	if (namePtr != NULL) {
	    evPtr->type = namePtr->type;
	    if (strcmp(namePtr->name, "Control") == 0) {
		evPtr->detail = ANY_CONTROL;
		control = 1;
	    }
	    p = SkipDashesAndSpace(p);
	    p = UxGetPatternField(p, field, FIELD_SIZE);
	}

	if (field[0] != '\0') {
	    if (evPtr->type == UX_BUTTON_PRESS
		    || evPtr->type == UX_BUTTON_RELEASE) {
		if (!isdigit((unsigned char) field[0]) || field[1] != '\0') {
		    SetMessage(interp, "bad mouse button \"", field, "\"");
		    return NULL;
		}
		evPtr->detail = field[0] - '0';
		if (*p != '>') {
		    Tcl_SetResult(interp, (char *) "missing \">\" in binding",
			    TCL_STATIC);
		    return NULL;
		}
		p++;
		numEvents++;
		continue;
	    }
	    int code = Ux_StringToKeysym(field);
	    if (code == UX_NO_KEYSYM) {
		SetMessage(interp, "bad event type or keysym \"", field, "\"");
		return NULL;
	    }
	    if (control) {
		/* <Control-a> and <Control-A> are both code 1. */
		code -= 64;
		if (code >= 32) {
		    code -= 32;
		}
		if (code < 0 || code > 31) {
		    SetMessage(interp, "bad event type or keysym \"", field,
			    "\"");
		    return NULL;
		}
	    }
	    if (evPtr->type == NO_TYPE) {
		evPtr->type = UX_KEY;
	    } else if (evPtr->type != UX_KEY) {
		SetMessage(interp, "specified keysym \"", field,
			"\" for non-key event");
		return NULL;
	    }
	    evPtr->detail = code;
	} else if (evPtr->type == NO_TYPE) {
	    Tcl_SetResult(interp, (char *) "no event type or keysym",
		    TCL_STATIC);
	    return NULL;
	}
	p = SkipDashesAndSpace(p);
	if (*p != '>') {
	    Tcl_SetResult(interp, (char *) "missing \">\" in binding",
		    TCL_STATIC);
	    return NULL;
	}
	p++;
	numEvents++;
    }

    if (numEvents == 0) {
	Tcl_SetResult(interp, (char *) "no events specified in binding",
		TCL_STATIC);
	return NULL;
    }

    /*
     * Find the sequence among those that end with the same event.
     */

    PatternKey key;
    Tcl_HashEntry *hPtr;
    int isNew;
    UxPatternSequence *psPtr;

    memset(&key, 0, sizeof(key));
    key.tag = tag;
    key.type = written[numEvents - 1].type;
    key.detail = written[numEvents - 1].detail;
    hPtr = Tcl_CreateHashEntry(&tablePtr->patternTable, (char *) &key,
	    &isNew);
    if (isNew) {
	Tcl_SetHashValue(hPtr, NULL);
    }
    for (psPtr = (UxPatternSequence *) Tcl_GetHashValue(hPtr);
	    psPtr != NULL; psPtr = psPtr->nextInChain) {
	int i;

	if (psPtr->numEvents != numEvents) {
	    continue;
	}
	for (i = 0; i < numEvents; i++) {
	    const UxPatternEvent *w = &written[numEvents - 1 - i];

	    if (psPtr->events[i].type != w->type
		    || psPtr->events[i].detail != w->detail) {
		break;
	    }
	}
	if (i == numEvents) {
	    return psPtr;
	}
    }

    if (!create) {
	if (isNew) {
	    Tcl_DeleteHashEntry(hPtr);
	}
	SetMessage(interp, "no binding exists for \"", pattern, "\"");
	return NULL;
    }

    psPtr = (UxPatternSequence *) Ux_Alloc(sizeof(UxPatternSequence)
	    + (numEvents - 1) * sizeof(UxPatternEvent));
    psPtr->numEvents = numEvents;
    psPtr->script = NULL;
    psPtr->hashEntry = hPtr;
    psPtr->tag = tag;
    for (int i = 0; i < numEvents; i++) {
	psPtr->events[i] = written[numEvents - 1 - i];
    }
    psPtr->nextInChain = (UxPatternSequence *) Tcl_GetHashValue(hPtr);
    Tcl_SetHashValue(hPtr, psPtr);

    hPtr = Tcl_CreateHashEntry(&tablePtr->objectTable, (char *) tag, &isNew);
    psPtr->nextForTag = isNew ? NULL
	    : (UxPatternSequence *) Tcl_GetHashValue(hPtr);
    Tcl_SetHashValue(hPtr, psPtr);
    return psPtr;
}

int
Ux_CreateBinding(
    Tcl_Interp *interp,		/* For parse messages. */
    UxBindingTable *tablePtr,
    ClientData object,		/* Binding tag. */
    const char *pattern,
    const char *script,
    int append)			/* Non-zero: add to an existing script. */
{
    UxPatternSequence *psPtr =
	    ParseEventPattern(interp, tablePtr, object, pattern, 1);

    if (psPtr == NULL) {
	return TCL_ERROR;
    }
    if (append && psPtr->script != NULL) {
	std::string joined = std::string(psPtr->script) + "\n" + script;

	Ux_Free(psPtr->script);
	psPtr->script = Ux_StrDup(joined.c_str());
    } else {
	Ux_Free(psPtr->script);
	psPtr->script = Ux_StrDup(script);
    }
    return TCL_OK;
}

/* Takes a sequence out of its pattern-table chain; false if missing. */

static int
UnlinkFromChain(UxPatternSequence *psPtr)
{
    UxPatternSequence *headPtr =
	    (UxPatternSequence *) Tcl_GetHashValue(psPtr->hashEntry);

    if (!UxUnlinkFromList(&headPtr, psPtr, &UxPatternSequence::nextInChain)) {
	return 0;
    }
    if (headPtr == NULL) {
	Tcl_DeleteHashEntry(psPtr->hashEntry);
    } else {
	Tcl_SetHashValue(psPtr->hashEntry, headPtr);
    }
    return 1;
}

int
Ux_DeleteBinding(
    Tcl_Interp *interp,
    UxBindingTable *tablePtr,
    ClientData object,		/* Binding tag. */
    const char *pattern)
{
    UxPatternSequence *psPtr =
	    ParseEventPattern(interp, tablePtr, object, pattern, 0);
    Tcl_HashEntry *hPtr;

    if (psPtr == NULL) {
	Tcl_ResetResult(interp);
	return TCL_OK;
    }

    hPtr = Tcl_FindHashEntry(&tablePtr->objectTable, (char *) object);
    if (hPtr == NULL) {
	Tcl_Panic("Ux_DeleteBinding couldn't find object table entry");
    }
    UxPatternSequence *headPtr = (UxPatternSequence *) Tcl_GetHashValue(hPtr);
    if (!UxUnlinkFromList(&headPtr, psPtr, &UxPatternSequence::nextForTag)) {
	Tcl_Panic("Ux_DeleteBinding couldn't find on object list");
    }
    Tcl_SetHashValue(hPtr, headPtr);
    if (!UnlinkFromChain(psPtr)) {
	Tcl_Panic("Ux_DeleteBinding couldn't find on hash chain");
    }
    FreeSequence(psPtr);
    return TCL_OK;
}

const char *
Ux_GetBinding(
    Tcl_Interp *interp,
    UxBindingTable *tablePtr,
    ClientData object,		/* Binding tag. */
    const char *pattern)
{
    UxPatternSequence *psPtr =
	    ParseEventPattern(interp, tablePtr, object, pattern, 0);

    return psPtr ? psPtr->script : NULL;
}

/*
 * Appends the canonical text of one pattern element, the form in which
 * "bind" lists patterns: a printable key as itself, a button press of a
 * given button as "<1>", anything else as "<" + the event's name and its
 * detail + ">".
 */

static void
AppendCanonical(std::string &text, const UxPatternEvent *evPtr)
{
    char number[24];

    if (evPtr->type == UX_BUTTON_PRESS && evPtr->detail != 0) {
	snprintf(number, sizeof(number), "<%d>", evPtr->detail);
	text += number;
	return;
    }
    if (evPtr->type == UX_KEY && evPtr->detail > ' ' && evPtr->detail <= '~'
	    && evPtr->detail != '<') {
	text += (char) evPtr->detail;
	return;
    }
    text += '<';
    if (evPtr->type == UX_KEY && evPtr->detail == ANY_CONTROL) {
	text += "Control";
    } else if (evPtr->type == UX_KEY && evPtr->detail >= 1
	    && evPtr->detail <= 31) {
	text += Ux_KeysymToString(evPtr->detail, 1);
    } else {
	for (const UxEventNameEntry *rowPtr = eventNames; rowPtr->name != NULL;
		rowPtr++) {
	    if (rowPtr->type == evPtr->type) {
		text += rowPtr->name;
		break;
	    }
	}
	if (evPtr->detail != 0) {
	    if (evPtr->type == UX_KEY) {
		const char *name = Ux_KeysymToString(evPtr->detail, 0);

		if (name != NULL) {
		    text += '-';
		    text += name;
		}
	    } else {
		snprintf(number, sizeof(number), "-%d", evPtr->detail);
		text += number;
	    }
	}
    }
    text += '>';
}

void
Ux_GetAllBindings(
    Tcl_Interp *interp,		/* Receives the list. */
    UxBindingTable *tablePtr,
    ClientData object)		/* Binding tag. */
{
    Tcl_HashEntry *hPtr =
	    Tcl_FindHashEntry(&tablePtr->objectTable, (char *) object);

    if (hPtr == NULL) {
	return;
    }
    for (UxPatternSequence *psPtr =
	    (UxPatternSequence *) Tcl_GetHashValue(hPtr);
	    psPtr != NULL; psPtr = psPtr->nextForTag) {
	std::string text;

	for (int i = psPtr->numEvents - 1; i >= 0; i--) {
	    AppendCanonical(text, &psPtr->events[i]);
	}
	Tcl_AppendElement(interp, text.c_str());
    }
}

void
Ux_DeleteAllBindings(UxBindingTable *tablePtr, ClientData object)
{
    Tcl_HashEntry *hPtr =
	    Tcl_FindHashEntry(&tablePtr->objectTable, (char *) object);
    UxPatternSequence *psPtr, *nextPtr;

    if (hPtr == NULL) {
	return;
    }
    for (psPtr = (UxPatternSequence *) Tcl_GetHashValue(hPtr);
	    psPtr != NULL; psPtr = nextPtr) {
	nextPtr = psPtr->nextForTag;
	if (!UnlinkFromChain(psPtr)) {
	    Tcl_Panic("Ux_DeleteAllBindings couldn't find on hash chain");
	}
	FreeSequence(psPtr);
    }
    Tcl_DeleteHashEntry(hPtr);
}

/*
 * Whether a pattern element's detail accepts an event's detail: 0 any,
 * ANY_CONTROL any key code below 32, anything else only itself.
 */

static int
DetailAccepts(int patternDetail, int eventDetail)
{
    if (patternDetail == 0) {
	return 1;
    }
    if (patternDetail == ANY_CONTROL) {
	return eventDetail < 32;
    }
    return patternDetail == eventDetail;
}

/*
 * Whether one sequence matches the newest events of the ring.  Walking
 * back from the newest event, an element only meets ring events of its own
 * type: events of other types between them are passed over (a map event
 * between two keys, a release between two presses).  Every event that an
 * element meets must be of the newest event's window and have an accepted
 * detail.
 */

static int
SequenceMatches(UxBindingTable *tablePtr, const UxPatternSequence *psPtr)
{
    int ringIndex = tablePtr->curEvent;
    UxWindowRecord *window = tablePtr->eventRing[ringIndex].window;
    int element = 0;

    for (int examined = 0; examined < EVENT_RING_SIZE
	    && element < psPtr->numEvents; examined++) {
	const UxEventRecord *ringPtr = &tablePtr->eventRing[ringIndex];
	const UxPatternEvent *evPtr = &psPtr->events[element];

	if (ringPtr->type == NO_TYPE) {
	    return 0;
	}
	if (ringPtr->type == evPtr->type) {
	    if (ringPtr->window != window || !DetailAccepts(evPtr->detail,
		    tablePtr->detailRing[ringIndex])) {
		return 0;
	    }
	    element++;
	}
	ringIndex = (ringIndex == 0) ? EVENT_RING_SIZE - 1 : ringIndex - 1;
    }
    return element == psPtr->numEvents;
}

/*
 * The best matching sequence of a chain: more elements win; with as many,
 * the first element (from the newest) whose details differ decides for
 * the more specific one; otherwise the earlier in the chain (the more
 * recently created) stays.
 */

static UxPatternSequence *
MatchEventPatterns(UxBindingTable *tablePtr, UxPatternSequence *chainPtr)
{
    UxPatternSequence *bestPtr = NULL;

    for (UxPatternSequence *psPtr = chainPtr; psPtr != NULL;
	    psPtr = psPtr->nextInChain) {
	if (!SequenceMatches(tablePtr, psPtr)) {
	    continue;
	}
	if (bestPtr == NULL || psPtr->numEvents > bestPtr->numEvents) {
	    bestPtr = psPtr;
	    continue;
	}
	if (psPtr->numEvents < bestPtr->numEvents) {
	    continue;
	}
	for (int i = 0; i < psPtr->numEvents; i++) {
	    int detail = psPtr->events[i].detail;
	    int bestDetail = bestPtr->events[i].detail;

	    if (detail != bestDetail) {
		if ((detail != 0 && detail != ANY_CONTROL)
			|| (detail == ANY_CONTROL && bestDetail == 0)) {
		    bestPtr = psPtr;
		}
		break;
	    }
	}
    }
    return bestPtr;
}

static UxPatternSequence *
FindBestMatch(UxBindingTable *tablePtr, ClientData tag, unsigned int type,
	int detail)
{
    Tcl_HashEntry *hPtr = FindPatternEntry(tablePtr, tag, type, detail);

    if (hPtr == NULL) {
	return NULL;
    }
    return MatchEventPatterns(tablePtr,
	    (UxPatternSequence *) Tcl_GetHashValue(hPtr));
}

/* Appends a value to a script as one list element in backslash form. */

static void
AppendQuoted(std::string &out, const char *value, int length)
{
    int flags;
    int size = Tcl_ScanCountedElement(value, length, &flags);
    std::string quoted(size + 1, '\0');

    size = Tcl_ConvertCountedElement(value, length, &quoted[0],
	    flags | TCL_DONT_USE_BRACES);
    out.append(quoted.data(), size);
}

/*
 * The text of %A: the character a key event carries, the code of a
 * bar-code event, "??" for other events.
 */

static std::string
EventCharacter(const UxEventRecord *eventPtr, UxWindowRecord *winPtr)
{
    char buf[TCL_UTF_MAX * 4 + 1];
    UxMainRecord *mainPtr = winPtr ? winPtr->mainRecord : NULL;

    if (eventPtr->type == UX_BARCODE) {
	const char *data = mainPtr ? UxBarcodeData(mainPtr) : NULL;

	return data ? data : "";
    }
    if (eventPtr->type != UX_KEY) {
	return "??";
    }
    if (eventPtr->uxKeyHasChar) {
	int n = Tcl_UniCharToUtf((Tcl_UniChar) eventPtr->uxKeyChar, buf);

	return std::string(buf, n);
    }
    if (eventPtr->detail < 1 || eventPtr->detail > 255) {
	return "";
    }
    if (mainPtr != NULL && mainPtr->encoding != NULL) {
	char byte = (char) eventPtr->detail;
	int wrote = 0;

	Tcl_ExternalToUtf(NULL, mainPtr->encoding, &byte, 1, 0, NULL, buf,
		sizeof(buf) - 1, NULL, &wrote, NULL);
	return std::string(buf, wrote);
    }

    /*
     * No terminal encoding: the byte is the character.  Bytes above 0x7F
     * are written in UTF-8 so that the script holds valid text.
     */

    int n = Tcl_UniCharToUtf((Tcl_UniChar) eventPtr->detail, buf);
    return std::string(buf, n);
}

/* The substitutions only a button event fills, and the words they read. */
static const struct {
    char letter;
    int UxEventRecord::*word;
} buttonWords[] = {
    {'b', &UxEventRecord::detail},
    {'x', &UxEventRecord::uxButtonX},
    {'y', &UxEventRecord::uxButtonY},
    {'X', &UxEventRecord::uxButtonRootX},
    {'Y', &UxEventRecord::uxButtonRootY},
};

/* The word of a button event that a substitution letter of buttonWords
 * reads. */

static int
ButtonWord(const UxEventRecord *eventPtr, char letter)
{
    for (const auto &entry : buttonWords) {
	if (entry.letter == letter) {
	    return eventPtr->*entry.word;
	}
    }
    Tcl_Panic("ButtonWord: %%%c is no button substitution", letter);
    return 0;
}

/*
 *----------------------------------------------------------------------
 *
 * SubstitutePercents --
 *
 *	Appends a bound script to out with each "%" sequence replaced by a
 *	value of the event, quoted as a list element.
 *
 *----------------------------------------------------------------------
 */

static void
SubstitutePercents(
    const char *script,		/* Bound script. */
    const UxEventRecord *eventPtr,	/* Event being served. */
    UxWindowRecord *winPtr,	/* Its window. */
    int detail,			/* Its detail. */
    std::string &out)		/* Receives the expanded script. */
{
    const char *p = script;
    int isButton = eventPtr->type == UX_BUTTON_PRESS
	    || eventPtr->type == UX_BUTTON_RELEASE;

    for (;;) {
	const char *percent = strchr(p, '%');
	std::string value;

	if (percent == NULL) {
	    out += p;
	    return;
	}
	out.append(p, percent - p);
	if (percent[1] == '\0') {
	    return;
	}
	switch (percent[1]) {
	case 'A':
	    value = EventCharacter(eventPtr, winPtr);
	    break;
	case 'K':
	    value = (eventPtr->type == UX_KEY)
		    ? Ux_KeysymToString(detail, 1) : "??";
	    break;
	case 'W':
	    /* Looked up by address: the record may already be freed. */
	    value = UxWindowIsAlive(uxMainPtr, eventPtr->window)
		    ? eventPtr->window->pathName : "??";
	    break;
	case 'N':
	    value = std::to_string(detail);
	    break;
	case 'k':
	    value = std::to_string(eventPtr->detail);
	    break;
	case 'b': case 'x': case 'y': case 'X': case 'Y':
	    value = std::to_string(isButton
		    ? ButtonWord(eventPtr, percent[1]) : 0);
	    break;
	default:
	    value = std::string(1, percent[1]);
	    break;
	}
	AppendQuoted(out, value.data(), (int) value.size());
	p = percent + 2;
    }
}

/*
 * A "return" in a bound script ends that script with the code its options
 * give (plain "return": TCL_OK), at any nesting depth.  At the top-level
 * event loop the interpreter already does this itself; inside "update" or
 * "tkwait" it hands TCL_RETURN up instead, which is undone here so that a
 * binding behaves the same wherever its event is served.
 */

static int
ResolveReturn(Tcl_Interp *interp, int code)
{
    Tcl_Obj *options, *key, *value;
    int level = 1, returnCode = TCL_OK;

    if (code != TCL_RETURN) {
	return code;
    }
    options = Tcl_GetReturnOptions(interp, code);
    Tcl_IncrRefCount(options);
    key = Tcl_NewStringObj("-level", -1);
    Tcl_IncrRefCount(key);
    if (Tcl_DictObjGet(NULL, options, key, &value) == TCL_OK && value != NULL) {
	Tcl_GetIntFromObj(NULL, value, &level);
    }
    Tcl_SetStringObj(key, "-code", -1);
    if (Tcl_DictObjGet(NULL, options, key, &value) == TCL_OK && value != NULL) {
	Tcl_GetIntFromObj(NULL, value, &returnCode);
    }
    Tcl_DecrRefCount(key);
    Tcl_DecrRefCount(options);
    return (level <= 1) ? returnCode : code;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_BindEvent --
 *
 *	Records an event in the table's ring and runs, in tag order, the
 *	best matching binding of each tag.
 *
 * Side effects:
 *	Runs scripts at global level, which may do anything: change
 *	bindings, destroy the event's window, its toplevel or "." (and with
 *	it this very table).  So every script is expanded before the first
 *	runs, and nothing of the table (nor of the window) is read once
 *	scripts run.  Errors go to the background-error report.
 *
 *----------------------------------------------------------------------
 */

void
Ux_BindEvent(
    UxBindingTable *tablePtr,	/* Table of the bindings. */
    UxEventRecord *eventPtr,	/* Event to record and serve. */
    UxWindowRecord *winPtr,	/* Its window. */
    int numObjects,		/* Number of tags. */
    ClientData *objectPtr)	/* Tags in order; NULL ones match nothing. */
{
    Tcl_Interp *interp = tablePtr->interp;
    int detail = EventDetail(eventPtr);
    std::string scripts;
    Tcl_DString savedResult;

    tablePtr->curEvent++;
    if (tablePtr->curEvent >= EVENT_RING_SIZE) {
	tablePtr->curEvent = 0;
    }
    tablePtr->eventRing[tablePtr->curEvent] = *eventPtr;
    tablePtr->detailRing[tablePtr->curEvent] = detail;

    /*
     * Find each tag's binding and expand its script; each expanded
     * script ends with a NUL.  With no binding for the exact key, a
     * control key tries "<Control>", then any detail tries "<Key>",
     * "<Button>" and the like.
     */

    for (int i = 0; i < numObjects; i++) {
	UxPatternSequence *matchPtr;

	if (objectPtr[i] == NULL) {
	    continue;
	}
	matchPtr = FindBestMatch(tablePtr, objectPtr[i], eventPtr->type,
		detail);
	if (matchPtr == NULL && eventPtr->type == UX_KEY && detail >= 1
		&& detail <= 31) {
	    matchPtr = FindBestMatch(tablePtr, objectPtr[i], eventPtr->type,
		    ANY_CONTROL);
	}
	if (matchPtr == NULL && detail != 0) {
	    matchPtr = FindBestMatch(tablePtr, objectPtr[i], eventPtr->type, 0);
	}
	if (matchPtr != NULL && matchPtr->script != NULL) {
	    SubstitutePercents(matchPtr->script, eventPtr, winPtr, detail,
		    scripts);
	    scripts += '\0';
	}
    }
    if (scripts.empty()) {
	return;
    }

    /*
     * Run the scripts.  From here on only locals are used: a script may
     * have freed the table and the window.
     */

    Tcl_DStringInit(&savedResult);
    Tcl_DStringGetResult(interp, &savedResult);
    for (size_t pos = 0; pos < scripts.size(); ) {
	const char *script = scripts.c_str() + pos;
	int code;

	pos += strlen(script) + 1;
	Tcl_AllowExceptions(interp);
	code = Tcl_EvalEx(interp, script, -1, TCL_EVAL_GLOBAL);
	code = ResolveReturn(interp, code);
	if (code == TCL_OK || code == TCL_CONTINUE) {
	    continue;
	}
	if (code != TCL_BREAK) {
	    Tcl_AddErrorInfo(interp, "\n    (command bound to event)");
	    Tcl_BackgroundError(interp);
	}
	break;
    }
    Tcl_DStringResult(interp, &savedResult);
}
