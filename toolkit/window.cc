/*
 * window.cc --
 *
 *	Window records and the window tree: naming, creation, lookup, class
 *	setting and destruction.  A window is alive exactly while it is in
 *	its main record's window table.
 */

#include "ux.h"

#include <curses.h>
#include <string.h>
#include <string>
#include <vector>

static unsigned long nextSerial = 1;


/*
 * Frees a window record once nobody holds it with Tcl_Preserve.  After
 * its name-table entry is gone the record owns a copy of its path.
 */

static void
FreeWindowRecord(char *blockPtr)
{
    UxWindowRecord *winPtr = (UxWindowRecord *) blockPtr;

    if (winPtr->flags & UX_OWNS_PATH) {
	Ux_Free((void *) winPtr->pathName);
    }
    Ux_Free(winPtr);
}

/*
 * A new record with the defaults: size 1 x 1, white on black, no option
 * level.
 */

UxWindowRecord *
UxAllocWindowRecord(
    UxWindowRecord *)		/* The parent; not used. */
{
    UxWindowRecord *winPtr =
	    (UxWindowRecord *) Ux_Alloc(sizeof(UxWindowRecord));

    memset(winPtr, 0, sizeof(UxWindowRecord));
    winPtr->reqWidth = 1;
    winPtr->reqHeight = 1;
    winPtr->optionLevel = -1;
    winPtr->width = 1;
    winPtr->height = 1;
    winPtr->fg = COLOR_WHITE;
    winPtr->bg = COLOR_BLACK;
    winPtr->serial = nextSerial++;
    return winPtr;
}

int
UxWindowIsAlive(UxMainRecord *mainPtr, UxWindowRecord *winPtr)
{
    return winPtr != NULL && mainPtr != NULL
	    && Tcl_FindHashEntry(&mainPtr->windowTable, (char *) winPtr)
	    != NULL;
}

/* More links than this in a list mean a cycle. */
#define UX_MAX_LINKS 10000000

void
UxCheckWindowRecord(
    const UxWindowRecord *winPtr,	/* Window to check. */
    const char *routine)		/* Who asks, for the panic. */
{
#ifndef NDEBUG
    const UxMainRecord *mainPtr = winPtr->mainRecord;
    const UxWindowRecord *childPtr, *lastPtr = NULL;
    const char *path = winPtr->pathName ? winPtr->pathName : "(unnamed)";
    int steps = 0, inChain = 0;

    if (mainPtr == NULL) {
	Tcl_Panic("%s: window %s has no main record", routine, path);
    }
    for (childPtr = winPtr->firstChild; childPtr != NULL;
	    childPtr = childPtr->nextSibling) {
	if (childPtr->parent != winPtr) {
	    Tcl_Panic("%s: a child of %s names another parent", routine,
		    path);
	}
	if (++steps > UX_MAX_LINKS) {
	    Tcl_Panic("%s: the child list of %s has a cycle", routine, path);
	}
	lastPtr = childPtr;
    }
    if (winPtr->lastChild != lastPtr) {
	Tcl_Panic("%s: the child list of %s does not end at its last child",
		routine, path);
    }
    if (winPtr->parent != NULL) {
	for (childPtr = winPtr->parent->firstChild;
		childPtr != NULL && childPtr != winPtr;
		childPtr = childPtr->nextSibling) {
	}
	if (childPtr == NULL) {
	    Tcl_Panic("%s: %s is not in its parent's child list", routine,
		    path);
	}
    }
    if (((winPtr->flags & UX_DELETE_DONE)
	    && !(winPtr->flags & UX_DESTROY_SENT))
	    || ((winPtr->flags & UX_DESTROY_SENT)
	    && !(winPtr->flags & UX_DESTROYED))) {
	Tcl_Panic("%s: the destruction flags of %s are out of order",
		routine, path);
    }
    if (winPtr->cursesWindow != NULL && !(winPtr->flags & UX_MAPPED)) {
	Tcl_Panic("%s: %s has a curses window but is not mapped", routine,
		path);
    }
    if (winPtr->numBindtags < 0
	    || (winPtr->numBindtags > 0 && winPtr->bindtags == NULL)) {
	Tcl_Panic("%s: the binding tags of %s are broken", routine, path);
    }

    /* The tables exist only while the toolkit runs. */
    if (uxMainPtr != mainPtr
	    || !UxWindowIsAlive(uxMainPtr, (UxWindowRecord *) winPtr)) {
	return;
    }
    if (winPtr->pathName != NULL) {
	Tcl_HashEntry *hPtr = Tcl_FindHashEntry(&uxMainPtr->nameTable,
		winPtr->pathName);

	if (hPtr == NULL || Tcl_GetHashValue(hPtr) != winPtr) {
	    Tcl_Panic("%s: %s is not in the name table under its path",
		    routine, path);
	}
    }
    steps = 0;
    for (childPtr = mainPtr->firstToplevel; childPtr != NULL;
	    childPtr = childPtr->nextToplevel) {
	if (childPtr == winPtr) {
	    inChain = 1;
	}
	if (++steps > UX_MAX_LINKS) {
	    Tcl_Panic("%s: the toplevel chain has a cycle", routine);
	}
    }
    if (inChain != ((winPtr->flags & UX_TOPLEVEL) != 0)) {
	Tcl_Panic(inChain ? "%s: %s is in the toplevel chain but no toplevel"
		: "%s: toplevel %s is not in the toplevel chain", routine, path);
    }
#endif
}

UxWindowRecord *
UxToplevelOf(UxWindowRecord *winPtr)
{
    while (winPtr != NULL && !(winPtr->flags & UX_TOPLEVEL)) {
	winPtr = winPtr->parent;
    }
    return winPtr;
}

/*
 *----------------------------------------------------------------------
 *
 * UxNameWindow --
 *
 *	Links a new window as the last child of its parent, names it and
 *	registers it in the main record's tables.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message; on error the window is already
 *	in its parent's child list and the caller destroys it.
 *
 *----------------------------------------------------------------------
 */

int
UxNameWindow(
    Tcl_Interp *interp,		/* For error messages. */
    UxWindowRecord *winPtr,	/* New, unnamed window. */
    UxWindowRecord *parentPtr,	/* Its parent. */
    const char *name)		/* Last element of its path. */
{
    Tcl_HashEntry *hPtr;
    int isNew;
    std::string path;

    winPtr->parent = parentPtr;
    winPtr->nextSibling = NULL;
    if (parentPtr->firstChild == NULL) {
	parentPtr->firstChild = winPtr;
    } else {
	parentPtr->lastChild->nextSibling = winPtr;
    }
    parentPtr->lastChild = winPtr;

    winPtr->mainRecord = parentPtr->mainRecord;
    winPtr->nameUid = Ux_GetUid(name);

    if (name[0] >= 'A' && name[0] <= 'Z') {
	Tcl_AppendResult(interp,
		"window name starts with an upper-case letter: \"", name,
		"\"", (char *) NULL);
	return TCL_ERROR;
    }

    if (parentPtr->parent == NULL) {
	path = std::string(".") + name;
    } else {
	path = std::string(parentPtr->pathName) + "." + name;
    }
    hPtr = Tcl_CreateHashEntry(&winPtr->mainRecord->nameTable, path.c_str(),
	    &isNew);
    if (!isNew) {
	Tcl_AppendResult(interp, "window name \"", name,
		"\" already exists in parent", (char *) NULL);
	return TCL_ERROR;
    }
    Tcl_SetHashValue(hPtr, winPtr);
    winPtr->pathName = (const char *) Tcl_GetHashKey(&winPtr->mainRecord->nameTable, hPtr);
    Tcl_CreateHashEntry(&winPtr->mainRecord->windowTable, (char *) winPtr,
	    &isNew);
    return TCL_OK;
}

/*
 * Makes the window from a parent and a name.  A toplevel joins the
 * bottom of the toplevel stacking order.  A parent whose destruction has
 * begun takes no new child (its children are gone already, and the child
 * would outlive it): the result is then an error.
 */

UxWindowRecord *
Ux_CreateChildWindow(
    Tcl_Interp *interp,
    UxWindowRecord *parentPtr,
    const char *name,
    int isToplevel)
{
    UxWindowRecord *winPtr;

    if (parentPtr->flags & UX_DESTROYED) {
	Tcl_AppendResult(interp, "can't make window \"", name, "\": \"",
		parentPtr->pathName, "\" is being destroyed", (char *) NULL);
	return NULL;
    }
    winPtr = UxAllocWindowRecord(parentPtr);
    if (UxNameWindow(interp, winPtr, parentPtr, name) != TCL_OK) {
	Ux_DeleteWindow(winPtr);
	return NULL;
    }
    if (isToplevel) {
	winPtr->flags |= UX_TOPLEVEL;
	winPtr->focusMemory = winPtr;
	UxAppendToList(&winPtr->mainRecord->firstToplevel, winPtr,
		&UxWindowRecord::nextToplevel);
    }
    UxCheckWindowRecord(winPtr, "Ux_CreateChildWindow");
    return winPtr;
}

UxWindowRecord *
Ux_CreateWindowByPath(
    Tcl_Interp *interp,
    UxWindowRecord *anyWin,	/* Any window of the application. */
    const char *pathName,	/* Full path of the new window. */
    int isToplevel)
{
    const char *dot = strrchr(pathName, '.');
    UxWindowRecord *parentPtr;
    Tcl_CmdInfo info;

    if (dot == NULL) {
	Tcl_AppendResult(interp, "bad window path name \"", pathName, "\"",
		(char *) NULL);
	return NULL;
    }

    /*
     * The new window's widget command will take the path as its name.  A
     * command already there (a widget command renamed to it, say) goes
     * first: deleting a widget command destroys its window, which may be
     * the new window's parent or ".", and that must happen before the new
     * window exists, not under it.  Its Destroy bindings may have ended
     * the toolkit.  A window of that path keeps its command: making it
     * again is refused below.
     */
    if (Tcl_GetCommandInfo(interp, pathName, &info)
	    && Tcl_FindHashEntry(&anyWin->mainRecord->nameTable,
		    pathName) == NULL) {
	Tcl_DeleteCommand(interp, pathName);
	if (uxMainPtr == NULL) {
	    Tcl_SetResult(interp, (char *) "toolkit uninstalled", TCL_STATIC);
	    return NULL;
	}
	anyWin = uxMainPtr->mainWindow;
    }
    std::string parentPath(pathName, dot - pathName);
    if (parentPath.empty()) {
	parentPath = ".";
    }
    parentPtr = Ux_FindWindowByPath(interp, parentPath.c_str(), anyWin);
    if (parentPtr == NULL) {
	return NULL;
    }
    return Ux_CreateChildWindow(interp, parentPtr, dot + 1, isToplevel);
}

UxWindowRecord *
Ux_MainWindowOf(Tcl_Interp *interp)
{
    if (uxMainPtr != NULL && uxMainPtr->interp == interp) {
	return uxMainPtr->mainWindow;
    }
    if (interp != NULL) {
	Tcl_SetResult(interp, (char *) "no main window for application.",
		TCL_STATIC);
    }
    return NULL;
}

/*
 * Looks a path up.  After the shut-down (which a handler of a window whose
 * destruction was under way may still see) the name table is gone and no
 * path is found.
 */

UxWindowRecord *
Ux_FindWindowByPath(
    Tcl_Interp *interp,
    const char *pathName,
    UxWindowRecord *anyWin)
{
    Tcl_HashEntry *hPtr = NULL;

    if (uxMainPtr != NULL && anyWin->mainRecord == uxMainPtr) {
	hPtr = Tcl_FindHashEntry(&anyWin->mainRecord->nameTable, pathName);
    }
    if (hPtr == NULL) {
	Tcl_AppendResult(interp, "bad window path name \"", pathName, "\"",
		(char *) NULL);
	return NULL;
    }
    return (UxWindowRecord *) Tcl_GetHashValue(hPtr);
}

void
Ux_SetWindowClass(UxWindowRecord *winPtr, const char *className)
{
    winPtr->classUid = Ux_GetUid(className);
    UxOptionClassChanged(winPtr);
}

/*
 * Takes a window out of its parent's child list (also used for restacking).
 */

void
UxUnlinkWindow(UxWindowRecord *winPtr)
{
    UxWindowRecord *parentPtr = winPtr->parent, *prevPtr;

    if (parentPtr == NULL) {
	return;
    }
    if (!UxUnlinkFromList(&parentPtr->firstChild, winPtr,
	    &UxWindowRecord::nextSibling, &prevPtr)) {
	Tcl_Panic("UnlinkWindow couldn't find child in parent");
    }
    if (parentPtr->lastChild == winPtr) {
	parentPtr->lastChild = prevPtr;
    }
    winPtr->nextSibling = NULL;
}

void
UxUnlinkToplevel(UxWindowRecord *winPtr)
{
    if (!UxUnlinkFromList(&winPtr->mainRecord->firstToplevel, winPtr,
	    &UxWindowRecord::nextToplevel)) {
	Tcl_Panic("UnlinkToplevel couldn't find toplevel");
    }
    winPtr->nextToplevel = NULL;
}

/*
 * The heir of a destroyed window's focus: its parent, unless a script
 * destroyed that parent completely while this window's own destruction
 * was under way; then the nearest ancestor that has not been through its
 * whole destruction, never a window that is about to be freed.
 */

static UxWindowRecord *
LivingAncestor(UxWindowRecord *winPtr)
{
    UxWindowRecord *parentPtr = winPtr->parent;

    while (parentPtr != NULL && (parentPtr->flags & UX_DELETE_DONE)) {
	parentPtr = parentPtr->parent;
    }
    return parentPtr;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_DeleteWindow --
 *
 *	Destroys a window and its descendants, children first.
 *
 * Side effects:
 *	FocusOut, Destroy and FocusIn events are dispatched at once, so bound
 *	scripts run in the middle of this routine and may destroy other
 *	windows, ancestors included.  Destroying "." shuts the toolkit down.
 *	The record is freed through Tcl_EventuallyFree.
 *
 *	Re-entry: a script may destroy an ancestor while a child's own
 *	destruction is under way.  The ancestor's child loop passes over such
 *	a child, and every destruction holds all its ancestors and the main
 *	record with Tcl_Preserve, so the child, when it resumes, still
 *	unlinks itself from a parent that exists, and its bindings and its
 *	focus heir walk up through records that exist, however many of its
 *	ancestors have died meanwhile.  Once the toolkit has been shut down
 *	under it, the window still gets its Destroy event (handlers only) and
 *	leaves the window table; the option, name, binding and focus steps
 *	are skipped.
 *
 *----------------------------------------------------------------------
 */

void
Ux_DeleteWindow(UxWindowRecord *winPtr)
{
    UxMainRecord *mainPtr = winPtr->mainRecord;
    UxWindowRecord *childPtr;
    Tcl_HashEntry *hPtr;
    std::vector<UxWindowRecord *> ancestors;

    if (winPtr->flags & UX_DESTROYED) {
	return;
    }
    UxCheckWindowRecord(winPtr, "Ux_DeleteWindow");
    winPtr->flags |= UX_DESTROYED;

    UxPreserve holdWin(winPtr);
    Tcl_Preserve(mainPtr);
    for (UxWindowRecord *upPtr = winPtr->parent; upPtr != NULL;
	    upPtr = upPtr->parent) {
	Tcl_Preserve(upPtr);
	ancestors.push_back(upPtr);
    }

    /*
     * Children first.  A child whose destruction has already begun (this
     * call comes from inside it) is passed over: it unlinks itself when it
     * resumes.
     */

    for (;;) {
	for (childPtr = winPtr->firstChild; childPtr != NULL;
		childPtr = childPtr->nextSibling) {
	    if (!(childPtr->flags & UX_DESTROYED)) {
		break;
	    }
	}
	if (childPtr == NULL) {
	    break;
	}
	Ux_DeleteWindow(childPtr);
    }

    if (uxMainPtr == mainPtr && mainPtr->focusWindow == winPtr) {
	UxSendEvent(winPtr, UX_FOCUS_OUT);
    }
    if (winPtr->cursesWindow != NULL) {
	delwin(winPtr->cursesWindow);
	winPtr->cursesWindow = NULL;
    }
    if (uxMainPtr == mainPtr) {
	UxOptionWindowDeleted(winPtr);
    }

    /*
     * Sent also when a script run by this destruction has shut the toolkit
     * down: the window is still in the window table (which outlives the
     * shut-down while the main record is held), so its widget and its
     * geometry manager still let go of it.
     */

    winPtr->flags |= UX_DESTROY_SENT;
    UxSendEvent(winPtr, UX_DESTROY);
    if (winPtr->bindtags != NULL) {
	UxFreeBindtags(winPtr);
    }
    UxUnlinkWindow(winPtr);
    UxFreeWindowHandlers(winPtr);
    hPtr = Tcl_FindHashEntry(&mainPtr->windowTable, (char *) winPtr);
    if (hPtr != NULL) {
	Tcl_DeleteHashEntry(hPtr);
    }

    if (uxMainPtr == mainPtr) {
	if (winPtr->pathName != NULL) {
	    Ux_DeleteAllBindings(mainPtr->bindingTable,
		    (ClientData) winPtr->pathName);
	    hPtr = Tcl_FindHashEntry(&mainPtr->nameTable, winPtr->pathName);
	    if (hPtr != NULL && Tcl_GetHashValue(hPtr) == winPtr) {
		/*
		 * The path string belongs to the table; keep a copy for
		 * anyone who still prints it (the record may be preserved).
		 */
		winPtr->pathName = Ux_StrDup(winPtr->pathName);
		winPtr->flags |= UX_OWNS_PATH;
		Tcl_DeleteHashEntry(hPtr);
	    }
	}

	if (winPtr == mainPtr->mainWindow) {
	    UxShutdownToolkit(mainPtr);
	} else if (winPtr->flags & UX_TOPLEVEL) {
	    UxUnlinkToplevel(winPtr);
	    if (mainPtr->firstToplevel != NULL) {
		UxFixToplevelFocus(mainPtr->firstToplevel);
	    }
	} else {
	    UxWindowRecord *heirPtr = LivingAncestor(winPtr);
	    UxWindowRecord *topPtr = UxToplevelOf(heirPtr);

	    if (mainPtr->focusWindow == winPtr) {
		mainPtr->focusWindow = heirPtr;
		if (heirPtr != NULL && (heirPtr->flags & UX_MAPPED)) {
		    UxSendEvent(heirPtr, UX_FOCUS_IN);
		}
	    }
	    if (topPtr != NULL && topPtr->focusMemory == winPtr) {
		topPtr->focusMemory = heirPtr;
	    }
	}
	if (uxMainPtr == mainPtr) {
	    Ux_ScheduleRefresh(mainPtr->mainWindow);
	}
    }

    winPtr->flags |= UX_DELETE_DONE;
    for (UxWindowRecord *upPtr : ancestors) {
	Tcl_Release(upPtr);
    }
    Tcl_Release(mainPtr);
    Tcl_EventuallyFree(winPtr, FreeWindowRecord);
}
