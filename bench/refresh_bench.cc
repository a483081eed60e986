/*
 * refresh_bench.cc --
 *
 *	The idle-time screen update (UxRefreshScreen): every mapped window
 *	copied in stacking order (touchwin, wnoutrefresh), the hardware
 *	cursor placed, the terminal updated (doupdate, written to the pty; the
 *	read back is not timed), with state.range(0) overlapping windows of
 *	40 x 10 that are children of "." or toplevels; and a burst of refresh
 *	requests before one update.  One cell changes per update, as when a
 *	widget redraws a little.
 */

#include "benchScreen.h"

#include <curses.h>

#include <string>
#include <vector>

namespace {

/*
 * N overlapping filled windows, each raised above the others when made:
 * the last made is on top, and it is the one that changes.
 */
class RefreshScreen : public uxbench::Screen {
public:
    std::vector<UxWindowRecord *> windows;

    bool build(benchmark::State &state, int count, int toplevels) {
	if (!ok(state)) {
	    return false;
	}
	for (int i = 0; i < count; i++) {
	    std::string path = ".w" + std::to_string(i);
	    UxWindowRecord *winPtr = makeWindow(path.c_str(), i % 40,
		    i % 14, 40, 10, toplevels);

	    if (winPtr == nullptr) {
		state.SkipWithError(Tcl_GetStringResult(interp));
		return false;
	    }
	    Ux_ChangeStacking(winPtr, 0, NULL);
	    fill(winPtr, (char) ('a' + i % 26));
	    windows.push_back(winPtr);
	}
	settle();
	drain();
	return true;
    }

    /* Changes one cell of a window and asks for a refresh. */
    void touch(UxWindowRecord *winPtr, long n) {
	mvwaddch(winPtr->cursesWindow, 0, 0, (chtype) ('0' + n % 10));
	Ux_ScheduleRefresh(winPtr);
    }
};

/*
 * Reads what the update wrote, outside the timing: the read waits for the
 * kernel to move the bytes through the pty, which is the terminal's work,
 * not the toolkit's.  Returns the number of bytes.
 */
size_t
ReadTerminal(benchmark::State &state, RefreshScreen &screen)
{
    state.PauseTiming();
    size_t bytes = screen.drain().size();
    state.ResumeTiming();
    return bytes;
}

void
RunRefresh(benchmark::State &state, int toplevels)
{
    RefreshScreen screen;
    int count = (int) state.range(0);
    long n = 0;

    if (!screen.build(state, count, toplevels)) {
	return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
	screen.touch(screen.windows.back(), n++);
	screen.settle();
	bytes += ReadTerminal(state, screen);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["windows"] = count + 1;
    state.counters["bytes"] = benchmark::Counter((double) bytes,
	    benchmark::Counter::kAvgIterations);
}

/* Children of ".", copied by the sibling walk. */
void
BM_RefreshChildren(benchmark::State &state)
{
    RunRefresh(state, 0);
}
BENCHMARK(BM_RefreshChildren)->Arg(1)->Arg(8)->Arg(32)->Arg(128);

/* Toplevels, copied by the toplevel chain. */
void
BM_RefreshToplevels(benchmark::State &state)
{
    RunRefresh(state, 1);
}
BENCHMARK(BM_RefreshToplevels)->Arg(1)->Arg(8)->Arg(32)->Arg(128);

/*
 * state.range(0) refresh requests (over 8 child windows) before the idle
 * passes that serve them: each request postpones the one update by an
 * idle pass.  Items are requests.
 */
void
BM_RefreshBurst(benchmark::State &state)
{
    RefreshScreen screen;
    int requests = (int) state.range(0);
    long n = 0;

    if (!screen.build(state, 8, 0)) {
	return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
	/* The same new digit everywhere: each update has output. */
	for (int i = 0; i < requests; i++) {
	    screen.touch(screen.windows[i % 8], n);
	}
	n++;
	screen.settle();
	bytes += ReadTerminal(state, screen);
    }
    state.SetItemsProcessed(state.iterations() * requests);
    state.counters["bytes"] = benchmark::Counter((double) bytes,
	    benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RefreshBurst)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
