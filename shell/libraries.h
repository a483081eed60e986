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

#endif
