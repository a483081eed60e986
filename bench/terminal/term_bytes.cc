/*
 * term_bytes.cc --
 *
 *	How many bytes the terminal gets for one keystroke, captured through
 *	the test harness: pelmo runs on a pseudo-terminal (xterm, 80 x 24)
 *	with a few widgets, a key is typed, and everything pelmo writes
 *	until it is quiet again is counted.  Each case types several keys
 *	and keeps the smallest count (the steady state; the first keys may
 *	pay for things done once).
 *
 *	ux_term_bytes ?PELMO?
 *
 *	With the environment variable UX_TERM_BYTES_SHOW set, the bytes of
 *	the last key of each case are printed to stderr, escapes made
 *	visible.
 *
 *	Appends one row per case to the file named by BENCH_OUT (standard
 *	output without it), one Tcl list a line: {what size value ratio
 *	goal}; the ratio is the value against the goal.
 */

#include "terminal.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Case {
    const char *what;		/* The row's name. */
    const char *script;		/* Set-up; the focus window gets the keys. */
    const char *keys;		/* Typed one at a time. */
    int goal;			/* Bytes at most. */
};

const Case cases[] = {
    {"bytes for a key typed into an entry",
	"label .l -text Name; entry .e -width 30; button .b -text OK\n"
	"checkbutton .c -text Remember; pack .l .e .b .c; focus .e\n",
	"abcdefgh", 12},
    {"bytes for a key typed mid-line in a text",
	"text .t -width 70 -height 10; pack .t\n"
	".t insert end \"The quick brown fox jumps over the lazy dog.\"\n"
	".t mark set insert 1.20; focus .t\n",
	"abcdefgh", 20},
};

/* The bytes with control characters as ^X and ESC as \e. */
std::string
Visible(const std::string &bytes)
{
    std::string text;

    for (unsigned char c : bytes) {
	if (c == 27) {
	    text += "\\e";
	} else if (c < 32 || c == 127) {
	    text += '^';
	    text += (char) (c ^ 64);
	} else {
	    text += (char) c;
	}
    }
    return text;
}

/* Bytes written for each key, after the screen settled. */
std::vector<size_t>
Measure(const std::string &pelmo, const Case &c)
{
    ux::TermOptions options;
    options.program = pelmo;
    ux::Terminal t({ux::scriptFile(std::string(c.script)
	    + "after idle {puts stderr ready}\n")}, options);
    std::vector<size_t> counts;

    if (!t.waitForError("ready\n") || !t.waitQuiet(200)) {
	fprintf(stderr, "ux_term_bytes: %s: pelmo did not start\n%s", c.what,
		t.errorText().c_str());
	return counts;
    }
    for (const char *k = c.keys; *k != '\0'; k++) {
	size_t before = t.output().size();
	t.type(std::string(1, *k));
	t.waitUntil([&] { return t.output().size() > before; }, 2000);
	t.waitQuiet(150);
	counts.push_back(t.output().size() - before);
	if (k[1] == '\0' && getenv("UX_TERM_BYTES_SHOW") != NULL) {
	    fprintf(stderr, "%s:\n%s\n", c.what,
		    Visible(t.output().substr(before)).c_str());
	}
    }
    return counts;
}

} // namespace

int
main(int argc, char **argv)
{
    std::string pelmo = argc > 1 ? argv[1] : ux::pelmoPath();
    const char *outName = getenv("BENCH_OUT");
    FILE *out = outName != NULL ? fopen(outName, "a") : stdout;
    int status = 0;

    if (out == NULL) {
	perror(outName);
	return 2;
    }
    for (const Case &c : cases) {
	std::vector<size_t> counts = Measure(pelmo, c);

	if (counts.empty()) {
	    status = 1;
	    continue;
	}
	size_t least = *std::min_element(counts.begin(), counts.end());
	fprintf(out, "{%s} 80x24 %zu %.2fx {at most %d}\n", c.what, least,
		(double) least / c.goal, c.goal);
	fflush(out);
    }
    if (out != stdout) {
	fclose(out);
    }
    return status;
}
