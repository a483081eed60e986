/*
 * pack.cc --
 *
 *	The packer: arranges the slaves of a master window by cutting
 *	parcels off the sides of the master's free area (the cavity), one
 *	slave after another in packing order, and asks the master for the
 *	size its slaves need unless propagation is off.  A slave is always a
 *	child of its master, and a master whose slaves the grid holds takes
 *	no packed slave (the two would each ask for their own size for
 *	ever).  Arrangements run at idle time, at most one queued per
 *	master.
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

static void QueueArrange(UxPacker *masterPtr);
static void Unlink(UxPacker *slavePtr);

UxGeomManager uxPackMgr = {
    "pack", UxGeomRequestProc<UxPacker, QueueArrange>,
    UxGeomLostSlaveProc<UxPacker, Unlink>
};

/* Window record -> UxPacker; process-wide, made on first use. */
static Tcl_HashTable uxPackerTable;
static int packerTableInitialized = 0;

static int PackConfigure(Tcl_Interp *interp, UxWindowRecord *mainWin,
	int argc, const char **argv);
static UxPacker *GetPacker(UxWindowRecord *winPtr);
static void ArrangePacking(ClientData clientData);
static int Expansion(UxPacker *slavePtr, int cavitySize, int vertical);
static void PackStructureProc(ClientData clientData,
	UxEventRecord *eventPtr);

static const UxSubcommand packSubcommands[] = {
    {"configure", 1},
    {"forget", 1},
    {"info", 1},
    {"propagate", 1},
    {"slaves", 1},
    {NULL, 0}
};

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

/* "pack configure window ?window ...? ?option value ...?". */

static int
PackConfigureCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    return UxGeomConfigureCmd(interp, mainWin, argc, argv, PackConfigure);
}

/* "pack forget ?window ...?": names that are no windows are passed over. */

static int
PackForgetCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    return UxGeomForgetCmd<UxPacker>(interp, mainWin, argc, argv, GetPacker,
	    Unlink, 0);
}

/* The record of a packed window, or NULL with "window "name" isn't
 * packed" when the window is not. */

static UxPacker *
PackedSlave(Tcl_Interp *interp, UxWindowRecord *winPtr)
{
    UxPacker *packPtr = GetPacker(winPtr);

    if (packPtr->master == NULL) {
	Tcl_AppendResult(interp, "window \"", winPtr->pathName,
		"\" isn't packed", (char *) NULL);
	return NULL;
    }
    return packPtr;
}

/* "pack info window": the packing options of a packed window. */

static int
PackInfoCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    UxWindowRecord *winPtr = UxGeomWindowArg(interp, argc, argv, 3, 3,
	    " info window", mainWin);
    UxPacker *packPtr;
    char buffer[200];

    if (winPtr == NULL || (packPtr = PackedSlave(interp, winPtr)) == NULL) {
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

/* "pack propagate window ?boolean?". */

static int
PackPropagateCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    return UxGeomPropagateCmd<UxPacker>(interp, mainWin, argc, argv,
	    GetPacker, DONT_PROPAGATE, QueueArrange);
}

/* "pack slaves window": in packing order. */

static int
PackSlavesCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    UxWindowRecord *winPtr = UxGeomWindowArg(interp, argc, argv, 3, 3,
	    " slaves window", mainWin);

    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    UxAppendSlaveNames(interp, GetPacker(winPtr)->firstSlave);
    return TCL_OK;
}

/* Indexed like packSubcommands. */
static UxGeomSubcommandProc *const packSubcommandProcs[] = {
    PackConfigureCmd, PackForgetCmd, PackInfoCmd, PackPropagateCmd,
    PackSlavesCmd
};
static_assert(UxOneRowPerName(packSubcommandProcs, packSubcommands),
	"one procedure per sub-command");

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
    return UxGeomCommand(clientData, interp, argc, argv, packSubcommands,
	    packSubcommandProcs, PackConfigure,
	    "configure, forget, info, propagate, or slaves");
}

/*
 * Where -after and -before put the windows of one pack command: into
 * `master` after `previous` (at the head when none), once positionGiven.
 */

struct PackPosition {
    UxPacker *master = NULL;
    UxPacker *previous = NULL;
    int positionGiven = 0;
};

/*
 *----------------------------------------------------------------------
 *
 * ApplyPackOptions --
 *
 *	Applies the option-value pairs of a pack command to one slave
 *	record.  -after and -before are read only for the first window
 *	(isFirst) and set the command's position.
 *
 * Results:
 *	A standard result.  An error leaves the options before it applied.
 *
 *----------------------------------------------------------------------
 */

static int
ApplyPackOptions(
    Tcl_Interp *interp,
    UxWindowRecord *mainWin,	/* Any window of the application. */
    UxWindowRecord *winPtr,	/* The slave's window. */
    UxPacker *slavePtr,		/* Its record. */
    int isFirst,		/* The first window of the command. */
    int argc,			/* Option-value words. */
    const char **argv,
    PackPosition *posPtr)	/* The command's position. */
{
    for (int i = 0; i < argc; i += 2) {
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
	    if (!isFirst) {
		break;			/* Only the first window places. */
	    }
	    otherWin = UxGeomFindWindow(interp, value, mainWin);
	    if (otherWin == NULL
		    || (otherPtr = PackedSlave(interp, otherWin)) == NULL) {
		return TCL_ERROR;
	    }
	    posPtr->master = otherPtr->master;
	    posPtr->positionGiven = 1;
	    if (which == OPT_AFTER) {
		posPtr->previous = otherPtr;
	    } else {
		UxPacker *prevPtr = posPtr->master->firstSlave;

		if (prevPtr == otherPtr) {
		    prevPtr = NULL;
		} else {
		    while (prevPtr->nextSlave != otherPtr) {
			prevPtr = prevPtr->nextSlave;
		    }
		}
		posPtr->previous = prevPtr;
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
	    if (UxGeomSetPad(interp, winPtr, slavePtr, which - OPT_IPADX,
		    value, "pad") != TCL_OK) {
		return TCL_ERROR;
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
	    Tcl_AppendResult(interp, "unknown or ambiguous option \"", option,
		    "\": must be -after, -anchor, -before, -expand, -fill, "
		    "-ipadx, -ipady, -padx, -pady, or -side", (char *) NULL);
	    return TCL_ERROR;
	}
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * LinkSlave --
 *
 *	Puts a slave into the list of the command's master after the
 *	command's previous window (at the end of its parent's list when no
 *	position was given), taking it from its previous manager first.
 *
 * Results:
 *	TCL_OK, also when the scripts run by the previous manager's
 *	lost-slave procedure destroyed the window or its master or moved
 *	the previous window (*stopPtr is then set: nothing is left to pack
 *	into).  TCL_ERROR with a message for a master that is not the
 *	window's parent, or one that may not take it (UxGeomCheckMaster).
 *
 * Side effects:
 *	The previous manager's lost-slave procedure may unmap the window
 *	and so run scripts; the list is changed only once they are done.
 *
 *----------------------------------------------------------------------
 */

static int
LinkSlave(
    Tcl_Interp *interp,
    UxWindowRecord *winPtr,	/* The slave's window. */
    UxPacker *slavePtr,		/* Its record. */
    PackPosition *posPtr,	/* Where it goes; advanced past it. */
    int *stopPtr)		/* Set when the command must end. */
{
    UxPacker *masterPtr;

    if (!posPtr->positionGiven) {
	masterPtr = posPtr->master = GetPacker(winPtr->parent);
	posPtr->previous = masterPtr->firstSlave;
	if (posPtr->previous != NULL) {
	    while (posPtr->previous->nextSlave != NULL) {
		posPtr->previous = posPtr->previous->nextSlave;
	    }
	}
    }
    masterPtr = posPtr->master;
    if (masterPtr->window != winPtr->parent) {
	Tcl_AppendResult(interp, "can't pack ", winPtr->pathName, " inside ",
		masterPtr->window->pathName, (char *) NULL);
	return TCL_ERROR;
    }
    if (UxGeomCheckMaster(interp, winPtr, &uxPackMgr) != TCL_OK) {
	return TCL_ERROR;
    }

    if (winPtr->geomMgr != &uxPackMgr || winPtr->geomData != slavePtr) {
	UxPreserve holdWindow(winPtr);
	UxPreserve holdSlave(slavePtr);
	UxPreserve holdMaster(masterPtr);
	UxPreserve holdPrev(posPtr->previous != NULL
		? (void *) posPtr->previous : (void *) masterPtr);

	Ux_ManageGeometry(winPtr, &uxPackMgr, slavePtr);
	if (slavePtr->window == NULL || masterPtr->window == NULL
		|| (posPtr->previous != NULL
		    && posPtr->previous->master != masterPtr)) {
	    if (slavePtr->window != NULL && winPtr->geomData == slavePtr) {
		Ux_ManageGeometry(winPtr, NULL, NULL);
	    }
	    *stopPtr = 1;
	    return TCL_OK;
	}

	/* Those scripts may have given the master to the grid meanwhile. */
	if (UxGeomCheckMaster(interp, winPtr, &uxPackMgr) != TCL_OK) {
	    Ux_ManageGeometry(winPtr, NULL, NULL);
	    Unlink(slavePtr);
	    return TCL_ERROR;
	}
    }
    if (slavePtr->master != NULL) {
	Unlink(slavePtr);
    }
    slavePtr->master = masterPtr;
    if (posPtr->previous == NULL) {
	slavePtr->nextSlave = masterPtr->firstSlave;
	masterPtr->firstSlave = slavePtr;
    } else {
	slavePtr->nextSlave = posPtr->previous->nextSlave;
	posPtr->previous->nextSlave = slavePtr;
    }
    posPtr->previous = slavePtr;
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * PackConfigure --
 *
 *	Packs the windows at the start of argv, or changes their options,
 *	with the option-value pairs that follow them.  pack .a .b -after .x
 *	puts .a after .x and .b after .a, with the same options.
 *
 * Results:
 *	A standard result.  An error leaves the options already parsed in
 *	the record and the windows handled before it packed.  A window
 *	whose destruction has begun, or whose master's has, is refused.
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
PackConfigure(
    Tcl_Interp *interp,
    UxWindowRecord *mainWin,	/* Any window of the application. */
    int argc,			/* Windows, then option-value pairs. */
    const char **argv)
{
    PackPosition pos;
    int numWindows;

    for (numWindows = 0; numWindows < argc && argv[numWindows][0] == '.';
	    numWindows++) {
	/* Count the windows. */
    }

    for (int j = 0; j < numWindows; j++) {
	UxWindowRecord *winPtr = UxGeomFindWindow(interp, argv[j], mainWin);
	UxPacker *slavePtr;

	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	if (winPtr->flags & UX_TOPLEVEL) {
	    Tcl_AppendResult(interp, "can't pack \"", argv[j],
		    "\": it's a top-level window", (char *) NULL);
	    return TCL_ERROR;
	}
	slavePtr = GetPacker(winPtr);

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
	if (ApplyPackOptions(interp, mainWin, winPtr, slavePtr, j == 0,
		argc - numWindows, argv + numWindows, &pos) != TCL_OK) {
	    return TCL_ERROR;
	}

	/*
	 * Where the window goes: a packed window without -after or -before
	 * stays where it is, as does one placed after itself.
	 */

	if (!pos.positionGiven && slavePtr->master != NULL) {
	    pos.master = slavePtr->master;
	} else if (pos.previous != slavePtr) {
	    int stop = 0;

	    if (LinkSlave(interp, winPtr, slavePtr, &pos, &stop) != TCL_OK) {
		return TCL_ERROR;
	    }
	    if (stop) {
		return TCL_OK;
	    }
	}

	UxAbortPass(pos.master);
	QueueArrange(pos.master);
	UxCheckSlaveList<UxPacker>(pos.master, &uxPackMgr, "PackConfigure");
    }
    return TCL_OK;
}

/* Finds the window's packer record, or makes one with the defaults. */

static UxPacker *
GetPacker(UxWindowRecord *winPtr)
{
    UxPacker *packPtr;
    int isNew;

    if (!packerTableInitialized) {
	Tcl_InitHashTable(&uxPackerTable, TCL_ONE_WORD_KEYS);
	packerTableInitialized = 1;
    }
    packPtr = UxGeomRecord<UxPacker>(&uxPackerTable, winPtr, PACK_EVENT_MASK,
	    PackStructureProc, &isNew);
    if (isNew) {
	packPtr->anchor = UX_ANCHOR_CENTER;
    }
    return packPtr;
}

/* Takes a slave out of its master's list; see UxGeomUnlinkSlave. */

static void
Unlink(UxPacker *slavePtr)
{
    UxGeomUnlinkSlave(slavePtr, QueueArrange);
}

/* The room a slave needs across and down: its request and both pads. */

static int
NeedX(UxPacker *slavePtr)
{
    return Ux_ClampCells((long long) slavePtr->window->reqWidth
	    + slavePtr->padX + slavePtr->iPadX);
}

static int
NeedY(UxPacker *slavePtr)
{
    return Ux_ClampCells((long long) slavePtr->window->reqHeight
	    + slavePtr->padY + slavePtr->iPadY);
}

/*
 * The size a master needs for its slaves: top and bottom slaves stack
 * downwards, left and right slaves across, inside the border b.  Sums are
 * held within UX_MAX_CELLS.
 */

static void
NeededSize(UxPacker *masterPtr, int b, int *widthPtr, int *heightPtr)
{
    int width, height, maxWidth, maxHeight;

    width = height = maxWidth = maxHeight = 2 * b;
    for (UxPacker *slavePtr = masterPtr->firstSlave; slavePtr != NULL;
	    slavePtr = slavePtr->nextSlave) {
	if (slavePtr->side == SIDE_TOP || slavePtr->side == SIDE_BOTTOM) {
	    int w = Ux_ClampCells((long long) width + NeedX(slavePtr));

	    if (w > maxWidth) {
		maxWidth = w;
	    }
	    height = Ux_ClampCells((long long) height + NeedY(slavePtr));
	} else {
	    int h = Ux_ClampCells((long long) height + NeedY(slavePtr));

	    if (h > maxHeight) {
		maxHeight = h;
	    }
	    width = Ux_ClampCells((long long) width + NeedX(slavePtr));
	}
    }
    *widthPtr = (width > maxWidth) ? width : maxWidth;
    *heightPtr = (height > maxHeight) ? height : maxHeight;
}

/* The free area of a master that the parcels are cut from. */

struct Cavity {
    int x, y, width, height;
};

/*
 * The cut of a parcel along the one axis a side names: need cells and an
 * expanding slave's extra, no more than the cavity has left, taken from
 * the cavity's start (top, left) or its end.  The cavity's span shrinks.
 */

static void
CutSpan(
    int need, int extra,	/* The parcel's cells. */
    int atStart,		/* 1: cut from the start, else the end. */
    int *cavStartPtr, int *cavSizePtr,	/* The cavity along the axis. */
    int *startPtr, int *sizePtr)	/* Out: the parcel along it. */
{
    int size = need + extra;

    *cavSizePtr -= size;
    if (*cavSizePtr < 0) {
	size += *cavSizePtr;
	*cavSizePtr = 0;
    }
    if (atStart) {
	*startPtr = *cavStartPtr;
	*cavStartPtr += size;
    } else {
	*startPtr = *cavStartPtr + *cavSizePtr;
    }
    *sizePtr = size;
}

/*
 *----------------------------------------------------------------------
 *
 * CutParcel --
 *
 *	Cuts a slave's parcel off the side of the cavity (enlarged by an
 *	expanding slave's share of the spare room, shrunk to what is left
 *	when the cavity runs out) and fits the slave into it: its size by
 *	its fill and pads, its position by its anchor.
 *
 * Results:
 *	The slave's position and size in the master; a width or height
 *	below 1 means it gets no room.
 *
 * Side effects:
 *	The cavity shrinks by the parcel.
 *
 *----------------------------------------------------------------------
 */

static void
CutParcel(
    UxPacker *slavePtr,		/* The slave. */
    Cavity *cavPtr,		/* The master's free area. */
    int *xPtr, int *yPtr,	/* Out: the slave's position, */
    int *wPtr, int *hPtr)	/* and its size. */
{
    UxWindowRecord *slaveWin = slavePtr->window;
    int frameX, frameY, frameWidth, frameHeight, w, h;

    if (slavePtr->side == SIDE_TOP || slavePtr->side == SIDE_BOTTOM) {
	frameWidth = cavPtr->width;
	frameX = cavPtr->x;
	CutSpan(NeedY(slavePtr), (slavePtr->flags & EXPAND)
		? Expansion(slavePtr, cavPtr->height, 1) : 0,
		slavePtr->side == SIDE_TOP, &cavPtr->y, &cavPtr->height,
		&frameY, &frameHeight);
    } else {
	frameHeight = cavPtr->height;
	frameY = cavPtr->y;
	CutSpan(NeedX(slavePtr), (slavePtr->flags & EXPAND)
		? Expansion(slavePtr, cavPtr->width, 0) : 0,
		slavePtr->side == SIDE_LEFT, &cavPtr->x, &cavPtr->width,
		&frameX, &frameWidth);
    }

    /* The slave's size inside its parcel. */

    w = Ux_ClampCells((long long) slaveWin->reqWidth + slavePtr->iPadX);
    if ((slavePtr->flags & FILLX) || frameWidth - slavePtr->padX < w) {
	w = frameWidth - slavePtr->padX;
    }
    h = Ux_ClampCells((long long) slaveWin->reqHeight + slavePtr->iPadY);
    if ((slavePtr->flags & FILLY) || frameHeight - slavePtr->padY < h) {
	h = frameHeight - slavePtr->padY;
    }

    /*
     * Its position by the anchor, inside the parcel less the external pad
     * (the pads are even, so a centred slave sits where it would in the
     * whole parcel).
     */

    *xPtr = frameX + slavePtr->padX / 2 + Ux_AnchorColumn(slavePtr->anchor,
	    frameWidth - slavePtr->padX, w);
    *yPtr = frameY + slavePtr->padY / 2 + Ux_AnchorRow(slavePtr->anchor,
	    frameHeight - slavePtr->padY, h);
    *wPtr = w;
    *hPtr = h;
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
    int b, maxWidth, maxHeight;
    Cavity cavity;

    masterPtr->flags &= ~REQUESTED_REPACK;
    if (masterPtr->firstSlave == NULL || masterWin == NULL) {
	return;
    }

    /* A pass of this master already under way gives way to this one. */
    UxLayoutPass pass(masterPtr, &masterPtr->abortFlag);

    UxCheckSlaveList<UxPacker>(masterPtr, &uxPackMgr, "ArrangePacking");
    b = (masterWin->flags & UX_INTERNAL_BORDER) ? 1 : 0;
    NeededSize(masterPtr, b, &maxWidth, &maxHeight);

    if (UxGeomAskMasterSize(masterPtr, maxWidth, maxHeight, DONT_PROPAGATE,
	    QueueArrange)) {
	return;
    }

    cavity.x = cavity.y = b;
    cavity.width = masterWin->width - 2 * b;
    cavity.height = masterWin->height - 2 * b;

    for (slavePtr = masterPtr->firstSlave; slavePtr != NULL; ) {
	UxWindowRecord *slaveWin = slavePtr->window;
	int x, y, w, h;

	CutParcel(slavePtr, &cavity, &x, &y, &w, &h);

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
 * The extra room an expanding slave takes along one axis (vertical: the
 * height a top or bottom slave takes, else the width a left or right one
 * takes): the spare room shared equally among the expanding slaves of the
 * run of slaves of that axis that starts with it, never squeezing a later
 * slave of the other axis below its own need.  The walk starts at the
 * expanding slave, so the count is at least 1 before any division.
 */

static int
Expansion(UxPacker *slavePtr, int cavitySize, int vertical)
{
    int minExpand = cavitySize, numExpand = 0, curExpand, childSize;

    for (; slavePtr != NULL; slavePtr = slavePtr->nextSlave) {
	int isVertical = slavePtr->side == SIDE_TOP
		|| slavePtr->side == SIDE_BOTTOM;

	childSize = vertical ? NeedY(slavePtr) : NeedX(slavePtr);
	if (isVertical != vertical) {
	    curExpand = (cavitySize - childSize) / numExpand;
	    if (curExpand < minExpand) {
		minExpand = curExpand;
	    }
	} else {
	    cavitySize = Ux_ClampCells((long long) cavitySize - childSize);
	    if (slavePtr->flags & EXPAND) {
		numExpand++;
	    }
	}
    }
    curExpand = cavitySize / numExpand;
    if (curExpand < minExpand) {
	minExpand = curExpand;
    }
    return (minExpand < 0) ? 0 : minExpand;
}

/*
 *----------------------------------------------------------------------
 *
 * PackStructureProc --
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
PackStructureProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxPacker *packPtr = (UxPacker *) clientData;

    if (eventPtr->type == UX_MAP || eventPtr->type == UX_EXPOSE) {
	if (packPtr->firstSlave != NULL) {
	    QueueArrange(packPtr);
	}
    } else if (eventPtr->type == UX_DESTROY) {
	std::vector<UxPacker *> slaves;

	if (packPtr->master != NULL) {
	    Unlink(packPtr);
	}

	/*
	 * Detach the whole list before unmapping anyone: the Unmap scripts
	 * may change other windows, and must not find a list half taken
	 * apart.
	 */

	slaves = UxHoldSlaves(packPtr, 1);
	UxGeomUnhookMaster(packPtr, &uxPackerTable, ArrangePacking,
		REQUESTED_REPACK);
	UxReleaseSlaves(slaves, &uxPackMgr);
	Tcl_EventuallyFree(packPtr, Ux_FreeProc);
    }
}
