/*
 * convert_bench.cc --
 *
 *	Unique strings and the value converters: the lookups every option
 *	name, class and binding tag goes through, and the parsers the
 *	configuration engine runs for each colour, attribute, anchor,
 *	justification and coordinate option.
 */

#include "benchScreen.h"

#include <curses.h>

#include <string>
#include <vector>

namespace {

/* Option names and classes of a typical widget, and binding tags. */
const char *const kWords[] = {
    "background", "Background", "foreground", "Foreground",
    "activeBackground", "activeForeground", "borderWidth", "BorderWidth",
    "relief", "Relief", "anchor", "Anchor", "justify", "Justify",
    "text", "Text", "textVariable", "Variable", "underline", "Underline",
    "state", "State", "command", "Command", "width", "Width", "height",
    "Height", "padX", "Pad", "padY", "takeFocus", "TakeFocus",
    "highlightColor", "HighlightColor", "Button", "Label", "Entry", "Frame",
    "Toplevel", "Listbox", "Menu", "Menubutton", "Scrollbar", "Text",
    "Message", "all", "normal", "active", "disabled", "yscrollCommand",
    "ScrollCommand", "xscrollCommand", "selectBackground",
    "selectForeground", "insertBackground", "exportSelection",
    "ExportSelection", "font", "Font", "cursor", "Cursor", "wrap", "Wrap",
};
constexpr int kNumWords = sizeof kWords / sizeof kWords[0];

/* Ux_GetUid of texts already interned: one hash lookup each. */
void
BM_GetUid(benchmark::State &state)
{
    for (int i = 0; i < kNumWords; i++) {
	Ux_GetUid(kWords[i]);
    }
    for (auto _ : state) {
	for (int i = 0; i < kNumWords; i++) {
	    benchmark::DoNotOptimize(Ux_GetUid(kWords[i]));
	}
    }
    state.SetItemsProcessed(state.iterations() * kNumWords);
}
BENCHMARK(BM_GetUid);

/*
 * Runs one converter over a list of valid texts; items are conversions.
 * Every text must convert: a failure skips the benchmark.
 */
template <typename Convert>
void
RunConverter(benchmark::State &state, const std::vector<const char *> &texts,
	Convert convert)
{
    uxbench::Screen screen;

    if (!screen.ok(state)) {
	return;
    }
    for (const char *text : texts) {
	int value;

	if (convert(screen, text, &value) != TCL_OK) {
	    state.SkipWithError(Tcl_GetStringResult(screen.interp));
	    return;
	}
    }
    for (auto _ : state) {
	for (const char *text : texts) {
	    int value;

	    benchmark::DoNotOptimize(convert(screen, text, &value));
	    benchmark::DoNotOptimize(value);
	}
    }
    state.SetItemsProcessed(state.iterations() * (int64_t) texts.size());
}

void
BM_GetColor(benchmark::State &state)
{
    RunConverter(state, {"black", "blue", "cyan", "green", "magenta", "red",
	    "white", "yellow", "bl", "w"},
	    [](uxbench::Screen &s, const char *text, int *valuePtr) {
		return Ux_GetColor(s.interp, text, valuePtr);
	    });
}
BENCHMARK(BM_GetColor);

/* Attribute lists are split as interpreter lists: that allocates. */
void
BM_GetAttributes(benchmark::State &state)
{
    RunConverter(state, {"normal", "bold", "bold underline", "reverse",
	    "standout", "blink dim underline", ""},
	    [](uxbench::Screen &s, const char *text, int *valuePtr) {
		return Ux_GetAttributes(s.interp, text, valuePtr);
	    });
}
BENCHMARK(BM_GetAttributes);

void
BM_GetAnchor(benchmark::State &state)
{
    RunConverter(state, {"n", "ne", "e", "se", "s", "sw", "w", "nw",
	    "center", "c"},
	    [](uxbench::Screen &s, const char *text, int *valuePtr) {
		return Ux_GetAnchor(s.interp, text, valuePtr);
	    });
}
BENCHMARK(BM_GetAnchor);

void
BM_GetJustify(benchmark::State &state)
{
    RunConverter(state, {"left", "right", "center", "fill", "l", "c"},
	    [](uxbench::Screen &s, const char *text, int *valuePtr) {
		return Ux_GetJustify(s.interp, text, valuePtr);
	    });
}
BENCHMARK(BM_GetJustify);

void
BM_GetCoord(benchmark::State &state)
{
    RunConverter(state, {"0", "1", "2", "10", "80", "0x10", " 5 "},
	    [](uxbench::Screen &s, const char *text, int *valuePtr) {
		return Ux_GetCoord(s.interp, s.mainWin, text, valuePtr);
	    });
}
BENCHMARK(BM_GetCoord);

/*
 * Ux_GetColorPair, run whenever a window's colours are applied, for the
 * first state.range(0) of the 64 foreground/background combinations in
 * turn.  The pair table is process-wide and TERM=screen has 64 pairs
 * (slots 1-63): 8 combinations are all found again by the linear search;
 * all 64 do not fit, so slots are redefined round-robin (init_pair) on
 * every pass.  Run the 8 first: the table keeps what the 64 leave.
 */
void
BM_GetColorPair(benchmark::State &state)
{
    uxbench::Screen screen;
    const int combinations = (int) state.range(0);

    if (!screen.ok(state)) {
	return;
    }
    if (!(screen.mainPtr->flags & UX_MAIN_COLOR)) {
	state.SkipWithError("the terminal has no colours");
	return;
    }
    for (auto _ : state) {
	for (int i = 0; i < combinations; i++) {
	    benchmark::DoNotOptimize(Ux_GetColorPair(screen.mainWin, i % 8,
		    i / 8));
	}
    }
    state.SetItemsProcessed(state.iterations() * combinations);
    state.SetLabel("COLOR_PAIRS " + std::to_string(COLOR_PAIRS));
}
BENCHMARK(BM_GetColorPair)->Arg(8)->Arg(64);

} // namespace
