/*
 * text_bench.cc --
 *
 *	Measuring and drawing text, run for every text line at every redraw:
 *	Ux_MeasureChars and Ux_DisplayChars on a line of about 80 columns of
 *	ASCII, of two-byte UTF-8 (Latin and Cyrillic letters) and of wide
 *	characters (CJK, three bytes and two columns each), on a UTF-8
 *	terminal, and a line of Latin-1 letters on it and through the 8-bit
 *	terminal encoding cp850 (each character converted on its own).
 */

#include "benchScreen.h"

#include <curses.h>
#include <locale.h>
#include <string.h>

#include <string>

namespace {

enum TextKind { kAscii, kUtf8, kWide };

const char *const kTexts[] = {
    /* 79 columns of ASCII. */
    "The quick brown fox jumps over the lazy dog; pack .f -side left -fill x"
	    " -expand",
    /* 77 columns, most of them two-byte characters. */
    "Gr\303\266\303\237e \303\274berpr\303\274fen: \303\204rger f\303\274r "
	    "M\303\274ller \305\201\303\263d\305\272 \320\237\321\200\320\270"
	    "\320\262\320\265\321\202 \320\274\320\270\321\200 \320\265\321\211"
	    "\321\221 \321\200\320\260\320\267 \320\277\321\200\320\276\320\262"
	    "\320\265\321\200\320\272\320\260 \321\201\321\202\321\200\320\276"
	    "\320\272 \303\251t\303\251",
    /* 36 wide characters: 72 columns. */
    "\346\227\245\346\234\254\350\252\236\343\201\256\343\203\206\343\202\255"
	    "\343\202\271\343\203\210\343\202\222\350\241\250\347\244\272\343"
	    "\201\231\343\202\213\347\253\257\346\234\253\343\201\256\345\271"
	    "\205\343\202\222\346\270\254\343\202\213\344\276\213\346\226\207"
	    "\343\201\247\343\201\231\346\274\242\345\255\227\344\273\256\345"
	    "\220\215\344\272\244\343\201\230\343\202\212\343\201\256\346\226"
	    "\207\347\253\240\343\201\247\343\201\231",
};
const char *const kKindNames[] = {"ascii", "utf8", "wide"};

/* 74 columns of Latin-1 letters, all of them in code page 850. */
const char *const kLatinText =
    "Gr\303\266\303\237e \303\274berpr\303\274fen: \303\204rger "
	    "f\303\274r M\303\274ller, caf\303\251 cr\303\250me, "
	    "se\303\261or, na\303\257ve fa\303\247ade \303\240 "
	    "K\303\266ln";

/* Characters of a UTF-8 text. */
int
CharCount(const char *text)
{
    return Tcl_NumUtfChars(text, -1);
}

/*
 * The screen with a chosen terminal encoding (NULL: UTF-8) for the
 * benchmark's lifetime; the main record's own encoding and the locale are
 * put back afterwards.
 */
class TextScreen : public uxbench::Screen {
public:
    explicit TextScreen(const char *encodingName) {
	if (mainPtr == nullptr) {
	    return;
	}
	savedEncoding = mainPtr->encoding;
	mainPtr->encoding = encodingName
		? Tcl_GetEncoding(NULL, encodingName) : NULL;
	UxInitDisplayOutput(mainPtr);
	UxSetDisplayEncoding(interp, "ISO8859");
	w = newwin(1, kCols, 0, 0);
    }
    ~TextScreen() override {
	if (mainPtr == nullptr) {
	    return;
	}
	delwin(w);
	if (mainPtr->encoding != NULL) {
	    Tcl_FreeEncoding(mainPtr->encoding);
	}
	mainPtr->encoding = savedEncoding;
	use_legacy_coding(0);
	setlocale(LC_CTYPE, "");
	UxInitDisplayOutput(mainPtr);
    }

    WINDOW *w = nullptr;		/* One row of 80 columns, off-screen. */

private:
    Tcl_Encoding savedEncoding = nullptr;
};

/* Reports characters and bytes per second of one text per iteration. */
void
CountText(benchmark::State &state, const char *text)
{
    state.SetItemsProcessed(state.iterations() * CharCount(text));
    state.SetBytesProcessed(state.iterations() * (int64_t) strlen(text));
}

/* Measuring a whole line that fits: what a label or entry does. */
void
BM_MeasureChars(benchmark::State &state)
{
    TextKind kind = (TextKind) state.range(0);
    const char *text = kTexts[kind];
    int numBytes = (int) strlen(text);
    TextScreen screen(nullptr);

    if (!screen.ok(state)) {
	return;
    }
    for (auto _ : state) {
	int nextX, used;

	benchmark::DoNotOptimize(Ux_MeasureChars(screen.mainPtr, text,
		numBytes, 0, TextScreen::kCols, 0, 0, &nextX, &used));
	benchmark::DoNotOptimize(nextX);
    }
    CountText(state, text);
    state.SetLabel(kKindNames[kind]);
}
BENCHMARK(BM_MeasureChars)->DenseRange(kAscii, kWide);

/*
 * Breaking the line into rows of 20 columns at words, as the message
 * widget lays out its text: one measuring call per row.
 */
void
BM_MeasureWrap(benchmark::State &state)
{
    TextKind kind = (TextKind) state.range(0);
    const char *text = kTexts[kind];
    int numBytes = (int) strlen(text);
    TextScreen screen(nullptr);

    if (!screen.ok(state)) {
	return;
    }
    for (auto _ : state) {
	int rows = 0;

	for (int pos = 0; pos < numBytes; rows++) {
	    int nextX, used;

	    Ux_MeasureChars(screen.mainPtr, text + pos, numBytes - pos, 0, 20,
		    0, UX_BREAK_AT_WORDS | UX_FIT_AT_LEAST_ONE, &nextX, &used);
	    if (used <= 0) {
		break;
	    }
	    pos += used;
	}
	benchmark::DoNotOptimize(rows);
    }
    CountText(state, text);
    state.SetLabel(kKindNames[kind]);
}
BENCHMARK(BM_MeasureWrap)->DenseRange(kAscii, kWide);

/* Drawing the line into an 80-column window, padded to its end. */
void
BM_DisplayChars(benchmark::State &state)
{
    TextKind kind = (TextKind) state.range(0);
    const char *text = kTexts[kind];
    int numBytes = (int) strlen(text);
    TextScreen screen(nullptr);

    if (!screen.ok(state)) {
	return;
    }
    for (auto _ : state) {
	benchmark::DoNotOptimize(Ux_DisplayChars(screen.mainPtr, screen.w,
		text, numBytes, 0, 0, 0, UX_FILL_LINE));
    }
    CountText(state, text);
    state.SetLabel(kKindNames[kind]);
}
BENCHMARK(BM_DisplayChars)->DenseRange(kAscii, kWide);

/*
 * The Latin-1 line measured and drawn on a UTF-8 terminal (range 0) and
 * through the terminal encoding cp850 (range 1).
 */
const char *
LatinEncoding(benchmark::State &state)
{
    return state.range(0) ? "cp850" : nullptr;
}

void
BM_MeasureLatin(benchmark::State &state)
{
    int numBytes = (int) strlen(kLatinText);
    TextScreen screen(LatinEncoding(state));

    if (!screen.ok(state)) {
	return;
    }
    for (auto _ : state) {
	int nextX, used;

	benchmark::DoNotOptimize(Ux_MeasureChars(screen.mainPtr, kLatinText,
		numBytes, 0, TextScreen::kCols, 0, 0, &nextX, &used));
	benchmark::DoNotOptimize(nextX);
    }
    CountText(state, kLatinText);
    state.SetLabel(state.range(0) ? "cp850" : "utf-8");
}
BENCHMARK(BM_MeasureLatin)->Arg(0)->Arg(1);

void
BM_DisplayLatin(benchmark::State &state)
{
    int numBytes = (int) strlen(kLatinText);
    TextScreen screen(LatinEncoding(state));

    if (!screen.ok(state)) {
	return;
    }
    for (auto _ : state) {
	benchmark::DoNotOptimize(Ux_DisplayChars(screen.mainPtr, screen.w,
		kLatinText, numBytes, 0, 0, 0, UX_FILL_LINE));
    }
    CountText(state, kLatinText);
    state.SetLabel(state.range(0) ? "cp850" : "utf-8");
}
BENCHMARK(BM_DisplayLatin)->Arg(0)->Arg(1);

} // namespace
