/*
 * ready.h --
 *
 *	Starts pelmo on a script for a screen test and waits until it is up
 *	and has drawn: the script is followed by "after idle {puts stderr
 *	ready}", and background errors go to stderr as "bgerror: message".
 */

#ifndef UX_SCREEN_READY_H
#define UX_SCREEN_READY_H

#include "terminal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

/* Options that let pelmo find the script library of this source tree. */
inline ux::TermOptions
ScriptLibraryOptions()
{
    ux::TermOptions options;

    options.env["UX_LIBRARY"] = std::string(UX_SOURCE_DIR) + "/library";
    return options;
}

inline std::unique_ptr<ux::Terminal>
StartReady(const std::string &script,
	ux::TermOptions options = ux::TermOptions())
{
    auto t = std::make_unique<ux::Terminal>(std::vector<std::string>{
	    ux::scriptFile("proc bgerror {m} {puts stderr \"bgerror: $m\"}\n"
		    + script + "\nafter idle {puts stderr ready}\n")},
	    options);
    EXPECT_TRUE(t->waitForError("ready\n")) << t->errorText() << t->dump();
    t->waitQuiet();
    return t;
}

#endif
