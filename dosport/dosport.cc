/*
 * dosport.cc --
 *
 *	Installs the interpreter's DOS additions in an interpreter and picks
 *	the system encoding from the DOS code page.
 */

#include "dosport.h"

#include <stdlib.h>

/*
 * The system encoding follows the code page when the interpreter knows
 * it.  Otherwise the interpreter's own choice from LC_ALL, LC_CTYPE and
 * LANG stands (a locale naming code page 437 gives cp437).  With none of
 * those set, as in containers, services and cron jobs, the encoding is
 * UTF-8, which current systems assume, not the code page 437 of a DOS
 * machine: scripts written in UTF-8 keep their letters.
 */

static void
ChooseSystemEncoding(void)
{
    static const char *const localeVariables[] = {"LC_ALL", "LC_CTYPE",
	    "LANG"};
    const char *codeSet = DosLangInfo(DOS_LANGINFO_CODESET);

    if (codeSet[0] != '\0' && Tcl_SetSystemEncoding(NULL, codeSet) == TCL_OK) {
	return;
    }
    for (const char *variable : localeVariables) {
	const char *value = getenv(variable);

	if (value != NULL && value[0] != '\0') {
	    return;
	}
    }
    Tcl_SetSystemEncoding(NULL, "utf-8");
}

int
DosPort_Init(Tcl_Interp *interp)
{
    ChooseSystemEncoding();
    if (Tcl_IsSafe(interp)) {
	return TCL_OK;
    }
    Tcl_CreateObjCommand(interp, "exec", DosExecObjCmd, NULL, NULL);
    Tcl_CreateObjCommand(interp, "::tcl::file::attributes",
	    DosFileAttrsObjCmd, NULL, NULL);
    Tcl_CreateObjCommand(interp, "::tcl::file::volumes",
	    DosFileVolumesObjCmd, NULL, NULL);
    return TCL_OK;
}
