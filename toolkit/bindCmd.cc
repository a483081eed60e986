/*
 * bindCmd.cc --
 *
 *	Binding tags and the bind and bindtags commands.  Every event that
 *	reaches a living window ends here: its tags (its own list, or its
 *	path, class, toplevel and "all") are looked up in the main record's
 *	binding table.
 */

#include "ux.h"

#include <string.h>

#define LOCAL_TAGS	20	/* Tags gathered without allocating. */

static Ux_Uid allUid = NULL;

static Ux_Uid
AllUid(void)
{
    if (allUid == NULL) {
	allUid = Ux_GetUid("all");
    }
    return allUid;
}

/*
 * The default tags of a window: its path, its class (a window made without
 * one has none), its nearest toplevel when that is not the window itself,
 * and "all".  Returns their number.
 */

static int
DefaultTags(UxWindowRecord *winPtr, ClientData tags[4])
{
    UxWindowRecord *topPtr = UxToplevelOf(winPtr);
    int n = 0;

    tags[n++] = (ClientData) winPtr->pathName;
    if (winPtr->classUid != NULL) {
	tags[n++] = (ClientData) winPtr->classUid;
    }
    if (topPtr != NULL && topPtr != winPtr) {
	tags[n++] = (ClientData) topPtr->pathName;
    }
    tags[n++] = (ClientData) AllUid();
    return n;
}

/*
 *----------------------------------------------------------------------
 *
 * UxBindEventProc --
 *
 *	Serves the bindings of a window for an event: resolves the window's
 *	tags and hands them to the main record's binding table.
 *
 * Side effects:
 *	Runs bound scripts, which may destroy the window or the toolkit;
 *	nothing of either is used after they ran.
 *
 *----------------------------------------------------------------------
 */

void
UxBindEventProc(
    UxWindowRecord *winPtr,	/* Living window of the event. */
    UxEventRecord *eventPtr)	/* The event. */
{
    UxMainRecord *mainPtr = winPtr->mainRecord;
    ClientData localTags[LOCAL_TAGS];
    ClientData *tags = localTags;
    int numTags;

    if (mainPtr == NULL || mainPtr->bindingTable == NULL) {
	return;
    }
    if (winPtr->bindtags == NULL) {
	numTags = DefaultTags(winPtr, tags);
    } else {
	/* Entries naming windows are resolved now: they may come and go. */
	numTags = winPtr->numBindtags;
	if (numTags > LOCAL_TAGS) {
	    tags = (ClientData *) Ux_Alloc(numTags * sizeof(ClientData));
	}
	for (int i = 0; i < numTags; i++) {
	    const char *tag = winPtr->bindtags[i];

	    if (tag[0] == '.') {
		Tcl_HashEntry *hPtr = Tcl_FindHashEntry(&mainPtr->nameTable,
			tag);

		tags[i] = hPtr ? (ClientData)
			((UxWindowRecord *) Tcl_GetHashValue(hPtr))->pathName
			: NULL;
	    } else {
		tags[i] = (ClientData) tag;
	    }
	}
    }
    Ux_BindEvent(mainPtr->bindingTable, eventPtr, winPtr, numTags, tags);
    if (tags != localTags) {
	Ux_Free(tags);
    }
}

void
UxFreeBindtags(UxWindowRecord *winPtr)
{
    for (int i = 0; i < winPtr->numBindtags; i++) {
	if (winPtr->bindtags[i][0] == '.') {
	    Ux_Free(winPtr->bindtags[i]);
	}
    }
    Ux_Free(winPtr->bindtags);
    winPtr->bindtags = NULL;
    winPtr->numBindtags = 0;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_BindCmd --
 *
 *	bind window-or-tag ?pattern? ?command?: lists the tag's patterns,
 *	gives one pattern's script, or creates, appends to ("+command") or
 *	deletes (empty command) a binding.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR for a usage error, an unknown window or a bad
 *	pattern when binding.
 *
 *----------------------------------------------------------------------
 */

int
Ux_BindCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    UxBindingTable *tablePtr;
    ClientData tag;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    tablePtr = mainWin->mainRecord->bindingTable;
    if (argc < 2 || argc > 4) {
	return Ux_WrongArgs(interp, argv[0], " window ?pattern? ?command?");
    }
    if (argv[1][0] == '.') {
	UxWindowRecord *winPtr = Ux_FindWindowByPath(interp, argv[1], mainWin);

	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	tag = (ClientData) winPtr->pathName;
    } else {
	tag = (ClientData) Ux_GetUid(argv[1]);
    }

    if (argc == 4) {
	const char *script = argv[3];

	if (script[0] == '\0') {
	    return Ux_DeleteBinding(interp, tablePtr, tag, argv[2]);
	}
	if (script[0] == '+') {
	    return Ux_CreateBinding(interp, tablePtr, tag, argv[2],
		    script + 1, 1);
	}
	return Ux_CreateBinding(interp, tablePtr, tag, argv[2], script, 0);
    }
    if (argc == 3) {
	const char *script = Ux_GetBinding(interp, tablePtr, tag, argv[2]);

	Tcl_ResetResult(interp);
	if (script != NULL) {
	    Tcl_SetResult(interp, (char *) script, TCL_VOLATILE);
	}
	return TCL_OK;
    }
    Ux_GetAllBindings(interp, tablePtr, tag);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_BindtagsCmd --
 *
 *	bindtags window ?tags?: gives the window's binding tags, or sets its
 *	own list (an empty list restores the default tags).
 *
 * Results:
 *	TCL_OK, or TCL_ERROR for a usage error, an unknown window or a
 *	malformed list (the window then has the default tags).
 *
 *----------------------------------------------------------------------
 */

int
Ux_BindtagsCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    UxWindowRecord *winPtr;
    const char **words;
    int numWords;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (argc < 2 || argc > 3) {
	return Ux_WrongArgs(interp, argv[0], " window ?tags?");
    }
    winPtr = Ux_FindWindowByPath(interp, argv[1], mainWin);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }

    if (argc == 2) {
	if (winPtr->bindtags != NULL) {
	    for (int i = 0; i < winPtr->numBindtags; i++) {
		Tcl_AppendElement(interp, winPtr->bindtags[i]);
	    }
	} else {
	    ClientData tags[4];
	    int n = DefaultTags(winPtr, tags);

	    for (int i = 0; i < n; i++) {
		Tcl_AppendElement(interp, (const char *) tags[i]);
	    }
	}
	return TCL_OK;
    }

    if (winPtr->bindtags != NULL) {
	UxFreeBindtags(winPtr);
    }
    if (Tcl_SplitList(interp, argv[2], &numWords, &words) != TCL_OK) {
	return TCL_ERROR;
    }
    if (numWords > 0) {
	winPtr->bindtags = (char **) Ux_Alloc(numWords * sizeof(char *));
	winPtr->numBindtags = numWords;
	for (int i = 0; i < numWords; i++) {
	    winPtr->bindtags[i] = (words[i][0] == '.') ? Ux_StrDup(words[i])
		    : (char *) Ux_GetUid(words[i]);
	}
    }
    Tcl_Free((char *) words);
    return TCL_OK;
}
