/*
 * benchScreen.h --
 *
 *	The unit tests' curses fixture (tests/unit/cursesScreen.h) driven by
 *	hand for benchmarks: "." and curses on a pseudo-terminal in this
 *	process, set up when the object is made and torn down when it goes.
 *	No GoogleTest test runs; the fixture's own checks only report.
 */

#ifndef UX_BENCH_SCREEN_H
#define UX_BENCH_SCREEN_H

#include "cursesScreen.h"

#include <benchmark/benchmark.h>

#include <string>

namespace uxbench {

class Screen : public uxtest::CursesScreen {
public:
    Screen() { SetUp(); }
    ~Screen() override { TearDown(); }

    /*
     * Evaluates a set-up script; on an error the benchmark is skipped
     * with the message and false is returned.
     */
    bool eval(benchmark::State &state, const std::string &script) {
	if (Tcl_Eval(interp, script.c_str()) != TCL_OK) {
	    state.SkipWithError((script + ": "
		    + Tcl_GetStringResult(interp)).c_str());
	    return false;
	}
	return true;
    }

    /*
     * Checks that a script (run after the timing) gives the expected
     * result, so that a benchmark measures what it says; on a mismatch it
     * reports an error.
     */
    bool expect(benchmark::State &state, const std::string &script,
	    const std::string &expected) {
	int code = Tcl_Eval(interp, script.c_str());
	std::string result = Tcl_GetStringResult(interp);

	if (code != TCL_OK || result != expected) {
	    state.SkipWithError((script + " gave \"" + result
		    + "\", not \"" + expected + "\"").c_str());
	    return false;
	}
	return true;
    }

    /* False, with the benchmark skipped, when "." could not be made. */
    bool ok(benchmark::State &state) {
	if (mainWin == nullptr) {
	    state.SkipWithError("the toolkit did not start on the pty");
	    return false;
	}
	return true;
    }

private:
    void TestBody() override {}
};

} // namespace uxbench

#endif
