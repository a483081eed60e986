/*
 * varLink.h --
 *
 *	The one link between a widget and a global variable (-variable,
 *	-textvariable, the variables of menu check and radio entries).  A
 *	link traces its variable for writes and unsets and tells its owner
 *	what happened; the owner decides what a new value means.
 *
 *	The trace record.  Every trace the link sets has a small record of
 *	its own, apart from the owner.  Unsetting a variable takes all its
 *	traces off before it calls them, so an earlier trace of that unset
 *	may destroy the owner when the owner can no longer remove its own
 *	trace, and the call still comes.  The owner's record is gone by
 *	then; the trace record is not: it no longer names a link, and the
 *	late call only frees it.  So a trace that outlives its widget is
 *	harmless, whatever the scripts on the variable do.
 *
 *	Use.  The owner keeps a UxVarLink in its record, fills it with
 *	Ux_InitVarLink, calls Ux_UntraceVarLink before the option engine
 *	changes the name and Ux_TraceVarLink after it, and Ux_UntraceVarLink
 *	from the procedure that frees it.  The owner record must be freed
 *	through Tcl_EventuallyFree: the link holds it (Tcl_Preserve) while
 *	it calls the owner.
 *
 *	The text variable.  A widget whose -textvariable shows as its text
 *	keeps a UxTextVariable (a link plus the widget's name and text
 *	fields) and fills it in the create command (Ux_InitTextVariable,
 *	before Ux_InitWidget).  The configure step calls
 *	Ux_UntraceTextVariable before the option engine and
 *	Ux_LinkTextVariable (or Ux_TraceTextVariable) after it; destroyProc
 *	calls Ux_UntraceTextVariable.  Every write of the variable becomes
 *	the text and calls the widget's procedure; an unset variable is made
 *	again at once from the text and traced again.
 */

#ifndef UX_VARLINK_H
#define UX_VARLINK_H

#include "widget.h"

/*
 * What the owner hears: the global variable name was written (unset 0;
 * the owner reads the new value) or unset (unset 1; the result says
 * whether the link traces the variable again, after the owner has made
 * it again or not).  The result of a write is not used.  Called with the
 * owner held; may run scripts.
 */
typedef int (Ux_VarLinkProc)(ClientData clientData, const char *name,
	int unset);

struct UxVarTrace;

struct UxVarLink {
    Tcl_Interp *interp;		/* Interpreter of the variable. */
    Ux_VarLinkProc *proc;	/* The owner's procedure. */
    ClientData clientData;	/* Its argument. */
    void *holdPtr;		/* Owner record, freed by Tcl_EventuallyFree. */
    UxVarTrace *trace;		/* The trace set now, or NULL. */
};

void Ux_InitVarLink(UxVarLink *linkPtr, Tcl_Interp *interp,
	Ux_VarLinkProc *proc, ClientData clientData, void *holdPtr);
/* Traces the global variable name (NULL: none) for the owner, in place
 * of the variable traced before. */
void Ux_TraceVarLink(UxVarLink *linkPtr, const char *name);
/* Removes the trace; harmless when there is none. */
void Ux_UntraceVarLink(UxVarLink *linkPtr);

/*
 * The selected state of a check or radio button (or menu entry) read from
 * its global variable name: 1 when the variable holds onValue (NULL: it
 * never does), else 0.  A missing variable is made with createValue first
 * when that is not NULL.  Runs the variable's other traces, which may
 * destroy the owner or free the strings given (copies are used).
 */
int Ux_ReadSelectVariable(Tcl_Interp *interp, const char *name,
	const char *onValue, const char *createValue);

/* A widget's link to its -textvariable (see the top of this file). */
struct UxTextVariable {
    UxVarLink link;		/* The trace. */
    UxWidget *widgetPtr;	/* The owner. */
    char **namePtr;		/* Its -textvariable field (NULL: none). */
    char **textPtr;		/* Its text field (NULL: none yet). */
    Ux_WidgetProc *changedProc;	/* After a write gave a new text. */
};

void Ux_InitTextVariable(UxTextVariable *varPtr, UxWidget *widgetPtr,
	char **namePtr, char **textPtr, Ux_WidgetProc *changedProc);
/* Sets the trace again, when the widget names a variable. */
void Ux_TraceTextVariable(UxTextVariable *varPtr);
/* Removes the trace, when the widget names a variable. */
void Ux_UntraceTextVariable(UxTextVariable *varPtr);
/* Ties the widget to its variable: an existing variable gives the text, a
 * missing one is made from the text when create is set; then it is traced.
 * Runs the variable's other traces, which may destroy the widget. */
void Ux_LinkTextVariable(UxTextVariable *varPtr, int create);

#endif /* UX_VARLINK_H */
