/*
 * ux.h --
 *
 *	Chief header of the Ux toolkit: the records every part of the
 *	toolkit shares (main record, window record, events), the allocation
 *	wrapper and the public routines, grouped by the file that owns them.
 *	Each section below belongs to one concern; add a routine to the
 *	section of the file that defines it.
 */

#ifndef UX_H
#define UX_H

#include <tcl.h>
#include <stddef.h>

/*
 * Curses is included by the files that draw; here the window type is only
 * named.
 */
typedef struct _win_st WINDOW;

/* ---------------------------------------------------------------------
 * Forward declarations of records owned by other sections.
 * --------------------------------------------------------------------- */

struct UxWindowRecord;
struct UxMainRecord;
struct UxEventHandler;
struct UxBarcodeState;
struct UxBindingTable;
struct UxOptionRoot;
struct UxGeomManager;

typedef const char *Ux_Uid;

/* ---------------------------------------------------------------------
 * Allocation (alloc.cc).  Toolkit records come from here, never from
 * Tcl_Alloc directly: the sanitizer build maps these onto malloc/free so
 * that a use after free of a record is caught (Tcl's allocator caches
 * freed blocks where AddressSanitizer cannot see them).  Records handed to
 * Tcl_EventuallyFree are freed with Ux_FreeProc, never TCL_DYNAMIC.
 * --------------------------------------------------------------------- */

void *Ux_Alloc(size_t size);
void *Ux_Realloc(void *ptr, size_t size);
void Ux_Free(void *ptr);
char *Ux_StrDup(const char *string);
void Ux_FreeProc(char *blockPtr);	/* A Tcl_FreeProc for Ux_Alloc blocks. */

/*
 * Holds a record with Tcl_Preserve for the lifetime of a scope, so that
 * every way out of a command releases it.
 */
class UxPreserve {
public:
    explicit UxPreserve(void *clientData) : data(clientData) {
	Tcl_Preserve(data);
    }
    ~UxPreserve() { Tcl_Release(data); }
    UxPreserve(const UxPreserve &) = delete;
    UxPreserve &operator=(const UxPreserve &) = delete;
private:
    void *data;
};

/* Appends an item (or a chain of items linked the same way, or nothing
 * when NULL) at the end of a singly linked list. */
template <typename T>
void
UxAppendToList(T **headPtr, T *itemPtr, T *T::*link)
{
    T **linkPtr = headPtr;

    while (*linkPtr != NULL) {
	linkPtr = &((*linkPtr)->*link);
    }
    *linkPtr = itemPtr;
}

/*
 * Takes an item out of a singly linked list, given the list's head and
 * the item's link field.  Returns 1, with *prevOutPtr (when given) set to
 * the item that came before it (NULL at the head), or 0 when the list does
 * not hold the item; the lists of this system always hold what they are
 * asked to drop, so callers panic on 0.
 */
template <typename T>
int
UxUnlinkFromList(T **headPtr, T *itemPtr, T *T::*link, T **prevOutPtr = NULL)
{
    T *prevPtr = NULL;

    for (T **linkPtr = headPtr; *linkPtr != NULL;
	    prevPtr = *linkPtr, linkPtr = &((*linkPtr)->*link)) {
	if (*linkPtr == itemPtr) {
	    *linkPtr = itemPtr->*link;
	    if (prevOutPtr != NULL) {
		*prevOutPtr = prevPtr;
	    }
	    return 1;
	}
    }
    return 0;
}

/* ---------------------------------------------------------------------
 * Events (event.cc).
 * --------------------------------------------------------------------- */

#define UX_KEY			0x1
#define UX_BUTTON_PRESS		0x2
#define UX_BUTTON_RELEASE	0x4
#define UX_UNMAP		0x10
#define UX_MAP			0x20
#define UX_EXPOSE		0x40
#define UX_DESTROY		0x80
#define UX_FOCUS_IN		0x100
#define UX_FOCUS_OUT		0x200
#define UX_BARCODE		0x10000000

/*
 * Seven words.  The window word is a pointer; on a 64-bit host it is
 * kept as such (the record stays a plain record of seven fields).
 */
struct UxEventRecord {
    unsigned int type;		/* One of the bits above. */
    UxWindowRecord *window;	/* Window the event is for. */
    int detail;			/* Key code, or button 1 to 3. */
    int word3;			/* Key: has-character flag; button: x. */
    int word4;			/* Key: character; button: y. */
    int word5;			/* Button: screen x. */
    int word6;			/* Button: screen y. */
};

/* Readable names for the words of key and button events. */
#define uxKeyHasChar word3
#define uxKeyChar word4
#define uxButtonX word3
#define uxButtonY word4
#define uxButtonRootX word5
#define uxButtonRootY word6

typedef void (Ux_EventProc)(ClientData clientData, UxEventRecord *eventPtr);
typedef int (Ux_GenericProc)(ClientData clientData, UxEventRecord *eventPtr);

struct UxEventHandler {
    unsigned int mask;		/* Event types this handler wants. */
    Ux_EventProc *proc;		/* The handler. */
    ClientData clientData;	/* Passed first to proc. */
    UxEventHandler *next;	/* Next handler of the window. */
};

/*
 * A queued terminal event.  The serial number of the window is checked
 * against the live window when the event is served, so that a window that
 * died (and whose memory was reused) never receives typed-ahead input.
 */
struct UxQueuedEvent {
    Tcl_Event header;		/* Must be first. */
    UxEventRecord event;	/* Copy of the event. */
    UxMainRecord *mainRecord;	/* Main record at queueing time. */
    unsigned long serial;	/* Serial number of event.window. */
};

void Ux_CreateEventHandler(UxWindowRecord *winPtr, unsigned int mask,
	Ux_EventProc *proc, ClientData clientData);
void Ux_DeleteEventHandler(UxWindowRecord *winPtr, unsigned int mask,
	Ux_EventProc *proc, ClientData clientData);
void Ux_CreateGenericHandler(Ux_GenericProc *proc, ClientData clientData);
void Ux_DeleteGenericHandler(Ux_GenericProc *proc, ClientData clientData);
void Ux_HandleEvent(UxMainRecord *mainPtr, UxEventRecord *eventPtr);
void UxFreeWindowHandlers(UxWindowRecord *winPtr);
int UxQueuedEventProc(Tcl_Event *evPtr, int flags);
void UxQueueEvent(UxMainRecord *mainPtr, UxEventRecord *eventPtr);
/* Dispatches an event of the given type for a window, at once. */
void UxSendEvent(UxWindowRecord *winPtr, unsigned int type);

/* ---------------------------------------------------------------------
 * Main record (mainRecord.cc).
 * --------------------------------------------------------------------- */

#define UX_MAIN_COLOR		0x01
#define UX_MAIN_REVERSE_KLUDGE	0x02
#define UX_MAIN_MOUSE_ON	0x04
#define UX_MAIN_MOUSE_SEARCH	0x08
#define UX_MAIN_REFRESH_TIMER	0x10
#define UX_MAIN_BARCODE		0x20
#define UX_MAIN_NOCLEAR		0x40

struct UxMainRecord {
    UxWindowRecord *mainWindow;	/* The main window ".". */
    Tcl_Interp *interp;		/* Interpreter of the toolkit. */
    Tcl_HashTable nameTable;	/* Path name -> window record. */
    Tcl_HashTable windowTable;	/* Set of live window records. */
    UxWindowRecord *firstToplevel; /* Head (topmost) of toplevel chain. */
    UxWindowRecord *focusWindow;	/* Window with the keyboard focus. */
    UxBindingTable *bindingTable;	/* All bindings of the application. */
    UxOptionRoot *optionRoot;	/* Option database, made on first use. */
    int screenWidth;		/* Terminal columns. */
    int screenHeight;		/* Terminal lines. */
    int refreshCount;		/* Refresh requests not yet served. */
    int refreshDelay;		/* Milliseconds between screen updates. */
    double lastRefresh;		/* Time of the last delayed update. */
    Tcl_TimerToken refreshTimer; /* Timer ending a refresh delay. */
    UxBarcodeState *barcode;	/* Bar-code framing state, or NULL. */
    unsigned int flags;		/* UX_MAIN_* bits. */
    Tcl_Encoding encoding;	/* Terminal encoding; NULL for UTF-8. */
};

struct UxCommandEntry {
    const char *name;		/* Command name; NULL ends a table. */
    Tcl_CmdProc *proc;		/* Its procedure. */
};

struct UxRedirectedCommand {
    UxMainRecord *mainRecord;	/* The toolkit's main record. */
    Tcl_CmdInfo savedCommand;	/* The interpreter's own command. */
};

/* The process's one main record; NULL before start-up and after. */
extern UxMainRecord *uxMainPtr;

/* Shared state uids for "-state" values. */
extern Ux_Uid uxNormalUid;
extern Ux_Uid uxDisabledUid;
extern Ux_Uid uxActiveUid;

/*
 * The widget layer tells the core, before the toolkit starts, about its
 * create commands (registered and unregistered with the core's own) and
 * the procedure that makes "." a frame; the core names no widget.
 */
typedef int (Ux_MainFrameProc)(Tcl_Interp *interp, UxWindowRecord *mainWin);
void Ux_RegisterWidgetLayer(const UxCommandEntry *commands,
	Ux_MainFrameProc *frameProc);
UxWindowRecord *Ux_InitMainWindow(Tcl_Interp *interp, const char *className);
int UxUninstalledCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
void UxShutdownToolkit(UxMainRecord *mainPtr);
/* Gives a new curses window the five modes every toolkit window has. */
void UxSetWindowModes(WINDOW *w);
/* Mouse reporting on or off at the terminal (where the toolkit uses it). */
void UxSwitchMouseReporting(UxMainRecord *mainPtr, int on);

/* ---------------------------------------------------------------------
 * Window records and the window tree (window.cc).
 * --------------------------------------------------------------------- */

#define UX_MAPPED		0x01
#define UX_INTERNAL_BORDER	0x02
#define UX_TOPLEVEL		0x04
#define UX_WANTS_CURSOR		0x08
#define UX_DESTROYED		0x20
#define UX_DESTROY_SENT		0x10000000	/* Destroy event dispatched: no
						 * other event reaches it. */
#define UX_DELETE_DONE		0x20000000	/* Ux_DeleteWindow has finished. */
#define UX_OWNS_PATH		0x40000000	/* pathName is a private copy. */

struct UxWindowRecord {
    WINDOW *cursesWindow;	/* Curses window; only while mapped. */
    UxWindowRecord *firstChild;	/* Topmost child. */
    UxWindowRecord *lastChild;	/* Bottom child. */
    UxWindowRecord *parent;	/* NULL only for ".". */
    UxWindowRecord *nextSibling;	/* Next child of the same parent. */
    UxWindowRecord *nextToplevel; /* Next lower toplevel of the chain. */
    UxMainRecord *mainRecord;	/* The process's main record. */
    const char *pathName;	/* Key string of the nameTable entry. */
    Ux_Uid nameUid;		/* Last element of the path. */
    Ux_Uid classUid;		/* Class. */
    UxEventHandler *handlerList;	/* Event handlers of the window. */
    char **bindtags;		/* Own binding tags, or NULL. */
    int numBindtags;		/* Number of entries of bindtags. */
    UxWindowRecord *focusMemory;	/* Toplevels: last focus window. */
    UxGeomManager *geomMgr;	/* Geometry manager, or NULL. */
    ClientData geomData;	/* That manager's data. */
    int reqWidth;		/* Requested width. */
    int reqHeight;		/* Requested height. */
    int optionLevel;		/* Option-database cache level. */
    int x;			/* Column relative to the parent. */
    int y;			/* Row relative to the parent. */
    int width;			/* Columns. */
    int height;			/* Rows. */
    int fg;			/* Curses colour of the foreground. */
    int bg;			/* Curses colour of the background. */
    int attributes;		/* Curses attribute bits. */
    unsigned int flags;		/* UX_* bits above. */
    unsigned long serial;	/* Unique number of this window. */
};

UxWindowRecord *UxAllocWindowRecord(UxWindowRecord *parent);
int UxNameWindow(Tcl_Interp *interp, UxWindowRecord *winPtr,
	UxWindowRecord *parentPtr, const char *name);
UxWindowRecord *Ux_CreateWindowByPath(Tcl_Interp *interp,
	UxWindowRecord *anyWin, const char *pathName, int isToplevel);
UxWindowRecord *Ux_CreateChildWindow(Tcl_Interp *interp,
	UxWindowRecord *parentPtr, const char *name, int isToplevel);
UxWindowRecord *Ux_MainWindowOf(Tcl_Interp *interp);
UxWindowRecord *Ux_FindWindowByPath(Tcl_Interp *interp, const char *pathName,
	UxWindowRecord *anyWin);
void Ux_SetWindowClass(UxWindowRecord *winPtr, const char *className);
void Ux_DeleteWindow(UxWindowRecord *winPtr);
void UxUnlinkWindow(UxWindowRecord *winPtr);
void UxUnlinkToplevel(UxWindowRecord *winPtr);
/* Non-zero while the window is in its main record's window table. */
int UxWindowIsAlive(UxMainRecord *mainPtr, UxWindowRecord *winPtr);
/*
 * The invariants of a window record, checked in the sanitizer (debug)
 * build where a routine is handed a window that must be sound: its child
 * list is a chain of its children ending at lastChild, it is in its
 * parent's list, its destruction flags come in order, a curses window
 * means mapped, and a live window is in the name table under its path and,
 * as a toplevel, in the toplevel chain (and only then).  A broken one
 * panics, naming the routine that found it.  Nothing in other builds.
 */
void UxCheckWindowRecord(const UxWindowRecord *winPtr, const char *routine);
/* The nearest toplevel of a window (the window itself for a toplevel). */
UxWindowRecord *UxToplevelOf(UxWindowRecord *winPtr);

/* ---------------------------------------------------------------------
 * Mapping, placement, stacking and focus (mapping.cc).
 * --------------------------------------------------------------------- */

/* Both sizes given as this to Ux_SetWindowSize: keep the size, fit again. */
#define UX_KEEP_SIZE		(-12345)

void Ux_ShowWindow(UxWindowRecord *winPtr);
void UxShowWindowAndParents(UxWindowRecord *winPtr);
void Ux_SetWindowPosition(UxWindowRecord *winPtr, int x, int y);
void Ux_SetWindowSize(UxWindowRecord *winPtr, int width, int height);
/* The terminal's new size: curses, ".", its children, the toplevels. */
void UxResizeScreen(UxMainRecord *mainPtr, int width, int height);
void Ux_HideWindow(UxWindowRecord *winPtr);
void Ux_AbsoluteGeometry(UxWindowRecord *winPtr, int *xPtr, int *yPtr,
	int *widthPtr, int *heightPtr);
int Ux_ChangeStacking(UxWindowRecord *winPtr, int position,
	UxWindowRecord *otherPtr);
void Ux_SetInputFocus(UxWindowRecord *winPtr);
void UxFixToplevelFocus(UxWindowRecord *topPtr);
UxWindowRecord *Ux_WindowAtPoint(UxMainRecord *mainPtr, int *xPtr, int *yPtr,
	int topmostOnly);
int Ux_FocusCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* ---------------------------------------------------------------------
 * Screen refresh, colours and the hardware cursor (refresh.cc).
 * --------------------------------------------------------------------- */

void Ux_ScheduleRefresh(UxWindowRecord *winPtr);
void UxRefreshScreen(ClientData clientData);
void UxPlaceCursor(UxMainRecord *mainPtr);
void Ux_ShowCursor(UxWindowRecord *winPtr, int on);
void Ux_SetWindowColors(UxWindowRecord *winPtr, int fg, int bg,
	int attributes);
void Ux_ClearLine(UxWindowRecord *winPtr, int x, int y);
void Ux_ClearBelow(UxWindowRecord *winPtr, int x, int y);

/* ---------------------------------------------------------------------
 * Terminal input and bar codes (input.cc).
 * --------------------------------------------------------------------- */

/*
 * Bar-code framing: exists while bar-code mode is on (main record flag
 * UX_MAIN_BARCODE), pointed to by the main record's barcode.
 */
struct UxBarcodeState {
    Tcl_TimerToken timer;	/* Time-out of the code being read. */
    int timeout;		/* Milliseconds from start to end character. */
    int startChar;		/* Key code that starts a code. */
    int endChar;		/* Key code that ends a code. */
    int done;			/* 1 while a finished code is delivered. */
    int pos;			/* Bytes collected; -1: no code in progress. */
    char buf[256];		/* The collected bytes. */
};

/* Prepares curses input (escape delay, mouse key, signals) at start-up. */
void UxInitTerminalInput(UxMainRecord *mainPtr);
void UxEndTerminalInput(void);
/* The file handler of descriptor 0: reads what the terminal sent and
 * queues key and button events; dispatches a completed bar code at once
 * (runs scripts, which may destroy "."). */
void UxTerminalInputProc(ClientData clientData, int mask);
/* Timer procedure: drops a partial bar code. */
void UxBarcodeTimeoutProc(ClientData clientData);
/* The current bar code, NUL-terminated, or NULL when none is read. */
const char *UxBarcodeData(UxMainRecord *mainPtr);
/* "curses barcode ...": argv[0] is the command name. */
int UxBarcodeCmd(UxWindowRecord *winPtr, Tcl_Interp *interp, int argc,
	const char **argv);
/* Frees the bar-code state of a main record (shut-down). */
void UxFreeBarcode(UxMainRecord *mainPtr);

/* ---------------------------------------------------------------------
 * Redirected interpreter commands (redirect.cc).
 * --------------------------------------------------------------------- */

int UxExecCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int UxPutsCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int UxCloseCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int UxFlushCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int UxReadCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int UxGetsCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* ---------------------------------------------------------------------
 * Sub-command matching and usage messages (match.cc).  Every toolkit
 * command and widget command matches its sub-commands (and fixed option
 * words) with this:
 * first character, minimum length, then a prefix over the word's own
 * length; first match in table order wins.
 * --------------------------------------------------------------------- */

struct UxSubcommand {
    const char *name;		/* Full name; NULL ends a table. */
    int minLength;		/* Shortest accepted abbreviation (>= 1). */
};

/* Index of the matching row, or -1. */
int Ux_MatchSubcommand(const char *word, const UxSubcommand *table);
/* For static_assert: a table indexed like a sub-command table (its
 * procedures, its word counts) has one row per name, the NULL row aside. */
template <class Row, size_t numRows, size_t numNames>
constexpr bool
UxOneRowPerName(Row (&)[numRows], const UxSubcommand (&)[numNames])
{
    return numRows == numNames - 1;
}
/* Appends "wrong # args: should be \"" + command + usage + "\"" (usage
 * begins with its own blank) and returns TCL_ERROR.  Commands whose usage
 * message has another wording spell it themselves. */
int Ux_WrongArgs(Tcl_Interp *interp, const char *command, const char *usage);

/* ---------------------------------------------------------------------
 * Unique strings and value converters (uid.cc, convert.cc).
 * Converters take (interpreter, text, pointer to the result), leave a
 * message in the interpreter result and return TCL_ERROR on bad input;
 * the output is written only on success (Ux_GetAttributes excepted).
 * --------------------------------------------------------------------- */

Ux_Uid Ux_GetUid(const char *string);

/* Anchor codes. */
#define UX_ANCHOR_N		0
#define UX_ANCHOR_NE		1
#define UX_ANCHOR_E		2
#define UX_ANCHOR_SE		3
#define UX_ANCHOR_S		4
#define UX_ANCHOR_SW		5
#define UX_ANCHOR_W		6
#define UX_ANCHOR_NW		7
#define UX_ANCHOR_CENTER	8

/* Where a block of size cells starts in space cells by an anchor: 0 for
 * the west (north) side, space - size for the east (south) side, else
 * centred, (space - size) / 2.  Negative when the block is larger. */
int Ux_AnchorColumn(int anchor, int space, int size);
int Ux_AnchorRow(int anchor, int space, int size);

/* Justification codes. */
#define UX_JUSTIFY_LEFT		0
#define UX_JUSTIFY_RIGHT	1
#define UX_JUSTIFY_CENTER	2
#define UX_JUSTIFY_FILL		3

/* Results of Ux_GetScrollInfo. */
#define UX_SCROLL_MOVETO	1
#define UX_SCROLL_PAGES		2
#define UX_SCROLL_UNITS		3
#define UX_SCROLL_ERROR		4

/*
 * The toolkit's "standout" is reverse and bold together (not curses' own
 * standout bit), and reads back as the list "bold reverse standout".
 */
#define UX_ATTR_STANDOUT	(A_REVERSE | A_BOLD)

int Ux_GetColor(Tcl_Interp *interp, const char *name, int *colorPtr);
/* The colour's name, or NULL for a number that has none. */
const char *Ux_NameOfColor(int color);
int Ux_GetAttributes(Tcl_Interp *interp, const char *list, int *attrPtr);
/* A new string from Ux_Alloc (free it with Ux_Free; as a result's free
 * procedure use Ux_FreeProc).  0 and -1 read "normal". */
char *Ux_NameOfAttributes(int attributes);
/* The colour-pair attribute for fg on bg, to OR into a window's
 * attributes; 0 on a monochrome screen. */
int Ux_GetColorPair(UxWindowRecord *winPtr, int fg, int bg);
int Ux_GetAnchor(Tcl_Interp *interp, const char *string, int *anchorPtr);
const char *Ux_NameOfAnchor(int anchor);
int Ux_GetJustify(Tcl_Interp *interp, const char *string, int *justifyPtr);
const char *Ux_NameOfJustify(int justify);
int Ux_GetCoord(Tcl_Interp *interp, UxWindowRecord *winPtr,
	const char *string, int *valuePtr);
/* Evaluates a private copy of script at global level (the script may
 * free or replace the caller's string while it runs). */
int Ux_EvalScriptCopy(Tcl_Interp *interp, const char *script);
/* Parses "moveto fraction" / "scroll number units|pages" from argv[2] on
 * (argv[0] the widget, argv[1] "xview" or "yview"); one of UX_SCROLL_*. */
int Ux_GetScrollInfo(Tcl_Interp *interp, int argc, const char **argv,
	double *fractionPtr, int *countPtr);

/* ---------------------------------------------------------------------
 * Configuration-spec engine (config.cc).
 * --------------------------------------------------------------------- */

/* Type codes of option-table rows. */
#define UX_CONFIG_BOOLEAN	1
#define UX_CONFIG_INT		2
#define UX_CONFIG_DOUBLE	3
#define UX_CONFIG_STRING	4
#define UX_CONFIG_UID		5
#define UX_CONFIG_COLOR		6
#define UX_CONFIG_BORDER	7
#define UX_CONFIG_JUSTIFY	8
#define UX_CONFIG_ANCHOR	9
#define UX_CONFIG_SYNONYM	10
#define UX_CONFIG_WINDOW	11
#define UX_CONFIG_COORD		12
#define UX_CONFIG_ATTRIBUTES	13
#define UX_CONFIG_CUSTOM	14
#define UX_CONFIG_END		15

/*
 * Row flags (specFlags).  Bits from UX_CONFIG_USER_BIT up are kind masks:
 * a caller that passes such bits sees only the rows carrying all of them.
 */
#define UX_CONFIG_COLOR_ONLY		0x01	/* Row exists on colour screens. */
#define UX_CONFIG_MONO_ONLY		0x02	/* Row exists on monochrome ones. */
#define UX_CONFIG_NULL_OK		0x04	/* Empty value stores NULL. */
#define UX_CONFIG_DONT_SET_DEFAULT	0x08	/* Default never applied. */
#define UX_CONFIG_OPTION_SPECIFIED	0x10	/* Engine: given in this call. */
#define UX_CONFIG_UIDS_MADE		0x20	/* Engine: names are uids. */
#define UX_CONFIG_USER_BIT		0x100

/* Call flag of Ux_ConfigureWidget: only the given pairs, no database or
 * defaults.  The rest of the low byte is ignored; bits from 0x100 up are
 * the caller's kind mask (needFlags). */
#define UX_CONFIG_ARGV_ONLY		0x01

/*
 * A custom row's procedures.  parseProc stores the parsed value itself and
 * leaves a message on error; printProc returns the value's text and sets
 * *freeProcPtr when that text must be released with it.
 */
typedef int (Ux_OptionParseProc)(ClientData clientData, Tcl_Interp *interp,
	UxWindowRecord *winPtr, const char *value, char *widgRec, int offset);
typedef const char *(Ux_OptionPrintProc)(ClientData clientData,
	UxWindowRecord *winPtr, char *widgRec, int offset,
	Tcl_FreeProc **freeProcPtr);

struct UxCustomOption {
    Ux_OptionParseProc *parseProc;	/* Parses and stores a value. */
    Ux_OptionPrintProc *printProc;	/* Gives the value's text. */
    ClientData clientData;		/* Passed first to both. */
};

/*
 * One row of a widget's option table.  Tables are static, shared by all
 * widgets of a kind and written by the engine (names become uids, two
 * engine flags), so they are never const.  A row with argvName NULL is a
 * continuation row: it takes the value of the named row above it.
 * Field types: boolean, int, coord, colour, justify, anchor, attributes:
 * int; double: double; string: char * from Ux_StrDup (the engine frees it
 * with Ux_Free); uid: Ux_Uid; border: UxBorder *; window:
 * UxWindowRecord *.  Offsets come from UX_OFFSET below.
 */
struct UxConfigSpec {
    int type;			/* UX_CONFIG_* type code. */
    const char *argvName;	/* "-background"; NULL: continuation row. */
    const char *dbName;		/* Option-database name, or NULL. */
    const char *dbClass;	/* Option-database class, or NULL. */
    const char *defValue;	/* Default value text, or NULL. */
    int offset;			/* Field's offset in the widget record. */
    int specFlags;		/* UX_CONFIG_* row flags and kind masks. */
    UxCustomOption *customPtr;	/* Custom rows only; else NULL. */
};

#include <type_traits>

/*
 * The offset of a field for an option table.  Widget records used with
 * option tables must be standard-layout, so that offsetof is well defined;
 * this refuses, at compile time, a record that is not.
 */
template <typename T>
constexpr int
UxStandardLayoutOffset(size_t offset)
{
    static_assert(std::is_standard_layout<T>::value,
	    "widget records used with option tables must be standard-layout");
    return (int) offset;
}
#define UX_OFFSET(type, field) \
	UxStandardLayoutOffset<type>(offsetof(type, field))

int Ux_ConfigureWidget(Tcl_Interp *interp, UxWindowRecord *winPtr,
	UxConfigSpec *specs, int argc, const char **argv, char *widgRec,
	int flags);
int Ux_ConfigureInfo(Tcl_Interp *interp, UxWindowRecord *winPtr,
	UxConfigSpec *specs, char *widgRec, const char *argvName, int flags);
int Ux_ConfigureValue(Tcl_Interp *interp, UxWindowRecord *winPtr,
	UxConfigSpec *specs, char *widgRec, const char *argvName, int flags);
void Ux_FreeOptions(UxConfigSpec *specs, char *widgRec, int needFlags);

/* ---------------------------------------------------------------------
 * Graphic characters and borders (gchar.cc).
 * --------------------------------------------------------------------- */

/* A curses character with its attributes (curses' chtype; gchar.cc checks
 * that the two agree). */
typedef unsigned int Ux_Chtype;

/* A parsed "-border" value: eight characters round a rectangle. */
struct UxBorder {
    char *spec;			/* The option text as given (owned). */
    Ux_Chtype ul;		/* Upper-left corner. */
    Ux_Chtype top;		/* Top edge. */
    Ux_Chtype ur;		/* Upper-right corner. */
    Ux_Chtype right;		/* Right edge. */
    Ux_Chtype lr;		/* Lower-right corner. */
    Ux_Chtype bottom;		/* Bottom edge. */
    Ux_Chtype ll;		/* Lower-left corner. */
    Ux_Chtype left;		/* Left edge. */
};

/* Looks up one of the 25 graphic-character names (exact).  interp and
 * charPtr may be NULL; without interp an unknown name leaves no message. */
int Ux_GetGChar(Tcl_Interp *interp, const char *name, Ux_Chtype *charPtr);
int Ux_SetGChar(Tcl_Interp *interp, const char *name, Ux_Chtype value);
/* A new border from a list of 1, 3, 6 or 8 elements, or NULL with a
 * message. */
UxBorder *Ux_GetBorder(Tcl_Interp *interp, const char *spec);
void Ux_FreeBorder(UxBorder *borderPtr);
const char *Ux_NameOfBorder(UxBorder *borderPtr);
/* Draws the border round the rectangle at (x, y) in the window's curses
 * window with its current attributes; clipped to the window. */
void Ux_DrawBorder(UxWindowRecord *winPtr, UxBorder *borderPtr, int x, int y,
	int width, int height);

/* ---------------------------------------------------------------------
 * Display encodings, measuring and drawing text (textdraw.cc).
 * --------------------------------------------------------------------- */

/* Character classes of a display encoding's bytes. */
#define UX_CLASS_ESCAPE		1
#define UX_CLASS_PRINTABLE	2
#define UX_CLASS_TAB		3
#define UX_CLASS_NEWLINE	4
#define UX_CLASS_GCHAR		5

/* Flags of Ux_MeasureChars and Ux_DisplayChars. */
#define UX_BREAK_AT_WORDS	0x01
#define UX_FIT_AT_LEAST_ONE	0x02
#define UX_ALLOW_PARTIAL	0x04
#define UX_NEWLINES_AS_TEXT	0x08
#define UX_NO_TAB_EXPANSION	0x10
#define UX_FILL_LINE		0x20	/* Drawing only. */

/* Room for the longest escape text UxCharEscape writes, with its NUL. */
#define UX_ESCAPE_SIZE		10

/* Makes curses write what the terminal encoding needs (raw bytes of an
 * 8-bit encoding, whole UTF-8 sequences); call it once curses has
 * started (it may change LC_CTYPE). */
void UxInitDisplayOutput(UxMainRecord *mainPtr);
int UxSetDisplayEncoding(Tcl_Interp *interp, const char *name);
/* Counts the changes of the display encoding, which change the widths of
 * characters: a widget that keeps measures compares it. */
extern int uxDisplayEncodingChanges;
int UxGetDisplayEncoding(Tcl_Interp *interp);
/* Length of the backslash escape of a character; written with its NUL
 * into buffer (UX_ESCAPE_SIZE bytes) when buffer is not NULL. */
int UxCharEscape(int ch, char *buffer);
/* Columns of a character on a UTF-8 terminal: 0, 1, 2, or -1 for a
 * control character (wcwidth.cc). */
int UxWcwidth(int ch);
/* Measures text from column startX, not passing maxX; returns the number
 * of characters walked (see textdraw.cc for the break rules).  A maxX of
 * UX_WHOLE_WIDTH measures the whole string. */
#define UX_WHOLE_WIDTH	0x3fffffff
int Ux_MeasureChars(UxMainRecord *mainPtr, const char *string, int numBytes,
	int startX, int maxX, int tabOrigin, int flags, int *nextXPtr,
	int *numBytesUsedPtr);
/* Draws text at row y from column x, clipped to the window; with
 * UX_FILL_LINE pads the row and returns the window's width, else 0. */
int Ux_DisplayChars(UxMainRecord *mainPtr, WINDOW *w, const char *string,
	int numBytes, int x, int y, int tabOrigin, int flags);
/* Places text as Ux_DisplayChars would, writing only the characters whose
 * index lies in first..last. */
void Ux_DisplayCharRange(UxMainRecord *mainPtr, WINDOW *w, const char *string,
	int numBytes, int x, int y, int tabOrigin, int flags, int first,
	int last);

/* ---------------------------------------------------------------------
 * Binding tables and event patterns (bindTable.cc).
 * --------------------------------------------------------------------- */

/*
 * A binding tag is compared by address: a window's tag is its pathName
 * string, any other tag a unique string (Ux_GetUid); the text widget uses
 * its tag records.  Patterns are texts such as "a", "<Control-x>",
 * "<Button-1>" or "<Escape><Key-q>".
 */

/* Answered by Ux_StringToKeysym for a name that is no keysym. */
#define UX_NO_KEYSYM	(-2)

UxBindingTable *Ux_CreateBindingTable(Tcl_Interp *interp);
/* Frees every binding and the table.  A bound script may do this (by
 * destroying "."): Ux_BindEvent reads nothing of the table once its
 * scripts run. */
void Ux_DeleteBindingTable(UxBindingTable *tablePtr);
/* TCL_OK, or TCL_ERROR with the pattern's parse message. */
int Ux_CreateBinding(Tcl_Interp *interp, UxBindingTable *tablePtr,
	ClientData object, const char *pattern, const char *script,
	int append);
/* Always TCL_OK; a pattern without binding (or a bad one) is no error. */
int Ux_DeleteBinding(Tcl_Interp *interp, UxBindingTable *tablePtr,
	ClientData object, const char *pattern);
/* The script, or NULL with the message in the interpreter result. */
const char *Ux_GetBinding(Tcl_Interp *interp, UxBindingTable *tablePtr,
	ClientData object, const char *pattern);
/* Appends the tag's patterns, newest first, as list elements. */
void Ux_GetAllBindings(Tcl_Interp *interp, UxBindingTable *tablePtr,
	ClientData object);
void Ux_DeleteAllBindings(UxBindingTable *tablePtr, ClientData object);
/* Records the event and runs the best binding of each tag, in tag order
 * (NULL tags match nothing).  Runs scripts. */
void Ux_BindEvent(UxBindingTable *tablePtr, UxEventRecord *eventPtr,
	UxWindowRecord *winPtr, int numObjects, ClientData *objectPtr);
/* Key code of the keysym of that exact name, or UX_NO_KEYSYM. */
int Ux_StringToKeysym(const char *name);
/* Name of a key code; without a name: with fallback "Control-X" for
 * 0-31 (static buffer, overwritten by the next call), else "NoSymbol";
 * without fallback NULL. */
const char *Ux_KeysymToString(int keyCode, int fallback);
/* The "haskey" answers of the curses command: "1"/"0" or an error. */
int UxHasKey(Tcl_Interp *interp, const char *keyName);
void UxListKeyNames(Tcl_Interp *interp);
/* Copies one word of a pattern (ending at white space, "-", ">" or the
 * end; at most size - 1 characters) and returns where reading stopped. */
const char *UxGetPatternField(const char *p, char *copy, int size);

/* ---------------------------------------------------------------------
 * Binding tags, bind and bindtags (bindCmd.cc).
 * --------------------------------------------------------------------- */

/* Runs the bindings of the window's tags for an event.  Runs scripts. */
void UxBindEventProc(UxWindowRecord *winPtr, UxEventRecord *eventPtr);
void UxFreeBindtags(UxWindowRecord *winPtr);
int Ux_BindCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int Ux_BindtagsCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* ---------------------------------------------------------------------
 * Window commands (windowCmds.cc).
 * --------------------------------------------------------------------- */

int Ux_DestroyCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int Ux_ExitCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int Ux_LowerCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int Ux_RaiseCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int Ux_BellCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int Ux_UpdateCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int Ux_WinfoCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int Ux_TkwaitCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
/*
 * The main window a toolkit command was registered with (its client
 * data), or NULL with "toolkit uninstalled" in the result once the toolkit
 * is shut down: a command that a script renamed beforehand escapes the
 * stubs and still holds the freed main window.  Commands call it before
 * touching their client data.
 */
UxWindowRecord *UxLiveMainWindow(ClientData clientData, Tcl_Interp *interp);
/*
 * After endwin, leaves the last screen on a terminal with an alternate
 * screen by painting it onto the primary one (keepScreen.cc).
 */
void UxKeepLastScreen(void);
void UxMakeRoomBelowScreen(int backgroundPair);

/* ---------------------------------------------------------------------
 * The curses command (cursesCmd.cc).
 * --------------------------------------------------------------------- */

int Ux_CursesCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* ---------------------------------------------------------------------
 * Option database (option.cc).
 * --------------------------------------------------------------------- */

/* Adds an entry; the window only selects the main record.  Priority is
 * clamped to 0..100 (widgetDefault 20, startupFile 40, userDefault 60,
 * interactive 80). */
void Ux_AddOption(UxWindowRecord *winPtr, const char *pattern,
	const char *value, int priority);
/* The best entry's value for the window's option name/class, or NULL. */
Ux_Uid Ux_GetOption(UxWindowRecord *winPtr, const char *name,
	const char *className);
/* Called by Ux_DeleteWindow before the Destroy event of every window. */
void UxOptionWindowDeleted(UxWindowRecord *winPtr);
/* Called by Ux_SetWindowClass after the new class is stored. */
void UxOptionClassChanged(UxWindowRecord *winPtr);
int Ux_OptionCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* ---------------------------------------------------------------------
 * Event recorder (recorder.cc).
 * --------------------------------------------------------------------- */

/* "recorder replay|start|stop ...": records dispatched input events to a
 * text file and replays such files (client data: the main window). */
int Ux_RecorderCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* ---------------------------------------------------------------------
 * Geometry-manager interface (geometry.cc), and what the managers share
 * (slaveList.cc and the templates below).
 * --------------------------------------------------------------------- */

/* Told that a slave's request (or its master's internal border) changed. */
typedef void (Ux_GeomRequestProc)(ClientData clientData,
	UxWindowRecord *winPtr);
/* Told that another manager (or other client data) took the slave. */
typedef void (Ux_GeomLostSlaveProc)(ClientData clientData,
	UxWindowRecord *winPtr);

/* One static record per geometry manager, never changed at run time. */
struct UxGeomManager {
    const char *name;		/* Answered by "winfo manager". */
    Ux_GeomRequestProc *requestProc;
    Ux_GeomLostSlaveProc *lostSlaveProc; /* Or NULL. */
};

void Ux_ManageGeometry(UxWindowRecord *winPtr, UxGeomManager *mgrPtr,
	ClientData clientData);
void Ux_GeometryRequest(UxWindowRecord *winPtr, int reqWidth, int reqHeight);
void Ux_SetInternalBorder(UxWindowRecord *winPtr, int on);
void Ux_MaintainGeometry(UxWindowRecord *slavePtr, UxWindowRecord *masterPtr,
	int x, int y, int width, int height);
void Ux_UnmaintainGeometry(UxWindowRecord *slavePtr,
	UxWindowRecord *masterPtr);

/*
 * What the packer, the placer and the grid share (slaveList.cc and the
 * templates below).  A manager's records name their window in `window`;
 * a slave names its master's record in `master` and the next slave of
 * that master in `nextSlave`; a master heads its list in `firstSlave`.
 */

#include <string.h>
#include <vector>

/*
 * Screen distances from scripts may be huge (2147483647 is a valid
 * coordinate).  Every size, pad, position and sum of them that the
 * geometry code keeps is held within UX_MAX_CELLS cells of zero: far more
 * than any screen, and small enough that sums of a few such values stay
 * inside an int.  Ux_ClampCells is the one clamp; give it sums computed
 * in long long.
 */
#define UX_MAX_CELLS	1000000

inline int
Ux_ClampCells(long long value)
{
    return value > UX_MAX_CELLS ? UX_MAX_CELLS
	    : (value < -UX_MAX_CELLS ? -UX_MAX_CELLS : (int) value);
}

/* One sub-command of pack, place or grid: argv is the whole command. */
typedef int (UxGeomSubcommandProc)(Tcl_Interp *interp,
	UxWindowRecord *mainWin, int argc, const char **argv);

/* TCL_ERROR with "window "name" is being destroyed" when the window's
 * destruction has begun, else TCL_OK. */
int UxGeomRefuseDying(Tcl_Interp *interp, UxWindowRecord *winPtr);
/* Finds a window named in a geometry command (Ux_FindWindowByPath); NULL
 * with the error in interp, also for a window whose destruction has begun
 * ("window "name" is being destroyed"): it may not become, stay or be
 * asked about a slave or master. */
UxWindowRecord *UxGeomFindWindow(Tcl_Interp *interp, const char *pathName,
	UxWindowRecord *mainWin);
/* Checks the word count of "cmd sub window ..." (minArgs to maxArgs words,
 * else "wrong # args: should be "cmd<usage>"") and finds argv[2] with
 * UxGeomFindWindow; NULL with the error in interp. */
UxWindowRecord *UxGeomWindowArg(Tcl_Interp *interp, int argc,
	const char **argv, int minArgs, int maxArgs, const char *usage,
	UxWindowRecord *mainWin);
/* TCL_OK when mgrPtr may take slaveWin into its parent: the parent's
 * destruction has not begun, and the parent's size is not already
 * governed by the other manager that sizes its master (pack and grid
 * would fight over it for ever).  Else TCL_ERROR with the message. */
int UxGeomCheckMaster(Tcl_Interp *interp, UxWindowRecord *slaveWin,
	UxGeomManager *mgrPtr);
/* A pack or grid pass's step for one slave: unmapped when it gets no room
 * (width or height below 1), else UxSetSlaveGeometry.  May run scripts. */
void UxArrangeSlave(UxWindowRecord *slaveWin, int x, int y, int width,
	int height, int *abortPtr);
/* A layout pass's last step for one slave: size, position, size again,
 * map; each may run scripts, and it stops once *abortPtr is set.  A slave
 * whose destruction has begun is left alone. */
void UxSetSlaveGeometry(UxWindowRecord *slaveWin, int x, int y, int width,
	int height, int *abortPtr);
/* The value after the option word argv[i] of option-value pairs (argc
 * words); NULL with "extra option ..." in interp when there is none. */
const char *UxGeomOptionValue(Tcl_Interp *interp, int i, int argc,
	const char **argv);
/* "cmd propagate window ?boolean?" (word count already checked) on a
 * master's flags: answers "0" or "1", or sets or clears the dontPropagate
 * bit.  *onPtr becomes 1 when a true value was given (the caller then
 * re-arranges the master).  Used by UxGeomPropagateCmd. */
int UxGeomPropagate(Tcl_Interp *interp, int argc, const char **argv,
	int *flagsPtr, int dontPropagate, int *onPtr);
/* A pad option's value (a coordinate) into *padPtr as twice the value
 * (both sides), held within UX_MAX_CELLS; else TCL_ERROR with "bad <what>
 * value "<value>": must be positive screen distance". */
int UxGeomGetPad(Tcl_Interp *interp, UxWindowRecord *winPtr,
	const char *value, const char *what, int *padPtr);

/*
 * A layout pass of one master, for the life of the object: a pass of the
 * same master already under way is told to stop (nested passes give way to
 * the newest), the master's abort-flag field points to `abort` and the
 * master's record is held with Tcl_Preserve.  Scripts run by the pass raise
 * `abort` through that field when they change the master; the pass tests
 * it after each step that may run them.  At the end the field is cleared
 * and the record released, which frees it when the master was destroyed
 * meanwhile (so nothing may touch the record after the object is gone).
 */
class UxLayoutPass {
public:
    UxLayoutPass(void *masterRecord, int **abortFieldPtr)
	    : record(masterRecord), field(abortFieldPtr) {
	if (*field != NULL) {
	    **field = 1;
	}
	*field = &abort;
	Tcl_Preserve(record);
    }
    ~UxLayoutPass() {
	*field = NULL;
	Tcl_Release(record);
    }
    UxLayoutPass(const UxLayoutPass &) = delete;
    UxLayoutPass &operator=(const UxLayoutPass &) = delete;

    int abort = 0;		/* Set when the pass must stop. */
private:
    void *record;
    int **field;
};

/* Tells a running layout pass of the master, if any, to stop. */
template <typename Rec>
void
UxAbortPass(Rec *masterPtr)
{
    if (masterPtr->abortFlag != NULL) {
	*masterPtr->abortFlag = 1;
    }
}

/*
 * The pack and grid commands: "cmd window ..." is configureProc with the
 * words from the window on; otherwise argv[1] is matched in subcommands
 * and the procedure of the same index runs ("bad option ...: must be
 * choices" when none matches).
 */
int UxGeomCommand(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv, const UxSubcommand *subcommands,
	UxGeomSubcommandProc *const *procs,
	UxGeomSubcommandProc *configureProc, const char *choices);

/* "cmd configure window ...": argv[2] must name a window ("bad argument
 * ..."), then configureProc gets the words from the window on. */
int UxGeomConfigureCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv, int (*configureProc)(Tcl_Interp *interp,
	    UxWindowRecord *mainWin, int argc, const char **argv));

/*
 * "pack|grid forget ?window ...?": each slave among the windows is
 * released, unlinked (unlinkProc) and unmapped.  Each window is looked up
 * afresh, since the Unmap scripts of one may destroy the next; a window
 * whose destruction has begun is passed over (its handler lets go of it);
 * a name that is no window is passed over too, or ends the command with
 * its message when badNameFails.
 */
template <typename Rec>
int
UxGeomForgetCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv, Rec *(*getProc)(UxWindowRecord *winPtr),
	void (*unlinkProc)(Rec *slavePtr), int badNameFails)
{
    for (int i = 2; i < argc; i++) {
	UxWindowRecord *winPtr = Ux_FindWindowByPath(interp, argv[i],
		mainWin);
	Rec *slavePtr;

	if (winPtr == NULL) {
	    if (badNameFails) {
		return TCL_ERROR;
	    }
	    Tcl_ResetResult(interp);
	    continue;
	}
	if (winPtr->flags & UX_DESTROYED) {
	    continue;
	}
	slavePtr = getProc(winPtr);
	if (slavePtr->master != NULL) {
	    Ux_ManageGeometry(winPtr, NULL, NULL);
	    unlinkProc(slavePtr);
	    Ux_HideWindow(winPtr);
	}
    }
    Tcl_ResetResult(interp);
    return TCL_OK;
}

/* UxGeomGetPad into a slave record's pad: index 0 -ipadx, 1 -ipady,
 * 2 -padx, 3 -pady. */
template <typename Rec>
int
UxGeomSetPad(Tcl_Interp *interp, UxWindowRecord *winPtr, Rec *slavePtr,
	int index, const char *value, const char *what)
{
    int *pads[] = {&slavePtr->iPadX, &slavePtr->iPadY, &slavePtr->padX,
	&slavePtr->padY};

    return UxGeomGetPad(interp, winPtr, value, what, pads[index]);
}

/*
 * "pack|grid propagate window ?boolean?": answers whether the window's
 * record (found or made by getProc) propagates, or sets it; turning it on
 * stops a running pass of the master and queues one (queueProc).
 */
template <typename Rec>
int
UxGeomPropagateCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv, Rec *(*getProc)(UxWindowRecord *winPtr),
	int dontPropagate, void (*queueProc)(Rec *masterPtr))
{
    UxWindowRecord *winPtr = UxGeomWindowArg(interp, argc, argv, 3, 4,
	    " propagate window ?boolean?", mainWin);
    Rec *recPtr;
    int on;

    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    recPtr = getProc(winPtr);
    if (UxGeomPropagate(interp, argc, argv, &recPtr->flags, dontPropagate,
	    &on) != TCL_OK) {
	return TCL_ERROR;
    }
    if (on) {
	UxAbortPass(recPtr);
	queueProc(recPtr);
    }
    return TCL_OK;
}

/*
 * Finds a window's record in a manager's table (keyed by window, NULL for
 * the screen), or makes a zeroed one naming the window, with the manager's
 * structure handler on the window (none for the screen).  *newPtr says
 * which; the caller gives a new record its initial values.
 */
template <typename Rec>
Rec *
UxGeomRecord(Tcl_HashTable *tablePtr, UxWindowRecord *winPtr,
	unsigned int mask, Ux_EventProc *proc, int *newPtr)
{
    Tcl_HashEntry *hPtr = Tcl_CreateHashEntry(tablePtr, (char *) winPtr,
	    newPtr);

    if (!*newPtr) {
	return (Rec *) Tcl_GetHashValue(hPtr);
    }
    Rec *recPtr = (Rec *) Ux_Alloc(sizeof(Rec));
    memset(recPtr, 0, sizeof(Rec));
    recPtr->window = winPtr;
    Tcl_SetHashValue(hPtr, recPtr);
    if (winPtr != NULL) {
	Ux_CreateEventHandler(winPtr, mask, proc, recPtr);
    }
    return recPtr;
}

/* Takes a linked slave out of its master's list (nothing else); panics
 * with the message when the list does not hold it. */
template <typename Rec>
void
UxUnlinkFromMaster(Rec *slavePtr, const char *panicMessage)
{
    if (!UxUnlinkFromList(&slavePtr->master->firstSlave, slavePtr,
	    &Rec::nextSlave)) {
	Tcl_Panic("%s", panicMessage);
    }
}

/*
 * Takes a pack or grid slave out of its master's list, when it is in one:
 * the master is arranged again at idle time (queueProc) and a running
 * pass of it stops.
 */
template <typename Rec>
void
UxGeomUnlinkSlave(Rec *slavePtr, void (*queueProc)(Rec *masterPtr))
{
    Rec *masterPtr = slavePtr->master;

    if (masterPtr == NULL) {
	return;
    }
    UxUnlinkFromMaster(slavePtr, "Unlink couldn't find previous window");
    slavePtr->nextSlave = NULL;
    queueProc(masterPtr);
    UxAbortPass(masterPtr);
    slavePtr->master = NULL;
}

/*
 * The invariants of a master's slave list, checked in the sanitizer (debug)
 * build at the start of every layout pass and at the end of the commands
 * that change lists: the list has no cycle; every slave names this master
 * and a window that lives, whose parent is the master's window (a master
 * record without a window is the placer's screen, whose slaves are
 * toplevels), and whose manager fields name this manager and this record.
 * A broken one panics, naming the routine that found it.
 */
template <typename Rec, typename Master>
void
UxCheckSlaveList(Master *masterPtr, UxGeomManager *mgrPtr,
	const char *routine)
{
#ifndef NDEBUG
    Rec *slowPtr = masterPtr->firstSlave;
    int steps = 0;

    for (Rec *slavePtr = masterPtr->firstSlave; slavePtr != NULL;
	    slavePtr = slavePtr->nextSlave) {
	UxWindowRecord *slaveWin = slavePtr->window;

	if (slavePtr->master != masterPtr) {
	    Tcl_Panic("%s: a slave of the list names another master",
		    routine);
	}
	if (slaveWin == NULL || (slaveWin->flags & UX_DELETE_DONE)) {
	    Tcl_Panic("%s: a slave of the list has no window", routine);
	}
	if (masterPtr->window != NULL ? slaveWin->parent != masterPtr->window
		: !(slaveWin->flags & UX_TOPLEVEL)) {
	    Tcl_Panic("%s: %s is not a child of its master", routine,
		    slaveWin->pathName);
	}
	if (slaveWin->geomMgr != mgrPtr || slaveWin->geomData != slavePtr) {
	    Tcl_Panic("%s: %s is listed but not managed by %s", routine,
		    slaveWin->pathName, mgrPtr->name);
	}
	if (++steps % 2 == 0) {
	    slowPtr = slowPtr->nextSlave;
	}
	if (slowPtr == slavePtr->nextSlave) {
	    Tcl_Panic("%s: the slave list has a cycle", routine);
	}
    }
#endif
}

/* Appends the path names of a master's slaves, in list order. */
template <typename Rec>
void
UxAppendSlaveNames(Tcl_Interp *interp, Rec *firstSlave)
{
    for (Rec *slavePtr = firstSlave; slavePtr != NULL;
	    slavePtr = slavePtr->nextSlave) {
	Tcl_AppendElement(interp, slavePtr->window->pathName);
    }
}

/*
 * Holds every slave record of a master with Tcl_Preserve and, when detach
 * is set, empties the list first-to-last (each slave then has no master),
 * so that scripts run while the slaves are unmapped find no list half taken
 * apart.  The caller releases each record.
 */
template <typename Rec>
std::vector<Rec *>
UxHoldSlaves(Rec *masterPtr, int detach)
{
    std::vector<Rec *> slaves;

    for (Rec *slavePtr = masterPtr->firstSlave; slavePtr != NULL; ) {
	Rec *nextPtr = slavePtr->nextSlave;

	Tcl_Preserve(slavePtr);
	slaves.push_back(slavePtr);
	if (detach) {
	    slavePtr->master = NULL;
	    slavePtr->nextSlave = NULL;
	}
	slavePtr = nextPtr;
    }
    if (detach) {
	masterPtr->firstSlave = NULL;
    }
    return slaves;
}

/*
 * The end of a destroyed master's slaves, held by UxHoldSlaves: each window
 * still managed by this manager through that record is given up and
 * unmapped (dispatching events: scripts may run), and each record is
 * released.
 */
template <typename Rec>
void
UxReleaseSlaves(const std::vector<Rec *> &slaves, UxGeomManager *mgrPtr)
{
    for (Rec *slavePtr : slaves) {
	UxWindowRecord *slaveWin = slavePtr->window;

	if (slaveWin != NULL && slaveWin->geomMgr == mgrPtr
		&& slaveWin->geomData == slavePtr) {
	    Ux_ManageGeometry(slaveWin, NULL, NULL);
	    Ux_HideWindow(slaveWin);
	}
	Tcl_Release(slavePtr);
    }
}

/*
 * The part of a destroyed master's end that every manager shares: a
 * running pass of it is told to stop, the record leaves the manager's
 * table (keyed by window), its queued pass (arrangeProc, marked by
 * queuedFlag in its flags) is cancelled and it names no window any more.
 * The caller then frees it with Tcl_EventuallyFree.
 */
template <typename Rec>
void
UxGeomUnhookMaster(Rec *masterPtr, Tcl_HashTable *tablePtr,
	Tcl_IdleProc *arrangeProc, int queuedFlag)
{
    Tcl_HashEntry *hPtr;

    UxAbortPass(masterPtr);
    hPtr = Tcl_FindHashEntry(tablePtr, (char *) masterPtr->window);
    if (hPtr != NULL) {
	Tcl_DeleteHashEntry(hPtr);
    }
    if (masterPtr->flags & queuedFlag) {
	Tcl_CancelIdleCall(arrangeProc, masterPtr);
	masterPtr->flags &= ~queuedFlag;
    }
    masterPtr->window = NULL;
}

/*
 * The size request of a pack or grid pass for its master, unless the
 * master's flags have dontPropagate.  A master that must change size is
 * only asked to; the slaves are placed by the next pass (queueProc),
 * against the size the master then has.  The request is held within
 * UX_MAX_CELLS, and one that leaves the stored request as it was needs no
 * second pass.  Returns 1 when the running pass must stop: the request
 * changed, or its scripts destroyed the master.
 */
template <typename Rec>
int
UxGeomAskMasterSize(Rec *masterPtr, int width, int height,
	int dontPropagate, void (*queueProc)(Rec *masterPtr))
{
    UxWindowRecord *masterWin = masterPtr->window;
    int askWidth = Ux_ClampCells(width), askHeight = Ux_ClampCells(height);
    int oldWidth = masterWin->reqWidth, oldHeight = masterWin->reqHeight;

    if ((askWidth == oldWidth && askHeight == oldHeight)
	    || (masterPtr->flags & dontPropagate)) {
	return 0;
    }
    Ux_GeometryRequest(masterWin, askWidth, askHeight);
    if (masterPtr->window == NULL) {
	return 1;
    }
    if (masterWin->reqWidth != oldWidth || masterWin->reqHeight != oldHeight) {
	queueProc(masterPtr);
	return 1;
    }
    return 0;
}

/* The request procedure of pack and grid: a slave's request (or its
 * master's internal border) changed, so its master is arranged again. */
template <typename Rec, void (*queueProc)(Rec *masterPtr)>
void
UxGeomRequestProc(ClientData clientData, UxWindowRecord *)
{
    Rec *slavePtr = (Rec *) clientData;

    if (slavePtr->master != NULL) {
	queueProc(slavePtr->master);
    }
}

/*
 * The lost-slave procedure of pack and grid: another manager took the
 * slave (its manager fields are changed after this returns), so it leaves
 * its master's list and is unmapped, which dispatches events.
 */
template <typename Rec, void (*unlinkProc)(Rec *slavePtr)>
void
UxGeomLostSlaveProc(ClientData clientData, UxWindowRecord *winPtr)
{
    unlinkProc((Rec *) clientData);
    Ux_HideWindow(winPtr);
}

/* ---------------------------------------------------------------------
 * Packer (pack.cc), placer (place.cc) and grid (grid.cc).
 * --------------------------------------------------------------------- */

extern UxGeomManager uxPackMgr;
extern UxGeomManager uxPlaceMgr;
extern UxGeomManager uxGridMgr;

int Ux_PackCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int Ux_PlaceCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
/* The screen changed size: toplevels placed on it are placed again. */
void UxPlaceScreenResized(void);
int Ux_GridCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* ---------------------------------------------------------------------
 * Start-up and main loop (uxMain.cc).
 * --------------------------------------------------------------------- */

void Ux_Main(int argc, char **argv, Tcl_AppInitProc *appInitProc);
void Ux_MainLoop(void);
extern "C" int Ux_Init(Tcl_Interp *interp);

/* The core's command table (commands.cc); the widget layer registers its
 * create commands with Ux_RegisterWidgetLayer. */
extern const UxCommandEntry uxCommands[];

#endif /* UX_H */
