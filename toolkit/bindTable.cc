/*
 * bindTable.cc --
 *
 *	Binding tables and event patterns.  (Being built.)
 */

#include "ux.h"

struct UxBindingTable {
    Tcl_Interp *interp;
};

UxBindingTable *
Ux_CreateBindingTable(Tcl_Interp *interp)
{
    UxBindingTable *tablePtr =
	    (UxBindingTable *) Ux_Alloc(sizeof(UxBindingTable));

    tablePtr->interp = interp;
    return tablePtr;
}

void
Ux_DeleteBindingTable(UxBindingTable *tablePtr)
{
    Ux_Free(tablePtr);
}

void
Ux_DeleteAllBindings(UxBindingTable *tablePtr, ClientData object)
{
    (void) tablePtr;
    (void) object;
}
