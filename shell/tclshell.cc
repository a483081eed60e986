/*
 * tclshell.cc --
 *
 *	Entry point and application initialisation of the interpreter shells
 *	netshell and plainshell: the interpreter's own shell main with the
 *	DOS additions, the interpreter library and SQLite.  The two programs
 *	differ only in the socket layer beneath the interpreter.
 */

#include <tcl.h>

#include "dosport.h"

#include "libraries.h"

/*
 * Application initialisation: the DOS additions (before the library, so
 * that it is read in the code page's encoding), the interpreter library,
 * SQLite (also as the static package "Sqlite3") and the rc file name.
 * Only TCL_ERROR counts as failure.
 */

int
Shell_AppInit(Tcl_Interp *interp)
{
    DosPort_Init(interp);
    if (Shell_InitLibraries(interp) == TCL_ERROR) {
	return TCL_ERROR;
    }

    Tcl_SetVar2(interp, "tcl_rcFileName", NULL, "~/tclsh.rc",
	    TCL_GLOBAL_ONLY);
    return TCL_OK;
}

int
main(int argc, char **argv)
{
    Tcl_Main(argc, argv, Shell_AppInit);
    return 0;
}
