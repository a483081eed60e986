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

UxWindowRecord *Ux_InitMainWindow(Tcl_Interp *interp, const char *className);
int UxUninstalledCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
void UxShutdownToolkit(UxMainRecord *mainPtr);
/* Gives a new curses window the five modes every toolkit window has. */
void UxSetWindowModes(WINDOW *w);

/* ---------------------------------------------------------------------
 * Window records and the window tree (window.cc).
 * --------------------------------------------------------------------- */

#define UX_MAPPED		0x01
#define UX_INTERNAL_BORDER	0x02
#define UX_TOPLEVEL		0x04
#define UX_WANTS_CURSOR		0x08
#define UX_DESTROYED		0x20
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
/* Non-zero while the window is in its main record's window table. */
int UxWindowIsAlive(UxMainRecord *mainPtr, UxWindowRecord *winPtr);
/* The nearest toplevel of a window (the window itself for a toplevel). */
UxWindowRecord *UxToplevelOf(UxWindowRecord *winPtr);

/* ---------------------------------------------------------------------
 * Mapping, placement, stacking and focus (mapping.cc).
 * --------------------------------------------------------------------- */

void Ux_ShowWindow(UxWindowRecord *winPtr);
void UxShowWindowAndParents(UxWindowRecord *winPtr);
void Ux_SetWindowPosition(UxWindowRecord *winPtr, int x, int y);
void Ux_SetWindowSize(UxWindowRecord *winPtr, int width, int height);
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

/* Prepares curses input (escape delay, mouse key, signals) at start-up. */
void UxInitTerminalInput(UxMainRecord *mainPtr);
void UxTerminalInputProc(ClientData clientData, int mask);
const char *UxBarcodeData(UxMainRecord *mainPtr);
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
 * Unique strings and value converters (uid.cc, convert.cc).
 * --------------------------------------------------------------------- */

Ux_Uid Ux_GetUid(const char *string);

/* ---------------------------------------------------------------------
 * Configuration-spec engine (config.cc).
 * --------------------------------------------------------------------- */

/* ---------------------------------------------------------------------
 * Graphic characters and borders (gchar.cc).
 * --------------------------------------------------------------------- */

/* ---------------------------------------------------------------------
 * Display encodings, measuring and drawing text (textdraw.cc).
 * --------------------------------------------------------------------- */

/* ---------------------------------------------------------------------
 * Binding tables and event patterns (bindTable.cc).
 * --------------------------------------------------------------------- */

UxBindingTable *Ux_CreateBindingTable(Tcl_Interp *interp);
void Ux_DeleteBindingTable(UxBindingTable *tablePtr);
void Ux_DeleteAllBindings(UxBindingTable *tablePtr, ClientData object);

/* ---------------------------------------------------------------------
 * Binding tags, bind and bindtags (bindCmd.cc).
 * --------------------------------------------------------------------- */

void UxBindEventProc(UxWindowRecord *winPtr, UxEventRecord *eventPtr);
void UxFreeBindtags(UxWindowRecord *winPtr);

/* ---------------------------------------------------------------------
 * Window commands (windowCmds.cc).
 * --------------------------------------------------------------------- */

int Ux_DestroyCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);
int Ux_ExitCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* ---------------------------------------------------------------------
 * The curses command (cursesCmd.cc).
 * --------------------------------------------------------------------- */

/* ---------------------------------------------------------------------
 * Option database (option.cc).
 * --------------------------------------------------------------------- */

void UxOptionWindowDeleted(UxWindowRecord *winPtr);
void UxOptionClassChanged(UxWindowRecord *winPtr);

/* ---------------------------------------------------------------------
 * Geometry-manager interface (geometry.cc).
 * --------------------------------------------------------------------- */

/* ---------------------------------------------------------------------
 * Packer (pack.cc) and placer (place.cc).
 * --------------------------------------------------------------------- */

/* ---------------------------------------------------------------------
 * Widgets (widgets/).
 * --------------------------------------------------------------------- */

int UxInitFrame(Tcl_Interp *interp, UxWindowRecord *winPtr, int argc,
	const char **argv);

/* ---------------------------------------------------------------------
 * Start-up and main loop (uxMain.cc).
 * --------------------------------------------------------------------- */

void Ux_Main(int argc, char **argv, Tcl_AppInitProc *appInitProc);
void Ux_MainLoop(void);
extern "C" int Ux_Init(Tcl_Interp *interp);

/* The toolkit's command table (commands.cc). */
extern const UxCommandEntry uxCommands[];

#endif /* UX_H */
