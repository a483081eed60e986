/*
 * refresh.cc --
 *
 *	Screen refresh, window colours and the hardware cursor.  (Being
 *	built: a plain idle-time copy of "." so far.)
 */

#include "ux.h"

#include <curses.h>

void
UxRefreshScreen(ClientData clientData)
{
    UxMainRecord *mainPtr = (UxMainRecord *) clientData;

    mainPtr->refreshCount = 0;
    if (mainPtr->mainWindow->cursesWindow != NULL) {
	wnoutrefresh(mainPtr->mainWindow->cursesWindow);
    }
    doupdate();
}

void
Ux_ScheduleRefresh(UxWindowRecord *winPtr)
{
    UxMainRecord *mainPtr = winPtr->mainRecord;

    if (++mainPtr->refreshCount == 1) {
	Tcl_DoWhenIdle(UxRefreshScreen, mainPtr);
    }
}

void
Ux_SetWindowColors(UxWindowRecord *winPtr, int fg, int bg, int attributes)
{
    winPtr->fg = fg;
    winPtr->bg = bg;
    winPtr->attributes = attributes;
}

void
Ux_ClearBelow(UxWindowRecord *winPtr, int x, int y)
{
    if (winPtr->cursesWindow != NULL) {
	wmove(winPtr->cursesWindow, y, x);
	wclrtobot(winPtr->cursesWindow);
    }
}
