/*
 * libraries.cc --
 *
 *	The start-up steps all three programs share: the interpreter library
 *	and SQLite, also registered as the static package "Sqlite3".
 */

#include "libraries.h"

extern "C" int Sqlite3_Init(Tcl_Interp *interp);

int
Shell_InitLibraries(Tcl_Interp *interp)
{
    if (Tcl_Init(interp) == TCL_ERROR) {
	return TCL_ERROR;
    }
    if (Sqlite3_Init(interp) == TCL_ERROR) {
	return TCL_ERROR;
    }
    Tcl_StaticPackage(NULL, "Sqlite3", Sqlite3_Init, NULL);

    /*
     * The binding provides "sqlite3" only; "Sqlite3" is provided here with
     * the same version so that requiring it loads no file.
     */

    const char *version = Tcl_PkgPresent(interp, "sqlite3", NULL, 0);
    if (version != NULL) {
	Tcl_PkgProvide(interp, "Sqlite3", version);
    }
    Tcl_ResetResult(interp);
    return TCL_OK;
}
