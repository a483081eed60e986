/*
 * pack.cc --
 *
 *	The packer: arranges the slaves of a master window by cutting
 *	parcels off the sides of the master's free area (the cavity), one
 *	slave after another in packing order, and asks the master for the
 *	size its slaves need unless propagation is off.  A slave is always a
 *	child of its master.  Arrangements run at idle time, at most one
 *	queued per master.
 *
 *	Re-entrance: the size, position, map and unmap calls of an
 *	arrangement dispatch events at once, and the scripts bound to them
 *	may pack, forget or destroy windows.  Any change to a master's list
 *	(or a nested arrangement of the same master) raises the running
 *	pass's abort flag; the pass then stops at once and the arrangement
 *	queued by the change redoes the work.  The pass holds the master's
 *	record and the current slave's record with Tcl_Preserve, so neither
 *	is freed under it.
 */

#include "ux.h"

#include <stdio.h>
#include <string.h>
#include <vector>

struct UxPacker {
    UxWindowRecord *window;	/* The window; NULL once destroyed. */
    UxPacker *master;		/* Master's record while packed, else NULL. */
    UxPacker *nextSlave;	/* Next slave of the same master. */
    UxPacker *firstSlave;	/* Head of this window's slave list. */
    int side;			/* SIDE_* below. */
    int anchor;			/* UX_ANCHOR_*: place in the parcel. */
    int padX, padY;		/* External pad, twice the option value. */
    int iPadX, iPadY;		/* Internal pad, twice the option value. */
    int *abortFlag;		/* While a pass runs for this master: its
				 * abort flag. */
    int flags;			/* Bits below. */
};

/* UxPacker.flags. */
#define REQUESTED_REPACK	0x01
#define FILLX			0x02
#define FILLY			0x04
#define EXPAND			0x08
#define DONT_PROPAGATE		0x10

#define SIDE_TOP	0
#define SIDE_BOTTOM	1
#define SIDE_LEFT	2
#define SIDE_RIGHT	3

#define PACK_EVENT_MASK	(UX_MAP | UX_EXPOSE | UX_DESTROY)

static const char *const sideNames[] = {"top", "bottom", "left", "right"};

static void UxPackRequestProc(ClientData clientData, UxWindowRecord *winPtr);
static void UxPackLostSlaveProc(ClientData clientData,
	UxWindowRecord *winPtr);

UxGeomManager uxPackMgr = {
    "pack", UxPackRequestProc, UxPackLostSlaveProc
};

/* Window record -> UxPacker; process-wide, made on first use. */
static Tcl_HashTable uxPackerTable;
static int packerTableInitialized = 0;

static int UxPackConfigure(Tcl_Interp *interp, UxWindowRecord *mainWin,
	int argc, const char **argv);
static UxPacker *UxGetPacker(UxWindowRecord *winPtr);
static void Unlink(UxPacker *slavePtr);
static void ArrangePacking(ClientData clientData);
static int UxPackXExpansion(UxPacker *slavePtr, int cavityWidth);
static int UxPackYExpansion(UxPacker *slavePtr, int cavityHeight);
static void UxPackStructureProc(ClientData clientData,
	UxEventRecord *eventPtr);

static const UxSubcommand packSubcommands[] = {
    {"configure", 1},
    {"forget", 1},
    {"info", 1},
    {"propagate", 1},
    {"slaves", 1},
    {NULL, 0}
};

enum {PACK_CONFIGURE, PACK_FORGET, PACK_INFO, PACK_PROPAGATE, PACK_SLAVES};

/* Option words, tried in this order ("-a" is -after). */
static const UxSubcommand packOptions[] = {
    {"-after", 2},
    {"-anchor", 3},
    {"-before", 2},
    {"-expand", 2},
    {"-fill", 2},
    {"-ipadx", 6},
    {"-ipady", 6},
    {"-padx", 5},
    {"-pady", 5},
    {"-side", 2},
    {NULL, 0}
};

enum {OPT_AFTER, OPT_ANCHOR, OPT_BEFORE, OPT_EXPAND, OPT_FILL, OPT_IPADX,
    OPT_IPADY, OPT_PADX, OPT_PADY, OPT_SIDE};

/* Queues one arrangement of a master; several changes share it. */

static void
QueueArrange(UxPacker *masterPtr)
{
    if (!(masterPtr->flags & REQUESTED_REPACK)) {
	masterPtr->flags |= REQUESTED_REPACK;
	Tcl_DoWhenIdle(ArrangePacking, masterPtr);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_PackCmd --
 *
 *	The "pack" command.
 *
 * Results:
 *	A standard result.
 *
 * Side effects:
 *	Packs, forgets and re-arranges windows; forgetting unmaps windows,
 *	which dispatches events (scripts may run).
 *
 *----------------------------------------------------------------------
 */

int
Ux_PackCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    UxWindowRecord *winPtr;
    UxPacker *packPtr;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (argc >= 2 && argv[1][0] == '.') {
	return UxPackConfigure(interp, mainWin, argc - 1, argv + 1);
    }
    if (argc < 3) {
	Tcl_AppendResult(interp, "wrong # args: should be \"", argv[0],
		" option arg ?arg ...?\"", (char *) NULL);
	return TCL_ERROR;
    }

    switch (Ux_MatchSubcommand(argv[1], packSubcommands)) {
    case PACK_CONFIGURE:
	if (argv[2][0] != '.') {
	    Tcl_AppendResult(interp, "bad argument \"", argv[2],
		    "\": must be name of window", (char *) NULL);
	    return TCL_ERROR;
	}
	return UxPackConfigure(interp, mainWin, argc - 2, argv + 2);

    case PACK_FORGET:
	/*
	 * Names that are no windows are passed over.  Each window is looked
	 * up afresh: the Unmap scripts of one may destroy the next.
	 */

	for (int i = 2; i < argc; i++) {
	    winPtr = Ux_FindWindowByPath(interp, argv[i], mainWin);
	    if (winPtr == NULL) {
		Tcl_ResetResult(interp);
		continue;
	    }
	    packPtr = UxGetPacker(winPtr);
	    if (packPtr->master != NULL) {
		Ux_ManageGeometry(winPtr, NULL, NULL);
		Unlink(packPtr);
		Ux_HideWindow(winPtr);
	    }
	}
	Tcl_ResetResult(interp);
	return TCL_OK;

    case PACK_INFO: {
	char buffer[200];

	winPtr = UxGeomWindowArg(interp, argc, argv, 3, 3, " info window",
		mainWin);
	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	packPtr = UxGetPacker(winPtr);
	if (packPtr->master == NULL) {
	    Tcl_AppendResult(interp, "window \"", argv[2], "\" isn't packed",
		    (char *) NULL);
	    return TCL_ERROR;
	}
	Tcl_AppendElement(interp, "-anchor");
	Tcl_AppendElement(interp, Ux_NameOfAnchor(packPtr->anchor));
	snprintf(buffer, sizeof(buffer),
		" -expand %d -fill %s -ipadx %d -ipady %d -padx %d -pady %d"
		" -side %s",
		(packPtr->flags & EXPAND) ? 1 : 0,
		(packPtr->flags & FILLX)
			? ((packPtr->flags & FILLY) ? "both" : "x")
			: ((packPtr->flags & FILLY) ? "y" : "none"),
		packPtr->iPadX / 2, packPtr->iPadY / 2, packPtr->padX / 2,
		packPtr->padY / 2, sideNames[packPtr->side]);
	Tcl_AppendResult(interp, buffer, (char *) NULL);
	return TCL_OK;
    }

    case PACK_PROPAGATE: {
	int on;

	winPtr = UxGeomWindowArg(interp, argc, argv, 3, 4,
		" propagate window ?boolean?", mainWin);
	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	packPtr = UxGetPacker(winPtr);
	if (UxGeomPropagate(interp, argc, argv, &packPtr->flags,
		DONT_PROPAGATE, &on) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (on) {
	    UxAbortPass(packPtr);
	    QueueArrange(packPtr);
	}
	return TCL_OK;
    }

    case PACK_SLAVES:
	winPtr = UxGeomWindowArg(interp, argc, argv, 3, 3, " slaves window",
		mainWin);
	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	UxAppendSlaveNames(interp, UxGetPacker(winPtr)->firstSlave);
	return TCL_OK;

    default:
	Tcl_AppendResult(interp, "bad option \"", argv[1],
		"\":  must be configure, forget, info, propagate, or slaves",
		(char *) NULL);
	return TCL_ERROR;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxPackConfigure --
 *
 *	Packs the windows at the start of argv, or changes their options,
 *	with the option-value pairs that follow them.  pack .a .b -after .x
 *	puts .a after .x and .b after .a, with the same options.
 *
 * Results:
 *	A standard result.  An error leaves the options already parsed in
 *	the record and the windows handled before it packed.
 *
 * Side effects:
 *	Queues arrangements.  A window that another manager held is taken
 *	from it; that manager's lost-slave procedure may unmap the window
 *	and so run scripts.  Should such a script destroy the window or its
 *	master, the command ends there (with TCL_OK): nothing is left to
 *	pack into.
 *
 *----------------------------------------------------------------------
 */

static int
UxPackConfigure(
    Tcl_Interp *interp,
    UxWindowRecord *mainWin,	/* Any window of the application. */
    int argc,			/* Windows, then option-value pairs. */
    const char **argv)
{
    UxPacker *masterPtr = NULL, *prevPtr = NULL;
    int positionGiven = 0;
    int numWindows, i, j;

    for (numWindows = 0; numWindows < argc && argv[numWindows][0] == '.';
	    numWindows++) {
	/* Count the windows. */
    }

    for (j = 0; j < numWindows; j++) {
	UxWindowRecord *winPtr = Ux_FindWindowByPath(interp, argv[j], mainWin);
	UxPacker *slavePtr;

	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	if (winPtr->flags & UX_TOPLEVEL) {
	    Tcl_AppendResult(interp, "can't pack \"", argv[j],
		    "\": it's a top-level window", (char *) NULL);
	    return TCL_ERROR;
	}
	slavePtr = UxGetPacker(winPtr);

	/*
	 * A window that is not packed starts from the defaults; a packed one
	 * keeps the options this call does not name.
	 */

	if (slavePtr->master == NULL) {
	    slavePtr->side = SIDE_TOP;
	    slavePtr->anchor = UX_ANCHOR_CENTER;
	    slavePtr->padX = slavePtr->padY = 0;
	    slavePtr->iPadX = slavePtr->iPadY = 0;
	    slavePtr->flags &= ~(FILLX | FILLY | EXPAND);
	}

	for (i = numWindows; i < argc; i += 2) {
	    const char *option = argv[i];
	    const char *value = UxGeomOptionValue(interp, i, argc, argv);
	    UxWindowRecord *otherWin;
	    UxPacker *otherPtr;
	    int which, number;

	    if (value == NULL) {
		return TCL_ERROR;
	    }
	    which = Ux_MatchSubcommand(option, packOptions);
	    switch (which) {
	    case OPT_AFTER:
	    case OPT_BEFORE:
		if (j > 0) {
		    break;		/* Only the first window places. */
		}
		otherWin = Ux_FindWindowByPath(interp, value, mainWin);
		if (otherWin == NULL) {
		    return TCL_ERROR;
		}
		otherPtr = UxGetPacker(otherWin);
		if (otherPtr->master == NULL) {
		    Tcl_AppendResult(interp, "window \"", value,
			    "\" isn't packed", (char *) NULL);
		    return TCL_ERROR;
		}
		masterPtr = otherPtr->master;
		positionGiven = 1;
		if (which == OPT_AFTER) {
		    prevPtr = otherPtr;
		} else {
		    prevPtr = masterPtr->firstSlave;
		    if (prevPtr == otherPtr) {
			prevPtr = NULL;
		    } else {
			while (prevPtr->nextSlave != otherPtr) {
			    prevPtr = prevPtr->nextSlave;
			}
		    }
		}
		break;
	    case OPT_ANCHOR:
		if (Ux_GetAnchor(interp, value, &slavePtr->anchor) != TCL_OK) {
		    return TCL_ERROR;
		}
		break;
	    case OPT_EXPAND:
		if (Tcl_GetBoolean(interp, value, &number) != TCL_OK) {
		    return TCL_ERROR;
		}
		slavePtr->flags &= ~EXPAND;
		if (number) {
		    slavePtr->flags |= EXPAND;
		}
		break;
	    case OPT_FILL:
		if (strcmp(value, "none") == 0) {
		    slavePtr->flags &= ~(FILLX | FILLY);
		} else if (strcmp(value, "x") == 0) {
		    slavePtr->flags = (slavePtr->flags & ~FILLY) | FILLX;
		} else if (strcmp(value, "y") == 0) {
		    slavePtr->flags = (slavePtr->flags & ~FILLX) | FILLY;
		} else if (strcmp(value, "both") == 0) {
		    slavePtr->flags |= FILLX | FILLY;
		} else {
		    Tcl_AppendResult(interp, "bad fill style \"", value,
			    "\": must be none, x, y, or both", (char *) NULL);
		    return TCL_ERROR;
		}
		break;
	    case OPT_IPADX:
	    case OPT_IPADY:
	    case OPT_PADX:
	    case OPT_PADY:
		if (Ux_GetCoord(interp, winPtr, value, &number) != TCL_OK) {
		    Tcl_ResetResult(interp);
		    Tcl_AppendResult(interp, "bad pad value \"", value,
			    "\": must be positive screen distance",
			    (char *) NULL);
		    return TCL_ERROR;
		}
		if (which == OPT_IPADX) {
		    slavePtr->iPadX = 2 * number;
		} else if (which == OPT_IPADY) {
		    slavePtr->iPadY = 2 * number;
		} else if (which == OPT_PADX) {
		    slavePtr->padX = 2 * number;
		} else {
		    slavePtr->padY = 2 * number;
		}
		break;
	    case OPT_SIDE:
		for (number = 0; number < 4; number++) {
		    if (strcmp(value, sideNames[number]) == 0) {
			break;
		    }
		}
		if (number == 4) {
		    Tcl_AppendResult(interp, "bad side \"", value,
			    "\": must be top, bottom, left, or right",
			    (char *) NULL);
		    return TCL_ERROR;
		}
		slavePtr->side = number;
		break;
	    default:
		Tcl_AppendResult(interp, "unknown or ambiguous option \"",
			option, "\": must be -after, -anchor, -before, "
			"-expand, -fill, -ipadx, -ipady, -padx, -pady, "
			"or -side", (char *) NULL);
		return TCL_ERROR;
	    }
	}

	/*
	 * Where the window goes: a packed window without -after or -before
	 * stays where it is, as does one placed after itself.
	 */

	if (!positionGiven && slavePtr->master != NULL) {
	    masterPtr = slavePtr->master;
	} else if (prevPtr != slavePtr) {
	    if (!positionGiven) {
		masterPtr = UxGetPacker(winPtr->parent);
		prevPtr = masterPtr->firstSlave;
		if (prevPtr != NULL) {
		    while (prevPtr->nextSlave != NULL) {
			prevPtr = prevPtr->nextSlave;
		    }
		}
	    }
	    if (masterPtr->window != winPtr->parent) {
		Tcl_AppendResult(interp, "can't pack ", argv[j], " inside ",
			masterPtr->window->pathName, (char *) NULL);
		return TCL_ERROR;
	    }

	    /*
	     * Take the window from its previous manager first: that
	     * manager's lost-slave procedure may unmap it and so run
	     * scripts, and the list is changed only once they are done.
	     */

	    if (winPtr->geomMgr != &uxPackMgr || winPtr->geomData != slavePtr) {
		UxPreserve holdWindow(winPtr);
		UxPreserve holdSlave(slavePtr);
		UxPreserve holdMaster(masterPtr);
		UxPreserve holdPrev(prevPtr != NULL ? (void *) prevPtr
			: (void *) masterPtr);

		Ux_ManageGeometry(winPtr, &uxPackMgr, slavePtr);
		if (slavePtr->window == NULL || masterPtr->window == NULL
			|| (prevPtr != NULL && prevPtr->master != masterPtr)) {
		    if (slavePtr->window != NULL) {
			Ux_ManageGeometry(winPtr, NULL, NULL);
		    }
		    return TCL_OK;
		}
	    }
	    if (slavePtr->master != NULL) {
		Unlink(slavePtr);
	    }
	    slavePtr->master = masterPtr;
	    if (prevPtr == NULL) {
		slavePtr->nextSlave = masterPtr->firstSlave;
		masterPtr->firstSlave = slavePtr;
	    } else {
		slavePtr->nextSlave = prevPtr->nextSlave;
		prevPtr->nextSlave = slavePtr;
	    }
	    prevPtr = slavePtr;
	}

	UxAbortPass(masterPtr);
	QueueArrange(masterPtr);
    }
    return TCL_OK;
}

/* Finds the window's packer record, or makes one with the defaults. */

static UxPacker *
UxGetPacker(UxWindowRecord *winPtr)
{
    UxPacker *packPtr;
    int isNew;

    if (!packerTableInitialized) {
	Tcl_InitHashTable(&uxPackerTable, TCL_ONE_WORD_KEYS);
	packerTableInitialized = 1;
    }
    packPtr = UxGeomRecord<UxPacker>(&uxPackerTable, winPtr, PACK_EVENT_MASK,
	    UxPackStructureProc, &isNew);
    if (isNew) {
	packPtr->anchor = UX_ANCHOR_CENTER;
    }
    return packPtr;
}

/*
 * Takes a slave out of its master's list; the master is re-arranged at
 * idle time and a running arrangement of it stops.
 */

static void
Unlink(UxPacker *slavePtr)
{
    UxPacker *masterPtr = slavePtr->master;

    if (masterPtr == NULL) {
	return;
    }
    UxUnlinkFromMaster(slavePtr, "Unlink couldn't find previous window");
    QueueArrange(masterPtr);
    UxAbortPass(masterPtr);
    slavePtr->master = NULL;
}

/*
 *----------------------------------------------------------------------
 *
 * UxSetSlaveGeometry --
 *
 *	Gives a slave of a layout pass (pack, place, grid) its size and
 *	position and maps it: the size, the position when it differs, the
 *	size again when the move clamped it, then the map.  The pass's abort
 *	flag is tested after each step.
 *
 * Side effects:
 *	Each step may dispatch Map and Expose at once and so run scripts;
 *	the routine stops as soon as *abortPtr is set (the scripts changed
 *	the master or destroyed the slave).  The window record is held
 *	meanwhile.
 *
 *----------------------------------------------------------------------
 */

void
UxSetSlaveGeometry(
    UxWindowRecord *slaveWin,	/* The slave. */
    int x, int y,		/* Its position in its master. */
    int width, int height,	/* Its size, at least 1 x 1. */
    int *abortPtr)		/* The running pass's abort flag. */
{
    UxPreserve holdWindow(slaveWin);

    if (slaveWin->width != width || slaveWin->height != height) {
	Ux_SetWindowSize(slaveWin, width, height);
    }
    if (!*abortPtr && (slaveWin->x != x || slaveWin->y != y)) {
	Ux_SetWindowPosition(slaveWin, x, y);
    }
    if (!*abortPtr
	    && (slaveWin->width != width || slaveWin->height != height)) {
	Ux_SetWindowSize(slaveWin, width, height);
    }
    if (!*abortPtr) {
	Ux_ShowWindow(slaveWin);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * ArrangePacking --
 *
 *	The idle procedure that lays out the slaves of one master: first
 *	the size they need (asked of the master unless propagation is off),
 *	then a parcel for each slave cut from the cavity.
 *
 * Side effects:
 *	Resizes, moves, maps and unmaps slaves; each of these may dispatch
 *	events at once and run scripts.  After each such call the pass
 *	stops when its abort flag is up (the master's list changed, a nested
 *	pass ran) or the master has been destroyed; an arrangement queued by
 *	the change does the work again.
 *
 *----------------------------------------------------------------------
 */

static void
ArrangePacking(ClientData clientData)
{
    UxPacker *masterPtr = (UxPacker *) clientData;
    UxWindowRecord *masterWin = masterPtr->window;
    UxPacker *slavePtr;
    int b, width, height, maxWidth, maxHeight;
    int cavityX, cavityY, cavityWidth, cavityHeight;

    masterPtr->flags &= ~REQUESTED_REPACK;
    if (masterPtr->firstSlave == NULL || masterWin == NULL) {
	return;
    }

    /* A pass of this master already under way gives way to this one. */
    UxLayoutPass pass(masterPtr, &masterPtr->abortFlag);

    b = (masterWin->flags & UX_INTERNAL_BORDER) ? 1 : 0;

    /*
     * The size the slaves need: top and bottom slaves stack downwards,
     * left and right slaves across.
     */

    width = height = maxWidth = maxHeight = 2 * b;
    for (slavePtr = masterPtr->firstSlave; slavePtr != NULL;
	    slavePtr = slavePtr->nextSlave) {
	UxWindowRecord *slaveWin = slavePtr->window;

	if (slavePtr->side == SIDE_TOP || slavePtr->side == SIDE_BOTTOM) {
	    int w = width + slaveWin->reqWidth + slavePtr->padX
		    + slavePtr->iPadX;

	    if (w > maxWidth) {
		maxWidth = w;
	    }
	    height += slaveWin->reqHeight + slavePtr->padY + slavePtr->iPadY;
	} else {
	    int h = height + slaveWin->reqHeight + slavePtr->padY
		    + slavePtr->iPadY;

	    if (h > maxHeight) {
		maxHeight = h;
	    }
	    width += slaveWin->reqWidth + slavePtr->padX + slavePtr->iPadX;
	}
    }
    if (width > maxWidth) {
	maxWidth = width;
    }
    if (height > maxHeight) {
	maxHeight = height;
    }

    /*
     * A master that must change size is only asked to; the slaves are
     * placed by the next pass, against the size the master then has.
     */

    if ((maxWidth != masterWin->reqWidth || maxHeight != masterWin->reqHeight)
	    && !(masterPtr->flags & DONT_PROPAGATE)) {
	Ux_GeometryRequest(masterWin, maxWidth, maxHeight);
	if (masterPtr->window != NULL) {
	    QueueArrange(masterPtr);
	}
	return;
    }

    cavityX = cavityY = b;
    cavityWidth = masterWin->width - 2 * b;
    cavityHeight = masterWin->height - 2 * b;

    for (slavePtr = masterPtr->firstSlave; slavePtr != NULL; ) {
	UxWindowRecord *slaveWin = slavePtr->window;
	int frameX, frameY, frameWidth, frameHeight;
	int x, y, w, h;

	/*
	 * The parcel: cut off the side of the cavity, enlarged by an
	 * expanding slave's share of the spare room.
	 */

	if (slavePtr->side == SIDE_TOP || slavePtr->side == SIDE_BOTTOM) {
	    frameWidth = cavityWidth;
	    frameHeight = slaveWin->reqHeight + slavePtr->padY
		    + slavePtr->iPadY;
	    if (slavePtr->flags & EXPAND) {
		frameHeight += UxPackYExpansion(slavePtr, cavityHeight);
	    }
	    cavityHeight -= frameHeight;
	    if (cavityHeight < 0) {
		frameHeight += cavityHeight;
		cavityHeight = 0;
	    }
	    frameX = cavityX;
	    if (slavePtr->side == SIDE_TOP) {
		frameY = cavityY;
		cavityY += frameHeight;
	    } else {
		frameY = cavityY + cavityHeight;
	    }
	} else {
	    frameHeight = cavityHeight;
	    frameWidth = slaveWin->reqWidth + slavePtr->padX + slavePtr->iPadX;
	    if (slavePtr->flags & EXPAND) {
		frameWidth += UxPackXExpansion(slavePtr, cavityWidth);
	    }
	    cavityWidth -= frameWidth;
	    if (cavityWidth < 0) {
		frameWidth += cavityWidth;
		cavityWidth = 0;
	    }
	    frameY = cavityY;
	    if (slavePtr->side == SIDE_LEFT) {
		frameX = cavityX;
		cavityX += frameWidth;
	    } else {
		frameX = cavityX + cavityWidth;
	    }
	}

	/* The slave's size inside its parcel. */

	w = slaveWin->reqWidth + slavePtr->iPadX;
	if ((slavePtr->flags & FILLX) || frameWidth - slavePtr->padX < w) {
	    w = frameWidth - slavePtr->padX;
	}
	h = slaveWin->reqHeight + slavePtr->iPadY;
	if ((slavePtr->flags & FILLY) || frameHeight - slavePtr->padY < h) {
	    h = frameHeight - slavePtr->padY;
	}

	/* Its position by the anchor. */

	switch (slavePtr->anchor) {
	case UX_ANCHOR_NW: case UX_ANCHOR_W: case UX_ANCHOR_SW:
	    x = frameX + slavePtr->padX / 2;
	    break;
	case UX_ANCHOR_N: case UX_ANCHOR_CENTER: case UX_ANCHOR_S:
	    x = frameX + (frameWidth - w) / 2;
	    break;
	case UX_ANCHOR_NE: case UX_ANCHOR_E: case UX_ANCHOR_SE:
	    x = frameX + frameWidth - w - slavePtr->padX / 2;
	    break;
	default:
	    Tcl_Panic("bad frame factor in ArrangePacking");
	    return;
	}
	switch (slavePtr->anchor) {
	case UX_ANCHOR_NW: case UX_ANCHOR_N: case UX_ANCHOR_NE:
	    y = frameY + slavePtr->padY / 2;
	    break;
	case UX_ANCHOR_W: case UX_ANCHOR_CENTER: case UX_ANCHOR_E:
	    y = frameY + (frameHeight - h) / 2;
	    break;
	default:
	    y = frameY + frameHeight - h - slavePtr->padY / 2;
	    break;
	}

	/*
	 * Apply it.  The calls may run scripts; the pass stops as soon as
	 * one of them changed this master (the slave's own destruction
	 * unlinks it and the master's destruction also raise the flag).
	 */

	{
	    UxPreserve holdSlave(slavePtr);

	    UxArrangeSlave(slaveWin, x, y, w, h, &pass.abort);
	    if (pass.abort) {
		break;
	    }
	    slavePtr = slavePtr->nextSlave;
	}
    }
}

/*
 * The extra width an expanding left or right slave takes: the spare width
 * shared equally among the expanding slaves of the run of left and right
 * slaves that starts with it, never squeezing a later top or bottom slave
 * below its own need.  The walk starts at the expanding slave, so the
 * count is at least 1 before any division.
 */

static int
UxPackXExpansion(UxPacker *slavePtr, int cavityWidth)
{
    int minExpand = cavityWidth, numExpand = 0, curExpand, childWidth;

    for (; slavePtr != NULL; slavePtr = slavePtr->nextSlave) {
	childWidth = slavePtr->window->reqWidth + slavePtr->padX
		+ slavePtr->iPadX;
	if (slavePtr->side == SIDE_TOP || slavePtr->side == SIDE_BOTTOM) {
	    curExpand = (cavityWidth - childWidth) / numExpand;
	    if (curExpand < minExpand) {
		minExpand = curExpand;
	    }
	} else {
	    cavityWidth -= childWidth;
	    if (slavePtr->flags & EXPAND) {
		numExpand++;
	    }
	}
    }
    curExpand = cavityWidth / numExpand;
    if (curExpand < minExpand) {
	minExpand = curExpand;
    }
    return (minExpand < 0) ? 0 : minExpand;
}

/* The same in the other direction: top and bottom slaves share. */

static int
UxPackYExpansion(UxPacker *slavePtr, int cavityHeight)
{
    int minExpand = cavityHeight, numExpand = 0, curExpand, childHeight;

    for (; slavePtr != NULL; slavePtr = slavePtr->nextSlave) {
	childHeight = slavePtr->window->reqHeight + slavePtr->padY
		+ slavePtr->iPadY;
	if (slavePtr->side == SIDE_LEFT || slavePtr->side == SIDE_RIGHT) {
	    curExpand = (cavityHeight - childHeight) / numExpand;
	    if (curExpand < minExpand) {
		minExpand = curExpand;
	    }
	} else {
	    cavityHeight -= childHeight;
	    if (slavePtr->flags & EXPAND) {
		numExpand++;
	    }
	}
    }
    curExpand = cavityHeight / numExpand;
    if (curExpand < minExpand) {
	minExpand = curExpand;
    }
    return (minExpand < 0) ? 0 : minExpand;
}

/* A slave's request (or its master's internal border) changed. */

static void
UxPackRequestProc(ClientData clientData, UxWindowRecord *winPtr)
{
    UxPacker *slavePtr = (UxPacker *) clientData;

    if (slavePtr->master != NULL) {
	QueueArrange(slavePtr->master);
    }
}

/*
 * Another manager took the slave (its manager fields are changed after
 * this returns).  Unmapping it dispatches events.
 */

static void
UxPackLostSlaveProc(ClientData clientData, UxWindowRecord *winPtr)
{
    UxPacker *slavePtr = (UxPacker *) clientData;

    Unlink(slavePtr);
    Ux_HideWindow(winPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * UxPackStructureProc --
 *
 *	Window events of every window with a packer record.
 *
 * Side effects:
 *	Map and Expose of a master queue an arrangement.  Destroy unlinks
 *	the window, releases and unmaps its slaves, and hands the record to
 *	Tcl_EventuallyFree (a running arrangement holds it until it ends).
 *
 *----------------------------------------------------------------------
 */

static void
UxPackStructureProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxPacker *packPtr = (UxPacker *) clientData;

    if (eventPtr->type == UX_MAP || eventPtr->type == UX_EXPOSE) {
	if (packPtr->firstSlave != NULL) {
	    QueueArrange(packPtr);
	}
    } else if (eventPtr->type == UX_DESTROY) {
	std::vector<UxPacker *> slaves;
	Tcl_HashEntry *hPtr;

	if (packPtr->master != NULL) {
	    Unlink(packPtr);
	}

	/*
	 * Detach the whole list before unmapping anyone: the Unmap scripts
	 * may change other windows, and must not find a list half taken
	 * apart.
	 */

	slaves = UxHoldSlaves(packPtr, 1);
	UxAbortPass(packPtr);

	hPtr = Tcl_FindHashEntry(&uxPackerTable, (char *) packPtr->window);
	if (hPtr != NULL) {
	    Tcl_DeleteHashEntry(hPtr);
	}
	if (packPtr->flags & REQUESTED_REPACK) {
	    Tcl_CancelIdleCall(ArrangePacking, packPtr);
	    packPtr->flags &= ~REQUESTED_REPACK;
	}
	packPtr->window = NULL;
	UxReleaseSlaves(slaves, &uxPackMgr);
	Tcl_EventuallyFree(packPtr, Ux_FreeProc);
    }
}
