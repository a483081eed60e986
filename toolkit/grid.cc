/*
 * grid.cc --
 *
 *	The grid geometry manager (being written).
 */

#include "ux.h"

static void
UxGridRequestProc(ClientData, UxWindowRecord *)
{
}

static void
UxGridLostSlaveProc(ClientData, UxWindowRecord *)
{
}

UxGeomManager uxGridMgr = {
    "grid", UxGridRequestProc, UxGridLostSlaveProc
};

int
Ux_GridCmd(ClientData, Tcl_Interp *interp, int, const char **)
{
    Tcl_SetResult(interp, (char *) "grid is not finished", TCL_STATIC);
    return TCL_ERROR;
}
