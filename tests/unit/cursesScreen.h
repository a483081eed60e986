/*
 * cursesScreen.h --
 *
 *	A test fixture that runs the toolkit in the test process: "." and
 *	curses on a pseudo-terminal of 24 x 80 (TERM=screen: 8 colours, no
 *	mouse reporting), so that windows can be made, placed and drawn by
 *	the core's routines and the screen read back from curses' picture of
 *	the terminal (curscr).  Only idle and timer events are served: the
 *	terminal-input handler never runs.
 *
 *	The pty's master side is read by drain(), which also keeps the pty
 *	from filling up; tests call it after each screen update they cause.
 */

#ifndef UX_TEST_CURSES_SCREEN_H
#define UX_TEST_CURSES_SCREEN_H

#include <gtest/gtest.h>

#include "ux.h"
#include "widget.h"

#include <curses.h>
#include <fcntl.h>
#include <pty.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace uxtest {

/*
 * Records the events of the windows it is attached to, as "Type path".
 * The fixture holds one, so that it outlives the windows it watches.
 */
struct EventLog {
    std::vector<std::string> events;

    static void Record(ClientData clientData, UxEventRecord *eventPtr) {
	EventLog *logPtr = (EventLog *) clientData;
	const char *name;

	switch (eventPtr->type) {
	case UX_MAP: name = "Map"; break;
	case UX_UNMAP: name = "Unmap"; break;
	case UX_EXPOSE: name = "Expose"; break;
	case UX_FOCUS_IN: name = "FocusIn"; break;
	case UX_FOCUS_OUT: name = "FocusOut"; break;
	case UX_DESTROY: name = "Destroy"; break;
	default: name = "Other"; break;
	}
	logPtr->events.push_back(std::string(name) + " "
		+ eventPtr->window->pathName);
    }

    void watch(UxWindowRecord *winPtr) {
	Ux_CreateEventHandler(winPtr, UX_MAP | UX_UNMAP | UX_EXPOSE
		| UX_FOCUS_IN | UX_FOCUS_OUT, Record, this);
    }

    std::string text() const {
	std::string all;

	for (const std::string &e : events) {
	    all += (all.empty() ? "" : ", ") + e;
	}
	return all;
    }
};

class CursesScreen : public ::testing::Test {
public:
    static constexpr int kRows = 24;
    static constexpr int kCols = 80;

    Tcl_Interp *interp = nullptr;
    UxWindowRecord *mainWin = nullptr;
    UxMainRecord *mainPtr = nullptr;
    bool cursorShown = false;		/* As the terminal was last told. */
    EventLog log;			/* Events of the watched windows. */

    void SetUp() override {
	static bool started = false;

	if (!started) {
	    StartPty();
	    started = true;
	}
	interp = Tcl_CreateInterp();

	/* The screen is made on the pty the first time only; later calls
	 * reuse it, but the output stream is swapped in each time anyway. */
	FILE *savedStdout = stdout;
	stdout = PtyOut();
	Ux_RegisterWidgets();
	mainWin = Ux_InitMainWindow(interp, "Test");
	stdout = savedStdout;
	ASSERT_NE(mainWin, nullptr);
	mainPtr = mainWin->mainRecord;
	settle();
	drain();
    }

    void TearDown() override {
	if (uxMainPtr != NULL) {
	    Ux_DeleteWindow(uxMainPtr->mainWindow);
	}
	drain();
	Tcl_DeleteInterp(interp);
    }

    /* One idle pass: the idle callbacks queued before it. */
    bool idlePass() {
	return Tcl_DoOneEvent(TCL_IDLE_EVENTS | TCL_DONT_WAIT) != 0;
    }

    /* Idle passes until none is left. */
    void settle() {
	while (idlePass()) {
	}
    }

    /* The bytes written to the terminal since the last call. */
    std::string drain() {
	std::string bytes;
	char buffer[4096];
	ssize_t n;

	fflush(PtyOut());
	while ((n = read(MasterFd(), buffer, sizeof buffer)) > 0) {
	    bytes.append(buffer, (size_t) n);
	}
	size_t hide = bytes.rfind("\033[?25l");
	size_t show = bytes.rfind("\033[?25h");
	if (hide != std::string::npos || show != std::string::npos) {
	    cursorShown = show != std::string::npos
		    && (hide == std::string::npos || show > hide);
	}
	return bytes;
    }

    /* A window made by path, placed at x, y with a size, and shown. */
    UxWindowRecord *makeWindow(const char *path, int x, int y, int width,
	    int height, int toplevel = 0) {
	UxWindowRecord *winPtr =
		Ux_CreateWindowByPath(interp, mainWin, path, toplevel);

	EXPECT_NE(winPtr, nullptr) << Tcl_GetStringResult(interp);
	if (winPtr == nullptr) {
	    return nullptr;
	}
	Ux_SetWindowPosition(winPtr, x, y);
	Ux_SetWindowSize(winPtr, width, height);
	Ux_ShowWindow(winPtr);
	return winPtr;
    }

    UxWindowRecord *find(const char *path) {
	return Ux_FindWindowByPath(interp, path, mainWin);
    }

    /* Fills a mapped window with one character in its colours. */
    void fill(UxWindowRecord *winPtr, char ch) {
	WINDOW *w = winPtr->cursesWindow;

	ASSERT_NE(w, nullptr);
	for (int row = 0; row < getmaxy(w); row++) {
	    for (int col = 0; col < getmaxx(w); col++) {
		mvwaddch(w, row, col, (chtype) (unsigned char) ch);
	    }
	}
	Ux_ScheduleRefresh(winPtr);
    }

    /* What the terminal shows at a cell: character and attributes. */
    chtype screenCell(int row, int col) {
	int oldRow, oldCol;

	getyx(curscr, oldRow, oldCol);
	chtype c = mvwinch(curscr, row, col);
	wmove(curscr, oldRow, oldCol);
	return c;
    }

    char screenChar(int row, int col) {
	return (char) (screenCell(row, col) & A_CHARTEXT);
    }

    /* One row of the terminal as text, cols columns from col. */
    std::string screenText(int row, int col, int cols) {
	std::string text;

	for (int i = 0; i < cols; i++) {
	    text += screenChar(row, col + i);
	}
	return text;
    }

    int cursorRow() { return getcury(curscr); }
    int cursorCol() { return getcurx(curscr); }

private:
    static int &MasterFd() {
	static int fd = -1;
	return fd;
    }

    static FILE *&PtyOut() {
	static FILE *out = nullptr;
	return out;
    }

    static void StartPty() {
	int master, slave;
	struct winsize size = {};

	size.ws_row = kRows;
	size.ws_col = kCols;
	if (openpty(&master, &slave, NULL, NULL, &size) != 0) {
	    perror("openpty");
	    abort();
	}
	fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
	MasterFd() = master;

	/* Curses reads the slave as standard input; its output goes to a
	 * stream of its own, so the test's standard output stays free. */
	dup2(slave, 0);
	PtyOut() = fdopen(dup(slave), "w");
	close(slave);
	setenv("TERM", "screen", 1);
	unsetenv("LINES");
	unsetenv("COLUMNS");

	/* A UTF-8 terminal, whatever the caller's environment (the system
	 * encoding is fixed by Tcl_FindExecutable, the curses locale by the
	 * toolkit's start-up; both read these). */
	setenv("LANG", "C.UTF-8", 1);
	unsetenv("LC_ALL");
	unsetenv("LC_CTYPE");
	unsetenv("UX_USE_ENCODING");
	Tcl_FindExecutable(NULL);
    }
};

} // namespace uxtest

#endif
