/*
 * entry.cc --
 *
 *	The entry widget (being written).
 */

#include "widget.h"

int
Ux_EntryCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    Tcl_SetResult(interp, (char *) "entry: not built yet", TCL_STATIC);
    return TCL_ERROR;
}
