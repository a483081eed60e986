/*
 * input.cc --
 *
 *	Terminal input and bar codes.  (Being built: keys are read and
 *	dropped so far.)
 */

#include "ux.h"

#include <curses.h>

static int failedReads = 0;

void
UxInitTerminalInput(UxMainRecord *mainPtr)
{
    (void) mainPtr;
}

void
UxTerminalInputProc(ClientData clientData, int mask)
{
    (void) clientData;
    if (!(mask & TCL_READABLE)) {
	return;
    }
    if (wgetch(stdscr) == ERR) {
	if (++failedReads > 100) {
	    Tcl_Eval(uxMainPtr->interp, "exit 99");
	}
	return;
    }
    failedReads = 0;
    while (wgetch(stdscr) != ERR) {
    }
}

const char *
UxBarcodeData(UxMainRecord *mainPtr)
{
    (void) mainPtr;
    return NULL;
}

void
UxFreeBarcode(UxMainRecord *mainPtr)
{
    (void) mainPtr;
}
