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

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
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

/*
 * Installs this build tree below prefix with "cmake --install" (every
 * program: the whole build must be there).  Returns "" on success, else
 * the command and what it wrote.
 */
inline std::string
InstallBuild(const std::string &prefix)
{
    std::string log = prefix + "/install.log";
    std::string install = std::string(UX_CMAKE_COMMAND) + " --install '"
	    + std::string(UX_BINARY_DIR) + "' --prefix '" + prefix
	    + "' >'" + log + "' 2>&1";

    if (system(install.c_str()) == 0) {
	return "";
    }
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return install + "\n" + text.str();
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
