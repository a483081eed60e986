/*
 * place.cc --
 *
 *	The placer: puts each slave at a fixed or relative position and
 *	size inside its master, independently of the other slaves.  The
 *	master is the slave's parent, or the screen for a top-level window.
 *	One placement pass per master runs at idle time; the placer never
 *	asks its master for a size.
 *
 *	Re-entrance: the size, position and map calls of a pass dispatch
 *	events at once, and their scripts may forget, re-place or destroy
 *	slaves, or destroy the master.  A pass therefore guards itself as
 *	the packer's does: it holds the master's record and the current
 *	slave's record with Tcl_Preserve (both are freed through
 *	Tcl_EventuallyFree), and any change to the master's list, the
 *	master's destruction or a nested pass raises the running pass's
 *	abort flag.  The pass stops at once and, when its master lives on,
 *	queues a fresh pass that places the slaves it did not reach.
 */

#include "ux.h"

#include <cmath>
#include <stdio.h>
#include <string.h>
#include <string>

struct UxPlaceMaster;

struct UxPlaceSlave {
    UxWindowRecord *window;	/* The slave; NULL once destroyed. */
    UxPlaceMaster *master;	/* Its master while linked, else NULL. */
    UxPlaceSlave *nextSlave;	/* Next slave of the same master. */
    int x, y;			/* Absolute position (-x, -y), held within
				 * UX_MAX_CELLS like every size here. */
    double relX, relY;		/* Relative position (-relx, -rely). */
    int width, height;		/* Absolute size (-width, -height). */
    double relWidth, relHeight;	/* Relative size. */
    int anchor;			/* UX_ANCHOR_*: the point at the position. */
    int borderMode;		/* BM_INSIDE or BM_IGNORE. */
    int flags;			/* Bits below. */
};

/* UxPlaceSlave.flags: which of the absolute and relative values count. */
#define CHILD_REL_X		0x01
#define CHILD_REL_Y		0x02
#define CHILD_WIDTH		0x04
#define CHILD_REL_WIDTH		0x08
#define CHILD_HEIGHT		0x10
#define CHILD_REL_HEIGHT	0x20

#define BM_INSIDE	0
#define BM_IGNORE	1

struct UxPlaceMaster {
    UxWindowRecord *window;	/* The master; NULL for the screen and once
				 * destroyed. */
    UxPlaceSlave *firstSlave;	/* Newest slave first. */
    int flags;			/* PARENT_RECONFIG_PENDING. */
    int *abortFlag;		/* While a pass runs: its abort flag. */
};

#define PARENT_RECONFIG_PENDING	0x01

#define PLACE_EVENT_MASK	(UX_MAP | UX_EXPOSE | UX_DESTROY)

static void PlaceRequestProc(ClientData clientData, UxWindowRecord *winPtr);
static void PlaceLostSlaveProc(ClientData clientData,
	UxWindowRecord *winPtr);

UxGeomManager uxPlaceMgr = {
    "place", PlaceRequestProc, PlaceLostSlaveProc
};

/* Slave window -> UxPlaceSlave; master window (NULL: the screen) ->
 * UxPlaceMaster.  Process-wide, made by the first place command. */
static Tcl_HashTable uxPlaceSlaveTable;
static Tcl_HashTable uxPlaceMasterTable;
static int placeTablesInitialized = 0;

static UxPlaceSlave *FindPlaceSlave(UxWindowRecord *winPtr, int *newPtr);
static UxPlaceMaster *FindPlaceMaster(UxWindowRecord *winPtr);
static int PlaceConfigure(Tcl_Interp *interp, UxPlaceSlave *slavePtr,
	int argc, const char **argv);
static void UnlinkSlave(UxPlaceSlave *slavePtr);
static void RecomputePlacement(ClientData clientData);
static void SlaveStructureProc(ClientData clientData,
	UxEventRecord *eventPtr);
static void MasterStructureProc(ClientData clientData,
	UxEventRecord *eventPtr);

static const UxSubcommand placeSubcommands[] = {
    {"configure", 1},
    {"forget", 1},
    {"info", 1},
    {"slaves", 1},
    {NULL, 0}
};

static const UxSubcommand placeOptions[] = {
    {"-anchor", 2},
    {"-bordermode", 2},
    {"-height", 2},
    {"-relheight", 5},
    {"-relwidth", 5},
    {"-relx", 5},
    {"-rely", 5},
    {"-width", 2},
    {"-x", 2},
    {"-y", 2},
    {NULL, 0}
};

/* Indexed by border mode. */
static const UxSubcommand borderModes[] = {
    {"inside", 2},
    {"ignore", 2},
    {NULL, 0}
};

enum {OPT_ANCHOR, OPT_BORDERMODE, OPT_HEIGHT, OPT_RELHEIGHT, OPT_RELWIDTH,
    OPT_RELX, OPT_RELY, OPT_WIDTH, OPT_X, OPT_Y};

static void
QueuePass(UxPlaceMaster *masterPtr)
{
    if (!(masterPtr->flags & PARENT_RECONFIG_PENDING)) {
	masterPtr->flags |= PARENT_RECONFIG_PENDING;
	Tcl_DoWhenIdle(RecomputePlacement, masterPtr);
    }
}

/*
 * The screen changed size: the toplevels placed on it (the master record
 * without a window) are placed again at idle time.
 */

void
UxPlaceScreenResized(void)
{
    Tcl_HashEntry *hPtr;

    if (!placeTablesInitialized) {
	return;
    }
    hPtr = Tcl_FindHashEntry(&uxPlaceMasterTable, (char *) NULL);
    if (hPtr != NULL) {
	UxPlaceMaster *masterPtr = (UxPlaceMaster *) Tcl_GetHashValue(hPtr);

	if (masterPtr->firstSlave != NULL) {
	    QueuePass(masterPtr);
	}
    }
}

/*
 * Takes a slave record out of the slave table and its window's handler
 * list and frees it once nobody holds it.  The slave must be unlinked.
 */

static void
DiscardSlave(UxPlaceSlave *slavePtr, UxWindowRecord *winPtr)
{
    Tcl_HashEntry *hPtr =
	    Tcl_FindHashEntry(&uxPlaceSlaveTable, (char *) winPtr);

    if (hPtr != NULL) {
	Tcl_DeleteHashEntry(hPtr);
    }
    Ux_DeleteEventHandler(winPtr, PLACE_EVENT_MASK, SlaveStructureProc,
	    slavePtr);
    slavePtr->window = NULL;
    Tcl_EventuallyFree(slavePtr, Ux_FreeProc);
}

/* The slave record of a placed window, or NULL. */

static UxPlaceSlave *
PlacedSlave(UxWindowRecord *winPtr)
{
    Tcl_HashEntry *hPtr = Tcl_FindHashEntry(&uxPlaceSlaveTable,
	    (char *) winPtr);

    return (hPtr != NULL) ? (UxPlaceSlave *) Tcl_GetHashValue(hPtr) : NULL;
}

/* Checks that a sub-command has exactly its 3 words. */

static int
ThreeWords(Tcl_Interp *interp, int argc, const char **argv,
	const char *usage)
{
    if (argc != 3) {
	return Ux_WrongArgs(interp, argv[0], usage);
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * PlaceWindow --
 *
 *	Configures a window as a placer slave with option-value words:
 *	"place window ..." and "place configure window ...".
 *
 * Results:
 *	A standard result (see PlaceConfigure).
 *
 * Side effects:
 *	A new record takes the window from its previous manager, whose
 *	lost-slave procedure may unmap it and so run scripts: should they
 *	destroy or place the window, nothing is left to do here.
 *
 *----------------------------------------------------------------------
 */

static int
PlaceWindow(
    Tcl_Interp *interp,
    UxWindowRecord *winPtr,	/* The slave. */
    int argc,			/* Option-value words. */
    const char **argv)
{
    UxPlaceSlave *slavePtr;
    int isNew;

    if (UxGeomRefuseDying(interp, winPtr) != TCL_OK
	    || (!(winPtr->flags & UX_TOPLEVEL)
		&& UxGeomCheckMaster(interp, winPtr, &uxPlaceMgr) != TCL_OK)) {
	return TCL_ERROR;
    }
    /*
     * The record is made before the window is taken, so an Unmap script
     * run by the old manager that places the window again meets a record
     * not yet linked nor named by the window: it takes the window itself.
     */

    slavePtr = FindPlaceSlave(winPtr, &isNew);
    UxPreserve holdSlave(slavePtr);
    if (winPtr->geomMgr != &uxPlaceMgr || winPtr->geomData != slavePtr) {
	UxPreserve holdWindow(winPtr);

	Ux_ManageGeometry(winPtr, &uxPlaceMgr, slavePtr);
	if (slavePtr->window == NULL || winPtr->geomData != slavePtr) {
	    /*
	     * Destroyed, or forgotten or taken by those scripts: a record
	     * that is going must not be named as the manager's data.
	     */

	    if (uxMainPtr == winPtr->mainRecord
		    && UxWindowIsAlive(uxMainPtr, winPtr)
		    && winPtr->geomData == slavePtr) {
		Ux_ManageGeometry(winPtr, NULL, NULL);
	    }
	    Tcl_ResetResult(interp);
	    return TCL_OK;
	}
    }
    return PlaceConfigure(interp, slavePtr, argc, argv);
}

/* "place configure window option value ?option value ...?". */

static int
PlaceConfigureCmd(Tcl_Interp *interp, UxWindowRecord *winPtr, int argc,
	const char **argv)
{
    if (argc < 5) {
	return Ux_WrongArgs(interp, argv[0],
		" configure pathName option value ?option value ...?");
    }
    return PlaceWindow(interp, winPtr, argc - 3, argv + 3);
}

/*
 * "place forget window": a window that is not placed (or whose
 * destruction has begun: its handler lets go of it) is left alone.
 */

static int
PlaceForgetCmd(Tcl_Interp *interp, UxWindowRecord *winPtr, int argc,
	const char **argv)
{
    UxPlaceSlave *slavePtr;

    if (ThreeWords(interp, argc, argv, " forget pathName") != TCL_OK) {
	return TCL_ERROR;
    }
    slavePtr = PlacedSlave(winPtr);
    if (slavePtr == NULL || (winPtr->flags & UX_DESTROYED)) {
	return TCL_OK;
    }
    UnlinkSlave(slavePtr);
    DiscardSlave(slavePtr, winPtr);
    Ux_ManageGeometry(winPtr, NULL, NULL);
    Ux_HideWindow(winPtr);
    return TCL_OK;
}

/* One axis of place info: " -relNAME fraction" when relative, else
 * " -NAME cells" when the cells count, else nothing. */

static void
AppendPlaceOption(std::string &info, const char *name, int relative,
	double fraction, int cellsCount, int cells)
{
    char buffer[100];

    if (relative) {
	snprintf(buffer, sizeof(buffer), " -rel%s %.4g", name, fraction);
    } else if (cellsCount) {
	snprintf(buffer, sizeof(buffer), " -%s %d", name, cells);
    } else {
	return;
    }
    info += buffer;
}

/*
 * "place info window": the options of a placed window in the order
 * -x/-relx, -y/-rely, then the size options that count, -anchor and
 * -bordermode when it is ignore; an empty result for a window that is not
 * placed.  A window whose destruction has begun is refused.
 */

static int
PlaceInfoCmd(Tcl_Interp *interp, UxWindowRecord *winPtr, int argc,
	const char **argv)
{
    UxPlaceSlave *slavePtr;
    std::string info;

    if (ThreeWords(interp, argc, argv, " info pathName") != TCL_OK
	    || UxGeomRefuseDying(interp, winPtr) != TCL_OK) {
	return TCL_ERROR;
    }
    slavePtr = PlacedSlave(winPtr);
    if (slavePtr == NULL) {
	return TCL_OK;
    }
    int flags = slavePtr->flags;

    AppendPlaceOption(info, "x", flags & CHILD_REL_X, slavePtr->relX, 1,
	    slavePtr->x);
    AppendPlaceOption(info, "y", flags & CHILD_REL_Y, slavePtr->relY, 1,
	    slavePtr->y);
    AppendPlaceOption(info, "width", flags & CHILD_REL_WIDTH,
	    slavePtr->relWidth, flags & CHILD_WIDTH, slavePtr->width);
    AppendPlaceOption(info, "height", flags & CHILD_REL_HEIGHT,
	    slavePtr->relHeight, flags & CHILD_HEIGHT, slavePtr->height);
    info += " -anchor ";
    info += Ux_NameOfAnchor(slavePtr->anchor);
    if (slavePtr->borderMode == BM_IGNORE) {
	info += " -bordermode ignore";
    }
    /* Every option came with a leading space; the first one drops it. */
    Tcl_SetResult(interp, (char *) info.c_str() + 1, TCL_VOLATILE);
    return TCL_OK;
}

/* "place slaves window": most recently linked first. */

static int
PlaceSlavesCmd(Tcl_Interp *interp, UxWindowRecord *winPtr, int argc,
	const char **argv)
{
    Tcl_HashEntry *hPtr;

    if (ThreeWords(interp, argc, argv, " slaves pathName") != TCL_OK
	    || UxGeomRefuseDying(interp, winPtr) != TCL_OK) {
	return TCL_ERROR;
    }
    hPtr = Tcl_FindHashEntry(&uxPlaceMasterTable, (char *) winPtr);
    if (hPtr != NULL) {
	UxPlaceMaster *masterPtr = (UxPlaceMaster *) Tcl_GetHashValue(hPtr);

	UxAppendSlaveNames(interp, masterPtr->firstSlave);
    }
    return TCL_OK;
}

/* A sub-command of place, given the window it names (argv[2]). */
typedef int (PlaceSubcommandProc)(Tcl_Interp *interp, UxWindowRecord *winPtr,
	int argc, const char **argv);

/* Indexed like placeSubcommands. */
static PlaceSubcommandProc *const placeSubcommandProcs[] = {
    PlaceConfigureCmd, PlaceForgetCmd, PlaceInfoCmd, PlaceSlavesCmd
};
static_assert(UxOneRowPerName(placeSubcommandProcs, placeSubcommands),
	"one procedure per sub-command");

/*
 *----------------------------------------------------------------------
 *
 * Ux_PlaceCmd --
 *
 *	The "place" command.
 *
 * Results:
 *	A standard result.
 *
 * Side effects:
 *	Places, re-places and forgets windows.  Taking a window from another
 *	manager, and forgetting one, unmaps it: events are dispatched and
 *	scripts may run.
 *
 *----------------------------------------------------------------------
 */

int
Ux_PlaceCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxWindowRecord *mainWin = UxLiveMainWindow(clientData, interp);
    UxWindowRecord *winPtr;
    int index;

    if (mainWin == NULL) {
	return TCL_ERROR;
    }
    if (!placeTablesInitialized) {
	Tcl_InitHashTable(&uxPlaceSlaveTable, TCL_ONE_WORD_KEYS);
	Tcl_InitHashTable(&uxPlaceMasterTable, TCL_ONE_WORD_KEYS);
	placeTablesInitialized = 1;
    }
    if (argc < 3) {
	return Ux_WrongArgs(interp, argv[0], " option|pathName args");
    }

    if (argv[1][0] == '.') {
	winPtr = Ux_FindWindowByPath(interp, argv[1], mainWin);
	if (winPtr == NULL) {
	    return TCL_ERROR;
	}
	return PlaceWindow(interp, winPtr, argc - 2, argv + 2);
    }

    /* The window is looked up before the sub-command is matched. */
    winPtr = Ux_FindWindowByPath(interp, argv[2], mainWin);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    index = Ux_MatchSubcommand(argv[1], placeSubcommands);
    if (index < 0) {
	Tcl_AppendResult(interp, "unknown or ambiguous option \"", argv[1],
		"\": must be configure, forget, info, or slaves",
		(char *) NULL);
	return TCL_ERROR;
    }
    return placeSubcommandProcs[index](interp, winPtr, argc, argv);
}

/*
 * Finds the slave record of a window or makes one with the initial values
 * (absolute 0, 0, natural size, anchor nw, border mode inside).  The
 * caller hands the window to the placer with Ux_ManageGeometry.
 */

static UxPlaceSlave *
FindPlaceSlave(UxWindowRecord *winPtr, int *newPtr)
{
    UxPlaceSlave *slavePtr = UxGeomRecord<UxPlaceSlave>(&uxPlaceSlaveTable,
	    winPtr, PLACE_EVENT_MASK, SlaveStructureProc, newPtr);

    if (*newPtr) {
	slavePtr->anchor = UX_ANCHOR_NW;
	slavePtr->borderMode = BM_INSIDE;
    }
    return slavePtr;
}

/* Finds or makes the master record of a window (NULL: the screen). */

static UxPlaceMaster *
FindPlaceMaster(UxWindowRecord *winPtr)
{
    int isNew;

    return UxGeomRecord<UxPlaceMaster>(&uxPlaceMasterTable, winPtr,
	    PLACE_EVENT_MASK, MasterStructureProc, &isNew);
}

/*
 * A cell-count option of place (-x, -y, -width, -height): the value goes
 * in *cellsPtr, and the flags gain setBits and lose clearBits, the
 * relative option of the same axis.  With emptyForgets an empty value
 * drops both, leaving the slave's own request.  A standard result.
 */

static int
SetCellsOption(
    Tcl_Interp *interp,
    UxWindowRecord *winPtr,	/* The slave. */
    const char *value,		/* The option's value. */
    int emptyForgets,		/* 1: "" unsets the option. */
    int *cellsPtr,		/* Out: the value. */
    int *flagsPtr,		/* The slave's flags. */
    int setBits, int clearBits)
{
    int n;

    if (emptyForgets && value[0] == '\0') {
	*flagsPtr &= ~(setBits | clearBits);
	return TCL_OK;
    }
    if (Ux_GetCoord(interp, winPtr, value, &n) != TCL_OK) {
	return TCL_ERROR;
    }
    *cellsPtr = Ux_ClampCells(n);
    *flagsPtr = (*flagsPtr & ~clearBits) | setBits;
    return TCL_OK;
}

/* A fraction option of place (-relx, -rely, -relwidth, -relheight), the
 * same way. */

static int
SetFractionOption(
    Tcl_Interp *interp,
    const char *value,		/* The option's value. */
    double *fractionPtr,	/* Out: the value. */
    int *flagsPtr,		/* The slave's flags. */
    int setBits, int clearBits)
{
    double d;

    if (Tcl_GetDouble(interp, value, &d) != TCL_OK) {
	return TCL_ERROR;
    }
    *fractionPtr = d;
    *flagsPtr = (*flagsPtr & ~clearBits) | setBits;
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * PlaceConfigure --
 *
 *	Applies option-value pairs to a slave, links it to its master and
 *	queues a pass.
 *
 * Results:
 *	A standard result.  The first bad option stops the walk, but the
 *	slave is linked and a pass queued all the same: a window named in a
 *	failing place command is placed, with the options that were good.
 *
 *----------------------------------------------------------------------
 */

static int
PlaceConfigure(
    Tcl_Interp *interp,
    UxPlaceSlave *slavePtr,
    int argc,			/* Option-value words. */
    const char **argv)
{
    UxWindowRecord *winPtr = slavePtr->window;
    int result = TCL_OK;

    for (int i = 0; i < argc; i += 2) {
	const char *option = argv[i];
	const char *value = UxGeomOptionValue(interp, i, argc, argv);
	int n;

	if (value == NULL) {
	    result = TCL_ERROR;
	    break;
	}
	switch (Ux_MatchSubcommand(option, placeOptions)) {
	case OPT_ANCHOR:
	    result = Ux_GetAnchor(interp, value, &slavePtr->anchor);
	    break;
	case OPT_BORDERMODE:
	    n = Ux_MatchSubcommand(value, borderModes);
	    if (n >= 0) {
		slavePtr->borderMode = n;
	    } else {
		Tcl_AppendResult(interp, "bad border mode \"", value,
			"\": must be ignore or inside", (char *) NULL);
		result = TCL_ERROR;
	    }
	    break;
	case OPT_HEIGHT:
	    result = SetCellsOption(interp, winPtr, value, 1, &slavePtr->height,
		    &slavePtr->flags, CHILD_HEIGHT, CHILD_REL_HEIGHT);
	    break;
	case OPT_RELHEIGHT:
	    result = SetFractionOption(interp, value, &slavePtr->relHeight,
		    &slavePtr->flags, CHILD_REL_HEIGHT, CHILD_HEIGHT);
	    break;
	case OPT_RELWIDTH:
	    result = SetFractionOption(interp, value, &slavePtr->relWidth,
		    &slavePtr->flags, CHILD_REL_WIDTH, CHILD_WIDTH);
	    break;
	case OPT_RELX:
	    result = SetFractionOption(interp, value, &slavePtr->relX,
		    &slavePtr->flags, CHILD_REL_X, 0);
	    break;
	case OPT_RELY:
	    result = SetFractionOption(interp, value, &slavePtr->relY,
		    &slavePtr->flags, CHILD_REL_Y, 0);
	    break;
	case OPT_WIDTH:
	    result = SetCellsOption(interp, winPtr, value, 1, &slavePtr->width,
		    &slavePtr->flags, CHILD_WIDTH, CHILD_REL_WIDTH);
	    break;
	case OPT_X:
	    result = SetCellsOption(interp, winPtr, value, 0, &slavePtr->x,
		    &slavePtr->flags, 0, CHILD_REL_X);
	    break;
	case OPT_Y:
	    result = SetCellsOption(interp, winPtr, value, 0, &slavePtr->y,
		    &slavePtr->flags, 0, CHILD_REL_Y);
	    break;
	default:
	    Tcl_AppendResult(interp, "unknown or ambiguous option \"", option,
		    "\": must be -anchor, -bordermode, -height, -relheight, "
		    "-relwidth, -relx, -rely, -width, -x, or -y",
		    (char *) NULL);
	    result = TCL_ERROR;
	    break;
	}
	if (result != TCL_OK) {
	    break;
	}
    }

    /*
     * A slave is linked once, to its parent or, for a top-level window, to
     * the screen; a new slave goes to the head of the list.
     */

    if (slavePtr->master == NULL) {
	UxPlaceMaster *masterPtr = FindPlaceMaster(
		(winPtr->flags & UX_TOPLEVEL) ? NULL : winPtr->parent);

	slavePtr->master = masterPtr;
	slavePtr->nextSlave = masterPtr->firstSlave;
	masterPtr->firstSlave = slavePtr;
	UxAbortPass(masterPtr);
    }
    QueuePass(slavePtr->master);
    UxCheckSlaveList<UxPlaceSlave>(slavePtr->master, &uxPlaceMgr,
	    "PlaceConfigure");
    return result;
}

/* Takes a slave out of its master's list; a running pass of that master
 * stops and starts again (the list it walks changed). */

static void
UnlinkSlave(UxPlaceSlave *slavePtr)
{
    UxPlaceMaster *masterPtr = slavePtr->master;

    if (masterPtr == NULL) {
	return;
    }
    UxUnlinkFromMaster(slavePtr, "UnlinkSlave couldn't find slave to unlink");
    UxAbortPass(masterPtr);
    slavePtr->master = NULL;
}

/*
 * A relative value of an extent in whole cells: halves go away from zero
 * for positions (away flag), up for sizes; clamped first so that huge and
 * infinite values stay integers.
 */

static int
RelativeCells(double rel, int extent, int away)
{
    double v = rel * extent + ((away && !(rel > 0)) ? -0.5 : 0.5);

    if (std::isnan(v)) {
	return 0;		/* An infinite fraction of nothing. */
    }
    if (v > UX_MAX_CELLS) {
	v = UX_MAX_CELLS;
    } else if (v < -UX_MAX_CELLS) {
	v = -UX_MAX_CELLS;
    }
    return (int) v;
}

/*
 * Where a slave goes in its master (NULL: the screen) and its size: the
 * absolute or relative values its flags choose, inside the master's border
 * when the border mode says so, moved by the anchor, at least 1 x 1.
 */

static void
SlaveGeometry(
    UxPlaceSlave *slavePtr,	/* The slave. */
    UxWindowRecord *masterWin,	/* Its master, or NULL for the screen. */
    int *xPtr, int *yPtr,	/* Out: position in the master, */
    int *wPtr, int *hPtr)	/* and size. */
{
    UxWindowRecord *slaveWin = slavePtr->window;
    int W, H, b = 0, x, y, w, h;

    /* The master's inside: the screen, or the window less its border. */

    if (masterWin == NULL) {
	W = slaveWin->mainRecord->screenWidth;
	H = slaveWin->mainRecord->screenHeight;
    } else {
	if (slavePtr->borderMode == BM_INSIDE
		&& (masterWin->flags & UX_INTERNAL_BORDER)) {
	    b = 1;
	}
	W = masterWin->width - 2 * b;
	H = masterWin->height - 2 * b;
    }

    x = (slavePtr->flags & CHILD_REL_X)
	    ? RelativeCells(slavePtr->relX, W, 1) : slavePtr->x;
    x += b;
    y = (slavePtr->flags & CHILD_REL_Y)
	    ? RelativeCells(slavePtr->relY, H, 1) : slavePtr->y;
    y += b;
    if (slavePtr->flags & CHILD_REL_WIDTH) {
	w = RelativeCells(slavePtr->relWidth, W, 0);
    } else if (slavePtr->flags & CHILD_WIDTH) {
	w = slavePtr->width;
    } else {
	w = Ux_ClampCells(slaveWin->reqWidth);
    }
    if (slavePtr->flags & CHILD_REL_HEIGHT) {
	h = RelativeCells(slavePtr->relHeight, H, 0);
    } else if (slavePtr->flags & CHILD_HEIGHT) {
	h = slavePtr->height;
    } else {
	h = Ux_ClampCells(slaveWin->reqHeight);
    }

    /* The anchor point of the slave goes at the position. */
    *xPtr = x + Ux_AnchorColumn(slavePtr->anchor, 0, w);
    *yPtr = y + Ux_AnchorRow(slavePtr->anchor, 0, h);
    *wPtr = (w < 1) ? 1 : w;
    *hPtr = (h < 1) ? 1 : h;
}

/*
 *----------------------------------------------------------------------
 *
 * RecomputePlacement --
 *
 *	The idle procedure that places every slave of one master.
 *
 * Side effects:
 *	Resizes, moves and maps slaves; each call may dispatch events and
 *	run scripts.  After each, the pass stops when its abort flag is up
 *	and queues a new pass when its master still exists.
 *
 *----------------------------------------------------------------------
 */

static void
RecomputePlacement(ClientData clientData)
{
    UxPlaceMaster *masterPtr = (UxPlaceMaster *) clientData;
    UxPlaceSlave *slavePtr;

    masterPtr->flags &= ~PARENT_RECONFIG_PENDING;
    if (masterPtr->firstSlave == NULL) {
	return;
    }
    UxLayoutPass pass(masterPtr, &masterPtr->abortFlag);

    UxCheckSlaveList<UxPlaceSlave>(masterPtr, &uxPlaceMgr,
	    "RecomputePlacement");
    for (slavePtr = masterPtr->firstSlave; slavePtr != NULL; ) {
	UxWindowRecord *slaveWin = slavePtr->window;
	int x, y, w, h;

	SlaveGeometry(slavePtr, masterPtr->window, &x, &y, &w, &h);

	/* Apply it; the calls may run scripts (see the file's header). */

	{
	    UxPreserve holdSlave(slavePtr);

	    UxSetSlaveGeometry(slaveWin, x, y, w, h, &pass.abort);
	    if (pass.abort) {
		break;
	    }
	    slavePtr = slavePtr->nextSlave;
	}
    }

    if (pass.abort && masterPtr->firstSlave != NULL) {
	/* Someone changed this master under the pass: place again. */
	QueuePass(masterPtr);
    }
}

/* A slave's request changed; a slave whose size is fixed ignores it. */

static void
PlaceRequestProc(ClientData clientData, UxWindowRecord *winPtr)
{
    UxPlaceSlave *slavePtr = (UxPlaceSlave *) clientData;

    if ((slavePtr->flags & (CHILD_WIDTH | CHILD_REL_WIDTH))
	    && (slavePtr->flags & (CHILD_HEIGHT | CHILD_REL_HEIGHT))) {
	return;
    }
    if (slavePtr->master != NULL) {
	QueuePass(slavePtr->master);
    }
}

/*
 * Another manager took the slave: the record goes, and the window is
 * unmapped (which dispatches events; the record is out of every list by
 * then, so their scripts cannot reach it).
 */

static void
PlaceLostSlaveProc(ClientData clientData, UxWindowRecord *winPtr)
{
    UxPlaceSlave *slavePtr = (UxPlaceSlave *) clientData;
    UxPlaceMaster *masterPtr = slavePtr->master;
    UxWindowRecord *masterWin = masterPtr ? masterPtr->window : NULL;
    int notParent = (masterPtr != NULL && masterWin != winPtr->parent);
    UxPreserve holdWindow(winPtr);
    UxMainRecord *mainPtr = winPtr->mainRecord;

    /*
     * The window no longer names the record (Ux_ManageGeometry cleared its
     * fields), so an Unmap script that places it again makes a new record
     * without meeting the old one.
     */

    UnlinkSlave(slavePtr);
    DiscardSlave(slavePtr, winPtr);
    if (notParent) {
	Ux_UnmaintainGeometry(winPtr, masterWin);
    }
    if (uxMainPtr == mainPtr && UxWindowIsAlive(mainPtr, winPtr)) {
	Ux_HideWindow(winPtr);
    }
}

static void
SlaveStructureProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxPlaceSlave *slavePtr = (UxPlaceSlave *) clientData;

    if (eventPtr->type == UX_DESTROY) {
	UnlinkSlave(slavePtr);
	DiscardSlave(slavePtr, eventPtr->window);
    }
}

/*
 * Map and Expose of a master place its slaves again.  Its destruction
 * releases the slaves still listed and frees the record once a running
 * pass lets go of it.
 */

static void
MasterStructureProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxPlaceMaster *masterPtr = (UxPlaceMaster *) clientData;

    if (eventPtr->type == UX_MAP || eventPtr->type == UX_EXPOSE) {
	if (masterPtr->firstSlave != NULL) {
	    QueuePass(masterPtr);
	}
    } else if (eventPtr->type == UX_DESTROY) {
	UxPlaceSlave *slavePtr, *nextPtr;

	for (slavePtr = masterPtr->firstSlave; slavePtr != NULL;
		slavePtr = nextPtr) {
	    nextPtr = slavePtr->nextSlave;
	    slavePtr->master = NULL;
	    slavePtr->nextSlave = NULL;
	}
	masterPtr->firstSlave = NULL;
	UxGeomUnhookMaster(masterPtr, &uxPlaceMasterTable, RecomputePlacement,
		PARENT_RECONFIG_PENDING);
	Tcl_EventuallyFree(masterPtr, Ux_FreeProc);
    }
}
