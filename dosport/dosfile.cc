/*
 * dosfile.cc --
 *
 *	The DOS side of the file command: the attributes "-archive",
 *	"-hidden", "-longname", "-readonly", "-shortname" and "-system",
 *	the drive letters of "file volumes", and the code-page query that
 *	picks the system encoding.
 *
 *	The interpreter keeps its own tables of attributes and volumes out of
 *	reach, so the DOS tables are served by commands that take the place
 *	of the file ensemble's "attributes" and "volumes" implementations and
 *	parse their words as the interpreter's own command does.
 */

#include "dosport.h"
#include "doslayer.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

const char *const dosFileAttrStrings[] = {
    "-archive", "-hidden", "-longname", "-readonly", "-shortname",
    "-system", NULL
};

const DosFileAttrProcs dosFileAttrProcs[] = {
    {DosGetAttribute, DosSetAttribute},
    {DosGetAttribute, DosSetAttribute},
    {DosGetLongName, DosCannotSetAttribute},
    {DosGetAttribute, DosSetAttribute},
    {DosGetShortName, DosCannotSetAttribute},
    {DosGetAttribute, DosSetAttribute}
};

/* The DOS attribute bit of each entry of dosFileAttrStrings. */
static const int dosAttributeMasks[] = {
    dos::ARCHIVE, dos::HIDDEN, 0, dos::READONLY, 0, dos::SYSTEM
};

/* Bytes of the long-file-name call's answer that are copied back. */
#define LFN_ANSWER_BYTES 270

/*
 * Leaves "name:" and the message of an errno value in the result (and
 * the POSIX errorCode); the returned object is the result, to which more
 * may be appended.
 */

static Tcl_Obj *
FileError(Tcl_Interp *interp, Tcl_Obj *fileName, int errorNumber)
{
    Tcl_Obj *resultPtr = Tcl_DuplicateObj(fileName);
    const char *message;

    Tcl_AppendToObj(resultPtr, ":", 1);
    Tcl_SetErrno(errorNumber);
    message = Tcl_PosixError(interp);
    Tcl_AppendToObj(resultPtr, message, -1);
    Tcl_SetObjResult(interp, resultPtr);
    return resultPtr;
}

/*
 *----------------------------------------------------------------------
 *
 * DosGetAttribute --
 *
 *	Reads one DOS attribute bit of a file.
 *
 * Results:
 *	TCL_OK with 1 or 0 in *attributePtrPtr, or TCL_ERROR with the file
 *	name, ":" and the system's message in the result.
 *
 *----------------------------------------------------------------------
 */

int
DosGetAttribute(Tcl_Interp *interp, int objIndex, Tcl_Obj *fileName,
	Tcl_Obj **attributePtrPtr)
{
    int attributes = dos::_chmod(Tcl_GetString(fileName), 0);

    if (attributes < 0) {
	FileError(interp, fileName, errno);
	return TCL_ERROR;
    }
    *attributePtrPtr =
	    Tcl_NewIntObj((attributes & dosAttributeMasks[objIndex]) != 0);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * DosSetAttribute --
 *
 *	Sets or clears one DOS attribute bit of a file; the other bits stay.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR: the boolean parser's message, or the file
 *	name, ":", the system's message and the attribute word that could
 *	not be written.
 *
 * Side effects:
 *	Changes the file's attributes.
 *
 *----------------------------------------------------------------------
 */

int
DosSetAttribute(Tcl_Interp *interp, int objIndex, Tcl_Obj *fileName,
	Tcl_Obj *attributePtr)
{
    const char *name = Tcl_GetString(fileName);
    int attributes = dos::_chmod(name, 0);
    int on;

    if (attributes < 0) {
	FileError(interp, fileName, errno);
	return TCL_ERROR;
    }
    if (Tcl_GetBooleanFromObj(interp, attributePtr, &on) != TCL_OK) {
	return TCL_ERROR;
    }
    if (on) {
	attributes |= dosAttributeMasks[objIndex];
    } else {
	attributes &= ~dosAttributeMasks[objIndex];
    }
    if (dos::_chmod(name, 1, attributes) < 0) {
	Tcl_Obj *resultPtr = FileError(interp, fileName, errno);
	Tcl_Obj *wordPtr = Tcl_NewIntObj(attributes);

	Tcl_AppendObjToObj(resultPtr, wordPtr);
	Tcl_DecrRefCount(wordPtr);
	return TCL_ERROR;
    }
    return TCL_OK;
}

/*
 * The set procedure of the names that cannot be changed: appends the
 * read-only message naming the attribute and the file to the result.
 * Returns TCL_ERROR.
 */

int
DosCannotSetAttribute(Tcl_Interp *interp, int objIndex, Tcl_Obj *fileName,
	Tcl_Obj *attributePtr)
{
    Tcl_AppendResult(interp, "cannot set attribute \"",
	    dosFileAttrStrings[objIndex], "\" for file \"",
	    Tcl_GetString(fileName), "\": attribute is readonly",
	    (char *) NULL);
    return TCL_ERROR;
}

/* The last element of a path, by the interpreter's rules ("" for none). */

static Tcl_Obj *
LastElement(const char *path)
{
    int argc;
    const char **argv;
    Tcl_Obj *lastPtr;

    Tcl_SplitPath(path, &argc, &argv);
    lastPtr = Tcl_NewStringObj(argc > 0 ? argv[argc - 1] : "", -1);
    Tcl_Free((char *) argv);
    return lastPtr;
}

/*
 *----------------------------------------------------------------------
 *
 * DosGetLfnName --
 *
 *	The last element of a file's name in its short (8.3) or long form,
 *	as DOS's long-file-name call answers it; without long file names,
 *	the last element as the caller wrote it.
 *
 * Results:
 *	TCL_OK with the name in *attributePtrPtr, or TCL_ERROR with the file
 *	name, ":" and the system's message in the result.
 *
 *----------------------------------------------------------------------
 */

int
DosGetLfnName(Tcl_Interp *interp, Tcl_Obj *fileName,
	Tcl_Obj **attributePtrPtr, int form)
{
    Tcl_DString native;
    const char *nativeName;
    size_t nameBytes;

    Tcl_UtfToExternalDString(NULL, Tcl_GetString(fileName), -1, &native);
    nativeName = Tcl_DStringValue(&native);
    if (!dos::_use_lfn(nativeName)) {
	Tcl_DStringFree(&native);
	*attributePtrPtr = LastElement(Tcl_GetString(fileName));
	return TCL_OK;
    }

    /*
     * The name and the answer behind it must both fit in the transfer
     * buffer.
     */

    nameBytes = (size_t) Tcl_DStringLength(&native) + 1;
    if (nameBytes + LFN_ANSWER_BYTES > dos::TRANSFER_SIZE) {
	Tcl_DStringFree(&native);
	FileError(interp, fileName, ENAMETOOLONG);
	return TCL_ERROR;
    }
    unsigned long tb = dos::transferBuffer();
    dos::Registers regs;
    char answer[LFN_ANSWER_BYTES + 1];
    Tcl_DString utf;

    dos::dosmemput(nativeName, nameBytes, tb);
    Tcl_DStringFree(&native);
    memset(&regs, 0, sizeof(regs));
    regs.ax = 0x7160;
    regs.cx = (unsigned short) (0x8000 | form);
    regs.ds = dos::segmentOf(tb);
    regs.si = dos::offsetOf(tb);
    regs.es = dos::segmentOf(tb);
    regs.di = (unsigned short) (dos::offsetOf(tb) + nameBytes);
    dos::int21(&regs);
    if (regs.flags & dos::CARRY) {
	FileError(interp, fileName, dos::errnoFromDosError(regs.ax));
	return TCL_ERROR;
    }
    dos::dosmemget(tb + nameBytes, LFN_ANSWER_BYTES, answer);
    answer[LFN_ANSWER_BYTES] = '\0';

    Tcl_Obj *lastPtr = LastElement(answer);
    Tcl_ExternalToUtfDString(NULL, Tcl_GetString(lastPtr), -1, &utf);
    Tcl_DecrRefCount(lastPtr);
    *attributePtrPtr = Tcl_NewStringObj(Tcl_DStringValue(&utf),
	    Tcl_DStringLength(&utf));
    Tcl_DStringFree(&utf);
    return TCL_OK;
}

/* The get procedures of "-shortname" and "-longname". */

int
DosGetShortName(Tcl_Interp *interp, int objIndex, Tcl_Obj *fileName,
	Tcl_Obj **attributePtrPtr)
{
    return DosGetLfnName(interp, fileName, attributePtrPtr, DOS_SHORT_NAME);
}

int
DosGetLongName(Tcl_Interp *interp, int objIndex, Tcl_Obj *fileName,
	Tcl_Obj **attributePtrPtr)
{
    return DosGetLfnName(interp, fileName, attributePtrPtr, DOS_LONG_NAME);
}

/*
 *----------------------------------------------------------------------
 *
 * DosObjListVolumes --
 *
 *	The drives that exist, as "a:/" ...; of the letters that share one
 *	removable drive only the active one.
 *
 * Results:
 *	A list object whose reference count has been raised by one.
 *
 *----------------------------------------------------------------------
 */

Tcl_Obj *
DosObjListVolumes(void)
{
    Tcl_Obj *listPtr = Tcl_NewObj();
    unsigned drive, count;

    /* Selecting the current drive again reports the number of drives. */
    dos::_dos_getdrive(&drive);
    dos::_dos_setdrive(drive, &count);

    for (drive = 1; drive <= count; drive++) {
	int answer = dos::ioctl(drive, dos::IOCTL_REMOVABLE);
	char volume[4];

	if (answer < 0 && errno == ENODEV) {
	    continue;
	}
	if (answer == 0) {
	    /* Removable: skip the other letters of the same device. */
	    int active = dos::ioctl(drive, dos::IOCTL_DRIVE_MAP);

	    if (active > 0 && (unsigned) active != drive) {
		continue;
	    }
	}
	volume[0] = (char) ('a' + drive - 1);
	volume[1] = ':';
	volume[2] = '/';
	volume[3] = '\0';
	Tcl_ListObjAppendElement(NULL, listPtr, Tcl_NewStringObj(volume, 3));
    }
    Tcl_IncrRefCount(listPtr);
    return listPtr;
}

/*
 * "cp" and the active code page (DOS function 6601h), or "" when DOS
 * cannot tell.  The answer lives in a static buffer that the next call
 * overwrites.
 */

const char *
DosCodePageName(void)
{
    static char codePageName[16];
    dos::Registers regs;

    memset(&regs, 0, sizeof(regs));
    regs.ax = 0x6601;
    dos::int21(&regs);
    if (regs.flags & dos::CARRY) {
	return "";
    }
    snprintf(codePageName, sizeof(codePageName), "cp%d", (int) regs.bx);
    return codePageName;
}

/* The code-set query of the encoding choice: the code page's name for
 * the code-set item, "" for any other. */

const char *
DosLangInfo(int item)
{
    return (item == DOS_LANGINFO_CODESET) ? DosCodePageName() : "";
}

/*
 *----------------------------------------------------------------------
 *
 * DosFileAttrsObjCmd --
 *
 *	"file attributes name ?-option value ...?" over the DOS table: all
 *	attributes as a list (those that cannot be read are left out), one
 *	attribute's value, or setting pairs in order.
 *
 * Results:
 *	A standard result.
 *
 * Side effects:
 *	May change the file's attributes.
 *
 *----------------------------------------------------------------------
 */

int
DosFileAttrsObjCmd(ClientData clientData, Tcl_Interp *interp, int objc,
	Tcl_Obj *const objv[])
{
    Tcl_Obj *fileName, *valuePtr;
    int index, i;

    if (objc < 2) {
	Tcl_WrongNumArgs(interp, 1, objv, "name ?-option value ...?");
	return TCL_ERROR;
    }
    fileName = objv[1];
    if (Tcl_FSConvertToPathType(interp, fileName) != TCL_OK) {
	return TCL_ERROR;
    }
    objc -= 2;
    objv += 2;

    if (objc == 0) {
	Tcl_Obj *listPtr = Tcl_NewObj();
	int found = 0, code = TCL_OK;

	for (index = 0; dosFileAttrStrings[index] != NULL; index++) {
	    if (code != TCL_OK) {
		Tcl_ResetResult(interp);
	    }
	    code = dosFileAttrProcs[index].getProc(interp, index, fileName,
		    &valuePtr);
	    if (code == TCL_OK) {
		Tcl_ListObjAppendElement(NULL, listPtr,
			Tcl_NewStringObj(dosFileAttrStrings[index], -1));
		Tcl_ListObjAppendElement(NULL, listPtr, valuePtr);
		found++;
	    }
	}
	if (found == 0) {
	    /* No attribute could be read: the last message stands. */
	    Tcl_DecrRefCount(listPtr);
	    return TCL_ERROR;
	}
	Tcl_SetObjResult(interp, listPtr);
	return TCL_OK;
    }

    if (objc == 1) {
	if (Tcl_GetIndexFromObj(interp, objv[0], dosFileAttrStrings,
		"option", 0, &index) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (dosFileAttrProcs[index].getProc(interp, index, fileName,
		&valuePtr) != TCL_OK) {
	    return TCL_ERROR;
	}
	Tcl_SetObjResult(interp, valuePtr);
	return TCL_OK;
    }

    for (i = 0; i < objc; i += 2) {
	if (Tcl_GetIndexFromObj(interp, objv[i], dosFileAttrStrings,
		"option", 0, &index) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (i + 1 == objc) {
	    Tcl_SetObjResult(interp, Tcl_ObjPrintf("value for \"%s\" missing",
		    Tcl_GetString(objv[i])));
	    Tcl_SetErrorCode(interp, "TCL", "OPERATION", "FATTR", "NOVALUE",
		    (char *) NULL);
	    return TCL_ERROR;
	}
	if (dosFileAttrProcs[index].setProc(interp, index, fileName,
		objv[i + 1]) != TCL_OK) {
	    return TCL_ERROR;
	}
    }
    Tcl_ResetResult(interp);
    return TCL_OK;
}

/* "file volumes": the drive list. */

int
DosFileVolumesObjCmd(ClientData clientData, Tcl_Interp *interp, int objc,
	Tcl_Obj *const objv[])
{
    Tcl_Obj *listPtr;

    if (objc != 1) {
	Tcl_WrongNumArgs(interp, 1, objv, NULL);
	return TCL_ERROR;
    }
    listPtr = DosObjListVolumes();
    Tcl_SetObjResult(interp, listPtr);
    Tcl_DecrRefCount(listPtr);
    return TCL_OK;
}
