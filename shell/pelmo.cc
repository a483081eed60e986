/*
 * pelmo.cc --
 *
 *	Entry point and application initialisation of the windowing shell:
 *	the interpreter library, SQLite and the Ux toolkit.
 */

#include "ux.h"

extern "C" int Sqlite3_Init(Tcl_Interp *interp);

/*
 * Application initialisation: interpreter library, SQLite (also as the
 * static package "Sqlite3"), the toolkit (static package "Ux") and the rc
 * file name.  Only TCL_ERROR counts as failure.
 */

static int
Pelmo_AppInit(Tcl_Interp *interp)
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

    if (Ux_Init(interp) == TCL_ERROR) {
	return TCL_ERROR;
    }
    Tcl_StaticPackage(NULL, "Ux", Ux_Init, NULL);
    Tcl_SetVar2(interp, "tcl_rcFileName", NULL, "~/.pelmorc",
	    TCL_GLOBAL_ONLY);
    return TCL_OK;
}

int
main(int argc, char **argv)
{
    Ux_Main(argc, argv, Pelmo_AppInit);
    return 0;
}
