/*
 * grid.cc --
 *
 *	The grid geometry manager: arranges the slaves of a master in rows
 *	and columns.  Each slave covers a rectangle of cells (column, row,
 *	column span, row span); every column is as wide and every row as
 *	tall as its slaves need, or as a configured minimum; spare or
 *	missing space goes to the columns and rows that carry a weight, and
 *	inside its rectangle a slave is centred or stretched toward its
 *	sticky sides.  A slave is always a child of its master, a master has
 *	at most 128 columns and 128 rows, and a master whose slaves the
 *	packer holds takes no grid slave.  Passes run at idle time, at
 *	most one queued per master.
 *
 *	Re-entrance: the size, position and map calls of a pass dispatch
 *	events at once, and the scripts bound to them may grid, forget or
 *	destroy windows.  Any change to a master's slaves or settings (or a
 *	nested pass of the same master) raises the running pass's abort
 *	flag; the pass stops after the slave at hand and the pass queued by
 *	the change redoes the work.  The pass holds the master's record and
 *	the current slave's record with Tcl_Preserve, so neither is freed
 *	under it.
 */

#include "ux.h"

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

/* Rows and columns of one master. */
#define MAX_ELEMENTS	128

/* A sum of weights counts as zero unless it is greater than this. */
#define WEIGHT_TOLERANCE	0.0001

/*
 * Sizes and pads from scripts are held within UX_MAX_CELLS before any
 * arithmetic, so that sums over 128 columns stay far inside an int; huge
 * weights are held where their shares stay finite.
 */
#define WEIGHT_LIMIT	1.0e9

/* Per-row or per-column settings of a master. */
struct UxGridLineInfo {
    int used;			/* Rows or columns that count, 0-128. */
    int allocated;		/* 0 until first configured, then 128. */
    int *minSizes;		/* Minimum sizes, cells. */
    double *weights;		/* Weights, as configured. */
};

/* The layout of one master. */
struct UxGridLayout {
    int numCols, numRows;	/* Columns and rows of the grid. */
    int rowsUsedBySlaves;	/* Rows the slaves alone cover. */
    int colWidths[MAX_ELEMENTS];
    int rowHeights[MAX_ELEMENTS];
    double colWeights[MAX_ELEMENTS];	/* Never negative. */
    double rowWeights[MAX_ELEMENTS];
};

struct UxGrid {
    UxWindowRecord *window;	/* The window; NULL once destroyed. */
    UxGrid *master;		/* Master's record while a slave, else NULL. */
    UxGrid *nextSlave;		/* Next slave of the same master. */
    UxGrid *firstSlave;		/* Head of this window's slave list. */
    int column, row;		/* Top-left cell; -1 until given. */
    int columnspan, rowspan;	/* Cells covered, at least 1. */
    int slaveReqWidth;		/* Requested size, copied at each layout. */
    int slaveReqHeight;
    int padX, padY;		/* External pad, twice the option value. */
    int iPadX, iPadY;		/* Internal pad, twice the option value. */
    int startX, startY;		/* As a master: where cell 0,0 began at the
				 * last pass. */
    int *abortFlag;		/* While a pass runs for this master: its
				 * abort flag. */
    int flags;			/* Bits below. */
    UxGridLineInfo rowInfo;	/* Row settings of this master. */
    UxGridLineInfo columnInfo;	/* Column settings of this master. */
    int layoutValid;		/* 1 while layout is current. */
    UxGridLayout *layout;	/* Cached layout, made on first need. */
};

/* UxGrid.flags. */
#define STICK_NORTH		0x01
#define STICK_EAST		0x02
#define STICK_SOUTH		0x04
#define STICK_WEST		0x08
#define STICK_ALL		0x0F
#define REQUESTED_RELAYOUT	0x10
#define DONT_PROPAGATE		0x20

#define GRID_EVENT_MASK	(UX_UNMAP | UX_MAP | UX_EXPOSE | UX_DESTROY)

static void QueuePass(UxGrid *masterPtr);
static void Unlink(UxGrid *slavePtr);

UxGeomManager uxGridMgr = {
    "grid", UxGeomRequestProc<UxGrid, QueuePass>,
    UxGeomLostSlaveProc<UxGrid, Unlink>
};

/* Window record -> UxGrid; process-wide, made on first use. */
static Tcl_HashTable uxGridTable;
static int gridTableInitialized = 0;

static int GridConfigure(Tcl_Interp *interp, UxWindowRecord *mainWin,
	int argc, const char **argv);
static UxGrid *GetGrid(UxWindowRecord *winPtr);
static void ComputeLayout(UxGrid *masterPtr, UxGridLayout *layoutPtr);
static void ValidateLayout(UxGrid *masterPtr);
static void TotalSize(UxGrid *masterPtr, UxGridLayout *layoutPtr,
	int *widthPtr, int *heightPtr);
static void ArrangeGrid(ClientData clientData);
static void StickyAdjust(UxGrid *slavePtr, int *xPtr, int *yPtr,
	int *widthPtr, int *heightPtr);
static void StickyToString(int flags, char *buffer);
static int StringToSticky(const char *string);
static void GridStructureProc(ClientData clientData,
	UxEventRecord *eventPtr);
static void GridFreeProc(char *blockPtr);

static const UxSubcommand gridSubcommands[] = {
    {"bbox", 1},
    {"configure", 1},
    {"forget", 1},
    {"info", 1},
    {"propagate", 1},
    {"size", 1},
    {"slaves", 1},
    {"columnconfigure", 1},
    {"rowconfigure", 1},
    {"location", 1},
    {NULL, 0}
};

/* Options of grid configure: whole words only. */
static const UxSubcommand gridOptions[] = {
    {"-sticky", 7},
    {"-row", 4},
    {"-column", 7},
    {"-rowspan", 8},
    {"-columnspan", 11},
    {"-ipadx", 6},
    {"-ipady", 6},
    {"-padx", 5},
    {"-pady", 5},
    {NULL, 0}
};

enum {OPT_STICKY, OPT_ROW, OPT_COLUMN, OPT_ROWSPAN, OPT_COLUMNSPAN,
    OPT_IPADX, OPT_IPADY, OPT_PADX, OPT_PADY};

static const UxSubcommand lineOptions[] = {
    {"-minsize", 2},
    {"-weight", 2},
    {NULL, 0}
};

static const UxSubcommand slavesOptions[] = {
    {"-column", 2},
    {"-row", 2},
    {NULL, 0}
};

/* Queues one pass of a master; several changes share it. */

static void
QueuePass(UxGrid *masterPtr)
{
    masterPtr->layoutValid = 0;
    if (!(masterPtr->flags & REQUESTED_RELAYOUT)) {
	masterPtr->flags |= REQUESTED_RELAYOUT;
	Tcl_DoWhenIdle(ArrangeGrid, masterPtr);
    }
}

/*
 * Runs a queued pass of the master now (bbox and location answer from
 * the layout it leaves).  The pass may run scripts; the caller holds the
 * record and checks that its window still exists afterwards.
 */

static void
ForcePass(UxGrid *masterPtr)
{
    while (masterPtr->flags & REQUESTED_RELAYOUT) {
	Tcl_CancelIdleCall(ArrangeGrid, masterPtr);
	ArrangeGrid(masterPtr);
    }
}

/* Non-zero when a line range starting at start (-1: not yet given) would
 * leave the 128 rows or columns of a grid. */

static int
BeyondLimit(int start, int span)
{
    return start >= 0 && (long long) start + span > MAX_ELEMENTS;
}

/*
 * Shares extra space among weighted lines, as the pass does: each line
 * gets trunc(weight * extra / sum); a line that would become negative is
 * kept at 0.  Sizes are changed in place; returns the space handed out.
 */

static int
ShareSpace(int *sizes, const double *weights, int count, int extra)
{
    double sum = 0.0;
    int given = 0;

    for (int i = 0; i < count; i++) {
	sum += weights[i];
    }
    if (extra == 0 || !(sum > WEIGHT_TOLERANCE)) {
	return 0;
    }
    for (int i = 0; i < count; i++) {
	int share = (int) (weights[i] * extra / sum);

	sizes[i] += share;
	given += share;
	if (sizes[i] < 0) {
	    given -= sizes[i];
	    sizes[i] = 0;
	}
    }
    return given;
}

/* Where lines first..first+span-1 begin (the grid starting at start) and
 * how much they cover together. */

static void
LineSpan(const int *sizes, int start, int first, int span, int *offsetPtr,
	int *extentPtr)
{
    int offset = start, extent = 0;

    for (int i = 0; i < first; i++) {
	offset += sizes[i];
    }
    for (int i = first; i < first + span; i++) {
	extent += sizes[i];
    }
    *offsetPtr = offset;
    *extentPtr = extent;
}

/* The master window's size as the pass reads it. */

static void
MasterSize(UxWindowRecord *masterWin, int *widthPtr, int *heightPtr)
{
    *widthPtr = Ux_ClampCells(masterWin->width);
    *heightPtr = Ux_ClampCells(masterWin->height);
}

/*
 * The column widths and row heights of the cached layout after the spare
 * space of the master's current size is shared out (what the last pass
 * laid out): used by bbox and location.
 */

static void
SharedLines(UxGrid *masterPtr, int *widths, int *heights)
{
    UxGridLayout *layoutPtr = masterPtr->layout;
    int w, h, masterWidth, masterHeight;

    TotalSize(masterPtr, layoutPtr, &w, &h);
    MasterSize(masterPtr->window, &masterWidth, &masterHeight);
    memcpy(widths, layoutPtr->colWidths, sizeof(layoutPtr->colWidths));
    memcpy(heights, layoutPtr->rowHeights, sizeof(layoutPtr->rowHeights));
    ShareSpace(widths, layoutPtr->colWeights, layoutPtr->numCols,
	    masterWidth - (w + masterPtr->iPadX));
    ShareSpace(heights, layoutPtr->rowWeights, layoutPtr->numRows,
	    masterHeight - (h + masterPtr->iPadY));
}

/* Makes the per-line arrays of a master's row or column settings. */

static void
AllocLineInfo(UxGridLineInfo *infoPtr)
{
    if (infoPtr->allocated == 0) {
	infoPtr->minSizes = (int *) Ux_Alloc(MAX_ELEMENTS * sizeof(int));
	infoPtr->weights = (double *) Ux_Alloc(MAX_ELEMENTS * sizeof(double));
	memset(infoPtr->minSizes, 0, MAX_ELEMENTS * sizeof(int));
	memset(infoPtr->weights, 0, MAX_ELEMENTS * sizeof(double));
	infoPtr->allocated = MAX_ELEMENTS;
	infoPtr->used = 0;
    }
}

/* Drops trailing lines that have neither a minimum size nor a weight. */

static void
TrimLineInfo(UxGridLineInfo *infoPtr, int index)
{
    while (index >= 0 && infoPtr->minSizes[index] == 0
	    && infoPtr->weights[index] == 0.0) {
	index--;
    }
    infoPtr->used = index + 1;
}

/*
 * Runs a queued pass of a master at once for bbox and location, then
 * makes its cached layout current.  Returns TCL_ERROR with the lookup's
 * message when a script of the pass destroyed the master (the caller holds
 * the record).
 */

static int
SettledLayout(Tcl_Interp *interp, UxGrid *masterPtr, const char *pathName,
	UxWindowRecord *mainWin)
{
    ForcePass(masterPtr);
    Tcl_ResetResult(interp);
    if (masterPtr->window == NULL) {
	UxGeomFindWindow(interp, pathName, mainWin);
	return TCL_ERROR;
    }
    ValidateLayout(masterPtr);
    return TCL_OK;
}

/*
 * "grid bbox master column row": the cell's x, y, width and height in the
 * master as the last pass laid it out, or empty beyond the grid.
 */

static int
GridBboxCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    UxWindowRecord *winPtr;
    UxGrid *gridPtr;
    int column, row, x, y, width, height;
    int widths[MAX_ELEMENTS], heights[MAX_ELEMENTS];
    char buffer[100];

    if (argc != 5) {
	Tcl_AppendResult(interp, "Wrong number of arguments: must be \"",
		argv[0], " bbox <master> <column> <row>\"", (char *) NULL);
	return TCL_ERROR;
    }
    winPtr = UxGeomFindWindow(interp, argv[2], mainWin);
    if (winPtr == NULL
	    || Tcl_GetInt(interp, argv[3], &column) != TCL_OK
	    || Tcl_GetInt(interp, argv[4], &row) != TCL_OK) {
	return TCL_ERROR;
    }
    gridPtr = GetGrid(winPtr);
    UxPreserve holdMaster(gridPtr);

    if (SettledLayout(interp, gridPtr, argv[2], mainWin) != TCL_OK) {
	return TCL_ERROR;
    }
    if (column < 0 || column >= gridPtr->layout->numCols
	    || row < 0 || row >= gridPtr->layout->numRows) {
	return TCL_OK;
    }
    SharedLines(gridPtr, widths, heights);
    LineSpan(widths, gridPtr->startX, column, 1, &x, &width);
    LineSpan(heights, gridPtr->startY, row, 1, &y, &height);
    snprintf(buffer, sizeof(buffer), "%d %d %d %d", x, y, width, height);
    Tcl_SetResult(interp, buffer, TCL_VOLATILE);
    return TCL_OK;
}

/* "grid configure window ?window ...? ?option value ...?". */

static int
GridConfigureCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    return UxGeomConfigureCmd(interp, mainWin, argc, argv, GridConfigure);
}

/* "grid forget ?window ...?": a name that is no window ends the command;
 * the record keeps its options. */

static int
GridForgetCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    return UxGeomForgetCmd<UxGrid>(interp, mainWin, argc, argv, GetGrid,
	    Unlink, 1);
}

/* "grid info window": a slave's options, or empty. */

static int
GridInfoCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    UxWindowRecord *winPtr = UxGeomWindowArg(interp, argc, argv, 3, 3,
	    " info window", mainWin);
    UxGrid *gridPtr;
    char sticky[8], buffer[200];

    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    gridPtr = GetGrid(winPtr);
    if (gridPtr->master == NULL) {
	return TCL_OK;
    }
    StickyToString(gridPtr->flags, sticky);
    snprintf(buffer, sizeof(buffer),
	    " -column %d -row %d -columnspan %d -rowspan %d"
	    " -ipadx %d -ipady %d -padx %d -pady %d -sticky %s",
	    gridPtr->column, gridPtr->row, gridPtr->columnspan,
	    gridPtr->rowspan, gridPtr->iPadX / 2, gridPtr->iPadY / 2,
	    gridPtr->padX / 2, gridPtr->padY / 2, sticky);
    Tcl_SetResult(interp, buffer, TCL_VOLATILE);
    return TCL_OK;
}

/* "grid propagate window ?boolean?". */

static int
GridPropagateCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    return UxGeomPropagateCmd<UxGrid>(interp, mainWin, argc, argv, GetGrid,
	    DONT_PROPAGATE, QueuePass);
}

/* "grid size master": columns and rows, configured lines included. */

static int
GridSizeCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    UxWindowRecord *winPtr = UxGeomWindowArg(interp, argc, argv, 3, 3,
	    " size window", mainWin);
    UxGrid *gridPtr;
    char buffer[100];

    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    gridPtr = GetGrid(winPtr);
    ValidateLayout(gridPtr);
    snprintf(buffer, sizeof(buffer), "%d %d", gridPtr->layout->numCols,
	    gridPtr->layout->numRows);
    Tcl_SetResult(interp, buffer, TCL_VOLATILE);
    return TCL_OK;
}

/*
 * "grid slaves master ?-column n? ?-row n?": the slaves whose cells cover
 * the asked column and row, in the master's order.  The options are
 * checked before the master is looked up.
 */

static int
GridSlavesCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    UxWindowRecord *winPtr;
    int column = -1, row = -1;

    if (argc < 3 || argc % 2 == 0) {
	return Ux_WrongArgs(interp, argv[0],
		" slaves window ?-option value...?");
    }
    for (int i = 3; i < argc; i += 2) {
	int value;

	if (argv[i][0] != '-' || argv[i][1] == '\0') {
	    Tcl_AppendResult(interp, "Invalid args: should be \"", argv[0],
		    " slaves window ?-option value...?\"", (char *) NULL);
	    return TCL_ERROR;
	}
	if (Tcl_GetInt(interp, argv[i + 1], &value) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (value < 0) {
	    Tcl_AppendResult(interp, argv[i],
		    " is an invalid value: should NOT be < 0", (char *) NULL);
	    return TCL_ERROR;
	}
	switch (Ux_MatchSubcommand(argv[i], slavesOptions)) {
	case 0:
	    column = value;
	    break;
	case 1:
	    row = value;
	    break;
	default:
	    Tcl_AppendResult(interp, argv[i],
		    " is an invalid option: should be \"-row, -column\"",
		    (char *) NULL);
	    return TCL_ERROR;
	}
    }
    winPtr = UxGeomFindWindow(interp, argv[2], mainWin);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    for (UxGrid *slavePtr = GetGrid(winPtr)->firstSlave; slavePtr != NULL;
	    slavePtr = slavePtr->nextSlave) {
	if (column >= 0 && (column < slavePtr->column
		|| column >= slavePtr->column + slavePtr->columnspan)) {
	    continue;
	}
	if (row >= 0 && (row < slavePtr->row
		|| row >= slavePtr->row + slavePtr->rowspan)) {
	    continue;
	}
	Tcl_AppendElement(interp, slavePtr->window->pathName);
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * LineConfigure --
 *
 *	"grid columnconfigure|rowconfigure master index ?-option value
 *	...?": asks for (5 words) or sets the minimum size and weight of
 *	one column or row of a master.
 *
 * Results:
 *	A standard result; a query answers the setting ("%d" or "%.2f"),
 *	zero beyond the lines in use.
 *
 * Side effects:
 *	Settings applied before an error stay and count: the master's
 *	running pass is aborted and a pass queued.
 *
 *----------------------------------------------------------------------
 */

static int
LineConfigure(
    Tcl_Interp *interp,
    UxWindowRecord *mainWin,	/* Any window of the application. */
    int argc,
    const char **argv,		/* The whole command. */
    int isColumn)		/* Columns, else rows. */
{
    UxWindowRecord *winPtr;
    UxGrid *gridPtr;
    UxGridLineInfo *infoPtr;
    int index, code = TCL_OK;

    if (argc != 5 && (argc < 6 || argc % 2 == 1)) {
	std::string usage = std::string(" ") + argv[1]
		+ " master index ?-option value...?";

	return Ux_WrongArgs(interp, argv[0], usage.c_str());
    }
    winPtr = UxGeomFindWindow(interp, argv[2], mainWin);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    gridPtr = GetGrid(winPtr);
    infoPtr = isColumn ? &gridPtr->columnInfo : &gridPtr->rowInfo;
    if (Tcl_GetInt(interp, argv[3], &index) != TCL_OK) {
	return TCL_ERROR;
    }
    if (index < 0 || index >= MAX_ELEMENTS) {
	Tcl_AppendResult(interp, argv[3], " is out of range", (char *) NULL);
	return TCL_ERROR;
    }
    AllocLineInfo(infoPtr);

    for (int i = 4; i < argc; i += 2) {
	const char *option = argv[i];
	int which = -1;

	if (option[0] != '-' || option[1] == '\0') {
	    Tcl_AppendResult(interp, "Invalid arg: \"", option,
		    "\" expecting -minsize or -weight", (char *) NULL);
	    code = TCL_ERROR;
	    break;
	}
	which = Ux_MatchSubcommand(option, lineOptions);
	if (which < 0) {
	    Tcl_AppendResult(interp, option,
		    " is an invalid option: should be \"-minsize, -weight\"",
		    (char *) NULL);
	    code = TCL_ERROR;
	    break;
	}

	if (argc == 5) {
	    /* A query: the setting, or zero beyond the used lines.  "%.2f"
	     * of a huge weight is long. */
	    char number[TCL_DOUBLE_SPACE + 320];

	    if (which == 0) {
		snprintf(number, sizeof(number), "%d",
			index < infoPtr->used ? infoPtr->minSizes[index] : 0);
	    } else {
		snprintf(number, sizeof(number), "%.2f",
			index < infoPtr->used ? infoPtr->weights[index] : 0.0);
	    }
	    Tcl_SetResult(interp, number, TCL_VOLATILE);
	    return TCL_OK;
	}

	if (which == 0) {
	    int size;

	    if (Ux_GetCoord(interp, winPtr, argv[i + 1], &size) != TCL_OK) {
		code = TCL_ERROR;
		break;
	    }
	    size = Ux_ClampCells(size);
	    infoPtr->minSizes[index] = size;
	    if (size >= 1 && index >= infoPtr->used) {
		infoPtr->used = index + 1;
	    } else if (size == 0 && index == infoPtr->used - 1) {
		TrimLineInfo(infoPtr, index);
	    }
	} else {
	    double weight;

	    if (Tcl_GetDouble(interp, argv[i + 1], &weight) != TCL_OK) {
		code = TCL_ERROR;
		break;
	    }
	    infoPtr->weights[index] = weight;
	    if (weight > WEIGHT_TOLERANCE && index >= infoPtr->used) {
		infoPtr->used = index + 1;
	    } else if (weight == 0.0 && index == infoPtr->used - 1) {
		TrimLineInfo(infoPtr, index);
	    }
	}
    }

    if (argc > 5) {
	UxAbortPass(gridPtr);
	QueuePass(gridPtr);
    }
    return code;
}

static int
GridColumnConfigureCmd(Tcl_Interp *interp, UxWindowRecord *mainWin,
	int argc, const char **argv)
{
    return LineConfigure(interp, mainWin, argc, argv, 1);
}

static int
GridRowConfigureCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    return LineConfigure(interp, mainWin, argc, argv, 0);
}

/* The line of a point: -1 before the grid's start, else the first line
 * whose far edge lies beyond it (count when none does). */

static int
LineAt(int start, const int *sizes, int count, int point)
{
    long long edge = start;
    int line;

    if (point < start) {
	return -1;
    }
    for (line = 0; line < count; line++) {
	edge += sizes[line];
	if (edge > point) {
	    break;
	}
    }
    return line;
}

/*
 * "grid location master x y": the column and row under a point of the
 * master as the last pass laid the grid out; -1 before the grid's start,
 * the line count beyond its end.
 */

static int
GridLocationCmd(Tcl_Interp *interp, UxWindowRecord *mainWin, int argc,
	const char **argv)
{
    UxWindowRecord *winPtr = UxGeomWindowArg(interp, argc, argv, 5, 5,
	    " location master x y", mainWin);
    UxGrid *gridPtr;
    int x, y, column, row;
    int widths[MAX_ELEMENTS], heights[MAX_ELEMENTS];
    char buffer[100];

    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    gridPtr = GetGrid(winPtr);
    if (Ux_GetCoord(interp, winPtr, argv[3], &x) != TCL_OK
	    || Ux_GetCoord(interp, winPtr, argv[4], &y) != TCL_OK) {
	return TCL_ERROR;
    }
    UxPreserve holdMaster(gridPtr);

    if (SettledLayout(interp, gridPtr, argv[2], mainWin) != TCL_OK) {
	return TCL_ERROR;
    }
    SharedLines(gridPtr, widths, heights);

    column = LineAt(gridPtr->startX, widths, gridPtr->layout->numCols, x);
    row = LineAt(gridPtr->startY, heights, gridPtr->layout->numRows, y);
    snprintf(buffer, sizeof(buffer), "%d %d", column, row);
    Tcl_SetResult(interp, buffer, TCL_VOLATILE);
    return TCL_OK;
}

/* Indexed like gridSubcommands. */
static UxGeomSubcommandProc *const gridSubcommandProcs[] = {
    GridBboxCmd, GridConfigureCmd, GridForgetCmd, GridInfoCmd,
    GridPropagateCmd, GridSizeCmd, GridSlavesCmd, GridColumnConfigureCmd,
    GridRowConfigureCmd, GridLocationCmd
};
static_assert(UxOneRowPerName(gridSubcommandProcs, gridSubcommands),
	"one procedure per sub-command");

/*
 *----------------------------------------------------------------------
 *
 * Ux_GridCmd --
 *
 *	The "grid" command.
 *
 * Results:
 *	A standard result.
 *
 * Side effects:
 *	Grids, forgets and re-arranges windows.  Forgetting unmaps windows,
 *	and bbox and location run a queued pass at once; both dispatch
 *	events (scripts may run).
 *
 *----------------------------------------------------------------------
 */

int
Ux_GridCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    return UxGeomCommand(clientData, interp, argc, argv, gridSubcommands,
	    gridSubcommandProcs, GridConfigure,
	    "bbox, columnconfigure, configure, forget, info, location,"
	    " propagate, rowconfigure, size, or slaves");
}

/*
 * Applies the option-value pairs of grid configure to one slave record.
 * Returns a standard result: the first bad option stops the walk with its
 * message, and the options before it stay applied.  The caller checks the
 * cells against the grid's limits.
 */

static int
ApplyOptions(
    Tcl_Interp *interp,
    UxWindowRecord *winPtr,	/* The slave's window. */
    UxGrid *slavePtr,		/* Its record. */
    int argc,			/* Option-value pairs. */
    const char **argv)
{
    static const char *const padNames[] = {"ipadx", "ipady", "padx", "pady"};

    for (int i = 0; i < argc; i += 2) {
	const char *option = argv[i];
	const char *value = UxGeomOptionValue(interp, i, argc, argv);
	int which, number;

	if (value == NULL) {
	    return TCL_ERROR;
	}
	which = Ux_MatchSubcommand(option, gridOptions);
	switch (which) {
	case OPT_STICKY:
	    number = StringToSticky(value);
	    if (number < 0) {
		Tcl_ResetResult(interp);
		Tcl_AppendResult(interp, "bad stickyness value \"", value,
			"\": must be a string containing n, e, s, and/or w",
			(char *) NULL);
		return TCL_ERROR;
	    }
	    slavePtr->flags = (slavePtr->flags & ~STICK_ALL) | number;
	    break;
	case OPT_ROW:
	case OPT_COLUMN:
	    if (Tcl_GetInt(interp, value, &number) != TCL_OK || number < 0) {
		Tcl_ResetResult(interp);
		Tcl_AppendResult(interp, "bad ",
			which == OPT_ROW ? "grid" : "column", " value \"",
			value, "\": must be a non-negative integer",
			(char *) NULL);
		return TCL_ERROR;
	    }
	    if (which == OPT_ROW) {
		slavePtr->row = number;
	    } else {
		slavePtr->column = number;
	    }
	    break;
	case OPT_ROWSPAN:
	case OPT_COLUMNSPAN:
	    if (Tcl_GetInt(interp, value, &number) != TCL_OK || number <= 0) {
		Tcl_ResetResult(interp);
		Tcl_AppendResult(interp, "bad ",
			which == OPT_ROWSPAN ? "rowspan" : "columnspan",
			" value \"", value, "\": must be a positive integer",
			(char *) NULL);
		return TCL_ERROR;
	    }
	    if (which == OPT_ROWSPAN) {
		slavePtr->rowspan = number;
	    } else {
		slavePtr->columnspan = number;
	    }
	    break;
	case OPT_IPADX:
	case OPT_IPADY:
	case OPT_PADX:
	case OPT_PADY:
	    if (UxGeomSetPad(interp, winPtr, slavePtr, which - OPT_IPADX,
		    value, padNames[which - OPT_IPADX]) != TCL_OK) {
		return TCL_ERROR;
	    }
	    break;
	default:
	    Tcl_AppendResult(interp, "unknown or ambiguous option \"", option,
		    "\": must be -sticky, -row, -column, -rowspan, "
		    "-columnspan, -ipadx, -ipady, -padx or -pady.",
		    (char *) NULL);
	    return TCL_ERROR;
	}
    }
    return TCL_OK;
}

/* The refusal of cells beyond the 128 rows or columns of a grid. */

static int
LimitError(Tcl_Interp *interp, const char *name, int isRow)
{
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "can't grid \"", name, "\": a grid has at most ",
	    "128 ", isRow ? "rows" : "columns", (char *) NULL);
    return TCL_ERROR;
}

/*
 * What one grid configure command keeps from window to window: the slave
 * record of every window-list word (held, so that the "^" pass can still
 * read them after scripts ran), the masters it linked into (held too), the
 * current column and the first free row (-1 until worked out).
 */

struct GridCommand {
    std::vector<UxGrid *> records;	/* One per window-list word. */
    std::vector<UxGrid *> masters;	/* Held masters. */
    UxGrid *lastMaster = NULL;		/* Master of the last window. */
    int currentColumn = 0;
    int freeRow = -1;

    UxGrid *Hold(UxGrid *gridPtr, std::vector<UxGrid *> &list) {
	Tcl_Preserve(gridPtr);
	list.push_back(gridPtr);
	return gridPtr;
    }
    ~GridCommand() {
	for (UxGrid *gridPtr : records) {
	    if (gridPtr != NULL) {
		Tcl_Release(gridPtr);
	    }
	}
	for (UxGrid *gridPtr : masters) {
	    Tcl_Release(gridPtr);
	}
    }
};

/*
 *----------------------------------------------------------------------
 *
 * LinkGridSlave --
 *
 *	Gives a window that is not yet gridded its cells (a column and row
 *	not given come from the command's current column and first free
 *	row; "-" words after it widen its span) and appends it to its
 *	parent's slave list, taking it from its previous manager first.
 *
 * Results:
 *	TCL_OK, also when the scripts run by the previous manager's
 *	lost-slave procedure destroyed the window or the master or gridded
 *	the window themselves (*stopPtr is then set: the command ends).
 *	TCL_ERROR with a message for cells beyond the grid's limits or a
 *	master that may not take it (UxGeomCheckMaster).
 *
 * Side effects:
 *	The lost-slave procedure may unmap the window and so run scripts;
 *	the list is changed only once they are done.
 *
 *----------------------------------------------------------------------
 */

static int
LinkGridSlave(
    Tcl_Interp *interp,
    UxWindowRecord *winPtr,	/* The window. */
    UxGrid *slavePtr,		/* Its record, not linked. */
    int extraSpan,		/* "-" words that follow it. */
    GridCommand *cmdPtr,	/* The command's state. */
    int *stopPtr)		/* Set when the command must end. */
{
    int column = slavePtr->column, row = slavePtr->row;
    int columnspan = slavePtr->columnspan + extraSpan;
    UxGrid *masterPtr;

    if (UxGeomCheckMaster(interp, winPtr, &uxGridMgr) != TCL_OK) {
	return TCL_ERROR;
    }
    masterPtr = cmdPtr->Hold(GetGrid(winPtr->parent), cmdPtr->masters);
    if (column == -1) {
	column = cmdPtr->currentColumn;
    }
    if (row == -1) {
	/* The first free row, once per command, before this window joins. */
	if (cmdPtr->freeRow < 0) {
	    ValidateLayout(masterPtr);
	    cmdPtr->freeRow = masterPtr->layout->rowsUsedBySlaves;
	}
	row = cmdPtr->freeRow;
    }
    if (BeyondLimit(column, columnspan)
	    || BeyondLimit(row, slavePtr->rowspan)) {
	return LimitError(interp, winPtr->pathName,
		BeyondLimit(row, slavePtr->rowspan));
    }

    if (winPtr->geomMgr != &uxGridMgr || winPtr->geomData != slavePtr) {
	UxPreserve holdWindow(winPtr);

	Ux_ManageGeometry(winPtr, &uxGridMgr, slavePtr);
	if (slavePtr->window == NULL || masterPtr->window == NULL
		|| slavePtr->master != NULL || winPtr->geomData != slavePtr) {
	    if (slavePtr->window != NULL && slavePtr->master == NULL
		    && winPtr->geomData == slavePtr) {
		Ux_ManageGeometry(winPtr, NULL, NULL);
	    }
	    Tcl_ResetResult(interp);
	    *stopPtr = 1;
	    return TCL_OK;
	}

	/* Those scripts may have given the master to pack. */
	if (UxGeomCheckMaster(interp, winPtr, &uxGridMgr) != TCL_OK) {
	    Ux_ManageGeometry(winPtr, NULL, NULL);
	    return TCL_ERROR;
	}
    }
    slavePtr->column = column;
    slavePtr->row = row;
    slavePtr->columnspan = columnspan;

    slavePtr->master = masterPtr;
    slavePtr->nextSlave = NULL;
    UxAppendToList(&masterPtr->firstSlave, slavePtr, &UxGrid::nextSlave);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * GridWindow --
 *
 *	The first pass of grid configure for the window word argv[j]:
 *	applies the options to its record (options that would take it
 *	beyond the 128 lines are undone and refused), links it when it is
 *	not yet gridded, queues a pass of its master and advances the
 *	current column by its span.
 *
 * Results:
 *	A standard result; *stopPtr is set when scripts ended the command
 *	(see LinkGridSlave).
 *
 * Side effects:
 *	See LinkGridSlave.
 *
 *----------------------------------------------------------------------
 */

static int
GridWindow(
    Tcl_Interp *interp,
    UxWindowRecord *mainWin,	/* Any window of the application. */
    int argc,			/* Windows, then option-value pairs. */
    const char **argv,
    int numWindows,		/* Words of the window list. */
    int j,			/* This window's word. */
    GridCommand *cmdPtr,	/* The command's state. */
    int *stopPtr)		/* Set when the command must end. */
{
    const char *word = argv[j];
    UxWindowRecord *winPtr;
    UxGrid *slavePtr;
    int extraSpan = 0;

    while (j + 1 + extraSpan < numWindows
	    && strcmp(argv[j + 1 + extraSpan], "-") == 0) {
	extraSpan++;
    }
    winPtr = UxGeomFindWindow(interp, word, mainWin);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    if (winPtr->flags & UX_TOPLEVEL) {
	Tcl_AppendResult(interp, "can't manage \"", word,
		"\": it's a top-level window", (char *) NULL);
	return TCL_ERROR;
    }
    slavePtr = GetGrid(winPtr);
    Tcl_Preserve(slavePtr);
    cmdPtr->records[j] = slavePtr;

    /* The grid's arrays have 128 lines: options beyond them are undone. */

    int savedColumn = slavePtr->column, savedRow = slavePtr->row;
    int savedColumnspan = slavePtr->columnspan;
    int savedRowspan = slavePtr->rowspan;
    int code = ApplyOptions(interp, winPtr, slavePtr, argc - numWindows,
	    argv + numWindows);
    int rowBeyond = BeyondLimit(slavePtr->row, slavePtr->rowspan)
	    || slavePtr->rowspan > MAX_ELEMENTS;

    if (rowBeyond || slavePtr->columnspan > MAX_ELEMENTS
	    || BeyondLimit(slavePtr->column, slavePtr->columnspan)) {
	slavePtr->column = savedColumn;
	slavePtr->row = savedRow;
	slavePtr->columnspan = savedColumnspan;
	slavePtr->rowspan = savedRowspan;
	return LimitError(interp, word, rowBeyond);
    }
    if (code != TCL_OK) {
	return TCL_ERROR;
    }

    if (slavePtr->master == NULL) {
	if (LinkGridSlave(interp, winPtr, slavePtr, extraSpan, cmdPtr,
		stopPtr) != TCL_OK || *stopPtr) {
	    return *stopPtr ? TCL_OK : TCL_ERROR;
	}
    }
    UxAbortPass(slavePtr->master);
    QueuePass(slavePtr->master);
    UxCheckSlaveList<UxGrid>(slavePtr->master, &uxGridMgr, "GridConfigure");
    cmdPtr->currentColumn += slavePtr->columnspan;
    cmdPtr->lastMaster = slavePtr->master;
    return TCL_OK;
}

/*
 * The second pass of grid configure: each run of n "^" words extends down
 * by one row every slave of the last master that spans n columns, starts
 * right after the last window named before the run and ends just above
 * it.  Returns TCL_ERROR with a message when a run extends none.
 */

static int
ExtendUpwards(Tcl_Interp *interp, int numWindows, const char **argv,
	GridCommand *cmdPtr)
{
    UxGrid *masterPtr = cmdPtr->lastMaster;

    for (int j = 0; j < numWindows; j++) {
	int n = 0, refIndex, found = 0;
	UxGrid *refPtr;

	while (j + n < numWindows && strcmp(argv[j + n], "^") == 0) {
	    n++;
	}
	if (n == 0) {
	    continue;
	}
	for (refIndex = j - 1; refIndex >= 0; refIndex--) {
	    if (argv[refIndex][0] == '.') {
		break;
	    }
	}
	j += n - 1;
	if (refIndex < 0 || masterPtr == NULL || masterPtr->window == NULL) {
	    continue;		/* No window before the run. */
	}
	refPtr = cmdPtr->records[refIndex];
	for (UxGrid *slavePtr = masterPtr->firstSlave; slavePtr != NULL;
		slavePtr = slavePtr->nextSlave) {
	    if (slavePtr->columnspan == n
		    && slavePtr->column == refPtr->column + refPtr->columnspan
		    && slavePtr->row + slavePtr->rowspan == refPtr->row) {
		slavePtr->rowspan++;
		found = 1;
	    }
	}
	if (!found) {
	    Tcl_AppendResult(interp,
		    "can't find slave to extend with \"^\" after ",
		    argv[refIndex], (char *) NULL);
	    return TCL_ERROR;
	}
	UxAbortPass(masterPtr);
	QueuePass(masterPtr);
    }
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * GridConfigure --
 *
 *	Grids the windows at the start of argv, or changes their options,
 *	with the option-value pairs that follow them.  The window list may
 *	hold "-" (the window before spans one more column), "x" (an empty
 *	column) and "^" (the slave above spans one more row).  Windows not
 *	yet gridded go side by side into the first row below everything
 *	their master holds.
 *
 * Results:
 *	A standard result.  An error leaves the options already applied
 *	and the windows handled before it gridded.  A slave is refused
 *	cells beyond the 128 rows or columns of a grid; its position and
 *	spans then stay as they were.  A window whose destruction has
 *	begun, or whose master's has, is refused.
 *
 * Side effects:
 *	Queues passes.  A window that another manager held is taken from
 *	it; that manager's lost-slave procedure may unmap the window and so
 *	run scripts.  Should such a script destroy the window or take it
 *	away, the command ends there (with TCL_OK).
 *
 *----------------------------------------------------------------------
 */

static int
GridConfigure(
    Tcl_Interp *interp,
    UxWindowRecord *mainWin,	/* Any window of the application. */
    int argc,			/* Windows, then option-value pairs. */
    const char **argv)
{
    GridCommand cmd;
    int numWindows;

    for (numWindows = 0; numWindows < argc; numWindows++) {
	const char *word = argv[numWindows];

	if (word[0] != '.' && strcmp(word, "-") != 0
		&& strcmp(word, "x") != 0 && strcmp(word, "^") != 0) {
	    break;
	}
    }
    cmd.records.assign(numWindows, NULL);

    for (int j = 0; j < numWindows; j++) {
	const char *word = argv[j];
	int stop = 0;

	if (word[0] == '.') {
	    if (GridWindow(interp, mainWin, argc, argv, numWindows, j, &cmd,
		    &stop) != TCL_OK) {
		return TCL_ERROR;
	    }
	    if (stop) {
		return TCL_OK;
	    }
	} else if (strcmp(word, "-") != 0) {
	    cmd.currentColumn++;		/* "x" or "^". */
	} else if (j > 0 && (strcmp(argv[j - 1], "x") == 0
		|| strcmp(argv[j - 1], "^") == 0)) {
	    Tcl_AppendResult(interp,
		    "Invalid grid combination: \"-\" can't follow \"",
		    argv[j - 1], "\"", (char *) NULL);
	    return TCL_ERROR;
	}
    }
    return ExtendUpwards(interp, numWindows, argv, &cmd);
}

/* Finds the window's grid record, or makes one with the initial values. */

static UxGrid *
GetGrid(UxWindowRecord *winPtr)
{
    UxGrid *gridPtr;
    int isNew;

    if (!gridTableInitialized) {
	Tcl_InitHashTable(&uxGridTable, TCL_ONE_WORD_KEYS);
	gridTableInitialized = 1;
    }
    gridPtr = UxGeomRecord<UxGrid>(&uxGridTable, winPtr, GRID_EVENT_MASK,
	    GridStructureProc, &isNew);
    if (isNew) {
	gridPtr->column = gridPtr->row = -1;
	gridPtr->columnspan = gridPtr->rowspan = 1;
    }
    return gridPtr;
}

/* Takes a slave out of its master's list; see UxGeomUnlinkSlave. */

static void
Unlink(UxGrid *slavePtr)
{
    UxGeomUnlinkSlave(slavePtr, QueuePass);
}

/* A slave spanning lines start.. needs this much: the last line takes
 * what the lines do not already give. */

static void
FitSpan(int *sizes, int start, int span, int need)
{
    int last = start + span - 1;

    for (int i = start; i <= last; i++) {
	need -= sizes[i];
    }
    if (need > 0) {
	sizes[last] += need;
    }
}

/* The configured minimum sizes and weights of one direction. */

static void
ApplyLineInfo(UxGridLineInfo *infoPtr, int *sizes, double *weights)
{
    for (int i = 0; i < infoPtr->used; i++) {
	double weight = infoPtr->weights[i];

	if (sizes[i] < infoPtr->minSizes[i]) {
	    sizes[i] = infoPtr->minSizes[i];
	}
	weights[i] = !(weight > 0.0) ? 0.0
		: (weight > WEIGHT_LIMIT ? WEIGHT_LIMIT : weight);
    }
}

/*
 * Fills a layout for the master's current slaves and line settings:
 * every column as wide and every row as tall as its slaves need, slaves
 * of narrower spans first, a spanning slave that does not fit widening
 * only the last line it covers; then the minimum sizes and weights.  Each
 * slave's request is copied (held within UX_MAX_CELLS) into its record's
 * slaveReqWidth and slaveReqHeight; a linked slave outside the grid is a
 * broken invariant and panics.
 */

static void
ComputeLayout(UxGrid *masterPtr, UxGridLayout *layoutPtr)
{
    UxGridLineInfo *colInfo = &masterPtr->columnInfo;
    UxGridLineInfo *rowInfo = &masterPtr->rowInfo;
    int numCols = 0, numRows = 0, maxSpan = 0;

    for (UxGrid *slavePtr = masterPtr->firstSlave; slavePtr != NULL;
	    slavePtr = slavePtr->nextSlave) {
	/* Linked slaves always have their cells, inside the limit. */
	if (slavePtr->column < 0 || slavePtr->row < 0
		|| BeyondLimit(slavePtr->column, slavePtr->columnspan)
		|| BeyondLimit(slavePtr->row, slavePtr->rowspan)) {
	    Tcl_Panic("ComputeLayout found a slave outside the grid");
	}
	if (slavePtr->column + slavePtr->columnspan > numCols) {
	    numCols = slavePtr->column + slavePtr->columnspan;
	}
	if (slavePtr->row + slavePtr->rowspan > numRows) {
	    numRows = slavePtr->row + slavePtr->rowspan;
	}
	if (slavePtr->columnspan > maxSpan) {
	    maxSpan = slavePtr->columnspan;
	}
	if (slavePtr->rowspan > maxSpan) {
	    maxSpan = slavePtr->rowspan;
	}
	slavePtr->slaveReqWidth = Ux_ClampCells(slavePtr->window->reqWidth);
	slavePtr->slaveReqHeight = Ux_ClampCells(slavePtr->window->reqHeight);
    }
    layoutPtr->rowsUsedBySlaves = numRows;
    if (numCols < colInfo->used) {
	numCols = colInfo->used;
    }
    if (numRows < rowInfo->used) {
	numRows = rowInfo->used;
    }
    layoutPtr->numCols = numCols;
    layoutPtr->numRows = numRows;
    memset(layoutPtr->colWidths, 0, sizeof(layoutPtr->colWidths));
    memset(layoutPtr->rowHeights, 0, sizeof(layoutPtr->rowHeights));
    for (int i = 0; i < MAX_ELEMENTS; i++) {
	layoutPtr->colWeights[i] = layoutPtr->rowWeights[i] = 0.0;
    }

    /* Span by span, narrow slaves first. */

    for (int span = 1; span <= maxSpan; span++) {
	for (UxGrid *slavePtr = masterPtr->firstSlave; slavePtr != NULL;
		slavePtr = slavePtr->nextSlave) {
	    if (slavePtr->columnspan == span) {
		FitSpan(layoutPtr->colWidths, slavePtr->column, span,
			slavePtr->slaveReqWidth + slavePtr->padX
			+ slavePtr->iPadX);
	    }
	    if (slavePtr->rowspan == span) {
		FitSpan(layoutPtr->rowHeights, slavePtr->row, span,
			slavePtr->slaveReqHeight + slavePtr->padY
			+ slavePtr->iPadY);
	    }
	}
    }

    /*
     * Minimum sizes and weights of the configured lines; a weight is
     * never negative, and huge ones are held where their shares stay
     * finite.
     */

    ApplyLineInfo(colInfo, layoutPtr->colWidths, layoutPtr->colWeights);
    ApplyLineInfo(rowInfo, layoutPtr->rowHeights, layoutPtr->rowWeights);
}

/* Makes the master's cached layout current. */

static void
ValidateLayout(UxGrid *masterPtr)
{
    if (!masterPtr->layoutValid || masterPtr->layout == NULL) {
	if (masterPtr->layout == NULL) {
	    masterPtr->layout = (UxGridLayout *) Ux_Alloc(sizeof(UxGridLayout));
	}
	ComputeLayout(masterPtr, masterPtr->layout);
	masterPtr->layoutValid = 1;
    }
}

/* The size a layout needs, with the master's internal border.  Lines hold
 * at most a few UX_MAX_CELLS each, so the sums over 128 of them stay
 * inside an int (the request made of them is held within UX_MAX_CELLS). */

static void
TotalSize(UxGrid *masterPtr, UxGridLayout *layoutPtr, int *widthPtr,
	int *heightPtr)
{
    int b = (masterPtr->window->flags & UX_INTERNAL_BORDER) ? 1 : 0;
    int width = 2 * b, height = 2 * b;

    for (int i = 0; i < layoutPtr->numCols; i++) {
	width += layoutPtr->colWidths[i];
    }
    for (int i = 0; i < layoutPtr->numRows; i++) {
	height += layoutPtr->rowHeights[i];
    }
    *widthPtr = width;
    *heightPtr = height;
}

/*
 *----------------------------------------------------------------------
 *
 * ArrangeGrid --
 *
 *	The idle procedure that lays out the slaves of one master: the size
 *	the grid needs is asked of the master (unless propagation is off);
 *	once the master has it, spare or missing space goes to the weighted
 *	lines, the rest is split around the grid, and every slave is fitted
 *	into its cells.
 *
 * Side effects:
 *	Resizes, moves, maps and unmaps slaves; each of these may dispatch
 *	events at once and run scripts.  After each slave the pass stops
 *	when its abort flag is up (the master's slaves or settings changed,
 *	a nested pass ran, the master was destroyed); a pass queued by the
 *	change does the work again.
 *
 *----------------------------------------------------------------------
 */

static void
ArrangeGrid(ClientData clientData)
{
    UxGrid *masterPtr = (UxGrid *) clientData;
    UxWindowRecord *masterWin = masterPtr->window;
    UxGridLayout layout;
    int b, w, h, masterWidth, masterHeight, extraX, extraY;

    masterPtr->flags &= ~REQUESTED_RELAYOUT;
    if (masterPtr->firstSlave == NULL || masterWin == NULL) {
	return;
    }

    /* A pass of this master already under way gives way to this one. */
    UxLayoutPass pass(masterPtr, &masterPtr->abortFlag);

    UxCheckSlaveList<UxGrid>(masterPtr, &uxGridMgr, "ArrangeGrid");
    ComputeLayout(masterPtr, &layout);
    TotalSize(masterPtr, &layout, &w, &h);

    if (UxGeomAskMasterSize(masterPtr, w, h, DONT_PROPAGATE, QueuePass)) {
	return;
    }

    /* An unmapped master is laid out when its Map event comes. */
    if (!(masterWin->flags & UX_MAPPED)) {
	return;
    }

    /*
     * Spare (or missing) space to the weighted lines; what they leave is
     * split around the grid.
     */

    MasterSize(masterWin, &masterWidth, &masterHeight);
    w += ShareSpace(layout.colWidths, layout.colWeights, layout.numCols,
	    masterWidth - (w + masterPtr->iPadX));
    extraX = masterWidth - (w + masterPtr->iPadX);
    h += ShareSpace(layout.rowHeights, layout.rowWeights, layout.numRows,
	    masterHeight - (h + masterPtr->iPadY));
    extraY = masterHeight - (h + masterPtr->iPadY);

    b = (masterWin->flags & UX_INTERNAL_BORDER) ? 1 : 0;
    masterPtr->startX = masterPtr->iPadX / 2 + extraX / 2 + b;
    masterPtr->startY = masterPtr->iPadY / 2 + extraY / 2 + b;

    for (UxGrid *slavePtr = masterPtr->firstSlave; slavePtr != NULL; ) {
	UxWindowRecord *slaveWin = slavePtr->window;
	int x, y, width, height;

	LineSpan(layout.colWidths, masterPtr->startX, slavePtr->column,
		slavePtr->columnspan, &x, &width);
	LineSpan(layout.rowHeights, masterPtr->startY, slavePtr->row,
		slavePtr->rowspan, &y, &height);
	StickyAdjust(slavePtr, &x, &y, &width, &height);

	/*
	 * Apply it.  The calls may run scripts; the pass stops as soon as
	 * one of them changed this master (the slave's own destruction
	 * unlinks it, which also raises the flag).
	 */

	{
	    UxPreserve holdSlave(slavePtr);

	    UxArrangeSlave(slaveWin, x, y, width, height, &pass.abort);
	    if (pass.abort) {
		break;
	    }
	    slavePtr = slavePtr->nextSlave;
	}
    }
}

/*
 * Fits a slave into its cell rectangle: the external pads stay free, the
 * slave gets no more than its request and internal pad unless it sticks
 * to both opposite sides, and sits by its sticky sides (centred without
 * any).  A rectangle that is too small shrinks the slave with it.
 */

static void
StickyAdjust(UxGrid *slavePtr, int *xPtr, int *yPtr, int *widthPtr,
	int *heightPtr)
{
    int sticky = slavePtr->flags & STICK_ALL;
    int dx = 0, dy = 0;
    int wantWidth = slavePtr->slaveReqWidth + slavePtr->iPadX;
    int wantHeight = slavePtr->slaveReqHeight + slavePtr->iPadY;

    *xPtr += slavePtr->padX / 2;
    *widthPtr -= slavePtr->padX;
    *yPtr += slavePtr->padY / 2;
    *heightPtr -= slavePtr->padY;

    if (*widthPtr > wantWidth) {
	dx = *widthPtr - wantWidth;
	*widthPtr = wantWidth;
    }
    if (*heightPtr > wantHeight) {
	dy = *heightPtr - wantHeight;
	*heightPtr = wantHeight;
    }

    if ((sticky & STICK_EAST) && (sticky & STICK_WEST)) {
	*widthPtr += dx;
    }
    if ((sticky & STICK_NORTH) && (sticky & STICK_SOUTH)) {
	*heightPtr += dy;
    }
    if (!(sticky & STICK_WEST)) {
	*xPtr += (sticky & STICK_EAST) ? dx : dx / 2;
    }
    if (!(sticky & STICK_NORTH)) {
	*yPtr += (sticky & STICK_SOUTH) ? dy : dy / 2;
    }
}

/* The sticky sides as text ("nesw" order), "{}" for none; buffer holds
 * at least 5 characters and the NUL. */

static void
StickyToString(int flags, char *buffer)
{
    char *p = buffer;

    if (flags & STICK_NORTH) {
	*p++ = 'n';
    }
    if (flags & STICK_EAST) {
	*p++ = 'e';
    }
    if (flags & STICK_SOUTH) {
	*p++ = 's';
    }
    if (flags & STICK_WEST) {
	*p++ = 'w';
    }
    if (p == buffer) {
	*p++ = '{';
	*p++ = '}';
    }
    *p = '\0';
}

/* The sticky bits of a value such as "n, S w", or -1. */

static int
StringToSticky(const char *string)
{
    int sticky = 0;

    for (const char *p = string; *p != '\0'; p++) {
	switch (*p) {
	case 'n': case 'N':
	    sticky |= STICK_NORTH;
	    break;
	case 'e': case 'E':
	    sticky |= STICK_EAST;
	    break;
	case 's': case 'S':
	    sticky |= STICK_SOUTH;
	    break;
	case 'w': case 'W':
	    sticky |= STICK_WEST;
	    break;
	case ' ': case ',': case '\t': case '\r': case '\n':
	    break;
	default:
	    return -1;
	}
    }
    return sticky;
}

/*
 *----------------------------------------------------------------------
 *
 * GridStructureProc --
 *
 *	Window events of every window with a grid record.
 *
 * Side effects:
 *	Map and Expose of a master queue a pass; Unmap unmaps its slaves
 *	(dispatching events).  Destroy unlinks the window, releases and
 *	unmaps its slaves, and hands the record to Tcl_EventuallyFree (a
 *	running pass holds it until it ends).
 *
 *----------------------------------------------------------------------
 */

static void
GridStructureProc(ClientData clientData, UxEventRecord *eventPtr)
{
    UxGrid *gridPtr = (UxGrid *) clientData;

    if (eventPtr->type == UX_MAP || eventPtr->type == UX_EXPOSE) {
	gridPtr->layoutValid = 0;
	if (gridPtr->firstSlave != NULL) {
	    QueuePass(gridPtr);
	}
    } else if (eventPtr->type == UX_UNMAP) {
	std::vector<UxGrid *> slaves = UxHoldSlaves(gridPtr, 0);

	for (UxGrid *slavePtr : slaves) {
	    if (slavePtr->window != NULL && slavePtr->master == gridPtr) {
		Ux_HideWindow(slavePtr->window);
	    }
	    Tcl_Release(slavePtr);
	}
    } else if (eventPtr->type == UX_DESTROY) {
	std::vector<UxGrid *> slaves;

	if (gridPtr->master != NULL) {
	    Unlink(gridPtr);
	}
	slaves = UxHoldSlaves(gridPtr, 1);
	UxGeomUnhookMaster(gridPtr, &uxGridTable, ArrangeGrid,
		REQUESTED_RELAYOUT);

	/* Slaves are children, destroyed first; this is for safety. */
	UxReleaseSlaves(slaves, &uxGridMgr);
	Tcl_EventuallyFree(gridPtr, GridFreeProc);
    }
}

/* Frees a grid record with its line settings and cached layout. */

static void
GridFreeProc(char *blockPtr)
{
    UxGrid *gridPtr = (UxGrid *) blockPtr;

    if (gridPtr->rowInfo.allocated) {
	Ux_Free(gridPtr->rowInfo.minSizes);
	Ux_Free(gridPtr->rowInfo.weights);
    }
    if (gridPtr->columnInfo.allocated) {
	Ux_Free(gridPtr->columnInfo.minSizes);
	Ux_Free(gridPtr->columnInfo.weights);
    }
    if (gridPtr->layout != NULL) {
	Ux_Free(gridPtr->layout);
    }
    Ux_Free(gridPtr);
}
