/*
 * uxrun.cc --
 *
 *	Runs a Tcl script inside pelmo on a pseudo-terminal with a watchdog,
 *	copies pelmo's stderr to our stdout as it arrives, and exits with
 *	pelmo's exit status.  Used by ctest for the scripts in tests/scripts.
 *
 *	uxrun ?option ...? script ?arg ...?
 *	    --cols N --rows N --term NAME --timeout SECONDS
 *	    --env NAME=VALUE --unset NAME --program PATH
 *
 *	Lines "# uxrun: options" among the script's first 10 lines add
 *	options too (the command line's come after them and win).
 */

#include "terminal.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <sstream>

namespace {

void
Usage()
{
    fprintf(stderr, "usage: uxrun ?--cols N? ?--rows N? ?--term NAME? "
	    "?--timeout SECONDS? ?--env NAME=VALUE? ?--unset NAME? "
	    "?--program PATH? script ?arg ...?\n");
    exit(2);
}

/* Applies options from words[i...] up to the first non-option word. */
size_t
ParseOptions(const std::vector<std::string> &words, size_t i,
	ux::TermOptions &options, int &timeout)
{
    while (i < words.size() && words[i].compare(0, 2, "--") == 0) {
	const std::string &opt = words[i];
	if (i + 1 >= words.size()) {
	    Usage();
	}
	const std::string &value = words[i + 1];
	if (opt == "--cols") {
	    options.cols = atoi(value.c_str());
	} else if (opt == "--rows") {
	    options.rows = atoi(value.c_str());
	} else if (opt == "--term") {
	    options.term = value;
	} else if (opt == "--timeout") {
	    timeout = atoi(value.c_str());
	} else if (opt == "--env") {
	    size_t eq = value.find('=');
	    if (eq == std::string::npos) {
		Usage();
	    }
	    options.env[value.substr(0, eq)] = value.substr(eq + 1);
	} else if (opt == "--unset") {
	    options.unset.push_back(value);
	} else if (opt == "--program") {
	    options.program = value;
	} else {
	    Usage();
	}
	i += 2;
    }
    return i;
}

void
ScriptHeaderOptions(const std::string &script, ux::TermOptions &options,
	int &timeout)
{
    std::ifstream in(script);
    std::string line;
    const std::string marker = "# uxrun:";

    for (int n = 0; n < 10 && std::getline(in, line); n++) {
	if (line.compare(0, marker.size(), marker) != 0) {
	    continue;
	}
	std::istringstream words(line.substr(marker.size()));
	std::vector<std::string> list;
	std::string w;
	while (words >> w) {
	    list.push_back(w);
	}
	if (ParseOptions(list, 0, options, timeout) != list.size()) {
	    Usage();
	}
    }
}

} // namespace

int
main(int argc, char **argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    ux::TermOptions options;
    int timeout = 60;
    size_t shown = 0;

    /* Find the script first: its header options come before ours. */
    ux::TermOptions scratch;
    int scratchTimeout = 0;
    size_t first = ParseOptions(words, 0, scratch, scratchTimeout);
    if (first >= words.size()) {
	Usage();
    }
    ScriptHeaderOptions(words[first], options, timeout);
    ParseOptions(words, 0, options, timeout);
    options.watchdogSeconds = timeout + 10;

    std::vector<std::string> args(words.begin() + (long) first, words.end());
    ux::Terminal term(args, options);

    auto copyError = [&] {
	const std::string &err = term.errorText();
	if (err.size() > shown) {
	    fwrite(err.data() + shown, 1, err.size() - shown, stdout);
	    fflush(stdout);
	    shown = err.size();
	}
    };

    for (int waited = 0; waited < timeout * 1000; waited += 200) {
	int status = term.waitExit(200);
	copyError();
	if (status >= 0) {
	    if (status >= 128) {
		printf("uxrun: %s ended by signal %d\n", args[0].c_str(),
			status - 128);
	    } else if (status == 86) {
		printf("uxrun: %s: sanitizer report (status 86)\n",
			args[0].c_str());
	    }
	    return status;
	}
    }
    copyError();
    printf("uxrun: %s still running after %d s (did it call testDone?); "
	    "killed.  Screen:\n%s\n", args[0].c_str(), timeout,
	    term.dump().c_str());
    term.kill();
    return 124;
}
