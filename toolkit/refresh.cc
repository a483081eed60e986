/*
 * refresh.cc --
 *
 *	Screen refresh, window colours and the hardware cursor.  Widgets draw
 *	into their own curses windows; nothing reaches the terminal until the
 *	idle-time refresh copies every mapped window, in stacking order, into
 *	curses' virtual screen, places the hardware cursor and updates the
 *	terminal: once for a burst of requests, and at most once per refresh
 *	delay when one is set.
 */

#include "ux.h"

#include <curses.h>
#include <term.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <algorithm>
#include <vector>

/*
 * Asks for a screen update at idle time.  Requests made before the update
 * runs are counted and served by one update, made after the arrangements
 * and redraws queued with them (see UxRefreshScreen).
 */

void
Ux_ScheduleRefresh(UxWindowRecord *winPtr)
{
    UxMainRecord *mainPtr = winPtr->mainRecord;

    /* After the shut-down nothing may queue the freed main record. */
    if (mainPtr == NULL || mainPtr != uxMainPtr) {
	return;
    }
    if (++mainPtr->refreshCount == 1) {
	Tcl_DoWhenIdle(UxRefreshScreen, mainPtr);
    }
}

/*
 * Copies a toplevel chain, the lowest toplevel first, so that each
 * toplevel with everything in it ends above all lower ones.  A toplevel
 * without a curses window is skipped together with its children.
 */

static void
CopyChildren(UxWindowRecord *winPtr);

static void
CopyToplevels(UxWindowRecord *topPtr)
{
    if (topPtr == NULL) {
	return;
    }
    CopyToplevels(topPtr->nextToplevel);
    if (topPtr->cursesWindow != NULL) {
	touchwin(topPtr->cursesWindow);
	wnoutrefresh(topPtr->cursesWindow);
	CopyChildren(topPtr->firstChild);
    }
}

/*
 * Copies a sibling list, the last (lowest) sibling first, each window
 * before its children.  Toplevels are left to the chain.  The children of
 * a window without a curses window are copied all the same.
 */

static void
CopyChildren(UxWindowRecord *winPtr)
{
    if (winPtr == NULL) {
	return;
    }
    CopyChildren(winPtr->nextSibling);
    if (winPtr->flags & UX_TOPLEVEL) {
	return;
    }
    if (winPtr->cursesWindow != NULL) {
	touchwin(winPtr->cursesWindow);
	wnoutrefresh(winPtr->cursesWindow);
    }
    CopyChildren(winPtr->firstChild);
}

/*
 * Inserting characters pays only when it spares rewriting at least this
 * many cells (the insertion itself and a cursor move cost a few bytes).
 */

#define MIN_CELLS_SPARED	6

/* Most characters inserted at one place that are looked for. */
#define MAX_INSERTED		8

static int
SameCell(const cchar_t &a, const cchar_t &b)
{
    return memcmp(&a, &b, sizeof(cchar_t)) == 0;
}

/* A cell the terminal shifts safely: one column wide. */
static int
NarrowCell(const cchar_t &cell)
{
    wchar_t chars[CCHARW_MAX + 1];
    attr_t attrs;
    short pair;

    getcchar(&cell, chars, &attrs, &pair, NULL);
    return chars[0] == 0 || wcwidth(chars[0]) == 1;
}

/*
 *----------------------------------------------------------------------
 *
 * InsertCharacters --
 *
 *	Run once the update is in curses' virtual screen and before it is
 *	written: curses rewrites the rest of a row into which a character
 *	was typed, so for each row that the terminal shows as the new row
 *	with characters missing at one place, the rest of the row is moved
 *	right with the terminal's insert-character capability and curses'
 *	record of the terminal (curscr) is moved with it.  The update then
 *	writes only the inserted characters.
 *
 * Side effects:
 *	Terminal output, through curses' own output and cursor motion; the
 *	inserted cells are marked in curscr so that the update paints them.
 *
 *----------------------------------------------------------------------
 */

static void
InsertCharacters(void)
{
    const char *insertOne = tigetstr("ich1");
    const char *insertMany = tigetstr("ich");
    int rows, cols, cursorY, cursorX, newY, newX;

    if (insertOne == (const char *) -1) {
	insertOne = NULL;
    }
    if (insertMany == (const char *) -1) {
	insertMany = NULL;
    }
    if ((insertOne == NULL && insertMany == NULL) || isendwin()
	    || is_cleared(curscr) || tigetnum("xmc") > 0) {
	return;
    }
    rows = std::min(getmaxy(curscr), getmaxy(newscr));
    cols = std::min(getmaxx(curscr), getmaxx(newscr));
    getyx(curscr, cursorY, cursorX);
    getyx(newscr, newY, newX);	/* Reading rows moves the cursors. */

    std::vector<cchar_t> oldRow((size_t) cols + 1), newRow((size_t) cols + 1);
    for (int y = 0; y < rows; y++) {
	int first = 0, bestCount = 0, bestSpared = 0;

	if (mvwin_wchnstr(curscr, y, 0, oldRow.data(), cols) == ERR
		|| mvwin_wchnstr(newscr, y, 0, newRow.data(), cols) == ERR) {
	    continue;
	}
	while (first < cols && SameCell(oldRow[first], newRow[first])) {
	    first++;
	}
	if (first >= cols - MIN_CELLS_SPARED) {
	    continue;
	}

	/*
	 * The number of characters inserted: the shift that makes the most
	 * cells of the new row equal to the terminal's, counting only those
	 * that would otherwise be written.
	 */

	for (int count = 1; count <= MAX_INSERTED && first + count < cols;
		count++) {
	    int spared = 0;

	    for (int x = first + count; x < cols
		    && SameCell(newRow[x], oldRow[x - count]); x++) {
		if (!SameCell(newRow[x], oldRow[x])) {
		    spared++;
		}
	    }
	    if (spared > bestSpared) {
		bestSpared = spared;
		bestCount = count;
	    }
	}
	if (bestSpared < MIN_CELLS_SPARED
		|| (bestCount > 1 && insertMany == NULL)) {
	    continue;
	}
	int narrow = 1;
	for (int x = first > 0 ? first - 1 : 0; x < cols && narrow; x++) {
	    narrow = NarrowCell(oldRow[x]);
	}
	if (!narrow) {
	    continue;
	}

	/*
	 * The terminal moves the rest of the row right, dropping what
	 * passes its edge; curscr does the same.  The inserted cells are
	 * marked as holding something no window draws, so that the update
	 * paints them whatever they show.
	 */

	mvcur(cursorY, cursorX, y, first);
	cursorY = y;
	cursorX = first;
	if (bestCount == 1 && insertOne != NULL) {
	    putp(insertOne);
	} else {
	    putp(tiparm(insertMany, bestCount));
	}
	fflush(stdout);
	for (int x = cols - 1; x >= first + bestCount; x--) {
	    oldRow[x] = oldRow[x - bestCount];
	}
	for (int x = first; x < first + bestCount; x++) {
	    wchar_t mark[2] = {0xFFFF, 0};

	    setcchar(&oldRow[x], mark, A_INVIS, 0, NULL);
	}
	mvwadd_wchnstr(curscr, y, first, oldRow.data() + first, cols - first);
    }
    wmove(curscr, cursorY, cursorX);
    wmove(newscr, newY, newX);
}

/*
 * Set while UxRefreshScreen runs the idle work that came before it; one
 * toolkit per process, so one flag.  At most MAX_IDLE_PASSES passes of it.
 */

static int drainingIdleWork = 0;
#define MAX_IDLE_PASSES		100

static double
NowInMilliseconds(void)
{
    Tcl_Time now;

    Tcl_GetTime(&now);
    return (now.sec + now.usec * 0.000001) * 1000.0;
}

/*
 *----------------------------------------------------------------------
 *
 * UxRefreshScreen --
 *
 *	Idle and timer procedure of the screen update.  First runs the idle
 *	work still queued (so the update shows its outcome); then, within
 *	the refresh delay, sets a timer for the rest of the delay; otherwise
 *	copies all mapped windows, places the hardware cursor and updates
 *	the terminal.
 *
 * Side effects:
 *	Terminal output.  The idle work it runs may do anything (dispatch
 *	events, run scripts, shut the toolkit down); the update itself
 *	dispatches no events.
 *
 *----------------------------------------------------------------------
 */

void
UxRefreshScreen(ClientData clientData)
{
    UxMainRecord *mainPtr = (UxMainRecord *) clientData;

    if (mainPtr != uxMainPtr) {
	return;
    }
    if (mainPtr->flags & UX_MAIN_REFRESH_TIMER) {
	Tcl_DeleteTimerHandler(mainPtr->refreshTimer);
	mainPtr->refreshTimer = NULL;
	mainPtr->flags &= ~UX_MAIN_REFRESH_TIMER;
    }

    /*
     * The idle work queued with the requests (geometry arrangements,
     * widget redraws, and what they queue in turn) runs first, here, so
     * that the update shows its outcome rather than a picture half made.
     * Running it here costs nothing more; postponing the update by an
     * idle pass per request cost a trip through the notifier each.  Work
     * that keeps queueing itself is given a bounded number of passes.  A
     * call made by that work (a request's own idle call) leaves the
     * update to this one.
     */

    if (drainingIdleWork) {
	return;
    }
    drainingIdleWork = 1;
    for (int pass = 0; pass < MAX_IDLE_PASSES
	    && Tcl_DoOneEvent(TCL_IDLE_EVENTS | TCL_DONT_WAIT); pass++) {
	if (mainPtr != uxMainPtr) {
	    break;
	}
    }
    drainingIdleWork = 0;
    if (mainPtr != uxMainPtr) {
	return;			/* The work shut the toolkit down. */
    }
    Tcl_CancelIdleCall(UxRefreshScreen, mainPtr);
    mainPtr->refreshCount = 0;

    if (mainPtr->refreshDelay > 0) {
	double now = NowInMilliseconds();
	double elapsed = now - mainPtr->lastRefresh;

	/*
	 * A clock set back makes the elapsed time negative: that update is
	 * made at once instead of waiting for the clock to catch up.
	 */

	if (elapsed >= 0.0 && mainPtr->refreshDelay > elapsed) {
	    mainPtr->refreshTimer = Tcl_CreateTimerHandler(
		    mainPtr->refreshDelay - (int) elapsed, UxRefreshScreen,
		    mainPtr);
	    mainPtr->flags |= UX_MAIN_REFRESH_TIMER;
	    return;
	}
	mainPtr->lastRefresh = now;
    }

    /*
     * Back from curses suspend or exec -endwin: the mouse too.  The
     * hardware cursor is not hidden for the copy: UxPlaceCursor gives it
     * its final state, and hiding and showing it on every update would
     * cost more bytes than a keystroke's own change.
     */

    if (isendwin()) {
	UxSwitchMouseReporting(mainPtr, 1);
    }
    CopyToplevels(mainPtr->firstToplevel);
    UxPlaceCursor(uxMainPtr);
    InsertCharacters();
    doupdate();
}

/*
 * Tells whether another window covers the focus window's cursor cell:
 * one of its own children, a sibling stacked above the focus window or
 * above one of its ancestors (up to its toplevel), or a mapped toplevel
 * above its toplevel.
 */

static int
CursorCovered(UxMainRecord *mainPtr, UxWindowRecord *focusPtr)
{
    UxWindowRecord *winPtr = focusPtr, *skipPtr = NULL, *childPtr, *topPtr;
    int cx = getcurx(focusPtr->cursesWindow);
    int cy = getcury(focusPtr->cursesWindow);

    for (;;) {
	for (childPtr = winPtr->firstChild; childPtr != NULL
		&& childPtr != skipPtr; childPtr = childPtr->nextSibling) {
	    if (!(childPtr->flags & UX_TOPLEVEL)
		    && childPtr->cursesWindow != NULL
		    && childPtr->x <= cx && cx < childPtr->x + childPtr->width
		    && childPtr->y <= cy
		    && cy < childPtr->y + childPtr->height) {
		return 1;
	    }
	}
	cx += winPtr->x;
	cy += winPtr->y;
	if ((winPtr->flags & UX_TOPLEVEL) || winPtr->parent == NULL) {
	    break;
	}
	skipPtr = winPtr;
	winPtr = winPtr->parent;
    }

    for (topPtr = mainPtr->firstToplevel; topPtr != NULL && topPtr != winPtr;
	    topPtr = topPtr->nextToplevel) {
	if ((topPtr->flags & UX_MAPPED)
		&& topPtr->x <= cx && cx < topPtr->x + topPtr->width
		&& topPtr->y <= cy && cy < topPtr->y + topPtr->height) {
	    return 1;
	}
    }
    return 0;
}

/*
 *----------------------------------------------------------------------
 *
 * UxPlaceCursor --
 *
 *	Shows the hardware cursor at the focus window's cursor cell when that
 *	window wants the cursor and no other window covers the cell; hides it
 *	otherwise.  The cursor moves at the next doupdate.  A focus window
 *	whose destruction has begun shows no cursor.
 *
 *----------------------------------------------------------------------
 */

void
UxPlaceCursor(UxMainRecord *mainPtr)
{
    UxWindowRecord *focusPtr = (mainPtr != NULL) ? mainPtr->focusWindow : NULL;

    if (focusPtr != NULL && focusPtr->cursesWindow != NULL
	    && (focusPtr->flags & (UX_WANTS_CURSOR | UX_DESTROYED))
		== UX_WANTS_CURSOR
	    && !CursorCovered(mainPtr, focusPtr)) {
	curs_set(1);
	wnoutrefresh(focusPtr->cursesWindow);
	return;
    }

    /*
     * wnoutrefresh of a window just copied copies nothing again; it only
     * sets the terminal cursor to the window's cursor.
     */

    curs_set(0);
    if (focusPtr != NULL && focusPtr->cursesWindow != NULL) {
	wnoutrefresh(focusPtr->cursesWindow);
    }
}

/*
 * Sets whether a window wants the hardware cursor while it has the focus.
 * Widgets call it after moving their curses cursor; with the focus the
 * cursor is placed again at once.
 */

void
Ux_ShowCursor(UxWindowRecord *winPtr, int on)
{
    if (!on && !(winPtr->flags & UX_WANTS_CURSOR)) {
	return;
    }
    if (on) {
	winPtr->flags |= UX_WANTS_CURSOR;
    } else {
	winPtr->flags &= ~UX_WANTS_CURSOR;
    }
    if (winPtr->mainRecord != NULL && winPtr->mainRecord == uxMainPtr
	    && winPtr->mainRecord->focusWindow == winPtr) {
	UxPlaceCursor(uxMainPtr);
    }
}

/*
 * Stores a window's colours and attributes and makes them the curses
 * window's drawing attributes.  With the reverse-by-swapping flag on a
 * colour screen, reverse video is drawn as exchanged colours; the stored
 * attributes keep reverse.
 */

void
Ux_SetWindowColors(UxWindowRecord *winPtr, int fg, int bg, int attributes)
{
    UxMainRecord *mainPtr = winPtr->mainRecord;
    attr_t applied = (attr_t) attributes;

    winPtr->fg = fg;
    winPtr->bg = bg;
    winPtr->attributes = attributes;
    if (winPtr->cursesWindow == NULL) {
	return;
    }
    if (mainPtr != NULL
	    && (mainPtr->flags & (UX_MAIN_COLOR | UX_MAIN_REVERSE_KLUDGE))
		== (UX_MAIN_COLOR | UX_MAIN_REVERSE_KLUDGE)
	    && (applied & A_REVERSE)) {
	int swap = fg;

	applied &= ~A_REVERSE;
	fg = bg;
	bg = swap;
    }
    wattrset(winPtr->cursesWindow,
	    (int) (applied | (attr_t) Ux_GetColorPair(winPtr, fg, bg)));
}

/*
 * Writes blanks with the window's current attributes from the cursor to
 * the end of its row.  Writing the last cell of the window answers ERR
 * from curses but draws.
 */

static void
BlankToEndOfRow(WINDOW *w)
{
    for (int count = getmaxx(w) - getcurx(w); count > 0; count--) {
	waddch(w, ' ');
    }
}

/*
 * Blanks from (x, y) to the end of that row; -1, -1 starts at the window's
 * cursor.  The cursor is left after the blanks.  A position outside the
 * window blanks nothing (a failed move would leave the cursor elsewhere).
 */

void
Ux_ClearLine(UxWindowRecord *winPtr, int x, int y)
{
    WINDOW *w = winPtr->cursesWindow;

    if (w == NULL) {
	return;
    }
    if (!(x == -1 && y == -1) && wmove(w, y, x) == ERR) {
	return;
    }
    BlankToEndOfRow(w);
}

/*
 * Blanks from (x, y) to the end of that row and every row below.  The
 * blanks take the window's current attributes, so this is how a window's
 * background is painted (werase would use the curses background instead).
 */

void
Ux_ClearBelow(UxWindowRecord *winPtr, int x, int y)
{
    WINDOW *w = winPtr->cursesWindow;

    if (w == NULL || wmove(w, y, x) == ERR) {
	return;
    }
    BlankToEndOfRow(w);
    for (int row = y + 1; row < getmaxy(w); row++) {
	wmove(w, row, 0);
	BlankToEndOfRow(w);
    }
}
