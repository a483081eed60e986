/*
 * config.cc --
 *
 *	The configuration-spec engine: drives all option handling of a
 *	widget from its static table of UxConfigSpec rows.  It applies
 *	option/value pairs, fills every option not given from the option
 *	database or the row's default, answers configure (information lists)
 *	and cget (current values), and frees the option values that own
 *	memory.
 *
 *	Which rows a call sees: on a colour screen the monochrome-only rows
 *	are hidden, on a monochrome screen the colour-only ones (hateFlags);
 *	a caller's kind mask (needFlags, bits 0x100 and up of its flags)
 *	shows only the rows that carry all of its bits.
 */

#include "ux.h"

#include <stdio.h>
#include <string.h>

/* The low byte of a call's flags holds call flags, never kind bits. */
#define CALL_FLAG_BITS	0xff

/* Room for the text of a number (any format below). */
#define VALUE_SPACE	200

static int
HateFlags(UxWindowRecord *winPtr)
{
    return (winPtr->mainRecord->flags & UX_MAIN_COLOR)
	    ? UX_CONFIG_MONO_ONLY : UX_CONFIG_COLOR_ONLY;
}

/*
 *----------------------------------------------------------------------
 *
 * CheckTable --
 *
 *	Checks an option table once, before its first use: a row that the
 *	engine could only misread is a fault of the program, not of the
 *	script, and ends in a panic naming the row.
 *
 * Side effects:
 *	Tcl_Panic on a malformed row: an unknown type, an option name that
 *	does not begin with "-", a continuation row with no option row
 *	before it, a synonym without a database name, a custom row without
 *	its procedures.
 *
 *----------------------------------------------------------------------
 */

static void
CheckTable(const UxConfigSpec *specs)
{
    const UxConfigSpec *ownerPtr = NULL;	/* Row continuations follow. */

    for (const UxConfigSpec *specPtr = specs; specPtr->type != UX_CONFIG_END;
	    specPtr++) {
	const char *name = specPtr->argvName ? specPtr->argvName
		: ownerPtr ? ownerPtr->argvName : "(none)";
	const char *fault = NULL;

	if (specPtr->type < UX_CONFIG_BOOLEAN
		|| specPtr->type > UX_CONFIG_CUSTOM) {
	    fault = "has an unknown type";
	} else if (specPtr->argvName != NULL) {
	    ownerPtr = specPtr;
	    if (specPtr->argvName[0] != '-' || specPtr->argvName[1] == '\0') {
		fault = "has a name that is no option";
	    } else if (specPtr->type == UX_CONFIG_SYNONYM
		    && specPtr->dbName == NULL) {
		fault = "is a synonym without a database name";
	    }
	} else if (ownerPtr == NULL || ownerPtr->type == UX_CONFIG_SYNONYM) {
	    fault = "continues no option row";
	}
	if (fault == NULL && specPtr->type == UX_CONFIG_CUSTOM
		&& (specPtr->customPtr == NULL
		|| specPtr->customPtr->parseProc == NULL
		|| specPtr->customPtr->printProc == NULL)) {
	    fault = "is a custom row without its procedures";
	}
	if (fault != NULL) {
	    Tcl_Panic("malformed option table: row %d (\"%s\", type %d) %s",
		    (int) (specPtr - specs), name, specPtr->type, fault);
	}
    }
}

/*
 * Makes a table ready on its first use in the life of the process: checks
 * it and turns its names and defaults into uids.
 */

static void
PrepareTable(UxConfigSpec *specs)
{
    if (specs->type == UX_CONFIG_END
	    || (specs->specFlags & UX_CONFIG_UIDS_MADE)) {
	return;
    }
    CheckTable(specs);
    for (UxConfigSpec *specPtr = specs; specPtr->type != UX_CONFIG_END;
	    specPtr++) {
	if (specPtr->argvName != NULL) {
	    if (specPtr->dbName != NULL) {
		specPtr->dbName = Ux_GetUid(specPtr->dbName);
	    }
	    if (specPtr->dbClass != NULL) {
		specPtr->dbClass = Ux_GetUid(specPtr->dbClass);
	    }
	    if (specPtr->defValue != NULL) {
		specPtr->defValue = Ux_GetUid(specPtr->defValue);
	    }
	}
	specPtr->specFlags |= UX_CONFIG_UIDS_MADE;
    }
}

/* Non-zero when a call with these flags sees the row. */

static int
RowVisible(const UxConfigSpec *specPtr, int needFlags, int hateFlags)
{
    return (specPtr->specFlags & needFlags) == needFlags
	    && !(specPtr->specFlags & hateFlags);
}

/*
 *----------------------------------------------------------------------
 *
 * FindConfigSpec --
 *
 *	Finds the visible row of an option name given exactly or as a unique
 *	prefix, and resolves a synonym to the row it stands for.
 *
 * Results:
 *	The row, or NULL with a message (unknown, ambiguous, or a synonym
 *	without a visible target).
 *
 *----------------------------------------------------------------------
 */

static UxConfigSpec *
FindConfigSpec(
    Tcl_Interp *interp,		/* For error messages. */
    UxConfigSpec *specs,	/* The table. */
    const char *name,		/* Option name as given ("-bg"). */
    int needFlags,		/* Kind bits a row must carry. */
    int hateFlags)		/* Bits a row must not carry. */
{
    UxConfigSpec *specPtr, *matchPtr = NULL;
    size_t length = strlen(name);
    char c;

    if (length == 0) {
	Tcl_AppendResult(interp, "unknown option \"", name, "\"",
		(char *) NULL);
	return NULL;
    }
    c = name[1];

    for (specPtr = specs; specPtr->type != UX_CONFIG_END; specPtr++) {
	if (specPtr->argvName == NULL || specPtr->argvName[1] != c
		|| strncmp(specPtr->argvName, name, length) != 0
		|| !RowVisible(specPtr, needFlags, hateFlags)) {
	    continue;
	}
	if (specPtr->argvName[length] == '\0') {
	    matchPtr = specPtr;
	    break;
	}
	if (matchPtr != NULL) {
	    Tcl_AppendResult(interp, "ambiguous option \"", name, "\"",
		    (char *) NULL);
	    return NULL;
	}
	matchPtr = specPtr;
    }
    if (matchPtr == NULL) {
	Tcl_AppendResult(interp, "unknown option \"", name, "\"",
		(char *) NULL);
	return NULL;
    }
    if (matchPtr->type != UX_CONFIG_SYNONYM) {
	return matchPtr;
    }

    /*
     * A synonym stands for the visible row of the same database name, so
     * on each screen kind it reaches that kind's row.
     */

    for (specPtr = specs; specPtr->type != UX_CONFIG_END; specPtr++) {
	if (specPtr->type != UX_CONFIG_SYNONYM
		&& specPtr->dbName == matchPtr->dbName
		&& RowVisible(specPtr, needFlags, hateFlags)) {
	    return specPtr;
	}
    }
    Tcl_AppendResult(interp, "couldn't find synonym for option \"", name,
	    "\"", (char *) NULL);
    return NULL;
}

/*
 *----------------------------------------------------------------------
 *
 * DoConfig --
 *
 *	Converts one value by the row's type and stores it in the widget
 *	record, then does the same for the continuation rows that follow.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the converter's message.
 *
 * Side effects:
 *	An owned value (string, border) that is replaced is freed.  A custom
 *	row's parse procedure runs.
 *
 *----------------------------------------------------------------------
 */

static int
DoConfig(
    Tcl_Interp *interp,		/* For error messages. */
    UxWindowRecord *winPtr,	/* Window of the widget. */
    UxConfigSpec *specPtr,	/* Row to store by. */
    const char *value,		/* Value text. */
    int valueIsUid,		/* Non-zero: value is already a uid. */
    char *widgRec)		/* The widget record. */
{
    int empty = (value[0] == '\0')
	    && (specPtr->specFlags & UX_CONFIG_NULL_OK);

    do {
	char *ptr = widgRec + specPtr->offset;

	switch (specPtr->type) {
	case UX_CONFIG_BOOLEAN:
	    if (Tcl_GetBoolean(interp, value, (int *) ptr) != TCL_OK) {
		return TCL_ERROR;
	    }
	    break;
	case UX_CONFIG_INT:
	    if (Tcl_GetInt(interp, value, (int *) ptr) != TCL_OK) {
		return TCL_ERROR;
	    }
	    break;
	case UX_CONFIG_DOUBLE:
	    if (Tcl_GetDouble(interp, value, (double *) ptr) != TCL_OK) {
		return TCL_ERROR;
	    }
	    break;
	case UX_CONFIG_STRING: {
	    char *newString = empty ? NULL : Ux_StrDup(value);
	    char **fieldPtr = (char **) ptr;

	    Ux_Free(*fieldPtr);
	    *fieldPtr = newString;
	    break;
	}
	case UX_CONFIG_UID:
	    *(Ux_Uid *) ptr = empty ? NULL
		    : valueIsUid ? (Ux_Uid) value : Ux_GetUid(value);
	    break;
	case UX_CONFIG_COLOR: {
	    int color;

	    if (Ux_GetColor(interp, value, &color) != TCL_OK) {
		return TCL_ERROR;
	    }
	    *(int *) ptr = color;
	    break;
	}
	case UX_CONFIG_BORDER: {
	    UxBorder *newBorder = NULL;
	    UxBorder **fieldPtr = (UxBorder **) ptr;

	    if (!empty) {
		newBorder = Ux_GetBorder(interp, value);
		if (newBorder == NULL) {
		    return TCL_ERROR;
		}
	    }
	    if (*fieldPtr != NULL) {
		Ux_FreeBorder(*fieldPtr);
	    }
	    *fieldPtr = newBorder;
	    break;
	}
	case UX_CONFIG_JUSTIFY:
	    if (Ux_GetJustify(interp, value, (int *) ptr) != TCL_OK) {
		return TCL_ERROR;
	    }
	    break;
	case UX_CONFIG_ANCHOR:
	    if (Ux_GetAnchor(interp, value, (int *) ptr) != TCL_OK) {
		return TCL_ERROR;
	    }
	    break;
	case UX_CONFIG_WINDOW: {
	    UxWindowRecord *otherPtr = NULL;

	    if (!empty) {
		otherPtr = Ux_FindWindowByPath(interp, value, winPtr);
		if (otherPtr == NULL) {
		    return TCL_ERROR;
		}
	    }
	    *(UxWindowRecord **) ptr = otherPtr;
	    break;
	}
	case UX_CONFIG_COORD:
	    if (Ux_GetCoord(interp, winPtr, value, (int *) ptr) != TCL_OK) {
		return TCL_ERROR;
	    }
	    break;
	case UX_CONFIG_ATTRIBUTES:
	    if (Ux_GetAttributes(interp, value, (int *) ptr) != TCL_OK) {
		return TCL_ERROR;
	    }
	    break;
	case UX_CONFIG_CUSTOM: {
	    UxCustomOption *customPtr = specPtr->customPtr;

	    if (customPtr->parseProc(customPtr->clientData, interp, winPtr,
		    value, widgRec, specPtr->offset) != TCL_OK) {
		return TCL_ERROR;
	    }
	    break;
	}
	default:
	    Tcl_Panic("DoConfig: option \"%s\" of unknown type %d",
		    specPtr->argvName ? specPtr->argvName : "", specPtr->type);
	}
	specPtr++;
    } while (specPtr->argvName == NULL && specPtr->type != UX_CONFIG_END);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_ConfigureWidget --
 *
 *	Applies option/value pairs to a widget record, left to right, then
 *	(without UX_CONFIG_ARGV_ONLY) fills every visible option that was not
 *	given from the option database, else from its default.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message and a line in errorInfo naming
 *	the option (or the database entry or default) that failed.  Options
 *	applied before the failure keep their new values.
 *
 * Side effects:
 *	The first call for a table turns its names and defaults into uids.
 *	Owned values that are replaced are freed; custom parse procedures
 *	run.
 *
 *----------------------------------------------------------------------
 */

int
Ux_ConfigureWidget(
    Tcl_Interp *interp,		/* For error messages. */
    UxWindowRecord *winPtr,	/* Window of the widget. */
    UxConfigSpec *specs,	/* The widget's option table. */
    int argc,			/* Number of words in argv. */
    const char **argv,		/* Option/value pairs. */
    char *widgRec,		/* The widget record. */
    int flags)			/* UX_CONFIG_ARGV_ONLY and kind bits. */
{
    int needFlags = flags & ~CALL_FLAG_BITS;
    int hateFlags = HateFlags(winPtr);
    UxConfigSpec *specPtr;
    char msg[200];

    /* The specified marks live for this call only. */

    PrepareTable(specs);
    for (specPtr = specs; specPtr->type != UX_CONFIG_END; specPtr++) {
	specPtr->specFlags &= ~UX_CONFIG_OPTION_SPECIFIED;
    }

    for (; argc > 0; argc -= 2, argv += 2) {
	specPtr = FindConfigSpec(interp, specs, argv[0], needFlags,
		hateFlags);
	if (specPtr == NULL) {
	    return TCL_ERROR;
	}
	if (argc < 2) {
	    Tcl_AppendResult(interp, "value for \"", argv[0], "\" missing",
		    (char *) NULL);
	    return TCL_ERROR;
	}
	if (DoConfig(interp, winPtr, specPtr, argv[1], 0, widgRec)
		!= TCL_OK) {
	    snprintf(msg, sizeof(msg), "\n    (processing \"%.40s\" option)",
		    specPtr->argvName);
	    Tcl_AddErrorInfo(interp, msg);
	    return TCL_ERROR;
	}
	specPtr->specFlags |= UX_CONFIG_OPTION_SPECIFIED;
    }

    if (flags & UX_CONFIG_ARGV_ONLY) {
	return TCL_OK;
    }

    for (specPtr = specs; specPtr->type != UX_CONFIG_END; specPtr++) {
	const char *value = NULL, *source;

	if ((specPtr->specFlags & UX_CONFIG_OPTION_SPECIFIED)
		|| specPtr->argvName == NULL
		|| specPtr->type == UX_CONFIG_SYNONYM
		|| !RowVisible(specPtr, needFlags, hateFlags)) {
	    continue;
	}
	if (specPtr->dbName != NULL) {
	    value = Ux_GetOption(winPtr, specPtr->dbName, specPtr->dbClass);
	}
	if (value != NULL) {
	    source = "database entry for";
	} else if (specPtr->defValue != NULL
		&& !(specPtr->specFlags & UX_CONFIG_DONT_SET_DEFAULT)) {
	    value = specPtr->defValue;
	    source = "default value for";
	} else {
	    continue;
	}
	if (DoConfig(interp, winPtr, specPtr, value, 1, widgRec)
		!= TCL_OK) {
	    snprintf(msg, sizeof(msg), "\n    (%s \"%.50s\" in widget \"%.50s\")",
		    source, specPtr->dbName ? specPtr->dbName : "",
		    winPtr->pathName);
	    Tcl_AddErrorInfo(interp, msg);
	    return TCL_ERROR;
	}
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * FormatConfigValue --
 *
 *	The text of a row's current value.
 *
 * Results:
 *	The text: static, in the record, in buffer, or new; in the last case
 *	*freeProcPtr is set to the procedure that releases it.
 *
 *----------------------------------------------------------------------
 */

static const char *
FormatConfigValue(
    UxWindowRecord *winPtr,	/* Window of the widget. */
    UxConfigSpec *specPtr,	/* Row of the value. */
    char *widgRec,		/* The widget record. */
    char *buffer,		/* VALUE_SPACE bytes for numbers. */
    Tcl_FreeProc **freeProcPtr)	/* Set when the text must be released. */
{
    char *ptr = widgRec + specPtr->offset;
    const char *text;

    *freeProcPtr = NULL;
    switch (specPtr->type) {
    case UX_CONFIG_BOOLEAN:
	return *(int *) ptr ? "1" : "0";
    case UX_CONFIG_INT:
    case UX_CONFIG_COORD:
	snprintf(buffer, VALUE_SPACE, "%d", *(int *) ptr);
	return buffer;
    case UX_CONFIG_DOUBLE:
	Tcl_PrintDouble(NULL, *(double *) ptr, buffer);
	return buffer;
    case UX_CONFIG_STRING:
    case UX_CONFIG_UID:
	text = *(const char **) ptr;
	return text ? text : "";
    case UX_CONFIG_COLOR:
	text = Ux_NameOfColor(*(int *) ptr);
	return text ? text : "";
    case UX_CONFIG_BORDER: {
	UxBorder *borderPtr = *(UxBorder **) ptr;

	return borderPtr ? Ux_NameOfBorder(borderPtr) : "";
    }
    case UX_CONFIG_JUSTIFY:
	return Ux_NameOfJustify(*(int *) ptr);
    case UX_CONFIG_ANCHOR:
	return Ux_NameOfAnchor(*(int *) ptr);
    case UX_CONFIG_WINDOW: {
	UxWindowRecord *otherPtr = *(UxWindowRecord **) ptr;

	return otherPtr ? otherPtr->pathName : "";
    }
    case UX_CONFIG_ATTRIBUTES:
	*freeProcPtr = Ux_FreeProc;
	return Ux_NameOfAttributes(*(int *) ptr);
    case UX_CONFIG_CUSTOM: {
	UxCustomOption *customPtr = specPtr->customPtr;

	return customPtr->printProc(customPtr->clientData, winPtr, widgRec,
		specPtr->offset, freeProcPtr);
    }
    }
    Tcl_Panic("FormatConfigValue: option \"%s\" of unknown type %d",
	    specPtr->argvName ? specPtr->argvName : "", specPtr->type);
    return "";
}

static void
ReleaseValue(const char *text, Tcl_FreeProc *freeProc)
{
    if (freeProc != NULL) {
	if (freeProc == TCL_DYNAMIC) {
	    Tcl_Free((char *) text);
	} else {
	    freeProc((char *) text);
	}
    }
}

/*
 * The information list of a row: {argvName dbName dbClass defValue value},
 * for a synonym {argvName dbName}.  A new string (Tcl_Merge); the caller
 * frees it with Tcl_Free.
 */

static char *
FormatConfigInfo(
    UxWindowRecord *winPtr,	/* Window of the widget. */
    UxConfigSpec *specPtr,	/* Row to describe. */
    char *widgRec)		/* The widget record. */
{
    const char *words[5];
    char buffer[VALUE_SPACE];
    Tcl_FreeProc *freeProc;
    char *list;

    words[0] = specPtr->argvName;
    words[1] = specPtr->dbName ? specPtr->dbName : "";
    if (specPtr->type == UX_CONFIG_SYNONYM) {
	return Tcl_Merge(2, words);
    }
    words[2] = specPtr->dbClass ? specPtr->dbClass : "";
    words[3] = specPtr->defValue ? specPtr->defValue : "";
    words[4] = FormatConfigValue(winPtr, specPtr, widgRec, buffer,
	    &freeProc);
    list = Tcl_Merge(5, words);
    ReleaseValue(words[4], freeProc);
    return list;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_ConfigureInfo --
 *
 *	The configure answer: the information list of one option, or, with
 *	no name, of every visible named row in table order, each in braces.
 *
 * Results:
 *	TCL_OK with the lists in the interpreter result, or TCL_ERROR with
 *	the lookup's message.
 *
 *----------------------------------------------------------------------
 */

int
Ux_ConfigureInfo(
    Tcl_Interp *interp,		/* Result goes here. */
    UxWindowRecord *winPtr,	/* Window of the widget. */
    UxConfigSpec *specs,	/* The widget's option table. */
    char *widgRec,		/* The widget record. */
    const char *argvName,	/* Option to describe, or NULL for all. */
    int flags)			/* Kind bits (low byte ignored). */
{
    int needFlags = flags & ~CALL_FLAG_BITS;
    int hateFlags = HateFlags(winPtr);
    UxConfigSpec *specPtr;
    const char *leader = "{";

    PrepareTable(specs);
    Tcl_ResetResult(interp);
    if (argvName != NULL) {
	specPtr = FindConfigSpec(interp, specs, argvName, needFlags,
		hateFlags);
	if (specPtr == NULL) {
	    return TCL_ERROR;
	}
	Tcl_SetResult(interp, FormatConfigInfo(winPtr, specPtr, widgRec),
		TCL_DYNAMIC);
	return TCL_OK;
    }
    for (specPtr = specs; specPtr->type != UX_CONFIG_END; specPtr++) {
	if (specPtr->argvName == NULL
		|| !RowVisible(specPtr, needFlags, hateFlags)) {
	    continue;
	}
	char *list = FormatConfigInfo(winPtr, specPtr, widgRec);

	Tcl_AppendResult(interp, leader, list, "}", (char *) NULL);
	Tcl_Free(list);
	leader = " {";
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_ConfigureValue --
 *
 *	The cget answer: the text of one option's current value.
 *
 * Results:
 *	TCL_OK with the text in the interpreter result, or TCL_ERROR with
 *	the lookup's message.
 *
 *----------------------------------------------------------------------
 */

int
Ux_ConfigureValue(
    Tcl_Interp *interp,		/* Result goes here. */
    UxWindowRecord *winPtr,	/* Window of the widget. */
    UxConfigSpec *specs,	/* The widget's option table. */
    char *widgRec,		/* The widget record. */
    const char *argvName,	/* Option asked for. */
    int flags)			/* Kind bits (low byte ignored). */
{
    UxConfigSpec *specPtr;
    char buffer[VALUE_SPACE];
    Tcl_FreeProc *freeProc;
    const char *text;

    PrepareTable(specs);
    specPtr = FindConfigSpec(interp, specs, argvName,
	    flags & ~CALL_FLAG_BITS, HateFlags(winPtr));
    if (specPtr == NULL) {
	return TCL_ERROR;
    }
    text = FormatConfigValue(winPtr, specPtr, widgRec, buffer, &freeProc);
    Tcl_SetResult(interp, (char *) text, TCL_VOLATILE);
    ReleaseValue(text, freeProc);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_FreeOptions --
 *
 *	Releases the option values that own memory (strings, borders) of
 *	every row carrying all needFlags bits, whatever the screen kind, and
 *	sets those fields to NULL.  Widgets call it when they are destroyed.
 *
 *----------------------------------------------------------------------
 */

void
Ux_FreeOptions(
    UxConfigSpec *specs,	/* The widget's option table. */
    char *widgRec,		/* The widget record. */
    int needFlags)		/* Kind bits (low byte ignored). */
{
    UxConfigSpec *specPtr;

    needFlags &= ~CALL_FLAG_BITS;
    for (specPtr = specs; specPtr->type != UX_CONFIG_END; specPtr++) {
	char *ptr = widgRec + specPtr->offset;

	if ((specPtr->specFlags & needFlags) != needFlags) {
	    continue;
	}
	if (specPtr->type == UX_CONFIG_STRING) {
	    Ux_Free(*(char **) ptr);
	    *(char **) ptr = NULL;
	} else if (specPtr->type == UX_CONFIG_BORDER) {
	    if (*(UxBorder **) ptr != NULL) {
		Ux_FreeBorder(*(UxBorder **) ptr);
		*(UxBorder **) ptr = NULL;
	    }
	}
    }
}
