/*
 * screenShell.h --
 *
 *	Starts the screen shell (tests/unit/screenShell.cc: the toolkit's
 *	shell with test-only commands that make, place, paint and hide
 *	windows) on a pseudo-terminal.  Background errors of the script are
 *	printed to stderr as "bgerror: message".  Once the script has run,
 *	the screen is updated and "ready" printed to stderr; this waits for
 *	it and for the screen to be quiet.
 */

#ifndef UX_SCREEN_SHELL_H
#define UX_SCREEN_SHELL_H

#include "terminal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<ux::Terminal>
StartScreenShell(const std::string &script,
	ux::TermOptions options = ux::TermOptions())
{
    options.program = std::string(UX_BINARY_DIR) + "/tests/ux_unit";
    options.env["UX_TEST_SCRIPT"] = ux::scriptFile(
	    "proc bgerror {m} {puts stderr \"bgerror: $m\"}\n" + script
	    + "update\nputs stderr ready\n");
    options.env["UX_LIBRARY"] = std::string(UX_SOURCE_DIR) + "/library";
    auto t = std::make_unique<ux::Terminal>(std::vector<std::string>{
	    "--gtest_filter=DISABLED_ScreenShell.Run",
	    "--gtest_also_run_disabled_tests"}, options);
    EXPECT_TRUE(t->waitForError("ready\n")) << t->errorText() << t->dump();
    t->waitQuiet();
    return t;
}

#endif
