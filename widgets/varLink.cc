/*
 * varLink.cc --
 *
 *	The link between a widget and a global variable, and the text
 *	variable built on it (see varLink.h).  This file owns the trace
 *	records: one per trace set, made here, freed here, by the owner's
 *	untrace while the trace is still on the variable, or else by the
 *	trace's own last call.
 */

#include "varLink.h"

#include <assert.h>

#include <string>

/* Traces of a linked variable: writes and unsets of the global. */
#define VAR_LINK_FLAGS	(TCL_GLOBAL_ONLY | TCL_TRACE_WRITES | TCL_TRACE_UNSETS)

/* One trace set on a variable. */
struct UxVarTrace {
    UxVarLink *linkPtr;		/* The owner's link; NULL once it let go. */
    char *name;			/* The global variable traced. */
};

static char *VarLinkTraceProc(ClientData clientData, Tcl_Interp *interp,
	const char *name1, const char *name2, int flags);

static void
FreeVarTrace(UxVarTrace *tracePtr)
{
    Ux_Free(tracePtr->name);
    Ux_Free(tracePtr);
}

void
Ux_InitVarLink(
    UxVarLink *linkPtr,		/* In the owner's record. */
    Tcl_Interp *interp,		/* Interpreter of the variable. */
    Ux_VarLinkProc *proc,	/* Told of writes and unsets. */
    ClientData clientData,	/* Its argument. */
    void *holdPtr)		/* Held while proc runs. */
{
    linkPtr->interp = interp;
    linkPtr->proc = proc;
    linkPtr->clientData = clientData;
    linkPtr->holdPtr = holdPtr;
    linkPtr->trace = NULL;
}

void
Ux_TraceVarLink(UxVarLink *linkPtr, const char *name)
{
    UxVarTrace *tracePtr;

    Ux_UntraceVarLink(linkPtr);
    if (name == NULL) {
	return;
    }
    tracePtr = (UxVarTrace *) Ux_Alloc(sizeof(UxVarTrace));
    tracePtr->linkPtr = linkPtr;
    tracePtr->name = Ux_StrDup(name);

    /* A name the interpreter cannot trace ("a(1)" of a scalar) links
     * nothing, as the variable's other uses will tell the script. */
    if (Tcl_TraceVar2(linkPtr->interp, tracePtr->name, NULL, VAR_LINK_FLAGS,
	    VarLinkTraceProc, tracePtr) != TCL_OK) {
	FreeVarTrace(tracePtr);
	return;
    }
    linkPtr->trace = tracePtr;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_UntraceVarLink --
 *
 *	Takes the link's trace off its variable.
 *
 * Side effects:
 *	Frees the trace record, unless an unset under way has already
 *	taken the trace off the variable: then the record forgets the link
 *	and its last call, still to come, frees it.
 *
 *----------------------------------------------------------------------
 */

void
Ux_UntraceVarLink(UxVarLink *linkPtr)
{
    UxVarTrace *tracePtr = linkPtr->trace;
    ClientData data = NULL;

    if (tracePtr == NULL) {
	return;
    }
    assert(tracePtr->linkPtr == linkPtr);
    linkPtr->trace = NULL;
    while ((data = Tcl_VarTraceInfo2(linkPtr->interp, tracePtr->name, NULL,
	    TCL_GLOBAL_ONLY, VarLinkTraceProc, data)) != NULL) {
	if (data == tracePtr) {
	    Tcl_UntraceVar2(linkPtr->interp, tracePtr->name, NULL,
		    VAR_LINK_FLAGS, VarLinkTraceProc, tracePtr);
	    FreeVarTrace(tracePtr);
	    return;
	}
    }
    tracePtr->linkPtr = NULL;
}

/*
 *----------------------------------------------------------------------
 *
 * VarLinkTraceProc --
 *
 *	The trace of every linked variable.  A write is passed to the
 *	owner.  An unset is this trace's last call: the record is freed,
 *	and while the owner lives it hears of the unset and the variable
 *	is traced again when it asks for that.
 *
 * Results:
 *	NULL: a linked variable never refuses a write or an unset.
 *
 * Side effects:
 *	The owner's procedure may run scripts; the owner is held meanwhile.
 *
 *----------------------------------------------------------------------
 */

static char *
VarLinkTraceProc(
    ClientData clientData,	/* The UxVarTrace. */
    Tcl_Interp *,		/* The link's interpreter. */
    const char *,		/* The name as used, maybe a local alias: */
    const char *,		/* the record's name is the global. */
    int flags)
{
    UxVarTrace *tracePtr = (UxVarTrace *) clientData;
    UxVarLink *linkPtr = tracePtr->linkPtr;

    assert(linkPtr == NULL || linkPtr->trace == tracePtr);
    if (!(flags & TCL_TRACE_UNSETS)) {
	if (linkPtr != NULL) {
	    UxPreserve hold(linkPtr->holdPtr);
	    std::string name(tracePtr->name);

	    linkPtr->proc(linkPtr->clientData, name.c_str(), 0);
	}
	return NULL;
    }

    /* An unset takes the trace off the variable: this is its last call. */
    if (linkPtr == NULL) {
	FreeVarTrace(tracePtr);
	return NULL;
    }
    std::string name(tracePtr->name);

    linkPtr->trace = NULL;
    FreeVarTrace(tracePtr);
    if (flags & TCL_INTERP_DESTROYED) {
	return NULL;
    }
    UxPreserve hold(linkPtr->holdPtr);

    /* A script run by the owner may have linked it anew meanwhile. */
    if (linkPtr->proc(linkPtr->clientData, name.c_str(), 1)
	    && linkPtr->trace == NULL) {
	Ux_TraceVarLink(linkPtr, name.c_str());
    }
    return NULL;
}

/* ---------------------------------------------------------------------
 * Text variables.
 * --------------------------------------------------------------------- */

int
Ux_ReadSelectVariable(
    Tcl_Interp *interp,
    const char *name,		/* The global variable. */
    const char *onValue,	/* The value that selects, or NULL. */
    const char *createValue)	/* Of a missing variable, or NULL. */
{
    std::string varName(name);
    std::string on(onValue != NULL ? onValue : "");
    const char *value = Tcl_GetVar2(interp, varName.c_str(), NULL,
	    TCL_GLOBAL_ONLY);

    if (value != NULL) {
	return onValue != NULL && on == value;
    }
    if (createValue != NULL) {
	Tcl_SetVar2(interp, varName.c_str(), NULL, createValue,
		TCL_GLOBAL_ONLY);
    }
    return 0;
}

/*
 * The link's procedure of a text variable: a write becomes the text and
 * the widget lays it out; an unset variable is made again from the text
 * while the widget lives.
 */

static int
TextVariableProc(ClientData clientData, const char *name, int unset)
{
    UxTextVariable *varPtr = (UxTextVariable *) clientData;
    UxWidget *widgetPtr = varPtr->widgetPtr;
    Tcl_Interp *interp = widgetPtr->interp;

    if (unset) {
	if (widgetPtr->window == NULL) {
	    return 0;
	}
	Tcl_SetVar2(interp, name, NULL,
		*varPtr->textPtr != NULL ? *varPtr->textPtr : "",
		TCL_GLOBAL_ONLY);
	return widgetPtr->window != NULL;
    }
    const char *value = Tcl_GetVar2(interp, name, NULL, TCL_GLOBAL_ONLY);
    char *newText = Ux_StrDup(value != NULL ? value : "");

    Ux_Free(*varPtr->textPtr);
    *varPtr->textPtr = newText;
    varPtr->changedProc(widgetPtr);
    return 0;
}

void
Ux_InitTextVariable(
    UxTextVariable *varPtr,	/* In the widget's record. */
    UxWidget *widgetPtr,	/* The record. */
    char **namePtr,		/* Its -textvariable field. */
    char **textPtr,		/* Its text field. */
    Ux_WidgetProc *changedProc)	/* Lays out and redraws a new text. */
{
    Ux_InitVarLink(&varPtr->link, widgetPtr->interp, TextVariableProc,
	    varPtr, widgetPtr);
    varPtr->widgetPtr = widgetPtr;
    varPtr->namePtr = namePtr;
    varPtr->textPtr = textPtr;
    varPtr->changedProc = changedProc;
}

void
Ux_TraceTextVariable(UxTextVariable *varPtr)
{
    Ux_TraceVarLink(&varPtr->link, *varPtr->namePtr);
}

void
Ux_UntraceTextVariable(UxTextVariable *varPtr)
{
    Ux_UntraceVarLink(&varPtr->link);
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_LinkTextVariable --
 *
 *	Ties the widget to its text variable after the option engine ran:
 *	an existing variable gives the text, a missing one is made (with
 *	create) from the widget's text; then the variable is traced.
 *
 * Side effects:
 *	Reading and writing the variable runs its other traces, which may
 *	destroy the widget (the caller holds the record).
 *
 *----------------------------------------------------------------------
 */

void
Ux_LinkTextVariable(
    UxTextVariable *varPtr,
    int create)			/* Make a missing variable. */
{
    Tcl_Interp *interp = varPtr->widgetPtr->interp;
    const char *value;

    if (*varPtr->namePtr == NULL) {
	Ux_UntraceVarLink(&varPtr->link);
	return;
    }
    std::string name(*varPtr->namePtr);

    value = Tcl_GetVar2(interp, name.c_str(), NULL, TCL_GLOBAL_ONLY);
    if (value != NULL) {
	char *newText = Ux_StrDup(value);

	Ux_Free(*varPtr->textPtr);
	*varPtr->textPtr = newText;
    } else if (create) {
	Tcl_SetVar2(interp, name.c_str(), NULL,
		*varPtr->textPtr != NULL ? *varPtr->textPtr : "",
		TCL_GLOBAL_ONLY);
    }

    /* A script on the variable may have configured the widget anew. */
    if (varPtr->widgetPtr->window != NULL && *varPtr->namePtr != NULL) {
	Ux_TraceTextVariable(varPtr);
    }
}
