/*
 * frame.cc --
 *
 *	Frames, toplevels and the main window as a frame.  (Being built.)
 */

#include "ux.h"

int
UxInitFrame(Tcl_Interp *interp, UxWindowRecord *winPtr, int argc,
	const char **argv)
{
    (void) interp;
    (void) winPtr;
    (void) argc;
    (void) argv;
    return TCL_OK;
}
