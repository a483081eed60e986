/*
 * option_bench.cc --
 *
 *	Option-database lookups as a widget's configure step makes them (one
 *	Ux_GetOption per option, 18 options) for buttons at the bottom of a
 *	chain of state.range(0) frames, against a database of about 60
 *	entries: with the lookup cache set up for the window, moving between
 *	two sibling buttons, and after an entry was added (the cache is
 *	then rebuilt from ".").
 */

#include "benchScreen.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

/* The database names and classes a button's configure step asks for. */
const char *const kOptions[][2] = {
    {"activeBackground", "Foreground"}, {"activeForeground", "Background"},
    {"anchor", "Anchor"}, {"background", "Background"},
    {"borderWidth", "BorderWidth"}, {"command", "Command"},
    {"disabledForeground", "DisabledForeground"},
    {"foreground", "Foreground"}, {"height", "Height"},
    {"justify", "Justify"}, {"padX", "Pad"}, {"padY", "Pad"},
    {"relief", "Relief"}, {"state", "State"}, {"takeFocus", "TakeFocus"},
    {"text", "Text"}, {"underline", "Underline"}, {"width", "Width"},
};
constexpr int kNumOptions = sizeof kOptions / sizeof kOptions[0];

/*
 * Frames .f1.f2...fD (class Frame) with two buttons b1 and b2 (class
 * Button) in the deepest one, and entries of the kinds an option file
 * holds: wildcards by name and class, class-qualified ones, some that
 * name frames of the chain, and some for other widget classes.
 */
class OptionScreen : public uxbench::Screen {
public:
    UxWindowRecord *b1 = nullptr;
    UxWindowRecord *b2 = nullptr;

    bool build(benchmark::State &state, int depth) {
	std::string path;

	if (!ok(state)) {
	    return false;
	}
	for (int i = 1; i <= depth; i++) {
	    path += ".f" + std::to_string(i);
	    if (!child(state, path, "Frame")) {
		return false;
	    }
	}
	b1 = child(state, path + ".b1", "Button");
	b2 = child(state, path + ".b2", "Button");
	if (b1 == nullptr || b2 == nullptr) {
	    return false;
	}

	const char *const entries[][2] = {
	    {"*background", "blue"}, {"*foreground", "white"},
	    {"*Button.relief", "raised"}, {"*Button.anchor", "w"},
	    {"*Frame.borderWidth", "1"}, {"*Button.activeBackground", "cyan"},
	    {"*f1*Button.foreground", "yellow"}, {"*f2.Frame.relief", "sunken"},
	    {"*f3*b1.text", "OK"}, {"*f3*b2.text", "Cancel"},
	    {"Test*takeFocus", "1"}, {"Test.f1.f2*padX", "2"},
	    {"*Button.underline", "0"}, {"*disabledForeground", "black"},
	};
	for (const auto &e : entries) {
	    Ux_AddOption(mainWin, e[0], e[1], 40);
	}
	const char *const others[] = {"Listbox", "Entry", "Scrollbar",
		"Text", "Menu", "Menubutton", "Label", "Message", "Tree"};
	for (const char *cls : others) {
	    for (const char *opt : {"background", "foreground", "relief",
		    "borderWidth", "font"}) {
		Ux_AddOption(mainWin, (std::string("*") + cls + "." + opt)
			.c_str(), "x", 40);
	    }
	}

	/* The entries are reached: one by class, one naming the chain. */
	Ux_Uid relief = Ux_GetOption(b1, "relief", "Relief");
	Ux_Uid text = Ux_GetOption(b2, "text", "Text");
	if (relief == nullptr || strcmp(relief, "raised") != 0
		|| (depth >= 3) != (text != nullptr)) {
	    state.SkipWithError("the option entries are not found");
	    return false;
	}
	return true;
    }

    /* Runs a configure step's lookups for a window. */
    void lookUp(UxWindowRecord *winPtr) {
	for (int i = 0; i < kNumOptions; i++) {
	    benchmark::DoNotOptimize(Ux_GetOption(winPtr, kOptions[i][0],
		    kOptions[i][1]));
	}
    }

private:
    UxWindowRecord *child(benchmark::State &state, const std::string &path,
	    const char *className) {
	UxWindowRecord *winPtr =
		Ux_CreateWindowByPath(interp, mainWin, path.c_str(), 0);

	if (winPtr == nullptr) {
	    state.SkipWithError(Tcl_GetStringResult(interp));
	    return nullptr;
	}
	Ux_SetWindowClass(winPtr, className);
	return winPtr;
    }
};

/* All lookups for the window the cache was set up for. */
void
BM_OptionSameWindow(benchmark::State &state)
{
    OptionScreen screen;

    if (!screen.build(state, (int) state.range(0))) {
	return;
    }
    screen.lookUp(screen.b1);
    for (auto _ : state) {
	screen.lookUp(screen.b1);
    }
    state.SetItemsProcessed(state.iterations() * kNumOptions);
}
BENCHMARK(BM_OptionSameWindow)->Arg(2)->Arg(8)->Arg(32);

/* Each configure step for the other sibling: one level popped, one pushed. */
void
BM_OptionSiblings(benchmark::State &state)
{
    OptionScreen screen;

    if (!screen.build(state, (int) state.range(0))) {
	return;
    }
    for (auto _ : state) {
	screen.lookUp(screen.b1);
	screen.lookUp(screen.b2);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kNumOptions);
}
BENCHMARK(BM_OptionSiblings)->Arg(2)->Arg(8)->Arg(32);

/*
 * An entry added (replacing itself) before each configure step, as
 * happens when a script mixes option add with widget creation: every
 * add empties the cache, so each step sets up all levels again.
 */
void
BM_OptionAfterAdd(benchmark::State &state)
{
    OptionScreen screen;

    if (!screen.build(state, (int) state.range(0))) {
	return;
    }
    for (auto _ : state) {
	Ux_AddOption(screen.mainWin, "*Button.relief", "raised", 40);
	screen.lookUp(screen.b1);
    }
    state.SetItemsProcessed(state.iterations() * kNumOptions);
}
BENCHMARK(BM_OptionAfterAdd)->Arg(2)->Arg(8)->Arg(32);

} // namespace
