/*
 * textdraw_test.cc --
 *
 *	Display encodings, measuring and drawing text: escapes and character
 *	widths, Ux_MeasureChars with its flags as tables of texts and what
 *	they measure, and drawing read back cell by cell from a curses
 *	window, on a UTF-8 terminal and through an 8-bit terminal encoding.
 */

#include "cursesScreen.h"

#include <locale.h>

#include <string>
#include <vector>

namespace {

using uxtest::CursesScreen;

/* ---------------------------------------------------------------------
 * Escapes, widths and display encodings: no screen needed.
 * --------------------------------------------------------------------- */

TEST(TextEscape, EscapeTexts)
{
    struct {
	int ch;
	const char *text;
    } cases[] = {
	{0x07, "\\x07"}, {0x08, "\\b"}, {0x09, "\\t"}, {0x0a, "\\n"},
	{0x0b, "\\x0b"}, {0x0c, "\\f"}, {0x0d, "\\r"}, {0x00, "\\x00"},
	{0x9f, "\\x9f"}, {0x100, "\\u100"}, {0xfff, "\\ufff"},
	{0x1000, "\\u1000"}, {0xffff, "\\uffff"}, {0x1f600, "\\U1f600"},
    };
    for (const auto &c : cases) {
	char buffer[UX_ESCAPE_SIZE];

	EXPECT_EQ(UxCharEscape(c.ch, buffer), (int) strlen(c.text));
	EXPECT_STREQ(buffer, c.text);
	EXPECT_EQ(UxCharEscape(c.ch, nullptr), (int) strlen(c.text));
    }
}

TEST(TextEscape, Wcwidth)
{
    struct {
	int ch;
	int width;
    } cases[] = {
	{0x0000, 0}, {0x0001, -1}, {0x001f, -1}, {0x007f, -1}, {0x009f, -1},
	{0x0020, 1}, {0x00a0, 1}, {0x00e9, 1},
	{0x0300, 0}, {0x0301, 0}, {0x036f, 0}, {0x0370, 1}, {0x0483, 0},
	{0x1160, 0}, {0x11ff, 0}, {0x200b, 0}, {0xfeff, 0}, {0xfffb, 0},
	{0x1100, 2}, {0x115f, 2}, {0x2329, 2}, {0x232b, 1}, {0x2e80, 2},
	{0x303f, 1}, {0x3099, 0}, {0x4e00, 2}, {0xa4cf, 2}, {0xa4d0, 1},
	{0xac00, 2}, {0xd7a3, 2}, {0xd7a4, 1}, {0xf900, 2}, {0xfe10, 2},
	{0xfe30, 2}, {0xff00, 2}, {0xff60, 2}, {0xff61, 1}, {0xffe6, 2},
	{0x1f600, 1}, {0x20000, 2}, {0x1d167, 0}, {0xe0100, 0}, {0xe01ef, 0},
	{0xe01f0, 1},
    };
    for (const auto &c : cases) {
	EXPECT_EQ(UxWcwidth(c.ch), c.width) << std::hex << c.ch;
    }
}

TEST(TextEscape, DisplayEncodingByExactName)
{
    Tcl_Interp *interp = Tcl_CreateInterp();

    ASSERT_EQ(UxSetDisplayEncoding(interp, "IBM437"), TCL_OK);
    UxGetDisplayEncoding(interp);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "IBM437");
    EXPECT_EQ(UxSetDisplayEncoding(interp, "ibm437"), TCL_ERROR);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "no encoding \"ibm437\"");
    UxGetDisplayEncoding(interp);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "IBM437");
    ASSERT_EQ(UxSetDisplayEncoding(interp, "ISO8859"), TCL_OK);
    UxGetDisplayEncoding(interp);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "ISO8859");
    Tcl_DeleteInterp(interp);
}

/* ---------------------------------------------------------------------
 * Measuring.
 * --------------------------------------------------------------------- */

struct Measured {
    int count, nextX, bytes;

    bool operator==(const Measured &o) const {
	return count == o.count && nextX == o.nextX && bytes == o.bytes;
    }
};

std::ostream &
operator<<(std::ostream &os, const Measured &m)
{
    return os << "{count " << m.count << ", nextX " << m.nextX << ", bytes "
	    << m.bytes << "}";
}

class Measure : public ::testing::Test {
protected:
    UxMainRecord mainRec = {};
    Tcl_Interp *interp = nullptr;

    void SetUp() override {
	Tcl_FindExecutable(NULL);
	interp = Tcl_CreateInterp();
	UxSetDisplayEncoding(interp, "ISO8859");
    }

    void TearDown() override {
	UxSetDisplayEncoding(interp, "ISO8859");
	if (mainRec.encoding != NULL) {
	    Tcl_FreeEncoding(mainRec.encoding);
	}
	Tcl_DeleteInterp(interp);
    }

    Measured measure(const std::string &text, int flags, int maxX = 1000,
	    int startX = 0, int tabOrigin = 0, int numBytes = -1) {
	Measured m;

	m.count = Ux_MeasureChars(&mainRec, text.c_str(),
		numBytes < 0 ? (int) text.size() : numBytes, startX, maxX,
		tabOrigin, flags, &m.nextX, &m.bytes);
	return m;
    }

    int width(const std::string &text, int flags = UX_NEWLINES_AS_TEXT) {
	return measure(text, flags).nextX;
    }
};

TEST_F(Measure, TabsGoToTabStops)
{
    EXPECT_EQ(measure("\t", 0, 1000, 3).nextX, 8);
    EXPECT_EQ(measure("\t", 0, 1000, 8).nextX, 16);
    EXPECT_EQ(measure("\t", 0, 1000, 3, 2).nextX, 10);
    EXPECT_EQ(measure("\t", 0, 1000, 1, 2).nextX, 2);
    EXPECT_EQ(measure("ab\tc", 0).nextX, 9);
    EXPECT_EQ(measure("\t", UX_NO_TAB_EXPANSION, 1000, 3).nextX, 3);
}

TEST_F(Measure, WidthsOnAUtf8Terminal)
{
    struct {
	std::string text;
	int width;
    } cases[] = {
	{"abc", 3},
	{"\x07", 4},			/* \x07 */
	{"\x08", 2},			/* \b */
	{"\xc4\x80", 1},		/* U+0100 */
	{"\xc2\x89", 1},		/* U+0089: the hline glyph */
	{"\xe4\xb8\x80", 2},		/* U+4E00 */
	{"e\xcc\x81", 1},		/* e and U+0301 */
	{"\xc0\x80", 4},		/* U+0000 is drawn as \x00 */
	{"a\nb", 4},			/* Newline as text: \n */
	{"\xed\xa0\xbd\xed\xb8\x80", 1},	/* U+1F600 as a pair */
	{"\xf0\xa0\x80\x80", 2},	/* U+20000, four bytes */
    };
    for (const auto &c : cases) {
	EXPECT_EQ(width(c.text), c.width) << c.text;
    }
    UxSetDisplayEncoding(interp, "IBM437");
    EXPECT_EQ(width("\xc2\x89"), 4);		/* Not graphic: \x89 */

    /* A pair counts as the two characters the interpreter sees. */
    EXPECT_EQ(measure("\xed\xa0\xbd\xed\xb8\x80", 0),
	    (Measured{2, 1, 6}));
    EXPECT_EQ(measure("\xf0\x9f\x98\x80x", 0), (Measured{3, 2, 5}));
}

TEST_F(Measure, NewlineEndsTheLineUnlessText)
{
    EXPECT_EQ(measure("ab\ncd", 0), (Measured{3, 2, 2}));
    EXPECT_EQ(measure("ab\ncd", UX_NEWLINES_AS_TEXT), (Measured{5, 6, 5}));
}

TEST_F(Measure, Limits)
{
    struct {
	const char *what;
	std::string text;
	int flags, maxX;
	Measured expect;
    } cases[] = {
	/* The character that passes maxX is counted but not taken. */
	{"fits", "abc", 0, 10, {3, 3, 3}},
	{"cut", "abcdef", 0, 3, {4, 3, 3}},
	{"wide cut", "ab\xe4\xb8\x80" "c", 0, 3, {3, 2, 2}},
	/* Partial: a character begun before maxX is taken (and counted
	 * again). */
	{"partial wide", "ab\xe4\xb8\x80" "c", UX_ALLOW_PARTIAL, 3,
		{4, 4, 5}},
	{"partial at maxX", "abcdef", UX_ALLOW_PARTIAL, 3, {4, 3, 3}},
	/* Words. */
	{"words", "hello world", UX_BREAK_AT_WORDS, 8, {9, 5, 6}},
	{"words fit", "hello world", UX_BREAK_AT_WORDS, 20, {11, 11, 11}},
	{"word too long", "abcdefgh ij", UX_BREAK_AT_WORDS, 5, {6, 0, 0}},
	{"word split", "abcdefgh ij",
		UX_BREAK_AT_WORDS | UX_FIT_AT_LEAST_ONE, 5, {6, 5, 5}},
	{"at least one", "abc", UX_BREAK_AT_WORDS | UX_FIT_AT_LEAST_ONE, 0,
		{2, 0, 1}},
	{"leading blank", " abc", UX_BREAK_AT_WORDS | UX_FIT_AT_LEAST_ONE, 0,
		{1, 0, 0}},
	/* A stop at the range's last character breaks after the last word
	 * that fits, as any other stop does. */
	{"last character", "ab cd", UX_BREAK_AT_WORDS | UX_FIT_AT_LEAST_ONE, 4,
		{5, 2, 3}},
	/* A newline ends the line: the break never passes it. */
	{"newline", "ab\n\ncd", UX_BREAK_AT_WORDS | UX_FIT_AT_LEAST_ONE, 10,
		{3, 2, 2}},
	{"blank newline", "ab \ncd", UX_BREAK_AT_WORDS, 10, {4, 3, 3}},
    };
    for (const auto &c : cases) {
	EXPECT_EQ(measure(c.text, c.flags, c.maxX), c.expect) << c.what;
    }
}

TEST_F(Measure, RangeShorterThanTheString)
{
    EXPECT_EQ(measure("abcdef", 0, 10, 0, 0, 3), (Measured{3, 3, 3}));
    /* Partial takes the next character beyond the range. */
    EXPECT_EQ(measure("abcdef", UX_ALLOW_PARTIAL, 10, 0, 0, 3),
	    (Measured{4, 4, 4}));
    /* A NUL ends the walk too. */
    EXPECT_EQ(measure(std::string("ab\0cd", 5), 0), (Measured{2, 2, 2}));
    EXPECT_EQ(measure("", 0, 10, 5), (Measured{0, 5, 0}));
}

/* With an 8-bit terminal encoding the converted byte decides. */

TEST_F(Measure, TerminalEncoding)
{
    mainRec.encoding = Tcl_GetEncoding(NULL, "cp437");
    ASSERT_NE(mainRec.encoding, nullptr);

    struct {
	const char *what;
	std::string text;
	int iso, ibm;		/* Columns under ISO8859 and IBM437. */
    } cases[] = {
	{"e acute (0x82)", "\xc3\xa9", 4, 1},	/* A graphic byte in ISO:
						 * never a box, its escape. */
	{"C cedilla (0x80)", "\xc3\x87", 4, 1},
	{"f hook (0x9f)", "\xc6\x92", 5, 1},	/* Its escape: \u192. */
	{"not in cp437", "\xe4\xb8\x80", 6, 6},	/* \u4e00 */
	{"question mark", "?", 1, 1},
	{"bell", "\x07", 4, 4},
	{"nul", "\xc0\x80", 4, 4},
	{"pair", "\xed\xa0\xbd\xed\xb8\x80", 7, 7},	/* \U1f600 */
    };
    for (const auto &c : cases) {
	UxSetDisplayEncoding(interp, "ISO8859");
	EXPECT_EQ(width(c.text), c.iso) << c.what;
	UxSetDisplayEncoding(interp, "IBM437");
	EXPECT_EQ(width(c.text), c.ibm) << c.what;
    }
}

/* ---------------------------------------------------------------------
 * Drawing, on the test process's curses screen.
 * --------------------------------------------------------------------- */

class Draw : public CursesScreen {
protected:
    WINDOW *w = nullptr;
    Tcl_Encoding savedEncoding = nullptr;

    void SetUp() override {
	CursesScreen::SetUp();
	savedEncoding = mainPtr->encoding;
	mainPtr->encoding = NULL;
	UxInitDisplayOutput(mainPtr);
	UxSetDisplayEncoding(interp, "ISO8859");
	w = newwin(3, 10, 0, 0);
	clear();
    }

    void TearDown() override {
	delwin(w);
	if (mainPtr->encoding != savedEncoding) {
	    if (mainPtr->encoding != NULL) {
		Tcl_FreeEncoding(mainPtr->encoding);
	    }
	    mainPtr->encoding = savedEncoding;
	}
	use_legacy_coding(0);
	setlocale(LC_CTYPE, "");
	UxSetDisplayEncoding(interp, "ISO8859");
	CursesScreen::TearDown();
    }

    void useEncoding(const char *name) {
	mainPtr->encoding = Tcl_GetEncoding(NULL, name);
	ASSERT_NE(mainPtr->encoding, nullptr);
	UxInitDisplayOutput(mainPtr);
    }

    void clear() {
	wattrset(w, 0);
	for (int r = 0; r < getmaxy(w); r++) {
	    for (int c = 0; c < getmaxx(w); c++) {
		mvwaddch(w, r, c, '.');
	    }
	}
    }

    int draw(const std::string &text, int x = 0, int y = 0, int flags = 0) {
	return Ux_DisplayChars(mainPtr, w, text.c_str(), (int) text.size(), x,
		y, 0, flags);
    }

    /* The wide characters of a cell. */
    std::wstring cell(int r, int c) {
	cchar_t cc;
	wchar_t text[CCHARW_MAX + 1] = {};
	attr_t attrs;
	short pair;

	mvwin_wch(w, r, c, &cc);
	getcchar(&cc, text, &attrs, &pair, NULL);
	return text;
    }

    /* One row as ASCII; other cells read "#". */
    std::string row(int r) {
	std::string text;

	for (int c = 0; c < getmaxx(w); c++) {
	    chtype ch = mvwinch(w, r, c);
	    std::wstring wide = cell(r, c);

	    text += (wide.size() == 1 && wide[0] < 0x80
		    && !(ch & A_ALTCHARSET)) ? (char) wide[0] : '#';
	}
	return text;
    }
};

TEST_F(Draw, PrintableTabsAndEscapes)
{
    struct {
	std::string text;
	const char *row;
    } cases[] = {
	{"a\tb", "a       b."},
	{"\x07z", "\\x07z....."},
	{"\x08", "\\b........"},
	{"\x0b", "\\x0b......"},
	{"\xc0\x80", "\\x00......"},
	{"a\nb", "a.........", },
    };
    for (const auto &c : cases) {
	clear();
	draw(c.text);
	EXPECT_EQ(row(0), c.row) << c.text;
    }

    /* A newline starts the next row at the starting column. */
    clear();
    draw("ab\ncd", 3);
    EXPECT_EQ(row(0), "...ab.....");
    EXPECT_EQ(row(1), "...cd.....");
    clear();
    draw("ab\ncd", 3, 0, UX_NEWLINES_AS_TEXT);
    EXPECT_EQ(row(0), "...ab\\ncd.");
}

TEST_F(Draw, GraphicBytesFollowTheDisplayEncoding)
{
    Ux_Chtype hline;
    Ux_GetGChar(NULL, "hline", &hline);

    draw("a\xc2\x89" "b");			/* U+0089 */
    EXPECT_EQ(mvwinch(w, 0, 1), (chtype) hline);
    EXPECT_EQ(row(0).substr(2, 1), "b");

    clear();
    UxSetDisplayEncoding(interp, "IBM437");
    draw("a\xc2\x89" "b");
    EXPECT_EQ(row(0), "a\\x89b....");
}

TEST_F(Draw, WideCombiningAndJoinedCharacters)
{
    draw("\xe4\xb8\x80x");			/* U+4E00 x */
    EXPECT_EQ(cell(0, 0), L"\x4e00");
    EXPECT_EQ(row(0).substr(2), "x.......");

    clear();
    draw("e\xcc\x81z");				/* e, U+0301, z */
    EXPECT_EQ(cell(0, 0), L"e\x0301");
    EXPECT_EQ(row(0).substr(1), "z........");

    clear();
    draw("\xed\xa0\xbd\xed\xb8\x80!");		/* U+1F600 as a pair */
    EXPECT_EQ(cell(0, 0), L"\U0001F600");
    clear();
    draw("\xf0\x9f\x98\x80!");			/* and as four bytes */
    EXPECT_EQ(cell(0, 0), L"\U0001F600");

    /* Combining marks take no column: a row of them is still filled. */
    std::string marked;
    for (int i = 0; i < 12; i++) {
	marked += "e\xcc\x81";
    }
    clear();
    draw(marked);
    EXPECT_EQ(cell(0, 9), L"e\x0301");
}

TEST_F(Draw, FillLinePadsInTheWindowAttributes)
{
    wattrset(w, A_REVERSE);
    EXPECT_EQ(draw("ab", 0, 1, UX_FILL_LINE), 10);
    EXPECT_EQ(row(1), "ab        ");
    EXPECT_NE(mvwinch(w, 1, 9) & A_REVERSE, 0u);
    EXPECT_EQ(draw("ab", 0, 1), 0);
}

/* Nothing is written outside the window: no wrapping into the next row,
 * escapes cut at the edge, a wide character that does not fit leaves a
 * blank. */

TEST_F(Draw, ClippedToTheWindow)
{
    struct {
	std::string text;
	int x, y;
	const char *row0, *row1;
    } cases[] = {
	{"abcdefghijklmn", 0, 0, "abcdefghij", ".........."},
	{"abcdefgh\x07", 0, 0, "abcdefgh\\x", ".........."},
	{"abcdefghi\xe4\xb8\x80z", 0, 0, "abcdefghi ", ".........."},
	{"abcdefgh\tz", 0, 0, "abcdefgh  ", ".........."},
	{"abcdef", -2, 0, "cdef......", ".........."},
	{"abc", 8, 0, "........ab", ".........."},
	{"abc", 12, 0, "..........", ".........."},
	{"abc", 0, -1, "..........", ".........."},
	{"abc\ndef", 0, -1, "def.......", ".........."},
	{"a\nb\nc\nd", 0, 1, "..........", "a........."},
	/* Scrolled to the right: whatever lies inside is drawn. */
	{"abcdefghijklmnopqrstuvwxyz", -3, 0, "defghijklm", ".........."},
	{"abcdefghijklmnopqrstuvwxyz0123", -21, 0, "vwxyz0123.",
		".........."},
	{"abcdefghijklmnopqrstuvwxyz0123", -30, 0, "..........",
		".........."},
	{"abcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOP", -12, 0,
		"mnopqrstuv", "MNOP......"},
	{"ab\x07" "cdefghijklmnop", -4, 0, "07cdefghij", ".........."},
	{"a\xe4\xb8\x80" "bcdefghijklmn", -2, 0, " bcdefghij", ".........."},
	{"abcd\tefghijklmnop", -3, 0, "d       ef", ".........."},
    };
    for (const auto &c : cases) {
	clear();
	draw(c.text, c.x, c.y);
	EXPECT_EQ(row(0), c.row0) << c.text << " at " << c.x << "," << c.y;
	EXPECT_EQ(row(1), c.row1) << c.text << " at " << c.x << "," << c.y;
    }

    /* The bottom-right cell is drawn; nothing goes past it. */
    clear();
    draw("abcdefghijkl", 0, 2);
    EXPECT_EQ(row(2), "abcdefghij");
}

TEST_F(Draw, CharRangeWritesOnlyItsCharacters)
{
    struct {
	std::string text;
	int x, first, last;
	const char *row0;
    } cases[] = {
	{"hello", 2, 1, 1, "...e......"},
	{"hello", 0, 1, 3, ".ell......"},
	{"\tab", 0, 2, 2, ".........b"},
	{"\tab", 0, 0, 0, "        .."},
	{"a\x07" "b", 0, 2, 2, ".....b...."},
	{"abcdef", -2, 3, 3, ".d........"},
	{"\xe4\xb8\x80z", 0, 1, 1, "..z......."},
	{"\xed\xa0\xbd\xed\xb8\x80z", 0, 2, 2, ".z........"},
	{"abcdefghijklmnopqrstuvwxyz", -12, 20, 20, "........u."},
	{"a\xe4\xb8\x80z", -2, 2, 2, ".z........"},
    };
    for (const auto &c : cases) {
	clear();
	Ux_DisplayCharRange(mainPtr, w, c.text.c_str(), (int) c.text.size(),
		c.x, 0, 0, 0, c.first, c.last);
	EXPECT_EQ(row(0), c.row0) << c.text << " " << c.first;
    }
}

/* An 8-bit terminal: the converted byte goes into the cell as it is. */

TEST_F(Draw, TerminalEncodingWritesBytes)
{
    useEncoding("cp437");

    /* e diaeresis is byte 0x89: a letter, never the hline that the byte
     * means under ISO8859 (it takes its escape there), the byte under
     * IBM437. */
    draw("\xc3\xab");
    EXPECT_EQ(row(0).substr(0, 4), "\\xeb");

    UxSetDisplayEncoding(interp, "IBM437");
    clear();
    draw("\xc3\xab" "\xc3\xa9" "\xe4\xb8\x80" "\x07" "A");
    EXPECT_EQ(cell(0, 0), L"\x89");
    EXPECT_EQ(cell(0, 1), L"\x82");
    EXPECT_EQ(row(0), "##\\u4e00\\x");
}

/* What reaches the terminal: the raw byte of an 8-bit encoding (not its
 * UTF-8 form), and whole UTF-8 sequences for a joined pair. */

TEST_F(Draw, TerminalReceivesBytesOrWholeSequences)
{
    UxWindowRecord *winPtr = makeWindow(".t", 0, 0, 10, 1);
    ASSERT_NE(winPtr, nullptr);
    settle();
    drain();

    Ux_DisplayChars(mainPtr, winPtr->cursesWindow,
	    "\xed\xa0\xbd\xed\xb8\x80\xe4\xb8\x80", 9, 0, 0, 0, 0);
    Ux_ScheduleRefresh(winPtr);
    settle();
    std::string bytes = drain();
    EXPECT_NE(bytes.find("\xf0\x9f\x98\x80"), std::string::npos);
    EXPECT_NE(bytes.find("\xe4\xb8\x80"), std::string::npos);
    EXPECT_EQ(bytes.find("\xed"), std::string::npos);

    useEncoding("cp437");
    UxSetDisplayEncoding(interp, "IBM437");
    Ux_DisplayChars(mainPtr, winPtr->cursesWindow, "x\xc3\xa9y", 4, 0, 0, 0,
	    UX_FILL_LINE);
    Ux_ScheduleRefresh(winPtr);
    settle();
    bytes = drain();
    EXPECT_NE(bytes.find("x\x82y"), std::string::npos);
    EXPECT_EQ(bytes.find("\xc2\x82"), std::string::npos);
}

/* ---------------------------------------------------------------------
 * Test-only commands for the screen tests, loaded into the screen shell
 * (tests/unit/screenShell.cc) with "load {} Uxdrawtest":
 *     uxtest_text path x y text ?flags? ?first last?
 *	   Ux_DisplayChars (Ux_DisplayCharRange with first and last) into
 *	   the window; flags is the number of the UX_* measure flags
 *     uxtest_border path spec x y width height
 *	   parses spec with Ux_GetBorder and draws it with Ux_DrawBorder
 * --------------------------------------------------------------------- */

UxWindowRecord *
DrawWindow(Tcl_Interp *interp, const char *path)
{
    if (uxMainPtr == NULL) {
	Tcl_SetResult(interp, (char *) "no toolkit", TCL_STATIC);
	return NULL;
    }
    UxWindowRecord *winPtr = Ux_FindWindowByPath(interp, path,
	    uxMainPtr->mainWindow);
    if (winPtr != NULL && winPtr->cursesWindow == NULL) {
	Tcl_AppendResult(interp, "window \"", path, "\" is not mapped",
		(char *) NULL);
	return NULL;
    }
    return winPtr;
}

int
TextCmd(ClientData, Tcl_Interp *interp, int argc, const char **argv)
{
    int x, y, flags = 0, first, last;

    if ((argc != 5 && argc != 6 && argc != 8)
	    || Tcl_GetInt(interp, argv[2], &x) != TCL_OK
	    || Tcl_GetInt(interp, argv[3], &y) != TCL_OK
	    || (argc >= 6 && Tcl_GetInt(interp, argv[5], &flags) != TCL_OK)
	    || (argc == 8 && (Tcl_GetInt(interp, argv[6], &first) != TCL_OK
		|| Tcl_GetInt(interp, argv[7], &last) != TCL_OK))) {
	Tcl_AppendResult(interp,
		"\nusage: uxtest_text path x y text ?flags? ?first last?",
		(char *) NULL);
	return TCL_ERROR;
    }
    UxWindowRecord *winPtr = DrawWindow(interp, argv[1]);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    if (argc == 8) {
	Ux_DisplayCharRange(uxMainPtr, winPtr->cursesWindow, argv[4],
		(int) strlen(argv[4]), x, y, x, flags, first, last);
    } else {
	Ux_DisplayChars(uxMainPtr, winPtr->cursesWindow, argv[4],
		(int) strlen(argv[4]), x, y, x, flags);
    }
    Ux_ScheduleRefresh(winPtr);
    return TCL_OK;
}

int
BorderCmd(ClientData, Tcl_Interp *interp, int argc, const char **argv)
{
    int v[4];

    if (argc != 7) {
	Tcl_SetResult(interp, (char *) "usage: uxtest_border path spec x y "
		"width height", TCL_STATIC);
	return TCL_ERROR;
    }
    for (int i = 0; i < 4; i++) {
	if (Tcl_GetInt(interp, argv[3 + i], &v[i]) != TCL_OK) {
	    return TCL_ERROR;
	}
    }
    UxWindowRecord *winPtr = DrawWindow(interp, argv[1]);
    if (winPtr == NULL) {
	return TCL_ERROR;
    }
    UxBorder *borderPtr = Ux_GetBorder(interp, argv[2]);
    if (borderPtr == NULL) {
	return TCL_ERROR;
    }
    Ux_DrawBorder(winPtr, borderPtr, v[0], v[1], v[2], v[3]);
    Ux_FreeBorder(borderPtr);
    Ux_ScheduleRefresh(winPtr);
    return TCL_OK;
}

int
DrawTestInit(Tcl_Interp *interp)
{
    Tcl_CreateCommand(interp, "uxtest_text", TextCmd, NULL, NULL);
    Tcl_CreateCommand(interp, "uxtest_border", BorderCmd, NULL, NULL);
    return Tcl_PkgProvide(interp, "Uxdrawtest", "1.0");
}

/* Registers the package before any test (the screen shell's too) runs. */
class DrawTestPackage : public ::testing::Environment {
public:
    void SetUp() override {
	Tcl_FindExecutable(NULL);
	Tcl_StaticPackage(NULL, "Uxdrawtest", DrawTestInit, NULL);
    }
};

::testing::Environment *const drawTestPackage =
	::testing::AddGlobalTestEnvironment(new DrawTestPackage);

} // namespace
