/*
 * keepScreen.cc --
 *
 *	Leaving the last screen on the terminal when curses ends ("exit
 *	-noclear").  On terminals with an alternate screen (xterm, tmux and
 *	their kin) the toolkit's screen lives there, and ending curses
 *	switches back to the primary screen, so the contents vanish.  After
 *	endwin the last screen is therefore painted again onto the primary
 *	screen from curses' own record of it (curscr), with the terminal's
 *	terminfo strings.  The painting goes through one output routine
 *	(stdio's stdout), so terminfo strings and text keep their order.
 *
 *	Before that, while curses still runs, the last screen is moved up by
 *	one row when its bottom row holds anything: endwin clears the bottom
 *	row (with colours on), and the shell's prompt comes there.
 */

#include "ux.h"

#include <curses.h>
#include <term.h>
#include <langinfo.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

/* A terminfo string capability, or NULL when the terminal lacks it. */

static const char *
Capability(const char *name)
{
    const char *value = tigetstr(name);

    if (value == NULL || value == (const char *) -1 || value[0] == '\0') {
	return NULL;
    }
    return value;
}

static int
OutChar(int c)
{
    return putchar(c);
}

/*
 * Unicode forms of the line-drawing set, indexed by the VT100 letter that
 * curses keeps for an alternate-charset cell.
 */

static const struct {
    char letter;
    wchar_t unicode;
} acsUnicode[] = {
    {'+', 0x2192}, {',', 0x2190}, {'-', 0x2191}, {'.', 0x2193},
    {'0', 0x2588}, {'`', 0x25C6}, {'a', 0x2592}, {'f', 0x00B0},
    {'g', 0x00B1}, {'h', 0x2591}, {'i', 0x2603}, {'j', 0x2518},
    {'k', 0x2510}, {'l', 0x250C}, {'m', 0x2514}, {'n', 0x253C},
    {'o', 0x23BA}, {'p', 0x23BB}, {'q', 0x2500}, {'r', 0x23BC},
    {'s', 0x23BD}, {'t', 0x251C}, {'u', 0x2524}, {'v', 0x2534},
    {'w', 0x252C}, {'x', 0x2502}, {'y', 0x2264}, {'z', 0x2265},
    {'{', 0x03C0}, {'|', 0x2260}, {'}', 0x00A3}, {'~', 0x00B7},
};

static wchar_t
AcsToUnicode(wchar_t letter)
{
    for (const auto &row : acsUnicode) {
	if (row.letter == letter) {
	    return row.unicode;
	}
    }
    return 0;
}

/* The terminal's character for a VT100 line-drawing letter ("acsc"). */

static wchar_t
AcsToTerminal(wchar_t letter)
{
    const char *map = Capability("acsc");

    for (; map != NULL && map[0] != '\0' && map[1] != '\0'; map += 2) {
	if ((unsigned char) map[0] == letter) {
	    return (unsigned char) map[1];
	}
    }
    return letter;
}

static void
PutWide(const wchar_t *chars, int count)
{
    char buffer[MB_LEN_MAX];
    mbstate_t state;

    memset(&state, 0, sizeof(state));
    for (int i = 0; i < count && chars[i] != 0; i++) {
	size_t n = wcrtomb(buffer, chars[i], &state);

	if (n == (size_t) -1) {
	    putchar('?');
	    memset(&state, 0, sizeof(state));
	} else {
	    fwrite(buffer, 1, n, stdout);
	}
    }
}

/*
 * Whether colour pair 0 is the terminal's own colours (start-up makes it
 * white on black on a colour terminal).
 */

static int
PairZeroIsDefault(void)
{
    short fg, bg;

    return !has_colors() || pair_content(0, &fg, &bg) == ERR
	    || (fg < 0 && bg < 0);
}

/*
 * vid_puts gives pair 0 as the terminal's own colours: where pair 0 is
 * white on black, its colours follow explicitly.
 */

static void
PutPairZeroColours(void)
{
    const char *foreground = Capability("setaf");
    const char *background = Capability("setab");
    short fg, bg;

    if (PairZeroIsDefault() || pair_content(0, &fg, &bg) == ERR) {
	return;
    }
    if (foreground != NULL && fg >= 0) {
	tputs(tiparm(foreground, fg), 1, OutChar);
    }
    if (background != NULL && bg >= 0) {
	tputs(tiparm(background, bg), 1, OutChar);
    }
}

/* A cell that a cleared screen already shows. */

static int
IsPlainBlank(const cchar_t *cell)
{
    wchar_t chars[CCHARW_MAX + 1];
    attr_t attrs;
    short pair;

    getcchar(cell, chars, &attrs, &pair, NULL);
    return (chars[0] == L' ' || chars[0] == 0) && chars[1] == 0
	    && (attrs & ~A_CHARTEXT) == 0 && pair == 0 && PairZeroIsDefault();
}

/*
 *----------------------------------------------------------------------
 *
 * UxMakeRoomBelowScreen --
 *
 *	Called before endwin when the screen is to keep its contents: unless
 *	the bottom row is empty (blanks in the colours of "."), moves the
 *	whole screen up by one row, so that every row stays in sight when
 *	endwin clears the bottom row and the shell's prompt comes there.
 *
 * Side effects:
 *	Updates the terminal; the top row leaves the screen.
 *
 *----------------------------------------------------------------------
 */

void
UxMakeRoomBelowScreen(
    int backgroundPair)		/* Colour pair of the blanks of ".". */
{
    int rows = getmaxy(curscr), cols = getmaxx(curscr), needed = 0;
    WINDOW *w;

    for (int x = 0; x < cols && !needed; x++) {
	wchar_t chars[CCHARW_MAX + 1];
	cchar_t cell;
	attr_t attrs;
	short pair;

	if (mvwin_wch(curscr, rows - 1, x, &cell) == ERR) {
	    break;
	}
	getcchar(&cell, chars, &attrs, &pair, NULL);
	needed = !((chars[0] == L' ' || chars[0] == 0) && chars[1] == 0
		&& (attrs & ~(A_CHARTEXT | A_COLOR)) == 0
		&& pair == backgroundPair);
    }
    if (!needed || rows < 2 || (w = newwin(rows, cols, 0, 0)) == NULL) {
	return;
    }
    copywin(curscr, w, 1, 0, 0, 0, rows - 2, cols - 1, FALSE);
    wnoutrefresh(w);
    doupdate();
    delwin(w);
}

/*
 *----------------------------------------------------------------------
 *
 * UxKeepLastScreen --
 *
 *	Called after endwin when the screen is to keep its contents: on a
 *	terminal with an alternate screen, paints the last screen onto the
 *	primary one and leaves the cursor in the lower left corner, as
 *	endwin does.  Elsewhere the contents never left and nothing is done.
 *
 * Side effects:
 *	Writes to standard output.
 *
 *----------------------------------------------------------------------
 */

void
UxKeepLastScreen(void)
{
    const char *clearString = Capability("clear");
    const char *moveString = Capability("cup");
    int utf8 = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    int rows, cols;
    attr_t shownAttrs = A_NORMAL;	/* What the terminal was last set */
    short shownPair = -1;		/* to; -1: not known yet. */
    const char *capability;

    if (curscr == NULL || moveString == NULL
	    || (Capability("smcup") == NULL && Capability("rmcup") == NULL)) {
	return;
    }
    rows = getmaxy(curscr);
    cols = getmaxx(curscr);

    fflush(stdout);
    if (clearString != NULL) {
	tputs(clearString, rows, OutChar);
    }
    for (int y = 0; y < rows; y++) {
	cchar_t cell;
	int last = cols - 1;
	const char *marginsOff = NULL, *marginsOn = NULL;

	/*
	 * Writing the bottom right cell scrolls a terminal with automatic
	 * margins, unless they can be switched off for it; trailing plain
	 * blanks need no writing after the clear.
	 */

	if (y == rows - 1 && tigetflag("am") > 0) {
	    marginsOff = Capability("rmam");
	    marginsOn = Capability("smam");
	    if (marginsOff == NULL || marginsOn == NULL) {
		marginsOff = marginsOn = NULL;
		last--;
	    }
	}
	while (last >= 0 && clearString != NULL
		&& mvwin_wch(curscr, y, last, &cell) != ERR
		&& IsPlainBlank(&cell)) {
	    last--;
	}
	if (last < 0) {
	    continue;
	}
	tputs(tiparm(moveString, y, 0), 1, OutChar);
	if (marginsOff != NULL) {
	    tputs(marginsOff, 1, OutChar);
	}
	for (int x = 0; x <= last; ) {
	    wchar_t chars[CCHARW_MAX + 1];
	    attr_t attrs;
	    short pair;
	    int width;

	    if (mvwin_wch(curscr, y, x, &cell) == ERR) {
		break;
	    }
	    getcchar(&cell, chars, &attrs, &pair, NULL);
	    if (chars[0] == 0) {
		chars[0] = L' ';
		chars[1] = 0;
	    }
	    if (attrs & A_ALTCHARSET) {
		wchar_t unicode = utf8 ? AcsToUnicode(chars[0]) : 0;

		if (unicode != 0) {
		    chars[0] = unicode;
		    attrs &= ~A_ALTCHARSET;
		} else {
		    chars[0] = AcsToTerminal(chars[0]);
		}
		chars[1] = 0;
	    }
	    attrs &= ~(A_CHARTEXT | A_COLOR);
	    if (attrs != shownAttrs || pair != shownPair) {
		vid_puts(attrs, pair, NULL, OutChar);
		if (pair == 0) {
		    PutPairZeroColours();
		}
		shownAttrs = attrs;
		shownPair = pair;
	    }
	    PutWide(chars, CCHARW_MAX);
	    width = wcwidth(chars[0]);
	    x += width > 1 ? width : 1;
	}
	if (marginsOn != NULL) {
	    tputs(marginsOn, 1, OutChar);
	}
    }

    /* The terminal's own attributes and colours again, for the shell. */
    if ((capability = Capability("sgr0")) != NULL) {
	tputs(capability, 1, OutChar);
    }
    if ((capability = Capability("op")) != NULL) {
	tputs(capability, 1, OutChar);
    }
    tputs(tiparm(moveString, rows - 1, 0), 1, OutChar);
    fflush(stdout);
}
