/*
 * bind_bench.cc --
 *
 *	Dispatch of one key event through Ux_HandleEvent: the window's four
 *	default tags (.f.b, Button, .f, all) looked up in a binding table
 *	that holds a few dozen bindings per tag, the best pattern of each
 *	tag matched against the event ring, scripts %-substituted and run.
 */

#include "benchScreen.h"

#include <string>
#include <vector>

namespace {

/*
 * A button .f.b inside the toplevel .f, with bindings of an application
 * on each of its tags: the letters a to p, Return, Tab, Escape, F1 and
 * Control-c.  The keys x, y and z are left to each benchmark.
 */
class BindScreen : public uxbench::Screen {
public:
    UxWindowRecord *button = nullptr;

    bool build(benchmark::State &state) {
	if (!ok(state)) {
	    return false;
	}
	if (makeWindow(".f", 0, 0, 40, 10, 1) == nullptr
		|| (button = makeWindow(".f.b", 1, 1, 10, 1)) == nullptr) {
	    state.SkipWithError("cannot make .f.b");
	    return false;
	}
	Ux_SetWindowClass(button, "Button");
	if (!eval(state, "foreach tag {.f.b Button .f all} {"
		"  foreach k {a b c d e f g h i j k l m n o p Return Tab"
		"      Escape F1 Control-c} {"
		"    bind $tag <$k> {lappend ::seen %K}"
		"  }"
		"}")) {
	    return false;
	}

	/* The bindings are reached: a bound key runs all four. */
	key('a');
	return expect(state, "set ::seen", "a a a a")
		&& eval(state, "unset ::seen");
    }

    static UxEventRecord keyEvent(UxWindowRecord *winPtr, int ch) {
	UxEventRecord event = {};

	event.type = UX_KEY;
	event.window = winPtr;
	event.detail = ch;
	event.uxKeyHasChar = 1;
	event.uxKeyChar = ch;
	return event;
    }

    /* Dispatches one key event for the button at once. */
    void key(int ch) {
	UxEventRecord event = keyEvent(button, ch);

	Ux_HandleEvent(mainPtr, &event);
    }

    /* Queues one and serves it with a turn of the event loop. */
    void queuedKey(int ch) {
	UxEventRecord event = keyEvent(button, ch);

	UxQueueEvent(mainPtr, &event);
	Tcl_DoOneEvent(TCL_WINDOW_EVENTS | TCL_DONT_WAIT);
    }
};

/* A key that no tag binds: only the lookups (two per tag) are paid. */
void
BM_KeyNoBinding(benchmark::State &state)
{
    BindScreen screen;

    if (!screen.build(state)) {
	return;
    }
    for (auto _ : state) {
	screen.key('x');
    }
    state.SetItemsProcessed(state.iterations());
    screen.expect(state, "info exists ::seen", "0");
}
BENCHMARK(BM_KeyNoBinding);

/* Every tag binds the key to a small script: four scripts run. */
void
BM_KeyScriptPerTag(benchmark::State &state)
{
    BindScreen screen;

    if (!screen.build(state)
	    || !screen.eval(state, "set n 0; foreach tag {.f.b Button .f all} "
		    "{bind $tag y {incr ::n}}")) {
	return;
    }
    for (auto _ : state) {
	screen.key('y');
    }
    state.SetItemsProcessed(state.iterations());
    screen.expect(state, "set n", std::to_string(4 * state.iterations()));
}
BENCHMARK(BM_KeyScriptPerTag);

/* One binding whose script takes %A, %K, %W and %k. */
void
BM_KeyPercentSubstitution(benchmark::State &state)
{
    BindScreen screen;

    if (!screen.build(state)
	    || !screen.eval(state, "bind .f.b z {set ::last [list %A %K %W "
		    "%k]}")) {
	return;
    }
    for (auto _ : state) {
	screen.key('z');
    }
    state.SetItemsProcessed(state.iterations());
    screen.expect(state, "set last", "z z .f.b 122");
}
BENCHMARK(BM_KeyPercentSubstitution);

/*
 * state.range(0) two-key sequences on the class tag, all ending in the
 * key typed (x), none of them complete: each is matched against the
 * ring and fails on its first key, and no script runs.
 */
void
BM_KeySequences(benchmark::State &state)
{
    BindScreen screen;
    std::vector<std::string> firsts;

    if (!screen.build(state)) {
	return;
    }
    for (char c = 'a'; c <= 'w'; c++) {
	firsts.push_back(std::string(1, c));
    }
    for (int i = 1; i <= 12; i++) {
	firsts.push_back("<F" + std::to_string(i) + ">");
    }
    for (char c = 'a'; c <= 'z'; c++) {
	firsts.push_back(std::string("<Control-") + c + ">");
    }
    if ((size_t) state.range(0) > firsts.size()) {
	state.SkipWithError("not that many first keys");
	return;
    }
    std::string script;
    for (int i = 0; i < state.range(0); i++) {
	script += "bind Button {" + firsts[i] + "x} {set ::seen seq};";
    }
    /* One x first: the a typed by build() would complete "ax". */
    if (!screen.eval(state, script)) {
	return;
    }
    screen.key('x');
    if (!screen.eval(state, "unset -nocomplain ::seen")) {
	return;
    }
    for (auto _ : state) {
	screen.key('x');
    }
    state.SetItemsProcessed(state.iterations());
    screen.expect(state, "info exists ::seen", "0");
}
BENCHMARK(BM_KeySequences)->Arg(1)->Arg(8)->Arg(32)->Arg(60);

/*
 * The key as the terminal-input handler delivers it: queued as an
 * interpreter event and served by one turn of the event loop (no
 * binding, as in BM_KeyNoBinding).
 */
void
BM_KeyQueued(benchmark::State &state)
{
    BindScreen screen;

    if (!screen.build(state)) {
	return;
    }
    screen.queuedKey('b');
    if (!screen.expect(state, "set ::seen", "b b b b")
	    || !screen.eval(state, "unset ::seen")) {
	return;
    }
    for (auto _ : state) {
	screen.queuedKey('x');
    }
    state.SetItemsProcessed(state.iterations());
    screen.expect(state, "info exists ::seen", "0");
}
BENCHMARK(BM_KeyQueued);

} // namespace
