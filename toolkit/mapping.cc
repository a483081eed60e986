/*
 * mapping.cc --
 *
 *	Mapping, placement, stacking and focus.  A mapped window owns a
 *	curses window of its own at its screen position (made with newwin,
 *	never as a sub-window, so that each can be deleted alone); hiding it
 *	deletes that curses window.  Windows are kept on the screen and
 *	children inside their parents.
 *
 *	These routines dispatch Map, Expose, Unmap and focus events at once,
 *	so bound scripts run inside them and may destroy the very windows
 *	being changed, or the whole toolkit.  Every routine finishes its own
 *	changes to a window before it dispatches, holds the records it still
 *	needs with Tcl_Preserve, and after each dispatch checks that they are
 *	alive before it touches them again.
 */

#include "ux.h"

#include <curses.h>
#include <algorithm>
#include <vector>

/*
 * Non-zero while the toolkit that owns mainPtr is still up and the window
 * is in its window table.  After the shut-down the main record may be
 * freed, so the process pointer is compared first.
 */

static int
Alive(UxMainRecord *mainPtr, UxWindowRecord *winPtr)
{
    return mainPtr != NULL && uxMainPtr == mainPtr
	    && UxWindowIsAlive(mainPtr, winPtr);
}

/*
 * Dispatches an event for a window and tells whether the window survived
 * the handlers and bound scripts.
 */

static int
SendAndCheck(UxWindowRecord *winPtr, unsigned int type)
{
    UxMainRecord *mainPtr = winPtr->mainRecord;

    UxSendEvent(winPtr, type);
    return Alive(mainPtr, winPtr);
}

/*
 * The FocusOut of a focus window that loses the focus.  A window whose
 * destruction has begun gets none: its destruction sends it the one
 * FocusOut it gets, while it still has the focus, and a script run by
 * that FocusOut may move the focus again.
 */

static void
SendFocusOut(UxWindowRecord *winPtr)
{
    if (!(winPtr->flags & UX_DESTROYED)) {
	UxSendEvent(winPtr, UX_FOCUS_OUT);
    }
}

/*
 * A curses window with the toolkit's five modes, or NULL when curses
 * refuses it.  A size below one cell is refused here: newwin would read a
 * zero as "up to the screen's edge".
 */

static WINDOW *
NewCursesWindow(int height, int width, int row, int column)
{
    WINDOW *w;

    if (height < 1 || width < 1 || row < 0 || column < 0) {
	return NULL;
    }
    w = newwin(height, width, row, column);
    if (w != NULL) {
	UxSetWindowModes(w);
    }
    return w;
}

/*
 * Non-zero when a curses window already has the given size and screen
 * position.
 */

static int
SameCursesGeometry(WINDOW *w, int height, int width, int row, int column)
{
    return getmaxy(w) == height && getmaxx(w) == width
	    && getbegy(w) == row && getbegx(w) == column;
}

/*
 * Gives an existing curses window a new size and screen position, keeping
 * the window (wresize and mvwin cost far less than a new window, and the
 * copy to the screen sees an unchanged window).  Where curses refuses,
 * the old window is replaced by a new one.  Results: the window to use,
 * or NULL when curses refuses a new one too.
 */

static WINDOW *
FitCursesWindow(WINDOW *w, int height, int width, int row, int column)
{
    if (height >= 1 && width >= 1 && row >= 0 && column >= 0) {
	if ((getmaxy(w) == height && getmaxx(w) == width)
		|| wresize(w, height, width) == OK) {
	    if ((getbegy(w) == row && getbegx(w) == column)
		    || mvwin(w, row, column) == OK) {
		return w;
	    }
	}
    }
    delwin(w);
    return NewCursesWindow(height, width, row, column);
}

/*
 * The children of a window that are not toplevels, each held with
 * Tcl_Preserve: a script run for one child may destroy or restack the
 * others, so the list is taken before the first dispatch.  The caller
 * releases them with ReleaseAll.
 */

static std::vector<UxWindowRecord *>
HoldChildren(UxWindowRecord *winPtr)
{
    std::vector<UxWindowRecord *> children;

    for (UxWindowRecord *childPtr = winPtr->firstChild; childPtr != NULL;
	    childPtr = childPtr->nextSibling) {
	if (!(childPtr->flags & UX_TOPLEVEL)) {
	    Tcl_Preserve(childPtr);
	    children.push_back(childPtr);
	}
    }
    return children;
}

/*
 * Like HoldChildren, but only the children that a fit into the window's
 * present size can change: those that reach its right or bottom edge, and
 * mapped ones that curses refused.  (Holding every child of a master with
 * hundreds of slaves costs far more than the fit itself.)
 */

static std::vector<UxWindowRecord *>
HoldChildrenToFit(UxWindowRecord *winPtr)
{
    std::vector<UxWindowRecord *> children;

    for (UxWindowRecord *childPtr = winPtr->firstChild; childPtr != NULL;
	    childPtr = childPtr->nextSibling) {
	if (!(childPtr->flags & UX_TOPLEVEL)
		&& (childPtr->x + childPtr->width >= winPtr->width
		|| childPtr->y + childPtr->height >= winPtr->height
		|| ((childPtr->flags & UX_MAPPED)
		&& childPtr->cursesWindow == NULL))) {
	    Tcl_Preserve(childPtr);
	    children.push_back(childPtr);
	}
    }
    return children;
}

static void
ReleaseAll(std::vector<UxWindowRecord *> &windows)
{
    for (UxWindowRecord *winPtr : windows) {
	Tcl_Release(winPtr);
    }
    windows.clear();
}

void
Ux_AbsoluteGeometry(
    UxWindowRecord *winPtr,
    int *xPtr, int *yPtr,	/* Screen position, or NULL. */
    int *widthPtr, int *heightPtr) /* Size, or NULL. */
{
    int x = 0, y = 0;

    for (UxWindowRecord *w = winPtr; w != NULL; w = w->parent) {
	x = Ux_ClampCells((long long) x + w->x);
	y = Ux_ClampCells((long long) y + w->y);
	if (w->flags & UX_TOPLEVEL) {
	    break;
	}
    }
    if (xPtr != NULL) {
	*xPtr = x;
    }
    if (yPtr != NULL) {
	*yPtr = y;
    }
    if (widthPtr != NULL) {
	*widthPtr = winPtr->width;
    }
    if (heightPtr != NULL) {
	*heightPtr = winPtr->height;
    }
}

/*
 * Maps a window that is not mapped yet, once its parent is mapped; see
 * UxShowWindowAndParents for the events it dispatches.
 */

void
Ux_ShowWindow(UxWindowRecord *winPtr)
{
    if (winPtr == NULL || (winPtr->flags & UX_MAPPED)
	    || winPtr->cursesWindow != NULL) {
	return;
    }
    if (winPtr->parent != NULL && !(winPtr->parent->flags & UX_MAPPED)) {
	return;
    }
    UxShowWindowAndParents(winPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * UxShowWindowAndParents --
 *
 *	Maps a window, mapping its unmapped ancestors first (top-down).  A
 *	child is clamped into its parent's area, every window onto the
 *	screen; a toplevel's size is not clipped.
 *
 * Side effects:
 *	Map and Expose are dispatched for every window mapped, and FocusIn
 *	for the focus window; their scripts may destroy any window.
 *
 *----------------------------------------------------------------------
 */

void
UxShowWindowAndParents(UxWindowRecord *winPtr)
{
    UxMainRecord *mainPtr;
    UxWindowRecord *parentPtr;
    int sx, sy;

    if (winPtr == NULL || winPtr->cursesWindow != NULL) {
	return;
    }
    mainPtr = winPtr->mainRecord;
    UxPreserve hold(winPtr);

    parentPtr = winPtr->parent;
    if (parentPtr != NULL && parentPtr->cursesWindow == NULL) {
	UxShowWindowAndParents(parentPtr);
	if (!Alive(mainPtr, winPtr) || winPtr->cursesWindow != NULL) {
	    return;		/* A script destroyed or mapped it. */
	}
    }

    /*
     * On the screen, then inside the parent.
     */

    if (winPtr->x >= mainPtr->screenWidth) {
	winPtr->x = mainPtr->screenWidth - 1;
    }
    if (winPtr->x < 0) {
	winPtr->x = 0;
    }
    if (winPtr->y >= mainPtr->screenHeight) {
	winPtr->y = mainPtr->screenHeight - 1;
    }
    if (winPtr->y < 0) {
	winPtr->y = 0;
    }
    if (!(winPtr->flags & UX_TOPLEVEL) && parentPtr != NULL) {
	if (winPtr->x >= parentPtr->width) {
	    winPtr->x = parentPtr->width - 1;
	}
	if (winPtr->y >= parentPtr->height) {
	    winPtr->y = parentPtr->height - 1;
	}
	if (winPtr->x + winPtr->width >= parentPtr->width) {
	    winPtr->width = parentPtr->width - winPtr->x;
	}
	if (winPtr->y + winPtr->height >= parentPtr->height) {
	    winPtr->height = parentPtr->height - winPtr->y;
	}
    }
    Ux_AbsoluteGeometry(winPtr, &sx, &sy, NULL, NULL);
    if (winPtr->width < 1) {
	winPtr->width = 1;
    }
    if (winPtr->height < 1) {
	winPtr->height = 1;
    }

    /*
     * When curses refuses the window it is still flagged mapped; drawing
     * and copying test the curses window and skip it.
     */

    winPtr->cursesWindow = NewCursesWindow(winPtr->height, winPtr->width,
	    sy, sx);
    winPtr->flags |= UX_MAPPED;

    /*
     * The colours come before the blanks, which are written with the
     * window's current attributes: so the new window shows its own
     * background even when nobody draws in it.
     */

    Ux_SetWindowColors(winPtr, winPtr->fg, winPtr->bg, winPtr->attributes);
    Ux_ClearBelow(winPtr, 0, 0);
    Ux_ScheduleRefresh(winPtr);

    if (!SendAndCheck(winPtr, UX_MAP) || !SendAndCheck(winPtr, UX_EXPOSE)) {
	return;
    }
    if (mainPtr->focusWindow == winPtr) {
	UxSendEvent(winPtr, UX_FOCUS_IN);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_SetWindowPosition --
 *
 *	Stores a window's position relative to its parent and, when the
 *	window is mapped, moves its curses window and those of its
 *	(non-toplevel) descendants.  A mapped window may leave its parent's
 *	area but never the screen: the stored position is the corrected one.
 *
 *----------------------------------------------------------------------
 */

void
Ux_SetWindowPosition(UxWindowRecord *winPtr, int x, int y)
{
    UxMainRecord *mainPtr;
    int sx, sy;

    if (winPtr == NULL) {
	return;
    }
    winPtr->x = Ux_ClampCells(x);	/* Sums below stay inside an int. */
    winPtr->y = Ux_ClampCells(y);
    if (winPtr->cursesWindow == NULL) {
	return;
    }
    mainPtr = winPtr->mainRecord;
    Ux_AbsoluteGeometry(winPtr, &sx, &sy, NULL, NULL);

    if (sx + winPtr->width >= mainPtr->screenWidth) {
	winPtr->x -= sx + winPtr->width - mainPtr->screenWidth;
	sx = mainPtr->screenWidth - winPtr->width;
    }
    if (sy + winPtr->height >= mainPtr->screenHeight) {
	winPtr->y -= sy + winPtr->height - mainPtr->screenHeight;
	sy = mainPtr->screenHeight - winPtr->height;
    }
    if (sx < 0) {
	winPtr->x -= sx;
	sx = 0;
    }
    if (sy < 0) {
	winPtr->y -= sy;
	sy = 0;
    }
    mvwin(winPtr->cursesWindow, sy, sx);

    /*
     * Children keep their place relative to this window.  Nothing here
     * dispatches events, so the child list stays as it is.
     */

    for (UxWindowRecord *childPtr = winPtr->firstChild; childPtr != NULL;
	    childPtr = childPtr->nextSibling) {
	if (!(childPtr->flags & UX_TOPLEVEL)) {
	    Ux_SetWindowPosition(childPtr, childPtr->x, childPtr->y);
	}
    }
    Ux_ScheduleRefresh(winPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_SetWindowSize --
 *
 *	Sets a window's size; UX_KEEP_SIZE for both only fits the window
 *	into its parent and the screen again.  A mapped window (and any
 *	toplevel, mapped or not) gets a new curses window of the new size;
 *	an unmapped child only keeps the size.  A mapped window whose size
 *	and screen position, once cut to its parent and the screen, stay as
 *	they were is left alone.
 *
 * Side effects:
 *	Maps a toplevel that was not mapped.  Map and Expose are dispatched
 *	for every window whose curses window was made again or changed,
 *	children first; their scripts may destroy any window.
 *
 *----------------------------------------------------------------------
 */

void
Ux_SetWindowSize(UxWindowRecord *winPtr, int width, int height)
{
    UxMainRecord *mainPtr;
    UxWindowRecord *parentPtr;
    WINDOW *newWindow;
    int changed = 0, sx, sy, oldWidth, oldHeight;

    if (winPtr == NULL || winPtr->parent == NULL) {
	return;			/* "." always has the screen's size. */
    }
    mainPtr = winPtr->mainRecord;
    parentPtr = winPtr->parent;
    oldWidth = winPtr->width;
    oldHeight = winPtr->height;
    if (width != UX_KEEP_SIZE || height != UX_KEEP_SIZE) {
	winPtr->width = Ux_ClampCells(width);	/* Sums stay inside an int. */
	winPtr->height = Ux_ClampCells(height);
	changed = 1;
    }

    if (winPtr->flags & UX_TOPLEVEL) {
	sx = winPtr->x;
	sy = winPtr->y;
    } else {
	if (winPtr->x + winPtr->width >= parentPtr->width) {
	    winPtr->width = parentPtr->width - winPtr->x;
	    changed = 1;
	}
	if (winPtr->y + winPtr->height >= parentPtr->height) {
	    winPtr->height = parentPtr->height - winPtr->y;
	    changed = 1;
	}
	if (!(winPtr->flags & UX_MAPPED)
		|| (!changed && winPtr->cursesWindow != NULL)) {
	    return;
	}
	Ux_AbsoluteGeometry(winPtr, &sx, &sy, NULL, NULL);

	/*
	 * A mapped window that curses refused (it lay off a smaller screen)
	 * gets its curses window once it is on the screen again.
	 */

	if (winPtr->cursesWindow == NULL && (sx < 0 || sy < 0
		|| sx >= mainPtr->screenWidth || sy >= mainPtr->screenHeight)) {
	    return;
	}
    }

    if (winPtr->width < 1) {
	winPtr->width = 1;
    }
    if (winPtr->height < 1) {
	winPtr->height = 1;
    }
    if (sx + winPtr->width > mainPtr->screenWidth) {
	winPtr->width = mainPtr->screenWidth - sx;
    }
    if (sy + winPtr->height > mainPtr->screenHeight) {
	winPtr->height = mainPtr->screenHeight - sy;
    }

    /*
     * A request that leaves the window as it stands (a slave larger than
     * its master asks again for the size it was cut from) changes
     * nothing: remaking the window and sending Map and Expose again would
     * let a script that answers Expose by managing the window again loop
     * for ever.
     */

    if (winPtr->cursesWindow != NULL && winPtr->width == oldWidth
	    && winPtr->height == oldHeight
	    && SameCursesGeometry(winPtr->cursesWindow, winPtr->height,
		winPtr->width, sy, sx)) {
	return;
    }

    if (winPtr->cursesWindow != NULL) {
	newWindow = FitCursesWindow(winPtr->cursesWindow, winPtr->height,
		winPtr->width, sy, sx);
    } else {
	newWindow = NewCursesWindow(winPtr->height, winPtr->width, sy, sx);
	winPtr->flags |= UX_MAPPED;
    }
    winPtr->cursesWindow = newWindow;
    Ux_SetWindowColors(winPtr, winPtr->fg, winPtr->bg, winPtr->attributes);
    Ux_ClearBelow(winPtr, 0, 0);

    UxPreserve hold(winPtr);
    std::vector<UxWindowRecord *> children = HoldChildrenToFit(winPtr);
    for (UxWindowRecord *childPtr : children) {
	if (!Alive(mainPtr, winPtr)) {
	    break;
	}
	if (Alive(mainPtr, childPtr) && childPtr->parent == winPtr) {
	    Ux_SetWindowSize(childPtr, UX_KEEP_SIZE, UX_KEEP_SIZE);
	}
    }
    ReleaseAll(children);
    if (!Alive(mainPtr, winPtr)) {
	return;
    }

    Ux_ScheduleRefresh(winPtr);
    if (SendAndCheck(winPtr, UX_MAP)) {
	UxSendEvent(winPtr, UX_EXPOSE);
    }
}

/*
 * Gives each curses window of a window and its non-toplevel descendants
 * back the size its record says, within the screen: curses stretches or
 * cuts windows when the screen changes size, and the records stay the
 * truth.
 */

static void
RestoreCursesSizes(UxMainRecord *mainPtr, UxWindowRecord *winPtr)
{
    for (UxWindowRecord *childPtr = winPtr->firstChild; childPtr != NULL;
	    childPtr = childPtr->nextSibling) {
	RestoreCursesSizes(mainPtr, childPtr);
    }
    if (winPtr->cursesWindow == NULL || winPtr == mainPtr->mainWindow) {
	return;
    }
    int sx, sy;
    Ux_AbsoluteGeometry(winPtr, &sx, &sy, NULL, NULL);
    int width = std::min(winPtr->width, mainPtr->screenWidth - sx);
    int height = std::min(winPtr->height, mainPtr->screenHeight - sy);
    if (width < 1 || height < 1) {
	delwin(winPtr->cursesWindow);	/* Off the screen now. */
	winPtr->cursesWindow = NULL;
    } else if (getmaxx(winPtr->cursesWindow) != width
	    || getmaxy(winPtr->cursesWindow) != height) {
	wresize(winPtr->cursesWindow, height, width);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxResizeScreen --
 *
 *	Follows a change of the terminal's size: curses learns the new size,
 *	"." takes it, its children are fitted into it as after any size
 *	change of a window, mapped toplevels are kept on the screen (those
 *	placed on it are placed again), and the whole screen is drawn again
 *	at the next update.
 *
 * Side effects:
 *	Map and Expose for "." (its geometry manager lays its children out
 *	again, widgets redraw) and for every window made again; their
 *	scripts may destroy any window, the whole toolkit included.
 *
 *----------------------------------------------------------------------
 */

void
UxResizeScreen(UxMainRecord *mainPtr, int width, int height)
{
    UxWindowRecord *mainWin = mainPtr->mainWindow;

    if (width < 1 || height < 1 || (width == mainPtr->screenWidth
	    && height == mainPtr->screenHeight)) {
	return;
    }
    /*
     * resize_term, not resizeterm: no KEY_RESIZE is queued as input.  The
     * screen window, only read from, must not look changed, or the next
     * read would paint it (blank) over the screen.
     */

    resize_term(height, width);
    untouchwin(stdscr);
    mainPtr->screenWidth = width;
    mainPtr->screenHeight = height;
    mainWin->width = width;
    mainWin->height = height;
    if (mainWin->cursesWindow != NULL) {
	mainWin->cursesWindow = FitCursesWindow(mainWin->cursesWindow, height,
		width, 0, 0);
    }
    RestoreCursesSizes(mainPtr, mainWin);
    Ux_SetWindowColors(mainWin, mainWin->fg, mainWin->bg, mainWin->attributes);
    Ux_ClearBelow(mainWin, 0, 0);
    clearok(curscr, TRUE);

    UxPreserve hold(mainWin);
    std::vector<UxWindowRecord *> children = HoldChildrenToFit(mainWin);
    for (UxWindowRecord *childPtr : children) {
	if (Alive(mainPtr, childPtr) && childPtr->parent == mainWin) {
	    Ux_SetWindowSize(childPtr, UX_KEEP_SIZE, UX_KEEP_SIZE);
	}
    }
    ReleaseAll(children);

    /*
     * Toplevels that now reach past the screen's edge move back onto it,
     * and are cut to it when they are larger.
     */

    std::vector<UxWindowRecord *> tops;
    for (UxWindowRecord *topPtr = Alive(mainPtr, mainWin)
	    ? mainPtr->firstToplevel : NULL; topPtr != NULL;
	    topPtr = topPtr->nextToplevel) {
	if (topPtr != mainWin && (topPtr->flags & UX_MAPPED)) {
	    Tcl_Preserve(topPtr);
	    tops.push_back(topPtr);
	}
    }
    for (UxWindowRecord *topPtr : tops) {
	if (!Alive(mainPtr, topPtr)
		|| (topPtr->x + topPtr->width <= width
		&& topPtr->y + topPtr->height <= height
		&& topPtr->cursesWindow != NULL)) {
	    continue;
	}
	Ux_SetWindowPosition(topPtr, topPtr->x, topPtr->y);
	if (Alive(mainPtr, topPtr)) {
	    Ux_SetWindowSize(topPtr, UX_KEEP_SIZE, UX_KEEP_SIZE);
	}
    }
    ReleaseAll(tops);

    if (Alive(mainPtr, mainWin)) {
	UxPlaceScreenResized();
	Ux_ScheduleRefresh(mainWin);
	if (SendAndCheck(mainWin, UX_MAP)) {
	    UxSendEvent(mainWin, UX_EXPOSE);
	}
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_HideWindow --
 *
 *	Unmaps a window and, first, its non-toplevel descendants.  A hidden
 *	focus window hands the focus to its nearest toplevel ancestor, which
 *	gets no FocusIn.
 *
 * Side effects:
 *	FocusOut (for the focus window) and Unmap are dispatched for every
 *	window unmapped; their scripts may destroy any window.
 *
 *----------------------------------------------------------------------
 */

void
Ux_HideWindow(UxWindowRecord *winPtr)
{
    UxMainRecord *mainPtr;

    if (winPtr == NULL) {
	return;
    }
    mainPtr = winPtr->mainRecord;
    UxPreserve hold(winPtr);

    std::vector<UxWindowRecord *> children = HoldChildren(winPtr);
    for (UxWindowRecord *childPtr : children) {
	if (!Alive(mainPtr, winPtr)) {
	    break;
	}
	if (Alive(mainPtr, childPtr) && childPtr->parent == winPtr) {
	    Ux_HideWindow(childPtr);
	}
    }
    ReleaseAll(children);
    if (!Alive(mainPtr, winPtr) || !(winPtr->flags & UX_MAPPED)) {
	return;
    }

    winPtr->flags &= ~UX_MAPPED;
    if (winPtr->cursesWindow != NULL) {
	delwin(winPtr->cursesWindow);
	winPtr->cursesWindow = NULL;
    }
    Ux_ScheduleRefresh(winPtr);

    if (mainPtr->focusWindow == winPtr) {
	mainPtr->focusWindow = UxToplevelOf(winPtr->parent);
	if (!SendAndCheck(winPtr, UX_FOCUS_OUT)) {
	    return;
	}
    }
    UxSendEvent(winPtr, UX_UNMAP);
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_ChangeStacking --
 *
 *	Moves a window above (position 0) or below (position 1) a reference
 *	window, or to the top or bottom without one.  A toplevel moves in the
 *	toplevel chain (the reference standing for its nearest toplevel);
 *	any other window among its siblings (the reference standing for its
 *	ancestor that is a sibling of the window).
 *
 * Results:
 *	0, or 1 when the reference is not in the window's family (nothing is
 *	changed then).
 *
 * Side effects:
 *	Restacking toplevels may move the focus into the new topmost
 *	toplevel, dispatching FocusOut and FocusIn.
 *
 *----------------------------------------------------------------------
 */

int
Ux_ChangeStacking(
    UxWindowRecord *winPtr,	/* Window to restack. */
    int position,		/* 0 above, 1 below. */
    UxWindowRecord *otherPtr)	/* Reference window, or NULL. */
{
    UxMainRecord *mainPtr = winPtr->mainRecord;

    if (winPtr->flags & UX_TOPLEVEL) {
	UxWindowRecord *topPtr, *prevPtr;

	if (otherPtr != NULL) {
	    otherPtr = UxToplevelOf(otherPtr);
	    if (otherPtr == winPtr) {
		return 0;
	    }
	}
	UxUnlinkToplevel(winPtr);

	/*
	 * Find the reference in the chain; prevPtr ends as its predecessor,
	 * or as the last toplevel when the reference is not there.
	 */

	prevPtr = NULL;
	for (topPtr = mainPtr->firstToplevel; topPtr != NULL
		&& topPtr != otherPtr; topPtr = topPtr->nextToplevel) {
	    prevPtr = topPtr;
	}
	if (otherPtr == NULL && position == 0) {
	    winPtr->nextToplevel = mainPtr->firstToplevel;
	    mainPtr->firstToplevel = winPtr;
	} else if (topPtr != NULL && position == 0) {
	    winPtr->nextToplevel = topPtr;
	    if (prevPtr == NULL) {
		mainPtr->firstToplevel = winPtr;
	    } else {
		prevPtr->nextToplevel = winPtr;
	    }
	} else if (topPtr != NULL) {
	    winPtr->nextToplevel = topPtr->nextToplevel;
	    topPtr->nextToplevel = winPtr;
	} else if (prevPtr == NULL) {
	    mainPtr->firstToplevel = winPtr;
	} else {
	    prevPtr->nextToplevel = winPtr;
	}

	Ux_ScheduleRefresh(winPtr);
	UxFixToplevelFocus(mainPtr->firstToplevel);
	return 0;
    }

    UxWindowRecord *parentPtr = winPtr->parent;

    if (otherPtr == NULL) {
	otherPtr = (position == 0) ? parentPtr->firstChild
		: parentPtr->lastChild;
    } else {
	while (otherPtr != NULL && otherPtr->parent != parentPtr) {
	    otherPtr = otherPtr->parent;
	}
	if (otherPtr == NULL) {
	    return 1;
	}
    }
    if (otherPtr == winPtr) {
	return 0;
    }
    UxUnlinkWindow(winPtr);
    if (position == 0) {
	UxWindowRecord *prevPtr = NULL;

	for (UxWindowRecord *childPtr = parentPtr->firstChild;
		childPtr != otherPtr; childPtr = childPtr->nextSibling) {
	    prevPtr = childPtr;
	}
	winPtr->nextSibling = otherPtr;
	if (prevPtr == NULL) {
	    parentPtr->firstChild = winPtr;
	} else {
	    prevPtr->nextSibling = winPtr;
	}
    } else {
	winPtr->nextSibling = otherPtr->nextSibling;
	otherPtr->nextSibling = winPtr;
	if (parentPtr->lastChild == otherPtr) {
	    parentPtr->lastChild = winPtr;
	}
    }
    Ux_ScheduleRefresh(winPtr);
    return 0;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_SetInputFocus --
 *
 *	Gives the keyboard focus to a window.  When the focus changes
 *	toplevel, the old toplevel remembers its focus window and the new
 *	one is raised to the top.  An unmapped window gets its FocusIn when
 *	it is mapped.
 *
 * Side effects:
 *	FocusOut for the old focus window, FocusIn for the new one when it
 *	is mapped; their scripts may destroy any window.
 *
 *----------------------------------------------------------------------
 */

void
Ux_SetInputFocus(UxWindowRecord *winPtr)
{
    UxMainRecord *mainPtr;
    UxWindowRecord *oldPtr, *oldTopPtr = NULL, *newTopPtr;

    if (winPtr == NULL) {
	return;
    }
    mainPtr = winPtr->mainRecord;
    oldPtr = mainPtr->focusWindow;
    if (oldPtr == winPtr) {
	return;
    }
    UxPreserve hold(winPtr);

    if (oldPtr != NULL) {
	oldTopPtr = UxToplevelOf(oldPtr);
	Tcl_Preserve(oldPtr);
	if (oldTopPtr != NULL) {
	    Tcl_Preserve(oldTopPtr);
	}
	SendFocusOut(oldPtr);
    }
    if (!Alive(mainPtr, winPtr)) {
	goto done;
    }

    mainPtr->focusWindow = winPtr;
    newTopPtr = UxToplevelOf(winPtr);
    if (newTopPtr != oldTopPtr) {
	/*
	 * A focus window that died in its own FocusOut has already been
	 * replaced in its toplevel's memory by its destruction.
	 */

	if (Alive(mainPtr, oldTopPtr) && Alive(mainPtr, oldPtr)) {
	    oldTopPtr->focusMemory = oldPtr;
	}
	if (newTopPtr != NULL) {
	    Ux_ChangeStacking(newTopPtr, 0, NULL);
	}
	if (!Alive(mainPtr, winPtr)) {
	    goto done;
	}
	Ux_ScheduleRefresh(mainPtr->mainWindow);
    }
    if (winPtr->flags & UX_MAPPED) {
	if (SendAndCheck(winPtr, UX_FOCUS_IN)) {
	    Ux_ScheduleRefresh(mainPtr->mainWindow);
	}
    }

  done:
    if (oldPtr != NULL) {
	if (oldTopPtr != NULL) {
	    Tcl_Release(oldTopPtr);
	}
	Tcl_Release(oldPtr);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxFixToplevelFocus --
 *
 *	Called with the head of the toplevel chain after the chain changed:
 *	when the focus is in another toplevel (or nowhere), that toplevel
 *	remembers it and the focus moves to the window the head remembers.
 *
 * Side effects:
 *	FocusOut for the old focus window, FocusIn for the new one (mapped
 *	or not); their scripts may destroy any window.
 *
 *----------------------------------------------------------------------
 */

void
UxFixToplevelFocus(UxWindowRecord *topPtr)
{
    UxMainRecord *mainPtr;
    UxWindowRecord *oldTopPtr, *newPtr;

    if (topPtr == NULL) {
	return;
    }
    mainPtr = topPtr->mainRecord;
    topPtr = UxToplevelOf(topPtr);
    oldTopPtr = UxToplevelOf(mainPtr->focusWindow);
    if (topPtr == oldTopPtr) {
	return;
    }
    UxPreserve hold(topPtr);

    if (oldTopPtr != NULL) {
	oldTopPtr->focusMemory = mainPtr->focusWindow;
	SendFocusOut(mainPtr->focusWindow);
	if (!Alive(mainPtr, topPtr)) {
	    return;
	}
    }

    /*
     * The memory may name a window that died while this toplevel itself
     * was being destroyed (its descendants' destruction does not update
     * the memory of a dying toplevel), or one whose destruction is under
     * way; the toplevel stands in for it.
     */

    newPtr = topPtr->focusMemory;
    if (newPtr != NULL && (!Alive(mainPtr, newPtr)
	    || (newPtr != topPtr && (newPtr->flags & UX_DESTROYED)))) {
	newPtr = topPtr;
	topPtr->focusMemory = topPtr;
    }
    mainPtr->focusWindow = newPtr;
    if (newPtr != NULL) {
	UxSendEvent(newPtr, UX_FOCUS_IN);
    }
}

/*
 * The deepest mapped non-toplevel descendant of a window that holds the
 * point, with the point made relative to it.  The first child in the list
 * is the topmost, so it is tried first.
 */

static UxWindowRecord *
DeepestChildAt(UxWindowRecord *winPtr, int *xPtr, int *yPtr)
{
    for (;;) {
	UxWindowRecord *childPtr;

	*xPtr -= winPtr->x;
	*yPtr -= winPtr->y;
	for (childPtr = winPtr->firstChild; childPtr != NULL;
		childPtr = childPtr->nextSibling) {
	    if ((childPtr->flags & (UX_MAPPED | UX_TOPLEVEL)) == UX_MAPPED
		    && childPtr->x <= *xPtr
		    && *xPtr < childPtr->x + childPtr->width
		    && childPtr->y <= *yPtr
		    && *yPtr < childPtr->y + childPtr->height) {
		break;
	    }
	}
	if (childPtr == NULL) {
	    return winPtr;
	}
	winPtr = childPtr;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_WindowAtPoint --
 *
 *	Finds the deepest mapped window under a screen position, searching
 *	the toplevels from the top of the stacking order.  Unmapped
 *	toplevels are passed over: a dismissed menu or a toplevel its
 *	placer let go of keeps its place in the stacking order, and must not
 *	hide the windows below it from the mouse.  With topmostOnly only the
 *	topmost mapped toplevel is asked: a point outside it gives that
 *	toplevel with the position -1, -1 (so that a posted menu sees clicks
 *	beside it).
 *
 * Results:
 *	The window, or NULL; *xPtr, *yPtr are made relative to the window.
 *
 *----------------------------------------------------------------------
 */

UxWindowRecord *
Ux_WindowAtPoint(
    UxMainRecord *mainPtr,
    int *xPtr, int *yPtr,	/* Screen position in, window position out. */
    int topmostOnly)
{
    for (UxWindowRecord *topPtr = mainPtr->firstToplevel; topPtr != NULL;
	    topPtr = topPtr->nextToplevel) {
	if (topPtr->flags & UX_MAPPED) {
	    if (topPtr->x <= *xPtr && *xPtr < topPtr->x + topPtr->width
		    && topPtr->y <= *yPtr
		    && *yPtr < topPtr->y + topPtr->height) {
		return DeepestChildAt(topPtr, xPtr, yPtr);
	    }

	    /*
	     * The position is given up only when this toplevel is the
	     * answer: the search of all toplevels needs it further down.
	     */

	    if (topmostOnly) {
		*xPtr = -1;
		*yPtr = -1;
		return topPtr;
	    }
	}
    }
    return NULL;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_FocusCmd --
 *
 *	focus ?pathName?: without an argument the path of the focus window
 *	(empty when there is none); with a path, gives that window the
 *	focus unless its destruction has begun; an empty word does nothing.
 *
 * Side effects:
 *	Focus events, whose scripts may do anything.
 *
 *----------------------------------------------------------------------
 */

int
Ux_FocusCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    UxWindowRecord *winPtr;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (argc == 1) {
	winPtr = mainWin->mainRecord->focusWindow;
	if (winPtr != NULL) {
	    Tcl_SetResult(interp, (char *) winPtr->pathName, TCL_VOLATILE);
	}
	return TCL_OK;
    }
    if (argc == 2 && argv[1][0] == '\0') {
	return TCL_OK;
    }
    if (argc == 2 && argv[1][0] == '.') {
	winPtr = Ux_FindWindowByPath(interp, argv[1], mainWin);
	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	if (!(winPtr->flags & UX_DESTROYED)) {
	    Ux_SetInputFocus(winPtr);
	}
	return TCL_OK;
    }
    return Ux_WrongArgs(interp, argv[0], " ?pathName?");
}
