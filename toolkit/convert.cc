/*
 * convert.cc --
 *
 *	The small conversions every part of the toolkit leans on: option text
 *	to colours, attributes, anchors, justification modes and coordinates
 *	and back; the process-wide table of curses colour pairs; running a
 *	script from a private copy; the arguments of the widgets' view
 *	commands.
 *
 *	Prefix matching here is always by table order: the given text is
 *	compared with each table word over the text's own length, and the
 *	first word it begins matches.  An empty text matches nothing.
 */

#include "ux.h"

#include <curses.h>
#include <string.h>

#include <algorithm>
#include <string>

/* Non-zero when text is a non-empty prefix of word. */

static int
IsPrefix(const char *text, const char *word)
{
    size_t length = strlen(text);

    return length > 0 && strncmp(text, word, length) == 0;
}

/* ---------------------------------------------------------------------
 * Colours.
 * --------------------------------------------------------------------- */

struct ColorName {
    const char *name;
    int color;
};

/* Row order is the order of prefix matching: "b" is black. */
static const ColorName colorNames[] = {
    {"black", COLOR_BLACK},
    {"blue", COLOR_BLUE},
    {"cyan", COLOR_CYAN},
    {"green", COLOR_GREEN},
    {"magenta", COLOR_MAGENTA},
    {"red", COLOR_RED},
    {"white", COLOR_WHITE},
    {"yellow", COLOR_YELLOW},
    {NULL, 0}
};

int
Ux_GetColor(Tcl_Interp *interp,	/* For the error message. */
	const char *name,	/* Colour name or a prefix of one. */
	int *colorPtr)		/* Receives the curses colour number. */
{
    for (const ColorName *rowPtr = colorNames; rowPtr->name != NULL;
	    rowPtr++) {
	if (IsPrefix(name, rowPtr->name)) {
	    *colorPtr = rowPtr->color;
	    return TCL_OK;
	}
    }
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "bad color \"", name, "\"", (char *) NULL);
    return TCL_ERROR;
}

const char *
Ux_NameOfColor(int color)
{
    for (const ColorName *rowPtr = colorNames; rowPtr->name != NULL;
	    rowPtr++) {
	if (rowPtr->color == color) {
	    return rowPtr->name;
	}
    }
    return NULL;
}

/* ---------------------------------------------------------------------
 * Attributes.
 * --------------------------------------------------------------------- */

struct AttributeName {
    const char *name;
    int bits;
};

/*
 * Row order is the order of prefix matching ("b" is blink) and of
 * printing.  "dim" and "normal" carry no bits: both mean plain text.
 */
static const AttributeName attributeNames[] = {
    {"blink", (int) A_BLINK},
    {"bold", (int) A_BOLD},
    {"dim", 0},
    {"normal", 0},
    {"reverse", (int) A_REVERSE},
    {"standout", (int) UX_ATTR_STANDOUT},
    {"underline", (int) A_UNDERLINE},
    {NULL, 0}
};

/*
 *----------------------------------------------------------------------
 *
 * Ux_GetAttributes --
 *
 *	Parses a list of attribute names (each may be abbreviated) into a
 *	curses attribute mask.  Empty elements are skipped.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message.  A malformed list leaves
 *	*attrPtr untouched; a bad element leaves in it the bits gathered
 *	before that element.
 *
 *----------------------------------------------------------------------
 */

int
Ux_GetAttributes(Tcl_Interp *interp,	/* For the error message. */
	const char *list,	/* List of attribute names. */
	int *attrPtr)		/* Receives the mask. */
{
    int argc, i, code = TCL_OK;
    const char **argv;

    if (Tcl_SplitList(interp, list, &argc, &argv) != TCL_OK) {
	return TCL_ERROR;
    }
    *attrPtr = 0;
    for (i = 0; i < argc; i++) {
	const AttributeName *rowPtr;

	if (argv[i][0] == '\0') {
	    continue;
	}
	for (rowPtr = attributeNames; rowPtr->name != NULL; rowPtr++) {
	    if (IsPrefix(argv[i], rowPtr->name)) {
		break;
	    }
	}
	if (rowPtr->name == NULL) {
	    Tcl_ResetResult(interp);
	    Tcl_AppendResult(interp, "bad attribute \"", list, "\"",
		    (char *) NULL);
	    code = TCL_ERROR;
	    break;
	}
	*attrPtr |= rowPtr->bits;
    }
    Tcl_Free((char *) argv);
    return code;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_NameOfAttributes --
 *
 *	The text of an attribute mask: every name whose bits are all in the
 *	mask, in table order, as a list.  0 and -1 (an attribute option that
 *	was not given) read "normal"; bits outside the table add nothing.
 *
 * Results:
 *	A new string from Ux_Alloc; the caller frees it with Ux_Free.
 *
 *----------------------------------------------------------------------
 */

char *
Ux_NameOfAttributes(int attributes)
{
    Tcl_DString text;
    char *result;

    if (attributes == 0 || attributes == -1) {
	return Ux_StrDup("normal");
    }
    Tcl_DStringInit(&text);
    for (const AttributeName *rowPtr = attributeNames; rowPtr->name != NULL;
	    rowPtr++) {
	if (rowPtr->bits != 0 && (attributes & rowPtr->bits) == rowPtr->bits) {
	    Tcl_DStringAppendElement(&text, rowPtr->name);
	}
    }
    result = Ux_StrDup(Tcl_DStringValue(&text));
    Tcl_DStringFree(&text);
    return result;
}

/* ---------------------------------------------------------------------
 * Colour pairs.
 *
 * One process-wide table, made on the first request: slot i remembers the
 * foreground and background given to curses pair i.  Pair 0 is curses'
 * default pair, which start-up makes white on black, the toolkit's
 * default colours: so the 64 combinations of 8 colours fit in 64 pairs,
 * and the terminal needs no colour reset after an update that ends in
 * them.  Pairs are never freed: once every slot is in use, each new
 * combination takes the oldest slot in turn (which recolours, at the next
 * update, the cells drawn with it).
 * --------------------------------------------------------------------- */

struct ColorPairSlot {
    short fg;
    short bg;
};

static ColorPairSlot *pairTable = NULL;
static int pairCount = 0;		/* Slots 1 .. pairCount - 1 exist. */
static int nextPair = 1;		/* Slot the next new pair takes. */
static int searchLimit = 0;		/* Slots below it have been used. */

/*
 *----------------------------------------------------------------------
 *
 * Ux_GetColorPair --
 *
 *	The curses colour pair that draws fg on bg, defining a new one when
 *	no slot holds the combination yet.
 *
 * Results:
 *	The pair's attribute bits (COLOR_PAIR) to OR into the window's
 *	attributes; 0 on a monochrome screen.
 *
 * Side effects:
 *	May define (or redefine) a curses pair with init_pair.
 *
 *----------------------------------------------------------------------
 */

int
Ux_GetColorPair(UxWindowRecord *winPtr,	/* Any window of the application. */
	int fg,			/* Curses colour of the foreground. */
	int bg)			/* Curses colour of the background. */
{
    int slot;

    if (!(winPtr->mainRecord->flags & UX_MAIN_COLOR)
	    || (fg == COLOR_WHITE && bg == COLOR_BLACK)) {
	return 0;
    }

    /*
     * The table is sized once, from what curses offers but never more than
     * the attribute word can carry (COLOR_PAIR holds 8 bits): with a
     * 256-colour terminal curses offers far more pairs than fit.
     */

    if (pairTable == NULL) {
	pairCount = std::min(COLOR_PAIRS, 256);
	if (pairCount < 2) {
	    pairCount = 0;
	    return 0;
	}
	pairTable = (ColorPairSlot *) Ux_Alloc(
		(size_t) (pairCount + 2) * sizeof(ColorPairSlot));
	memset(pairTable, 0, (size_t) (pairCount + 2) * sizeof(ColorPairSlot));
	searchLimit = 0;
	nextPair = 1;
    }
    if (pairCount == 0) {
	return 0;
    }

    for (slot = 1; slot < searchLimit; slot++) {
	if (pairTable[slot].fg == fg && pairTable[slot].bg == bg) {
	    return (int) COLOR_PAIR(slot);
	}
    }

    slot = nextPair;
    pairTable[slot].fg = (short) fg;
    pairTable[slot].bg = (short) bg;
    init_pair((short) slot, (short) fg, (short) bg);
    if (++nextPair >= pairCount) {
	nextPair = 1;
    }
    searchLimit = std::max(searchLimit, slot + 1);
    return (int) COLOR_PAIR(slot);
}

/* ---------------------------------------------------------------------
 * Anchors and justification.
 * --------------------------------------------------------------------- */

static const char *const anchorNames[] = {
    "n", "ne", "e", "se", "s", "sw", "w", "nw", "center"
};

int
Ux_GetAnchor(Tcl_Interp *interp,	/* For the error message. */
	const char *string,	/* Anchor text. */
	int *anchorPtr)		/* Receives UX_ANCHOR_*. */
{
    int i;

    /* The compass words must be exact; "center" may be abbreviated. */
    for (i = UX_ANCHOR_N; i <= UX_ANCHOR_NW; i++) {
	if (strcmp(string, anchorNames[i]) == 0) {
	    *anchorPtr = i;
	    return TCL_OK;
	}
    }
    if (IsPrefix(string, "center")) {
	*anchorPtr = UX_ANCHOR_CENTER;
	return TCL_OK;
    }
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "bad anchor position \"", string,
	    "\": must be n, ne, e, se, s, sw, w, nw, or center", (char *) NULL);
    return TCL_ERROR;
}

const char *
Ux_NameOfAnchor(int anchor)
{
    if (anchor < UX_ANCHOR_N || anchor > UX_ANCHOR_CENTER) {
	return "unknown anchor position";
    }
    return anchorNames[anchor];
}

static const char *const justifyNames[] = {
    "left", "right", "center", "fill"
};

int
Ux_GetJustify(Tcl_Interp *interp,	/* For the error message. */
	const char *string,	/* Justification text. */
	int *justifyPtr)	/* Receives UX_JUSTIFY_*. */
{
    int i;

    /* The first character selects the word; the text must begin it. */
    for (i = UX_JUSTIFY_LEFT; i <= UX_JUSTIFY_FILL; i++) {
	if (string[0] == justifyNames[i][0]
		&& IsPrefix(string, justifyNames[i])) {
	    *justifyPtr = i;
	    return TCL_OK;
	}
    }
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "bad justification \"", string,
	    "\": must be left, right, center, or fill", (char *) NULL);
    return TCL_ERROR;
}

const char *
Ux_NameOfJustify(int justify)
{
    if (justify < UX_JUSTIFY_LEFT || justify > UX_JUSTIFY_FILL) {
	return "unknown justification style";
    }
    return justifyNames[justify];
}

/* ---------------------------------------------------------------------
 * Coordinates.
 * --------------------------------------------------------------------- */

int
Ux_GetCoord(Tcl_Interp *interp,	/* For the error message. */
	UxWindowRecord *winPtr,	/* Not used: cells need no window. */
	const char *string,	/* Integer text. */
	int *valuePtr)		/* Receives the value. */
{
    int value;

    if (Tcl_GetInt(interp, string, &value) != TCL_OK) {
	return TCL_ERROR;
    }
    if (value < 0) {
	Tcl_SetResult(interp, (char *) "coordinate may not be negative",
		TCL_STATIC);
	return TCL_ERROR;
    }
    *valuePtr = value;
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_EvalScriptCopy --
 *
 *	Evaluates a script at global level from a private copy, so that the
 *	script may replace or free the caller's string while it runs (a
 *	button whose -command reconfigures the button).
 *
 * Results:
 *	The script's result code; its result is in the interpreter.
 *
 * Side effects:
 *	Whatever the script does.
 *
 *----------------------------------------------------------------------
 */

int
Ux_EvalScriptCopy(Tcl_Interp *interp,	/* Interpreter to evaluate in. */
	const char *script)	/* Script; may die while it runs. */
{
    Tcl_DString copy;
    int code;

    Tcl_DStringInit(&copy);
    Tcl_DStringAppend(&copy, script, -1);
    code = Tcl_EvalEx(interp, Tcl_DStringValue(&copy),
	    Tcl_DStringLength(&copy), TCL_EVAL_GLOBAL);
    Tcl_DStringFree(&copy);
    return code;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_GetScrollInfo --
 *
 *	Parses the forms "moveto fraction" and "scroll number units|pages"
 *	of a widget's xview or yview command.  The caller has checked that
 *	argv[2] exists.
 *
 * Results:
 *	UX_SCROLL_MOVETO with *fractionPtr (not range-checked),
 *	UX_SCROLL_PAGES or UX_SCROLL_UNITS with *countPtr, or
 *	UX_SCROLL_ERROR with a message in the interpreter.
 *
 *----------------------------------------------------------------------
 */

int
Ux_GetScrollInfo(Tcl_Interp *interp,	/* For the error message. */
	int argc,		/* Words of the view command. */
	const char **argv,	/* argv[0] widget, argv[1] xview/yview. */
	double *fractionPtr,	/* Receives the moveto fraction. */
	int *countPtr)		/* Receives the scroll count. */
{
    const char *form = argv[2];

    if (form[0] == 'm' && IsPrefix(form, "moveto")) {
	if (argc != 4) {
	    Tcl_ResetResult(interp);
	    Ux_WrongArgs(interp, argv[0], (std::string(" ") + argv[1]
		    + " moveto fraction").c_str());
	    return UX_SCROLL_ERROR;
	}
	if (Tcl_GetDouble(interp, argv[3], fractionPtr) != TCL_OK) {
	    return UX_SCROLL_ERROR;
	}
	return UX_SCROLL_MOVETO;
    }
    if (form[0] == 's' && IsPrefix(form, "scroll")) {
	const char *unit;

	if (argc != 5) {
	    Tcl_ResetResult(interp);
	    Ux_WrongArgs(interp, argv[0], (std::string(" ") + argv[1]
		    + " scroll number units|pages").c_str());
	    return UX_SCROLL_ERROR;
	}
	if (Tcl_GetInt(interp, argv[3], countPtr) != TCL_OK) {
	    return UX_SCROLL_ERROR;
	}
	unit = argv[4];
	if (unit[0] == 'p' && IsPrefix(unit, "pages")) {
	    return UX_SCROLL_PAGES;
	}
	if (unit[0] == 'u' && IsPrefix(unit, "units")) {
	    return UX_SCROLL_UNITS;
	}
	Tcl_ResetResult(interp);
	Tcl_AppendResult(interp, "bad argument \"", unit,
		"\": must be units or pages", (char *) NULL);
	return UX_SCROLL_ERROR;
    }
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "unknown option \"", form,
	    "\": must be moveto or scroll", (char *) NULL);
    return UX_SCROLL_ERROR;
}
