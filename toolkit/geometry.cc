/*
 * geometry.cc --
 *
 *	The contract between windows and geometry managers: size requests,
 *	taking and releasing slaves, internal borders, and the service that
 *	keeps a slave placed relative to a master that is not its parent.
 *	The maintenance table is process-wide and made on first use.
 */

#include "ux.h"

#define UX_MAINTAIN_MASK (UX_UNMAP | UX_MAP | UX_EXPOSE | UX_DESTROY)

struct UxMaintainSlave {
    UxWindowRecord *slave;	/* The maintained slave. */
    UxWindowRecord *master;	/* Its master (not its parent). */
    int x, y;			/* Wanted position, relative to master. */
    int width, height;		/* Wanted size. */
    UxMaintainSlave *next;	/* Next slave of the same master. */
};

struct UxMaintainMaster {
    UxWindowRecord *ancestor;	/* Parent of the highest window that
				 * carries MaintainMasterProc. */
    int checkScheduled;		/* 1 while MaintainCheckProc is queued. */
    UxMaintainSlave *slaves;	/* Head of the slave list; never empty
				 * while the record exists. */
};

/* Master window -> UxMaintainMaster. */
static Tcl_HashTable uxMaintainTable;
static int maintainInitialized = 0;

static void MaintainMasterProc(ClientData clientData,
	UxEventRecord *eventPtr);
static void MaintainSlaveProc(ClientData clientData,
	UxEventRecord *eventPtr);
static void MaintainCheckProc(ClientData clientData);

/*
 *----------------------------------------------------------------------
 *
 * Ux_ManageGeometry --
 *
 *	Makes a geometry manager the owner of a window, or releases the
 *	window (manager NULL).
 *
 * Side effects:
 *	When another manager, or the same one with other client data, takes
 *	a managed window, the old manager's lost-slave procedure is called
 *	first.  Releasing calls nothing.
 *
 *	The lost-slave procedure may unmap the window and so run scripts,
 *	which may hand the window to a manager again (an Unmap binding that
 *	packs it).  The window names no manager while the procedure runs,
 *	so such a manager records itself in the window's fields; it is then
 *	told in turn that it lost the window, until nobody but the new
 *	manager holds it.  A window whose destruction began meanwhile gets
 *	no manager.
 *
 *----------------------------------------------------------------------
 */

void
Ux_ManageGeometry(
    UxWindowRecord *winPtr,	/* The slave. */
    UxGeomManager *mgrPtr,	/* Its new manager, or NULL. */
    ClientData clientData)	/* The new manager's data for the slave. */
{
    while (mgrPtr != NULL && winPtr->geomMgr != NULL
	    && (winPtr->geomMgr != mgrPtr || winPtr->geomData != clientData)) {
	UxGeomManager *oldPtr = winPtr->geomMgr;
	ClientData oldData = winPtr->geomData;

	winPtr->geomMgr = NULL;
	winPtr->geomData = NULL;
	if (oldPtr->lostSlaveProc != NULL) {
	    oldPtr->lostSlaveProc(oldData, winPtr);
	}
    }
    if (mgrPtr != NULL && (winPtr->flags & UX_DESTROYED)) {
	return;
    }
    winPtr->geomMgr = mgrPtr;
    winPtr->geomData = clientData;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_GeometryRequest --
 *
 *	Records the size a window wants (at least 1 x 1).  A huge request
 *	is kept as it is: the managers hold what they read of it within
 *	UX_MAX_CELLS.
 *
 * Side effects:
 *	A changed request is passed to the window's manager.
 *
 *----------------------------------------------------------------------
 */

void
Ux_GeometryRequest(
    UxWindowRecord *winPtr,	/* Window asking for a size. */
    int reqWidth,		/* Wanted columns. */
    int reqHeight)		/* Wanted rows. */
{
    if (reqWidth <= 0) {
	reqWidth = 1;
    }
    if (reqHeight <= 0) {
	reqHeight = 1;
    }
    if (reqWidth == winPtr->reqWidth && reqHeight == winPtr->reqHeight) {
	return;
    }
    winPtr->reqWidth = reqWidth;
    winPtr->reqHeight = reqHeight;
    if (winPtr->geomMgr != NULL && winPtr->geomMgr->requestProc != NULL) {
	winPtr->geomMgr->requestProc(winPtr->geomData, winPtr);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_SetInternalBorder --
 *
 *	Announces whether a master keeps a border of one cell free inside
 *	its edges.
 *
 * Side effects:
 *	On a change, the manager of every child is told (through its request
 *	procedure) so that it arranges the master's slaves again.
 *
 *----------------------------------------------------------------------
 */

void
Ux_SetInternalBorder(
    UxWindowRecord *winPtr,	/* The master. */
    int on)			/* Non-zero: it has a border. */
{
    UxWindowRecord *childPtr;

    if (!(winPtr->flags & UX_INTERNAL_BORDER) == !on) {
	return;
    }
    if (on) {
	winPtr->flags |= UX_INTERNAL_BORDER;
    } else {
	winPtr->flags &= ~UX_INTERNAL_BORDER;
    }
    for (childPtr = winPtr->firstChild; childPtr != NULL;
	    childPtr = childPtr->nextSibling) {
	if (childPtr->geomMgr != NULL
		&& childPtr->geomMgr->requestProc != NULL) {
	    childPtr->geomMgr->requestProc(childPtr->geomData, childPtr);
	}
    }
}

static void
InitMaintainTable(void)
{
    if (!maintainInitialized) {
	Tcl_InitHashTable(&uxMaintainTable, TCL_ONE_WORD_KEYS);
	maintainInitialized = 1;
    }
}

/*
 * Converts a position relative to the master into one relative to the
 * slave's parent.  The result says whether the slave may be shown: only
 * when every window passed on the way (the master included) is mapped.
 */

static int
MasterToParent(
    UxMaintainSlave *slavePtr,	/* The maintained slave. */
    int *xPtr,			/* Out: column in the slave's parent. */
    int *yPtr)			/* Out: row in the slave's parent. */
{
    UxWindowRecord *winPtr;
    int x = slavePtr->x, y = slavePtr->y, show = 1;

    for (winPtr = slavePtr->master; winPtr != slavePtr->slave->parent;
	    winPtr = winPtr->parent) {
	x = Ux_ClampCells((long long) x + winPtr->x);
	y = Ux_ClampCells((long long) y + winPtr->y);
	if (!(winPtr->flags & UX_MAPPED)) {
	    show = 0;
	}
    }
    *xPtr = x;
    *yPtr = y;
    return show;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_MaintainGeometry --
 *
 *	Keeps a slave at a geometry given relative to a master that lies
 *	inside the slave's parent (or is that parent), and shows it only
 *	while the master's whole line of ancestors up to the parent is
 *	mapped.
 *
 * Side effects:
 *	Registers event handlers on the slave and on the master and its
 *	ancestors below the slave's parent; moves, resizes, maps or unmaps
 *	the slave, which dispatches its Map, Expose or Unmap events.
 *
 *----------------------------------------------------------------------
 */

void
Ux_MaintainGeometry(
    UxWindowRecord *slavePtr,	/* Window to keep placed. */
    UxWindowRecord *masterPtr,	/* Window it is placed against. */
    int x, int y,		/* Position relative to the master. */
    int width, int height)	/* Size of the slave. */
{
    Tcl_HashEntry *hPtr;
    UxMaintainMaster *mPtr;
    UxMaintainSlave *sPtr;
    UxWindowRecord *winPtr;
    int isNew, px, py, show;

    InitMaintainTable();
    hPtr = Tcl_CreateHashEntry(&uxMaintainTable, (char *) masterPtr, &isNew);
    if (isNew) {
	mPtr = (UxMaintainMaster *) Ux_Alloc(sizeof(UxMaintainMaster));
	mPtr->ancestor = masterPtr;
	mPtr->checkScheduled = 0;
	mPtr->slaves = NULL;
	Tcl_SetHashValue(hPtr, mPtr);
    } else {
	mPtr = (UxMaintainMaster *) Tcl_GetHashValue(hPtr);
    }

    for (sPtr = mPtr->slaves; sPtr != NULL; sPtr = sPtr->next) {
	if (sPtr->slave == slavePtr) {
	    break;
	}
    }
    if (sPtr == NULL) {
	sPtr = (UxMaintainSlave *) Ux_Alloc(sizeof(UxMaintainSlave));
	sPtr->slave = slavePtr;
	sPtr->master = masterPtr;
	sPtr->next = mPtr->slaves;
	mPtr->slaves = sPtr;
	Ux_CreateEventHandler(slavePtr, UX_MAINTAIN_MASK, MaintainSlaveProc,
		sPtr);

	/*
	 * Every window from the master up to the slave's parent must report
	 * its changes; those below the current ancestor already do.
	 */

	for (winPtr = masterPtr; winPtr != slavePtr->parent;
		winPtr = winPtr->parent) {
	    if (winPtr == NULL) {
		Tcl_Panic("Ux_MaintainGeometry: master is not inside the "
			"slave's parent");
	    }
	    if (winPtr == mPtr->ancestor) {
		Ux_CreateEventHandler(winPtr, UX_MAINTAIN_MASK,
			MaintainMasterProc, mPtr);
		mPtr->ancestor = winPtr->parent;
	    }
	}
    }

    sPtr->x = x;
    sPtr->y = y;
    sPtr->width = width;
    sPtr->height = height;

    show = MasterToParent(sPtr, &px, &py);
    if (px != slavePtr->x || py != slavePtr->y
	    || width != slavePtr->width || height != slavePtr->height) {
	Ux_SetWindowPosition(slavePtr, px, py);
	Ux_SetWindowSize(slavePtr, width, height);
    }
    if (show) {
	Ux_ShowWindow(slavePtr);
    } else {
	Ux_HideWindow(slavePtr);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_UnmaintainGeometry --
 *
 *	Ends the maintenance of a slave against a master.
 *
 * Side effects:
 *	Unmaps the slave (unless it is being destroyed), also when it was
 *	not maintained.  Frees the slave's record, and the master's with its
 *	handlers and queued check when this was its last slave.
 *
 *----------------------------------------------------------------------
 */

void
Ux_UnmaintainGeometry(
    UxWindowRecord *slavePtr,	/* The slave. */
    UxWindowRecord *masterPtr)	/* Its master. */
{
    Tcl_HashEntry *hPtr;
    UxMaintainMaster *mPtr;
    UxMaintainSlave *sPtr, *prevPtr;
    UxWindowRecord *winPtr;

    InitMaintainTable();
    if (!(slavePtr->flags & UX_DESTROYED)) {
	Ux_HideWindow(slavePtr);
    }
    hPtr = Tcl_FindHashEntry(&uxMaintainTable, (char *) masterPtr);
    if (hPtr == NULL) {
	return;
    }
    mPtr = (UxMaintainMaster *) Tcl_GetHashValue(hPtr);
    prevPtr = NULL;
    for (sPtr = mPtr->slaves; sPtr != NULL; sPtr = sPtr->next) {
	if (sPtr->slave == slavePtr) {
	    break;
	}
	prevPtr = sPtr;
    }
    if (sPtr == NULL) {
	return;
    }

    if (prevPtr == NULL) {
	mPtr->slaves = sPtr->next;
    } else {
	prevPtr->next = sPtr->next;
    }
    Ux_DeleteEventHandler(slavePtr, UX_MAINTAIN_MASK, MaintainSlaveProc,
	    sPtr);
    Ux_Free(sPtr);

    if (mPtr->slaves == NULL) {
	if (mPtr->ancestor != NULL) {
	    for (winPtr = masterPtr; winPtr != NULL; winPtr = winPtr->parent) {
		Ux_DeleteEventHandler(winPtr, UX_MAINTAIN_MASK,
			MaintainMasterProc, mPtr);
		if (winPtr == mPtr->ancestor) {
		    break;
		}
	    }
	}
	if (mPtr->checkScheduled) {
	    Tcl_CancelIdleCall(MaintainCheckProc, mPtr);
	}
	Tcl_DeleteHashEntry(hPtr);
	Ux_Free(mPtr);
    }
}

/*
 * Event handler on the master and its ancestors: a change of mapping or
 * exposure queues one re-check of the slaves; the master's destruction
 * ends every maintenance against it.
 */

static void
MaintainMasterProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxMaintainMaster *mPtr = (UxMaintainMaster *) clientData;

    if (eventPtr->type & (UX_EXPOSE | UX_MAP | UX_UNMAP)) {
	if (!mPtr->checkScheduled) {
	    mPtr->checkScheduled = 1;
	    Tcl_DoWhenIdle(MaintainCheckProc, mPtr);
	}
    } else if (eventPtr->type & UX_DESTROY) {
	int last;

	/* The last call frees the master record: note it beforehand. */
	do {
	    UxMaintainSlave *sPtr = mPtr->slaves;

	    last = (sPtr->next == NULL);
	    Ux_UnmaintainGeometry(sPtr->slave, sPtr->master);
	} while (!last);
    }
}

/* Event handler on the slave: its destruction ends its maintenance. */

static void
MaintainSlaveProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxMaintainSlave *sPtr = (UxMaintainSlave *) clientData;

    if (eventPtr->type & UX_DESTROY) {
	Ux_UnmaintainGeometry(sPtr->slave, sPtr->master);
    }
}

/*
 * Idle procedure: places every slave of a master again after the master
 * or one of its ancestors moved, was mapped or unmapped.  Only positions
 * are re-applied, not sizes.
 */

static void
MaintainCheckProc(ClientData clientData)
{
    UxMaintainMaster *mPtr = (UxMaintainMaster *) clientData;
    UxMaintainSlave *sPtr;
    int px, py, show;

    mPtr->checkScheduled = 0;
    for (sPtr = mPtr->slaves; sPtr != NULL; sPtr = sPtr->next) {
	show = MasterToParent(sPtr, &px, &py);
	if (px != sPtr->slave->x || py != sPtr->slave->y) {
	    Ux_SetWindowPosition(sPtr->slave, px, py);
	}
	if (show) {
	    Ux_ShowWindow(sPtr->slave);
	} else {
	    Ux_HideWindow(sPtr->slave);
	}
    }
}

/*
 * The side of the block an anchor holds it to, by anchor code: -1 the
 * start (west, north), 1 the end (east, south), 0 the middle.
 */
static const signed char anchorColumnSide[] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
static const signed char anchorRowSide[] = {-1, -1, 0, 1, 1, 1, 0, -1, 0};

/* Where a block starts by one of the side tables above. */

static int
AnchorOffset(const signed char *sides, int anchor, int space, int size)
{
    if (anchor < UX_ANCHOR_N || anchor > UX_ANCHOR_CENTER) {
	Tcl_Panic("AnchorOffset: bad anchor code %d", anchor);
    }
    if (sides[anchor] < 0) {
	return 0;
    }
    return (sides[anchor] > 0) ? space - size : (space - size) / 2;
}

int
Ux_AnchorColumn(int anchor, int space, int size)
{
    return AnchorOffset(anchorColumnSide, anchor, space, size);
}

int
Ux_AnchorRow(int anchor, int space, int size)
{
    return AnchorOffset(anchorRowSide, anchor, space, size);
}
