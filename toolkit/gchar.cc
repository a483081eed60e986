/*
 * gchar.cc --
 *
 *	Graphic characters and borders.  Widgets name the terminal's
 *	line-drawing characters by 25 fixed names; this file maps the names to
 *	curses alternate-character-set characters, lets the curses command
 *	read and replace the character behind a name, parses "-border" values
 *	into a UxBorder of eight characters and draws such a border.
 *
 *	Curses fills its alternate-character-set map only when it starts
 *	(every ACS_ value is 0 before), so a name that no script has set is
 *	looked up in that map at the moment it is used, never copied earlier.
 */

#include "ux.h"

#include <curses.h>
#include <string.h>

static_assert(sizeof(Ux_Chtype) == sizeof(chtype)
	&& (Ux_Chtype) -1 > 0 && (chtype) -1 > 0,
	"Ux_Chtype must be curses' chtype");

struct GraphicChar {
    const char *name;		/* Name scripts and widgets use. */
    unsigned char letter;	/* Its key in curses' ACS map. */
    int isSet;			/* Non-zero once Ux_SetGChar gave a value. */
    Ux_Chtype value;		/* That value. */
};

static GraphicChar graphicChars[] = {
    {"ulcorner", 'l', 0, 0},
    {"urcorner", 'k', 0, 0},
    {"llcorner", 'm', 0, 0},
    {"lrcorner", 'j', 0, 0},
    {"rtee", 'u', 0, 0},
    {"ltee", 't', 0, 0},
    {"btee", 'v', 0, 0},
    {"ttee", 'w', 0, 0},
    {"hline", 'q', 0, 0},
    {"vline", 'x', 0, 0},
    {"plus", 'n', 0, 0},
    {"s1", 'o', 0, 0},
    {"s9", 's', 0, 0},
    {"diamond", '`', 0, 0},
    {"ckboard", 'a', 0, 0},
    {"degree", 'f', 0, 0},
    {"plminus", 'g', 0, 0},
    {"bullet", '~', 0, 0},
    {"larrow", ',', 0, 0},
    {"rarrow", '+', 0, 0},
    {"darrow", '.', 0, 0},
    {"uarrow", '-', 0, 0},
    {"board", 'h', 0, 0},
    {"lantern", 'i', 0, 0},
    {"block", '0', 0, 0},
};

static Tcl_HashTable gcharTable;	/* Name -> GraphicChar. */
static int gcharTableMade = 0;

/* Finds the entry of a name (exact, case-sensitive), or NULL. */

static GraphicChar *
FindGChar(const char *name)
{
    Tcl_HashEntry *hPtr;

    if (!gcharTableMade) {
	int isNew;

	Tcl_InitHashTable(&gcharTable, TCL_STRING_KEYS);
	for (GraphicChar &entry : graphicChars) {
	    hPtr = Tcl_CreateHashEntry(&gcharTable, entry.name, &isNew);
	    Tcl_SetHashValue(hPtr, &entry);
	}
	gcharTableMade = 1;
    }
    hPtr = Tcl_FindHashEntry(&gcharTable, name);
    return hPtr ? (GraphicChar *) Tcl_GetHashValue(hPtr) : NULL;
}

/*
 * The character of an entry: the value a script gave it, else curses'
 * own character for the letter.  Before curses has started its map is
 * empty; the plain alternate-set letter stands in then.
 */

static Ux_Chtype
GCharValue(const GraphicChar *entryPtr)
{
    if (entryPtr->isSet) {
	return entryPtr->value;
    }
    if (ACS_HLINE != 0) {
	return (Ux_Chtype) NCURSES_ACS(entryPtr->letter);
    }
    return (Ux_Chtype) (A_ALTCHARSET | entryPtr->letter);
}

static void
BadGChar(Tcl_Interp *interp, const char *name)
{
    if (interp != NULL) {
	Tcl_ResetResult(interp);
	Tcl_AppendResult(interp, "bad gchar \"", name, "\"", (char *) NULL);
    }
}

int
Ux_GetGChar(Tcl_Interp *interp,	/* For the error message, or NULL. */
	const char *name,	/* One of the 25 names. */
	Ux_Chtype *charPtr)	/* Receives the character, or NULL. */
{
    GraphicChar *entryPtr = FindGChar(name);

    if (entryPtr == NULL) {
	BadGChar(interp, name);
	return TCL_ERROR;
    }
    if (charPtr != NULL) {
	*charPtr = GCharValue(entryPtr);
    }
    return TCL_OK;
}

/*
 * Gives a name another character.  Widgets that look the name up while
 * drawing show it at their next redraw; borders parsed earlier keep the
 * character they copied.
 */

int
Ux_SetGChar(Tcl_Interp *interp,	/* For the error message. */
	const char *name,	/* One of the 25 names. */
	Ux_Chtype value)	/* Any curses character. */
{
    GraphicChar *entryPtr = FindGChar(name);

    if (entryPtr == NULL) {
	BadGChar(interp, name);
	return TCL_ERROR;
    }
    entryPtr->value = value;
    entryPtr->isSet = 1;
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_GetBorder --
 *
 *	Parses a border value: a list of 1, 3, 6 or 8 elements, each a
 *	single byte (that character, plain) or a graphic-character name.
 *	One element is used all round; three are corner, horizontal and
 *	vertical; six are ul, top and bottom, ur, right and left, lr, ll;
 *	eight are ul, top, ur, right, lr, bottom, ll, left.
 *
 * Results:
 *	A new border (free it with Ux_FreeBorder), or NULL with a message.
 *
 *----------------------------------------------------------------------
 */

UxBorder *
Ux_GetBorder(Tcl_Interp *interp,	/* For the error message. */
	const char *spec)	/* The option's text. */
{
    /* Which element goes to ul, top, ur, right, lr, bottom, ll, left. */
    static const int spread1[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    static const int spread3[8] = {0, 1, 0, 2, 0, 1, 0, 2};
    static const int spread6[8] = {0, 1, 2, 3, 4, 1, 5, 3};
    static const int spread8[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    const int *spread;
    Ux_Chtype chars[8];
    int argc, i;
    const char **argv;
    UxBorder *borderPtr;

    if (Tcl_SplitList(interp, spec, &argc, &argv) != TCL_OK) {
	return NULL;
    }
    switch (argc) {
    case 1: spread = spread1; break;
    case 3: spread = spread3; break;
    case 6: spread = spread6; break;
    case 8: spread = spread8; break;
    default:
	Tcl_Free((char *) argv);
	Tcl_SetResult(interp, (char *) "illegal number of box characters",
		TCL_STATIC);
	return NULL;
    }
    for (i = 0; i < argc; i++) {
	if (argv[i][0] != '\0' && argv[i][1] == '\0') {
	    chars[i] = (unsigned char) argv[i][0];
	} else if (Ux_GetGChar(interp, argv[i], &chars[i]) != TCL_OK) {
	    Tcl_Free((char *) argv);
	    return NULL;
	}
    }
    Tcl_Free((char *) argv);

    borderPtr = (UxBorder *) Ux_Alloc(sizeof(UxBorder));
    borderPtr->spec = Ux_StrDup(spec);
    borderPtr->ul = chars[spread[0]];
    borderPtr->top = chars[spread[1]];
    borderPtr->ur = chars[spread[2]];
    borderPtr->right = chars[spread[3]];
    borderPtr->lr = chars[spread[4]];
    borderPtr->bottom = chars[spread[5]];
    borderPtr->ll = chars[spread[6]];
    borderPtr->left = chars[spread[7]];
    return borderPtr;
}

void
Ux_FreeBorder(UxBorder *borderPtr)
{
    Ux_Free(borderPtr->spec);
    Ux_Free(borderPtr);
}

const char *
Ux_NameOfBorder(UxBorder *borderPtr)
{
    return borderPtr->spec;
}

/*
 * Writes one cell when it lies inside the window; a cell outside is
 * dropped, never moved elsewhere.
 */

static void
PutCell(WINDOW *w, int y, int x, Ux_Chtype ch)
{
    if (y >= 0 && y < getmaxy(w) && x >= 0 && x < getmaxx(w)) {
	/* The bottom-right cell answers ERR but is drawn. */
	mvwaddch(w, y, x, (chtype) ch);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_DrawBorder --
 *
 *	Draws a border on the rectangle whose upper-left cell is (x, y), in
 *	the window's current attributes.  A rectangle one cell wide is a
 *	column of right edges and one cell high a row of top edges; two
 *	wide has no top or bottom edge, two high no side edges.
 *
 * Side effects:
 *	Draws into the window's curses window (nothing when the window is
 *	not mapped), never outside it.
 *
 *----------------------------------------------------------------------
 */

void
Ux_DrawBorder(UxWindowRecord *winPtr,	/* Window to draw in. */
	UxBorder *borderPtr,	/* Characters to draw. */
	int x, int y,		/* Upper-left cell of the rectangle. */
	int width, int height)	/* Its size. */
{
    WINDOW *w = winPtr->cursesWindow;
    int right = x + width - 1, bottom = y + height - 1;
    int i;

    if (w == NULL || width <= 0 || height <= 0) {
	return;
    }
    if (width == 1) {
	for (i = y; i <= bottom; i++) {
	    PutCell(w, i, x, borderPtr->right);
	}
    } else if (height == 1) {
	for (i = x; i <= right; i++) {
	    PutCell(w, y, i, borderPtr->top);
	}
    } else if (width == 2) {
	PutCell(w, y, x, borderPtr->ul);
	PutCell(w, y, right, borderPtr->ur);
	for (i = y + 1; i < bottom; i++) {
	    PutCell(w, i, x, borderPtr->left);
	    PutCell(w, i, right, borderPtr->right);
	}
	PutCell(w, bottom, x, borderPtr->ll);
	PutCell(w, bottom, right, borderPtr->lr);
    } else if (height == 2) {
	PutCell(w, y, x, borderPtr->ul);
	PutCell(w, bottom, x, borderPtr->ll);
	for (i = x + 1; i < right; i++) {
	    PutCell(w, y, i, borderPtr->top);
	    PutCell(w, bottom, i, borderPtr->bottom);
	}
	PutCell(w, y, right, borderPtr->ur);
	PutCell(w, bottom, right, borderPtr->lr);
    } else {
	PutCell(w, y, x, borderPtr->ul);
	for (i = x + 1; i < right; i++) {
	    PutCell(w, y, i, borderPtr->top);
	}
	PutCell(w, y, right, borderPtr->ur);
	for (i = y + 1; i < bottom; i++) {
	    PutCell(w, i, right, borderPtr->right);
	}
	PutCell(w, bottom, right, borderPtr->lr);
	for (i = right - 1; i > x; i--) {
	    PutCell(w, bottom, i, borderPtr->bottom);
	}
	PutCell(w, bottom, x, borderPtr->ll);
	for (i = bottom - 1; i > y; i--) {
	    PutCell(w, i, x, borderPtr->left);
	}
    }
}
