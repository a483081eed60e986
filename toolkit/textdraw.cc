/*
 * textdraw.cc --
 *
 *	Display encodings, measuring and drawing text.  Widgets hold UTF-8
 *	text and draw it one terminal column per cell.  One routine decides,
 *	for every character, how it is shown (LookAtChar): printable as it
 *	is (two columns for East Asian wide characters, none for combining
 *	marks), a tab as blanks up to the next tab stop, a newline as the
 *	start of the next row, a character U+0081-U+0099 of the display
 *	encoding's graphic class as a line-drawing character, anything else
 *	as a backslash escape.
 *	Measuring and drawing both follow it, so that what is measured is
 *	what is drawn.
 *
 *	Which bytes are printable depends on the display encoding ("ISO8859"
 *	or "IBM437", chosen by the curses command); how characters reach the
 *	terminal depends on the main record's terminal encoding (NULL means
 *	UTF-8).  Characters above U+FFFF come as surrogate pairs of the
 *	interpreter; a pair is joined into one character here, but counts as
 *	the two characters the interpreter's indices see.
 *
 *	Drawing is clipped to the curses window: nothing is written outside
 *	its rectangle, so curses never wraps text into the next row.
 */

#include "ux.h"

#include <curses.h>
#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <algorithm>

/* ---------------------------------------------------------------------
 * Display encodings.
 * --------------------------------------------------------------------- */

struct UxDisplayByte {
    unsigned char charClass;	/* UX_CLASS_*. */
    unsigned char width;	/* Columns (escapes: length of the escape). */
};

struct UxDisplayEncoding {
    const char *name;
    UxDisplayByte table[256];
};

static constexpr UxDisplayEncoding
MakeDisplayEncoding(const char *name, bool highBytesPrintable)
{
    UxDisplayEncoding enc = {name, {}};

    for (int b = 0; b < 256; b++) {
	UxDisplayByte entry = {UX_CLASS_PRINTABLE, 1};

	if (b < 0x20 || b == 0x7f) {
	    entry = {UX_CLASS_ESCAPE, 4};
	}
	if (b == 0x08 || b == 0x0c || b == 0x0d) {
	    entry = {UX_CLASS_ESCAPE, 2};
	} else if (b == 0x09) {
	    entry = {UX_CLASS_TAB, 2};
	} else if (b == 0x0a) {
	    entry = {UX_CLASS_NEWLINE, 2};
	} else if (b >= 0x80 && b <= 0x9f && !highBytesPrintable) {
	    entry = (b >= 0x81 && b <= 0x99)
		    ? UxDisplayByte{UX_CLASS_GCHAR, 1}
		    : UxDisplayByte{UX_CLASS_ESCAPE, 4};
	}
	enc.table[b] = entry;
    }
    return enc;
}

static constexpr UxDisplayEncoding displayEncodings[] = {
    MakeDisplayEncoding("ISO8859", false),
    MakeDisplayEncoding("IBM437", true),
};

static int currentEncoding = 0;		/* Index into displayEncodings. */
int uxDisplayEncodingChanges = 0;

/* The graphic characters behind display bytes 0x81 up to 0x99. */
static const char *const gcharByteNames[] = {
    "ulcorner", "llcorner", "urcorner", "lrcorner", "ltee", "rtee", "btee",
    "ttee", "hline", "vline", "plus", "s1", "s9", "diamond", "ckboard",
    "degree", "plminus", "bullet", "larrow", "rarrow", "darrow", "uarrow",
    "board", "lantern", "block"
};

int
UxSetDisplayEncoding(Tcl_Interp *interp,	/* For the error message. */
	const char *name)	/* Exact, case-sensitive name. */
{
    for (size_t i = 0; i < sizeof(displayEncodings)
	    / sizeof(displayEncodings[0]); i++) {
	if (strcmp(name, displayEncodings[i].name) == 0) {
	    if (currentEncoding != (int) i) {
		uxDisplayEncodingChanges++;
	    }
	    currentEncoding = (int) i;
	    return TCL_OK;
	}
    }
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "no encoding \"", name, "\"", (char *) NULL);
    return TCL_ERROR;
}

int
UxGetDisplayEncoding(Tcl_Interp *interp)
{
    Tcl_SetResult(interp, (char *) displayEncodings[currentEncoding].name,
	    TCL_STATIC);
    return TCL_OK;
}

/*
 *----------------------------------------------------------------------
 *
 * UxInitDisplayOutput --
 *
 *	Makes curses hand the terminal what it expects.  With an 8-bit
 *	terminal encoding curses must write the encoded bytes unchanged: in
 *	a UTF-8 locale it would turn them into UTF-8, so the character-type
 *	locale becomes "C" (where curses writes a byte it cannot convert as
 *	it is) and its legacy coding lets 0x80-0xff through.  A UTF-8
 *	terminal needs a UTF-8 locale for whole multi-byte sequences.
 *
 * Side effects:
 *	May change the process's LC_CTYPE and the current screen's coding.
 *	Call it once curses has started.
 *
 *----------------------------------------------------------------------
 */

void
UxInitDisplayOutput(UxMainRecord *mainPtr)
{
    if (mainPtr->encoding != NULL) {
	setlocale(LC_CTYPE, "C");
	use_legacy_coding(2);
    } else if (strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
	setlocale(LC_CTYPE, "C.UTF-8");
    }
}

/* ---------------------------------------------------------------------
 * Characters of a text.
 * --------------------------------------------------------------------- */

/* A byte of text as an unsigned value. */
#define UX_UCHAR_BYTE(c) ((unsigned char) (c))

struct TextChar {
    int ch;			/* The character; pairs joined. */
    int bytes;			/* Bytes it takes in the text. */
    int units;			/* Interpreter characters: 2 for a pair. */
};

/*
 * Decodes the character at p (p < end).  The interpreter keeps a character
 * above U+FFFF as a high and a low surrogate (each a three-byte sequence,
 * or one four-byte sequence that Tcl_UtfToUniChar reads in two steps);
 * both halves inside the range are joined.
 */

static TextChar
NextChar(const char *p, const char *end)
{
    Tcl_UniChar high = 0;
    TextChar tc;

    if (UX_UCHAR_BYTE(*p) < 0x80) {		/* Most text: one byte. */
	tc.ch = UX_UCHAR_BYTE(*p);
	tc.bytes = tc.units = 1;
	return tc;
    }
    tc.bytes = Tcl_UtfToUniChar(p, &high);
    tc.ch = high;
    tc.units = 1;
    if (high >= 0xd800 && high <= 0xdbff && p + tc.bytes < end) {
	Tcl_UniChar low = high;	/* Lets the four-byte form finish. */
	int more = Tcl_UtfToUniChar(p + tc.bytes, &low);

	if (low >= 0xdc00 && low <= 0xdfff && p + tc.bytes + more <= end) {
	    tc.ch = 0x10000 + ((high - 0xd800) << 10) + (low - 0xdc00);
	    tc.bytes += more;
	    tc.units = 2;
	}
    }
    if (tc.bytes > end - p) {
	tc.bytes = (int) (end - p);
    }
    return tc;
}

/* The character's real UTF-8 bytes (not the interpreter's forms). */

static int
EncodeUtf8(int ch, char *buffer)
{
    if (ch < 0x80) {
	buffer[0] = (char) ch;
	return 1;
    }
    if (ch < 0x800) {
	buffer[0] = (char) (0xc0 | (ch >> 6));
	buffer[1] = (char) (0x80 | (ch & 0x3f));
	return 2;
    }
    if (ch < 0x10000) {
	buffer[0] = (char) (0xe0 | (ch >> 12));
	buffer[1] = (char) (0x80 | ((ch >> 6) & 0x3f));
	buffer[2] = (char) (0x80 | (ch & 0x3f));
	return 3;
    }
    buffer[0] = (char) (0xf0 | (ch >> 18));
    buffer[1] = (char) (0x80 | ((ch >> 12) & 0x3f));
    buffer[2] = (char) (0x80 | ((ch >> 6) & 0x3f));
    buffer[3] = (char) (0x80 | (ch & 0x3f));
    return 4;
}

/*
 * The display byte of a character, whose class decides how it is shown.
 * UTF-8 terminal: the character itself up to 0xff, else -1 (no byte: the
 * class is not consulted).  With a terminal encoding: the one byte the
 * character converts to, or 0 when it converts to more or fewer bytes or
 * only to the replacement "?".
 */

static int
DisplayByte(UxMainRecord *mainPtr, const char *p, const TextChar &tc)
{
    char out[16];
    int wrote = 0;

    if (mainPtr->encoding == NULL) {
	return (tc.ch >= 1 && tc.ch <= 0xff) ? tc.ch : -1;
    }
    Tcl_UtfToExternal(NULL, mainPtr->encoding, p, tc.bytes, 0, NULL, out,
	    (int) sizeof(out), NULL, &wrote, NULL);
    if (wrote != 1 || (out[0] == '?' && tc.ch != '?')) {
	return 0;
    }
    return (unsigned char) out[0];
}

/* A blank, tab, newline, vertical tab, form feed or carriage return. */

static int
IsSpaceByte(int byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

/* Non-zero when the character's display byte is a space byte. */

static int
IsSpaceChar(UxMainRecord *mainPtr, const char *p, const TextChar &tc)
{
    return IsSpaceByte(DisplayByte(mainPtr, p, tc));
}

int
UxCharEscape(int ch,		/* Character to escape. */
	char *buffer)		/* UX_ESCAPE_SIZE bytes, or NULL. */
{
    char scratch[UX_ESCAPE_SIZE];
    const char *letter = NULL;

    switch (ch) {
    case '\b': letter = "\\b"; break;
    case '\t': letter = "\\t"; break;
    case '\n': letter = "\\n"; break;
    case '\f': letter = "\\f"; break;
    case '\r': letter = "\\r"; break;
    }
    if (buffer == NULL) {
	buffer = scratch;
    }
    if (letter != NULL) {
	strcpy(buffer, letter);
	return 2;
    }
    if (ch < 0x100) {
	return snprintf(buffer, UX_ESCAPE_SIZE, "\\x%02x", ch);
    }
    if (ch < 0x1000) {
	return snprintf(buffer, UX_ESCAPE_SIZE, "\\u%03x", ch);
    }
    if (ch <= 0xffff) {
	return snprintf(buffer, UX_ESCAPE_SIZE, "\\u%04x", ch);
    }
    /* A joined pair, as the interpreter would write it. */
    return snprintf(buffer, UX_ESCAPE_SIZE, "\\U%x", ch);
}

/* ---------------------------------------------------------------------
 * How one character is shown.
 * --------------------------------------------------------------------- */

enum CharKind {
    KIND_TAB,			/* Blanks to the next tab stop. */
    KIND_NEWLINE,		/* Ends the row. */
    KIND_GCHAR,			/* A graphic character. */
    KIND_BYTE,			/* One byte of the terminal encoding. */
    KIND_UTF8,			/* The character itself, UTF-8 terminal. */
    KIND_ESCAPE			/* Its backslash escape. */
};

struct CharLook {
    CharKind kind;
    int width;			/* Columns (not for tabs and newlines). */
    int byte;			/* KIND_BYTE: the byte. */
    Ux_Chtype gchar;		/* KIND_GCHAR: the curses character. */
};

static CharLook
LookAtChar(UxMainRecord *mainPtr, const char *p, const TextChar &tc,
	int flags)
{
    const UxDisplayEncoding &enc = displayEncodings[currentEncoding];
    CharLook look = {KIND_ESCAPE, 0, 0, 0};

    /* Printable ASCII on a UTF-8 terminal, what the steps below give. */
    if (mainPtr->encoding == NULL && tc.ch >= 0x20 && tc.ch < 0x7f) {
	look.kind = KIND_UTF8;
	look.width = 1;
	return look;
    }
    int byte = DisplayByte(mainPtr, p, tc);

    if (byte >= 0) {
	switch (enc.table[byte].charClass) {
	case UX_CLASS_TAB:
	    look.kind = KIND_TAB;
	    return look;
	case UX_CLASS_GCHAR:
	    /*
	     * The graphic characters are the characters U+0081 to U+0099
	     * themselves.  A letter that an 8-bit terminal encoding puts on
	     * one of those bytes (cp437's u diaeresis is 0x81) is not one:
	     * the display cannot show it, so it takes its escape.
	     */

	    if (tc.ch == byte && Ux_GetGChar(NULL,
		    gcharByteNames[byte - 0x81], &look.gchar) == TCL_OK) {
		look.kind = KIND_GCHAR;
		look.width = 1;
		return look;
	    }
	    look.width = UxCharEscape(tc.ch, NULL);
	    return look;
	case UX_CLASS_NEWLINE:
	    if (!(flags & UX_NEWLINES_AS_TEXT)) {
		look.kind = KIND_NEWLINE;
		return look;
	    }
	    break;
	}
    }

    /*
     * Control characters are escaped on every terminal, U+0000 (which
     * mk_wcwidth gives no width) included, so that measuring agrees with
     * drawing.  An escape is as wide as its text.
     */

    if (mainPtr->encoding != NULL) {
	if (byte == 0 || tc.ch < 0x20
		|| enc.table[byte].charClass == UX_CLASS_ESCAPE) {
	    look.width = UxCharEscape(tc.ch, NULL);
	} else {
	    look.kind = KIND_BYTE;
	    look.width = 1;
	    look.byte = byte;
	}
    } else {
	int width = UxWcwidth(tc.ch);

	if (width < 0 || tc.ch < 0x20) {
	    look.width = UxCharEscape(tc.ch, NULL);
	} else {
	    look.kind = KIND_UTF8;
	    look.width = width;
	}
    }
    return look;
}

/* The column a tab at column col moves to: every 8 from the origin. */

static int
NextTabStop(int col, int tabOrigin)
{
    int rest = (col + 8 - tabOrigin) % 8;

    if (rest < 0) {
	rest += 8;
    }
    return col + 8 - rest;
}

/* The column after a character shown as look at column x. */

static int
ColumnAfter(const CharLook &look, int x, int tabOrigin, int flags)
{
    switch (look.kind) {
    case KIND_TAB:
	return (flags & UX_NO_TAB_EXPANSION) ? x : NextTabStop(x, tabOrigin);
    case KIND_NEWLINE:
	return x;
    default:
	return x + look.width;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_MeasureChars --
 *
 *	Measures how much of a text, started at column startX, fits before
 *	column maxX.  The walk ends at the end of the range (numBytes), at
 *	a NUL byte, at a newline that ends the line, or at the first
 *	character that would pass maxX.  With UX_BREAK_AT_WORDS the text is
 *	cut after the last word that fits (a break takes the following
 *	blank with it, its width not counted); UX_FIT_AT_LEAST_ONE then cuts
 *	a first word that does not fit, keeping at least one character;
 *	UX_ALLOW_PARTIAL takes the character that passes maxX too.
 *
 *	The last character of the range is peeked at like any other, and a
 *	walk stopped at it is stopped like any other, so that breaking at
 *	words never splits a last word before its last character.  A walk
 *	stopped by a newline takes everything before the newline, so that a
 *	break never passes it.
 *
 * Results:
 *	The number of characters walked: those decoded (the stopping one
 *	included) plus one taken by UX_ALLOW_PARTIAL and one forced by
 *	UX_FIT_AT_LEAST_ONE.  *nextXPtr is the column after the text taken
 *	and *numBytesUsedPtr its length in bytes.
 *
 *----------------------------------------------------------------------
 */

int
Ux_MeasureChars(UxMainRecord *mainPtr,	/* Terminal encoding. */
	const char *string,	/* Text to measure. */
	int numBytes,		/* Bytes of the range. */
	int startX,		/* Column of the first character. */
	int maxX,		/* Column the text may not pass. */
	int tabOrigin,		/* Column tab stops count from. */
	int flags,		/* UX_BREAK_AT_WORDS ... */
	int *nextXPtr,		/* Receives the column after the text. */
	int *numBytesUsedPtr)	/* Receives the bytes taken. */
{
    const char *p = string, *end = string + std::max(numBytes, 0);
    const char *breakPos = string, *stopPos;
    int x = startX, breakX = 0, count = 0, haveBreak = 0;
    int stopped = 0, stoppedByNewline = 0, stopX = 0;
    TextChar stopChar = {0, 0, 0};

    while (p < end && *p != '\0') {
	TextChar tc = NextChar(p, end);
	CharLook look = LookAtChar(mainPtr, p, tc, flags);
	int newX = ColumnAfter(look, x, tabOrigin, flags);

	count += tc.units;
	if (look.kind == KIND_NEWLINE || newX > maxX) {
	    stopped = 1;
	    stoppedByNewline = (look.kind == KIND_NEWLINE);
	    stopX = newX;
	    stopChar = tc;
	    break;
	}
	p += tc.bytes;

	/*
	 * A break may follow this character when a space comes next (the
	 * break then takes the space along) or the range ends here.
	 */

	if (p < end && *p != '\0') {
	    TextChar next = NextChar(p, end);

	    if (IsSpaceChar(mainPtr, p, next)) {
		breakPos = p + next.bytes;
		breakX = newX;
		haveBreak = 1;
	    }
	} else {
	    breakPos = p;
	    breakX = newX;
	    haveBreak = 1;
	}
	x = newX;
    }
    stopPos = p;

    /* Stopped by a character that does not fit. */
    int stoppedInside = stopped && !stoppedByNewline;

    if ((flags & UX_ALLOW_PARTIAL) && x < maxX) {
	if (stopped) {
	    x = stopX;
	    stopPos += stopChar.bytes;
	    count += stopChar.units;
	} else if (p == end && *p != '\0') {
	    /* The string goes on past the range: take its next one. */
	    TextChar tc = NextChar(p, p + 6);
	    CharLook look = LookAtChar(mainPtr, p, tc, flags);

	    x = ColumnAfter(look, x, tabOrigin, flags);
	    stopPos += tc.bytes;
	    count += tc.units;
	}
    }

    if ((flags & UX_FIT_AT_LEAST_ONE) && !haveBreak && stoppedInside
	    && !IsSpaceChar(mainPtr, string, NextChar(string, end))) {
	breakPos = stopPos;
	breakX = x;
	if (breakPos == string) {
	    TextChar first = NextChar(string, end);

	    breakPos = string + first.bytes;
	    count += first.units;
	    breakX = startX;
	}
    } else if (!stoppedInside || !(flags & UX_BREAK_AT_WORDS)) {
	breakPos = stopPos;
	breakX = x;
    }

    *nextXPtr = breakX;
    *numBytesUsedPtr = (int) (breakPos - string);
    return count;
}

/* ---------------------------------------------------------------------
 * Drawing.  Every write goes through these, which drop whatever lies
 * outside the window.
 * --------------------------------------------------------------------- */

struct DrawState {
    WINDOW *w;
    int rows, cols;		/* Size of the window. */
    int row, col;		/* Where the next character goes. */
};

static int
CellInside(const DrawState &ds, int col)
{
    return ds.row >= 0 && ds.row < ds.rows && col >= 0 && col < ds.cols;
}

/* Blanks from the current column up to (not including) column to. */

static void
PutBlanks(DrawState &ds, int to)
{
    to = std::min(to, ds.cols);
    for (int col = std::max(ds.col, 0); col < to; col++) {
	if (CellInside(ds, col)) {
	    mvwaddch(ds.w, ds.row, col, ' ');
	}
    }
}

static void
PutChtype(DrawState &ds, Ux_Chtype ch)
{
    if (CellInside(ds, ds.col)) {
	/* The bottom-right cell answers ERR but is drawn. */
	mvwaddch(ds.w, ds.row, ds.col, (chtype) ch);
    }
}

/*
 * One byte of an 8-bit terminal encoding.  Above 0x7f it goes in as the
 * wide character of the same number, which curses (in the "C" locale
 * UxInitDisplayOutput chose) cannot convert and writes as the byte.
 */

static void
PutByte(DrawState &ds, int byte)
{
    if (!CellInside(ds, ds.col)) {
	return;
    }
    if (byte < 0x80) {
	mvwaddch(ds.w, ds.row, ds.col, (chtype) byte);
    } else {
	wchar_t text[2] = {(wchar_t) byte, L'\0'};
	cchar_t cell;

	setcchar(&cell, text, 0, 0, NULL);
	mvwadd_wch(ds.w, ds.row, ds.col, &cell);
    }
}

/*
 * Writes length bytes of one column each at the current column, cut at
 * both edges of the window, and moves the column past all of them.
 */

static void
PutClipped(DrawState &ds, const char *text, int length)
{
    int skip = std::max(0, -ds.col);
    int col = ds.col + skip;
    int shown = std::min(length - skip, ds.cols - col);

    if (shown > 0 && CellInside(ds, col)) {
	mvwaddnstr(ds.w, ds.row, col, text + skip, shown);
    }
    ds.col += length;
}

/*
 * An escape text, cut at both edges of the window: a part left of column
 * 0 (the text began left of the window) and a part past the right edge
 * are dropped.  The column advances by the escape's whole length.
 */

static void
PutEscape(DrawState &ds, int ch)
{
    char text[UX_ESCAPE_SIZE];

    PutClipped(ds, text, UxCharEscape(ch, text));
}

/*
 * A combining mark joins the cell before the current column (the cell of
 * the character it follows), also when that is the window's last column.
 */

static void
AddMark(DrawState &ds, int ch)
{
    int col = ds.col - 1;
    cchar_t cell;
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t attrs;
    short pair;
    size_t n;

    if (!CellInside(ds, col)
	    || mvwin_wch(ds.w, ds.row, col, &cell) == ERR
	    || getcchar(&cell, text, &attrs, &pair, NULL) == ERR) {
	return;
    }
    n = wcslen(text);
    if (n == 0 || n >= CCHARW_MAX) {
	return;
    }
    text[n] = (wchar_t) ch;
    text[n + 1] = L'\0';
    setcchar(&cell, text, attrs, pair, NULL);
    mvwadd_wch(ds.w, ds.row, col, &cell);
}

/*
 * A character on a UTF-8 terminal, as whole UTF-8 bytes.  A wide
 * character cut by either edge of the window leaves blanks in the cells
 * of it that lie inside.  A combining mark (no width) joins the character
 * before it, when that one is inside.
 */

static void
PutUtf8(DrawState &ds, int ch, int width)
{
    char text[4];
    int length;

    if (width == 0) {
	AddMark(ds, ch);
	return;
    }
    length = EncodeUtf8(ch, text);
    if (ds.col < 0 || ds.col + width > ds.cols) {
	PutBlanks(ds, ds.col + width);
    } else if (CellInside(ds, ds.col)) {
	mvwaddnstr(ds.w, ds.row, ds.col, text, length);
    }
}

/*
 * Writes the run of printable ASCII bytes that starts at p (before end),
 * one column each, cut at both edges of the window, and moves the column
 * past it.  Returns its length.  Only a UTF-8 terminal shows these bytes
 * as they are.
 */

static int
PutAsciiRun(DrawState &ds, const char *p, const char *end)
{
    const char *q = p;

    while (q < end && *q >= 0x20 && *q < 0x7f) {
	q++;
    }
    PutClipped(ds, p, (int) (q - p));
    return (int) (q - p);
}

/*
 * The next newline that starts a row, from p on (before end and before a
 * NUL byte), or NULL.
 */

static const char *
NextRowStart(const char *p, const char *end)
{
    for (; p < end && *p != '\0'; p++) {
	if (*p == '\n') {
	    return p;
	}
    }
    return NULL;
}

/*
 *----------------------------------------------------------------------
 *
 * DrawText --
 *
 *	Draws the text of Ux_DisplayChars and Ux_DisplayCharRange.  Every
 *	character is placed at its column, counted from x; what falls left
 *	of column 0 or right of the window's last column is clipped, cell
 *	by cell, so that everything that lies inside the window is drawn
 *	(a negative x is the start of a text scrolled to the left).  With
 *	inRange, only characters whose index lies in first..last are
 *	written (the others only move the column) and the walk ends after
 *	last.  Once a row is full the walk goes on at the next newline
 *	that starts a row, or ends.
 *
 * Results:
 *	The column reached.
 *
 * Side effects:
 *	Draws into the window, never outside it.
 *
 *----------------------------------------------------------------------
 */

static int
DrawText(UxMainRecord *mainPtr, WINDOW *w, const char *string, int numBytes,
	int x, int y, int tabOrigin, int flags, int inRange, int first,
	int last)
{
    const char *p = string, *end = string + std::max(numBytes, 0);
    DrawState ds;
    int index = 0;

    ds.w = w;
    ds.rows = getmaxy(w);
    ds.cols = getmaxx(w);
    ds.row = y;
    ds.col = x;

    while (p < end && *p != '\0' && ds.row < ds.rows) {
	if (inRange && index > last) {
	    break;
	}
	TextChar tc = NextChar(p, end);
	CharLook look = LookAtChar(mainPtr, p, tc, flags);

	if (ds.col >= ds.cols && look.kind != KIND_NEWLINE
		&& !(look.kind == KIND_UTF8 && look.width == 0)) {
	    /* The rest of this row is outside the window. */
	    const char *newline = (flags & UX_NEWLINES_AS_TEXT) ? NULL
		    : NextRowStart(p, end);

	    if (newline == NULL) {
		break;
	    }
	    if (!inRange) {
		p = newline;
		continue;
	    }
	}
	int write = !inRange
		|| (index <= last && index + tc.units - 1 >= first);

	switch (look.kind) {
	case KIND_TAB: {
	    int to = ColumnAfter(look, ds.col, tabOrigin, flags);

	    if (write) {
		PutBlanks(ds, to);
	    }
	    ds.col = to;
	    break;
	}
	case KIND_NEWLINE:
	    ds.row++;
	    ds.col = x;
	    break;
	case KIND_GCHAR:
	    if (write) {
		PutChtype(ds, look.gchar);
	    }
	    ds.col++;
	    break;
	case KIND_BYTE:
	    if (write) {
		PutByte(ds, look.byte);
	    }
	    ds.col++;
	    break;
	case KIND_UTF8:
	    if (!inRange && tc.ch >= 0x20 && tc.ch < 0x7f) {
		/* A run of printable ASCII goes to curses in one call. */
		int n = PutAsciiRun(ds, p, end);

		p += n;
		index += n;
		continue;
	    }
	    if (write) {
		PutUtf8(ds, tc.ch, look.width);
	    }
	    ds.col += look.width;
	    break;
	case KIND_ESCAPE:
	    if (write) {
		PutEscape(ds, tc.ch);
	    } else {
		ds.col += look.width;
	    }
	    break;
	}
	p += tc.bytes;
	index += tc.units;
    }

    if (!inRange && (flags & UX_FILL_LINE)) {
	PutBlanks(ds, ds.cols);
	ds.col = std::max(ds.col, ds.cols);
    }
    return ds.col;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_DisplayChars --
 *
 *	Draws text at row y from column x of a curses window, in the
 *	window's current attributes; a newline starts the next row at
 *	column x.  A negative x places the text's start left of the window
 *	(a view scrolled to the right): the columns left of the window are
 *	not drawn, everything from column 0 on is.
 *
 * Results:
 *	With UX_FILL_LINE (the rest of the row is blanked) the column
 *	reached, the window's width; else 0.
 *
 * Side effects:
 *	Draws into the window, never outside it.
 *
 *----------------------------------------------------------------------
 */

int
Ux_DisplayChars(UxMainRecord *mainPtr,	/* Terminal encoding. */
	WINDOW *w,		/* Curses window to draw in. */
	const char *string,	/* Text to draw. */
	int numBytes,		/* Bytes of it. */
	int x, int y,		/* Where the first character goes. */
	int tabOrigin,		/* Column tab stops count from. */
	int flags)		/* UX_NEWLINES_AS_TEXT ... UX_FILL_LINE. */
{
    int col = DrawText(mainPtr, w, string, numBytes, x, y, tabOrigin, flags,
	    0, 0, 0);

    return (flags & UX_FILL_LINE) ? col : 0;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_DisplayCharRange --
 *
 *	Places text exactly as Ux_DisplayChars would, but writes only the
 *	characters whose index (from 0, in the interpreter's characters)
 *	lies in first..last: a widget underlines one character so.
 *
 * Side effects:
 *	Draws into the window, never outside it.
 *
 *----------------------------------------------------------------------
 */

void
Ux_DisplayCharRange(UxMainRecord *mainPtr,	/* Terminal encoding. */
	WINDOW *w,		/* Curses window to draw in. */
	const char *string,	/* Text to place. */
	int numBytes,		/* Bytes of it. */
	int x, int y,		/* Where the first character goes. */
	int tabOrigin,		/* Column tab stops count from. */
	int flags,		/* UX_NEWLINES_AS_TEXT ... */
	int first, int last)	/* Indices of the characters to write. */
{
    DrawText(mainPtr, w, string, numBytes, x, y, tabOrigin, flags, 1, first,
	    last);
}
