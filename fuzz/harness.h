/*
 * harness.h --
 *
 *	What every fuzz target shares: the toolkit running in the fuzzing
 *	process on a pseudo-terminal of 24 x 80 (standard input and output
 *	are its slave side, TERM=xterm so that mouse reports are decoded, a
 *	UTF-8 locale), and one session per input: a fresh interpreter with
 *	the toolkit and, on request, its class bindings; commands that reach
 *	outside the process (files, programs, sockets, the process's exit)
 *	or that wait for ever are taken away, so that random scripts stay
 *	harmless and every input ends.
 */

#ifndef UX_FUZZ_HARNESS_H
#define UX_FUZZ_HARNESS_H

#include "ux.h"

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace fuzz {

/* Options of a session. */
enum {
    WITH_LIBRARY = 1,		/* Load the toolkit's class bindings. */
    LATIN1_TERMINAL = 2,	/* Terminal encoding iso8859-1, not UTF-8. */
    WITH_RECORDER = 4,		/* Keep "recorder" (files in the scratch
				 * directory only); "." cannot be destroyed
				 * by scripts. */
    RAW_SCRIPTS = 8,		/* Fuzzed scripts run: keep only commands
				 * that neither loop nor allocate at will. */
    KEEP_TKWAIT = 16		/* Keep "tkwait" (it may wait for ever). */
};

class Session {
public:
    explicit Session(int options);
    ~Session();

    Tcl_Interp *interp = nullptr;
    UxWindowRecord *mainWin = nullptr;

    /* The toolkit still runs (no script destroyed "."). */
    bool alive() const;

    /* Evaluates a script at global level; the result code. */
    int eval(const std::string &script);

    /* Evaluates words as one command, each word taken as it stands. */
    int call(const std::vector<std::string> &words);

    /* Serves the events that are ready, idle callbacks included, at most
     * maxEvents of them. */
    void serve(int maxEvents = 20000);

    /* Dispatches an event for the window at path (NULL window when the
     * path names none), as the terminal-input handler would. */
    void send(unsigned int type, const char *path, int detail, int word3 = 0,
	    int word4 = 0, int word5 = 0, int word6 = 0);

private:
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
};

/* The master side of the pseudo-terminal: bytes written there are typed. */
int TerminalMaster();

/* Types bytes on the terminal and waits until they have all arrived. */
void Type(const std::string &bytes);

/* Bytes typed but not yet read by curses. */
int PendingInput();

/* The scratch directory (the working directory of the process). */
const std::string &ScratchDir();

/* Writes a file in the scratch directory. */
void WriteScratchFile(const char *name, const uint8_t *data, size_t size);

/* Splits an input at a separator byte, into at most maxParts parts. */
std::vector<std::string> Split(const uint8_t *data, size_t size,
	char separator, size_t maxParts);

}  // namespace fuzz

#endif
