/*
 * harness.cc --
 *
 *	The fuzz targets' shared session: the toolkit on a pseudo-terminal
 *	inside the fuzzing process (as the unit tests' curses fixture runs
 *	it), one fresh interpreter per input, and a sandbox that keeps
 *	random scripts inside the process and bounded in time.
 */

#include "harness.h"

#include <ctype.h>
#include <curses.h>
#include <fcntl.h>
#include <pty.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace fuzz {

namespace {

int masterFd = -1;
std::string scratchDir;
std::string libraryScript;

/*
 * Commands no session keeps: they reach files, programs, sockets or the
 * process's exit, change process-wide settings that would make one input
 * depend on another, or wait for something that never comes.
 */
const char *const kRemoved[] = {
    "exec", "____exec", "open", "file", "socket", "cd", "glob", "load",
    "source", "interp", "vwait", "gets", "____gets", "read", "____read",
    "close", "____close", "chan", "encoding", "package", "fcopy", "exit",
    "fconfigure", "seek", "tell", "eof", "fblocked", "pid", "zlib",
    NULL
};

/* The only commands a session running raw fuzzed scripts keeps, besides
 * the toolkit's own and the widget commands. */
const char *const kRawScriptCommands[] = {
    "set", "unset", "incr", "list", "append", "lappend", "lindex",
    "llength", "catch", "error", "return", "break", "continue", "concat",
    "update", "bgerror", "sink", "rename", "info", NULL
};

/* Copies the pty's output away, so that curses never blocks writing. */
void
DrainTerminal()
{
    char buffer[8192];

    for (;;) {
	if (read(masterFd, buffer, sizeof buffer) < 0) {
	    usleep(1000);
	}
    }
}

/*
 * Starts the process's side once: the pty as standard input and output,
 * a UTF-8 xterm, a scratch directory as working directory and home.
 */
void
StartProcess()
{
    static bool started = false;
    int slave;
    struct winsize size = {};
    char pattern[] = "/tmp/uxfuzz.XXXXXX";
    const char *tmp = getenv("TMPDIR");
    std::string templ;

    if (started) {
	return;
    }
    started = true;

    size.ws_row = 24;
    size.ws_col = 80;
    if (openpty(&masterFd, &slave, NULL, NULL, &size) != 0) {
	perror("openpty");
	abort();
    }
    dup2(slave, 0);
    dup2(slave, 1);
    close(slave);
    std::thread(DrainTerminal).detach();

    templ = tmp != NULL && tmp[0] != '\0' ? std::string(tmp) + "/uxfuzz.XXXXXX"
	    : std::string(pattern);
    std::vector<char> dir(templ.begin(), templ.end());
    dir.push_back('\0');
    if (mkdtemp(dir.data()) == NULL || chdir(dir.data()) != 0) {
	perror("scratch directory");
	abort();
    }
    scratchDir = dir.data();

    setenv("TERM", "xterm", 1);
    setenv("HOME", scratchDir.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    unsetenv("LINES");
    unsetenv("COLUMNS");
    unsetenv("UX_USE_ENCODING");
    Tcl_FindExecutable(NULL);

    std::ifstream in(UX_LIBRARY_FILE);
    std::stringstream text;
    text << in.rdbuf();
    libraryScript = text.str();
    if (libraryScript.empty()) {
	fprintf(stderr, "cannot read %s\n", UX_LIBRARY_FILE);
	abort();
    }
}

/* A command that accepts anything and does nothing. */
int
SinkCmd(ClientData, Tcl_Interp *, int, const char **)
{
    return TCL_OK;
}

/* "destroy" of a recorder session: "." stays (see WITH_RECORDER). */
int
GuardedDestroyCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    for (int i = 1; i < argc; i++) {
	if (strcmp(argv[i], ".") == 0) {
	    return TCL_OK;
	}
    }
    return Ux_DestroyCmd(clientData, interp, argc, argv);
}

/*
 * "recorder" of a recorder session: files only by plain names, which
 * live in the scratch directory.
 */
int
GuardedRecorderCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv)
{
    for (int i = 2; i < argc; i++) {
	const char *w = argv[i];

	if (strchr(w, '/') != NULL || w[0] == '~' || strcmp(w, "..") == 0) {
	    Tcl_SetResult(interp, (char *) "no such file here", TCL_STATIC);
	    return TCL_ERROR;
	}
    }
    return Ux_RecorderCmd(clientData, interp, argc, argv);
}

/* The toolkit's command names. */
bool
IsToolkitCommand(const std::string &name)
{
    for (int i = 0; uxCommands[i].name != NULL; i++) {
	if (name == uxCommands[i].name) {
	    return true;
	}
    }
    return false;
}

}  // namespace

/*
 * With UX_FUZZ_TRACE set, every command a target runs is written to
 * standard error as a script line: a crash's input then reads as the
 * script that shows the fault.
 */
static bool
Tracing()
{
    static const bool tracing = getenv("UX_FUZZ_TRACE") != NULL;
    return tracing;
}

Session::Session(int options)
{
    StartProcess();
    if (options & LATIN1_TERMINAL) {
	setenv("UX_USE_ENCODING", "iso8859-1", 1);
    } else {
	unsetenv("UX_USE_ENCODING");
    }
    tcflush(0, TCIFLUSH);
    interp = Tcl_CreateInterp();
    mainWin = Ux_InitMainWindow(interp, "Fuzz");
    if (mainWin == NULL) {
	fprintf(stderr, "the toolkit did not start\n");
	abort();
    }
    Tcl_SetVar2(interp, "argv0", NULL, "fuzz", TCL_GLOBAL_ONLY);
    Tcl_SetVar2(interp, "argv", NULL, "", TCL_GLOBAL_ONLY);
    Tcl_CreateCommand(interp, "bgerror", SinkCmd, NULL, NULL);
    Tcl_CreateCommand(interp, "sink", SinkCmd, NULL, NULL);

    if (options & WITH_LIBRARY) {
	if (Tcl_Eval(interp, libraryScript.c_str()) != TCL_OK) {
	    fprintf(stderr, "class bindings: %s\n", Tcl_GetStringResult(interp));
	    abort();
	}
    }
    for (int i = 0; kRemoved[i] != NULL; i++) {
	Tcl_DeleteCommand(interp, kRemoved[i]);
    }
    if (!(options & KEEP_TKWAIT)) {
	Tcl_DeleteCommand(interp, "tkwait");
    }
    if (options & WITH_RECORDER) {
	Tcl_CreateCommand(interp, "recorder", GuardedRecorderCmd, mainWin,
		NULL);
	Tcl_CreateCommand(interp, "destroy", GuardedDestroyCmd, mainWin,
		NULL);
    } else {
	Tcl_DeleteCommand(interp, "recorder");
    }
    if (options & RAW_SCRIPTS) {
	/* Fuzzed scripts run as they are: only harmless commands stay. */
	std::set<std::string> keep(kRawScriptCommands,
		kRawScriptCommands + sizeof(kRawScriptCommands)
		/ sizeof(kRawScriptCommands[0]) - 1);
	Tcl_Eval(interp, "info commands");
	std::string all = Tcl_GetStringResult(interp);
	int count;
	const char **names;
	if (Tcl_SplitList(NULL, all.c_str(), &count, &names) == TCL_OK) {
	    for (int i = 0; i < count; i++) {
		if (!keep.count(names[i]) && !IsToolkitCommand(names[i])) {
		    Tcl_DeleteCommand(interp, names[i]);
		}
	    }
	    Tcl_Free((char *) names);
	}
	Tcl_DeleteCommand(interp, "tkwait");
    }
    Tcl_ResetResult(interp);

    /* Every input ends: scripts get a bounded number of commands. */
    Tcl_LimitTypeSet(interp, TCL_LIMIT_COMMANDS);
    Tcl_LimitSetCommands(interp, 200000);
    serve();
}

Session::~Session()
{
    if (Tracing()) {
	fprintf(stderr, "destroy .\n");
    }
    if (alive()) {
	Ux_DeleteWindow(uxMainPtr->mainWindow);
    }
    serve();
    Tcl_DeleteInterp(interp);
    serve();
}

bool
Session::alive() const
{
    return uxMainPtr != NULL && uxMainPtr->interp == interp;
}

int
Session::eval(const std::string &script)
{
    if (Tracing()) {
	fprintf(stderr, "%s\n", script.c_str());
    }
    int code = Tcl_EvalEx(interp, script.c_str(), (int) script.size(),
	    TCL_EVAL_GLOBAL);

    Tcl_ResetResult(interp);
    return code;
}

int
Session::call(const std::vector<std::string> &words)
{
    std::vector<Tcl_Obj *> objv;
    int code;

    for (const std::string &w : words) {
	Tcl_Obj *o = Tcl_NewStringObj(w.data(), (int) w.size());
	Tcl_IncrRefCount(o);
	objv.push_back(o);
    }
    if (Tracing()) {
	std::string line;

	/* A long run of one character reads as the command that makes it. */
	for (const std::string &w : words) {
	    line += line.empty() ? "" : " ";
	    if (w.size() > 100 && w.find_first_not_of(w[0]) == std::string::npos
		    && isalnum((unsigned char) w[0])) {
		line += "[string repeat " + std::string(1, w[0]) + " "
			+ std::to_string(w.size()) + "]";
	    } else {
		Tcl_Obj *o = Tcl_NewStringObj(w.data(), (int) w.size());
		Tcl_Obj *l = Tcl_NewListObj(1, &o);
		Tcl_IncrRefCount(l);
		line += Tcl_GetString(l);
		Tcl_DecrRefCount(l);
	    }
	}
	fprintf(stderr, "%s\n", line.c_str());
    }
    code = Tcl_EvalObjv(interp, (int) objv.size(), objv.data(),
	    TCL_EVAL_GLOBAL);
    for (Tcl_Obj *o : objv) {
	Tcl_DecrRefCount(o);
    }
    Tcl_ResetResult(interp);
    return code;
}

void
Session::serve(int maxEvents)
{
    for (int i = 0; i < maxEvents; i++) {
	if (!Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) {
	    break;
	}
    }
}

void
Session::send(unsigned int type, const char *path, int detail, int word3,
	int word4, int word5, int word6)
{
    UxEventRecord event = {};

    if (!alive()) {
	return;
    }
    if (Tracing()) {
	fprintf(stderr, "# event %#x %s %d %d %d %d %d\n", type,
		path ? path : "{}", detail, word3, word4, word5, word6);
    }
    event.type = type;
    event.window = path ? Ux_FindWindowByPath(interp, path,
	    uxMainPtr->mainWindow) : NULL;
    Tcl_ResetResult(interp);
    event.detail = detail;
    event.word3 = word3;
    event.word4 = word4;
    event.word5 = word5;
    event.word6 = word6;
    Ux_HandleEvent(uxMainPtr, &event);
}

int
TerminalMaster()
{
    StartProcess();
    return masterFd;
}

int
PendingInput()
{
    int count = 0;

    if (ioctl(0, FIONREAD, &count) != 0) {
	return 0;
    }
    return count;
}

void
Type(const std::string &bytes)
{
    size_t done = 0;
    int before = PendingInput();

    while (done < bytes.size()) {
	ssize_t n = write(TerminalMaster(), bytes.data() + done,
		bytes.size() - done);
	if (n <= 0) {
	    return;
	}
	done += (size_t) n;
    }

    /* The pty hands the bytes over asynchronously. */
    for (int i = 0; i < 2000 && PendingInput() < before + (int) bytes.size();
	    i++) {
	usleep(50);
    }
}

const std::string &
ScratchDir()
{
    StartProcess();
    return scratchDir;
}

void
WriteScratchFile(const char *name, const uint8_t *data, size_t size)
{
    std::string path = ScratchDir() + "/" + name;
    FILE *f = fopen(path.c_str(), "wb");

    if (f == NULL) {
	perror(path.c_str());
	abort();
    }
    if (size > 0 && fwrite(data, 1, size, f) != size) {
	perror(path.c_str());
	abort();
    }
    fclose(f);
}

std::vector<std::string>
Split(const uint8_t *data, size_t size, char separator, size_t maxParts)
{
    std::vector<std::string> parts(1);

    for (size_t i = 0; i < size; i++) {
	if ((char) data[i] == separator && parts.size() < maxParts) {
	    parts.emplace_back();
	} else {
	    parts.back() += (char) data[i];
	}
    }
    return parts;
}

}  // namespace fuzz
