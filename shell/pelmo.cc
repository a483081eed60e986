/*
 * pelmo.cc --
 *
 *	Entry point and application initialisation of the windowing shell:
 *	the interpreter library, SQLite and the Ux toolkit.
 */

#include "ux.h"
#include "dosport.h"

#include "libraries.h"

/*
 * Application initialisation: the DOS additions, interpreter library,
 * SQLite (also as the static package "Sqlite3"), the toolkit (static
 * package "Ux") and the rc file name.  Only TCL_ERROR counts as failure.
 * The DOS additions come first: the toolkit's exec passes its words to
 * the DOS exec, which must be in place when the toolkit saves it, and
 * the library and the terminal follow the code page's encoding.
 */

int
Pelmo_AppInit(Tcl_Interp *interp)
{
    DosPort_Init(interp);
    if (Shell_InitLibraries(interp) == TCL_ERROR) {
	return TCL_ERROR;
    }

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
