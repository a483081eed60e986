/*
 * libraries.h --
 *
 *	Start-up shared by pelmo, netshell and plainshell.
 */

#ifndef SHELL_LIBRARIES_H
#define SHELL_LIBRARIES_H

#include <tcl.h>

/*
 * Tcl_Init, then SQLite with the static package "Sqlite3".  Only TCL_ERROR
 * counts as failure; the message is in the interpreter result.
 */
int Shell_InitLibraries(Tcl_Interp *interp);

/*
 * The programs' application initialisations: pelmo's (pelmo.cc: the DOS
 * additions, the libraries, the toolkit, rc file ~/.pelmorc) and the
 * interpreter shells' (tclshell.cc: the DOS additions, the libraries, rc
 * file ~/tclsh.rc).  Each program defines its own.  Only TCL_ERROR counts
 * as failure.
 */
int Pelmo_AppInit(Tcl_Interp *interp);
int Shell_AppInit(Tcl_Interp *interp);

#endif
