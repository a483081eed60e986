/*
 * terminal.h --
 *
 *	The pseudo-terminal test harness: starts a program (by default the
 *	pelmo of this build tree) on a pty of a given size, feeds everything
 *	it writes into libvterm, and lets a test type bytes, keys and mouse
 *	reports, read every cell of the screen back, collect the child's
 *	stderr (a separate pipe) and its exit status.
 *
 *	The screen, the raw output and the stderr text change only inside
 *	pump() and the wait...() calls: between two of them a test reads a
 *	stable picture.  See README.md in this directory.
 */

#ifndef UX_HARNESS_TERMINAL_H
#define UX_HARNESS_TERMINAL_H

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <vterm.h>

namespace ux {

/* Colour of a cell that uses the terminal's default colour. */
const int kDefaultColor = -1;

/* How the child is started. */
struct TermOptions {
    int rows = 24;			/* Size of the pty and the screen. */
    int cols = 80;
    std::string term = "xterm";		/* TERM of the child ("" sets it empty). */
    std::map<std::string, std::string> env; /* Extra or changed variables. */
    std::vector<std::string> unset;	/* Variables removed ("TERM" too). */
    std::string cwd;			/* Working directory; "" = ours. */
    std::string program;		/* Program; "" = pelmo of this build. */
    std::optional<std::string> argv0;	/* argv[0]; unset = the program. */
    std::string stdoutPath;		/* Non-empty: stdout goes to this file. */
    std::string stdinPath;		/* Non-empty: stdin comes from it. */
    bool stderrOnPty = false;		/* stderr to the terminal, as a user
					 * has it (errorText() stays empty). */
    bool altScreen = true;		/* Honour the terminal's alternate
					 * screen (false: one screen only, so
					 * what is left at exit stays seen). */
    int watchdogSeconds = 60;		/* The child is killed after this. */
};

/* One cell of the screen. */
struct Cell {
    std::string ch;			/* UTF-8; " " for an empty cell. */
    int fg = kDefaultColor;		/* Palette index or kDefaultColor. */
    int bg = kDefaultColor;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
};

class Terminal {
public:
    /*
     * Starts the program with the given arguments (not counting argv[0]).
     * Fails the calling test (throws std::runtime_error) when the child
     * cannot be started at all.
     */
    explicit Terminal(const std::vector<std::string> &args = {},
	    const TermOptions &options = TermOptions());
    ~Terminal();			/* Kills the child if it still runs. */
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;

    /* ---- Reading the screen (as of the last pump). ---- */
    int rows() const { return nRows; }
    int cols() const { return nCols; }
    Cell cell(int row, int col) const;
    std::string rowText(int row) const;	/* Trailing blanks removed. */
    /* The characters of n cells of a row from col, each cell's in turn. */
    std::string cells(int row, int col, int n) const;
    std::string screenText() const;	/* All rows, "\n" after each. */
    /* Finds text on one row; false when absent.  row/col may be NULL. */
    bool find(const std::string &text, int *row = nullptr,
	    int *col = nullptr) const;
    int cursorRow() const;
    int cursorCol() const;
    bool cursorVisible() const { return cursorShown; }
    /* The screen as numbered rows plus the cursor, for failure messages. */
    std::string dump() const;

    /* ---- What the child wrote. ---- */
    const std::string &output() const { return rawOutput; }	/* pty bytes */
    const std::string &errorText() const { return stderrText; }	/* stderr */

    /* ---- Typing (each call is one write to the terminal). ---- */
    void type(const std::string &utf8);	/* Text as the terminal sends it. */
    void sendBytes(const std::string &bytes);	/* Raw bytes, one write. */
    /* Many bytes in one write, as a bar-code scanner types them. */
    void burst(const std::string &bytes) { sendBytes(bytes); }
    /* A key as the terminal sends it in the keypad mode the program set
     * (VTERM_KEY_UP, VTERM_KEY_HOME, VTERM_KEY_ENTER ...). */
    void key(VTermKey key, VTermModifier mod = VTERM_MOD_NONE);
    void functionKey(int n, VTermModifier mod = VTERM_MOD_NONE); /* F<n> */
    /* xterm mouse reports "ESC [ M b x y"; button 1-3, 0-based screen
     * column and row. */
    void mousePress(int button, int col, int row);
    void mouseRelease(int col, int row);
    void click(int button, int col, int row);	/* Press, then release. */

    /* ---- Waiting (all pump; false/-1 on time-out). ---- */
    /* Reads whatever the child has written so far, without waiting. */
    void pump();
    bool waitUntil(const std::function<bool()> &predicate,
	    int timeoutMs = 5000);
    bool waitForText(const std::string &text, int timeoutMs = 5000);
    /* Until n cells of a row from col read text (n: by default as many
     * cells as text has bytes, right for one-byte characters). */
    bool waitForCells(int row, int col, const std::string &text, int n = -1,
	    int timeoutMs = 5000);
    bool waitForOutput(const std::string &bytes, int timeoutMs = 5000);
    bool waitForError(const std::string &text, int timeoutMs = 5000);
    /* Until nothing has arrived for quietMs (the last thing drawn); a
     * child that has written nothing yet is not quiet. */
    bool waitQuiet(int quietMs = 100, int timeoutMs = 5000);
    /* Until the child ends: its exit status, 128 + signal when killed,
     * -1 on time-out (the child keeps running). */
    int waitExit(int timeoutMs = 10000);

    /* ---- The child. ---- */
    bool running() const { return !exited; }
    int exitStatus() const { return status; }	/* -1 while it runs. */
    pid_t pid() const { return childPid; }
    void kill();			/* SIGKILL to its process group. */
    /* Changes the size of the pty (the child gets SIGWINCH, as from a
     * terminal window resized) and of the emulated screen. */
    void resize(int rows, int cols);

private:
    static void OutputCallback(const char *s, size_t len, void *user);
    static int SetTermProp(VTermProp prop, VTermValue *val, void *user);
    void writeMaster(const char *bytes, size_t len);
    bool readAvailable(int timeoutMs);
    void reap(bool block);

    int nRows, nCols;
    pid_t childPid = -1;
    int masterFd = -1;
    int errFd = -1;
    bool exited = false;
    int status = -1;
    bool cursorShown = true;
    VTerm *vt = nullptr;
    VTermScreen *screen = nullptr;
    std::string rawOutput;
    std::string stderrText;
    std::chrono::steady_clock::time_point lastArrival;
};

/*
 * Writes text to a new file in a temporary directory that lives as long
 * as the test process, and returns the file's path.  The name may be
 * given (it may hold blanks, "$" or "["); by default one is made up.
 */
std::string scriptFile(const std::string &text, const std::string &name = "");

/* A fresh temporary directory, removed with everything in it at the end. */
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return dirPath; }
    /* Writes a file below the directory; returns its full path. */
    std::string write(const std::string &name, const std::string &text) const;
private:
    std::string dirPath;
};

/* The pelmo of this build tree. */
std::string pelmoPath();


} // namespace ux

#endif
