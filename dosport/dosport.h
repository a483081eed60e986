/*
 * dosport.h --
 *
 *	The interpreter's DOS additions, built into pelmo, netshell and
 *	plainshell alike: exec through the command processor with temporary
 *	files, the DOS file attributes and drive volumes of the file command,
 *	and the system encoding taken from the code page.  They sit on the
 *	small DOS layer of doslayer.h.
 */

#ifndef DOSPORT_H
#define DOSPORT_H

#include <tcl.h>

/*
 * Installs the DOS additions in an interpreter: chooses the system
 * encoding from the code page, replaces exec (not in a safe interpreter)
 * and gives the file command its DOS "attributes" and "volumes".  Called
 * first in an application's initialisation, before Tcl_Init and before
 * anything saves the exec command it replaces.  Returns TCL_OK.
 */
int DosPort_Init(Tcl_Interp *interp);

/* exec through the command processor (dosexec.cc). */
int DosExecObjCmd(ClientData clientData, Tcl_Interp *interp, int objc,
	Tcl_Obj *const objv[]);

/*
 * File attributes (dosfile.cc): the DOS versions of the interpreter's
 * tables of attribute names and procedures.  The index is the attribute's
 * position in dosFileAttrStrings; dosFileAttrProcs holds one get and set
 * pair per name, in the same order.
 */

struct DosFileAttrProcs {
    Tcl_FSFileAttrsGetProc *getProc;	/* Reads the attribute. */
    Tcl_FSFileAttrsSetProc *setProc;	/* Changes it. */
};

extern const char *const dosFileAttrStrings[];
extern const DosFileAttrProcs dosFileAttrProcs[];

int DosGetAttribute(Tcl_Interp *interp, int objIndex, Tcl_Obj *fileName,
	Tcl_Obj **attributePtrPtr);
int DosSetAttribute(Tcl_Interp *interp, int objIndex, Tcl_Obj *fileName,
	Tcl_Obj *attributePtr);
int DosGetLongName(Tcl_Interp *interp, int objIndex, Tcl_Obj *fileName,
	Tcl_Obj **attributePtrPtr);
int DosGetShortName(Tcl_Interp *interp, int objIndex, Tcl_Obj *fileName,
	Tcl_Obj **attributePtrPtr);
int DosCannotSetAttribute(Tcl_Interp *interp, int objIndex,
	Tcl_Obj *fileName, Tcl_Obj *attributePtr);

/* Forms of DosGetLfnName. */
#define DOS_SHORT_NAME	1
#define DOS_LONG_NAME	2

int DosGetLfnName(Tcl_Interp *interp, Tcl_Obj *fileName,
	Tcl_Obj **attributePtrPtr, int form);

/* The file ensemble's "attributes" and "volumes" over the DOS tables. */
int DosFileAttrsObjCmd(ClientData clientData, Tcl_Interp *interp, int objc,
	Tcl_Obj *const objv[]);
int DosFileVolumesObjCmd(ClientData clientData, Tcl_Interp *interp,
	int objc, Tcl_Obj *const objv[]);

/* The drives as a list ("a:/" ...), its reference count already raised. */
Tcl_Obj *DosObjListVolumes(void);

/* The code-set query of the encoding choice. */
#define DOS_LANGINFO_CODESET 1

const char *DosLangInfo(int item);
/* "cp" and the active code page, or "" when DOS cannot tell. */
const char *DosCodePageName(void);

#endif /* DOSPORT_H */
