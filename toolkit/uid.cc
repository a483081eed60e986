/*
 * uid.cc --
 *
 *	Unique strings: texts interned once per process and compared by
 *	address.  The table lives as long as the process, also after the main
 *	window is gone.
 */

#include "ux.h"

static Tcl_HashTable uidTable;
static int uidTableMade = 0;

Ux_Uid
Ux_GetUid(const char *string)
{
    int isNew;
    Tcl_HashEntry *hPtr;

    if (!uidTableMade) {
	Tcl_InitHashTable(&uidTable, TCL_STRING_KEYS);
	uidTableMade = 1;
    }
    hPtr = Tcl_CreateHashEntry(&uidTable, string, &isNew);
    return (Ux_Uid) (const char *) Tcl_GetHashKey(&uidTable, hPtr);
}
