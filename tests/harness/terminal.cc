/*
 * terminal.cc --
 *
 *	The pseudo-terminal harness: a child on a pty whose output is fed
 *	into libvterm, its stderr on a pipe of its own.  See terminal.h.
 */

#include "terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

extern char **environ;

namespace ux {

namespace {

typedef std::chrono::steady_clock Clock;

int
MsSince(Clock::time_point t)
{
    return (int) std::chrono::duration_cast<std::chrono::milliseconds>(
	    Clock::now() - t).count();
}

void
AppendUtf8(std::string &out, uint32_t c)
{
    if (c < 0x80) {
	out += (char) c;
    } else if (c < 0x800) {
	out += (char) (0xC0 | (c >> 6));
	out += (char) (0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
	out += (char) (0xE0 | (c >> 12));
	out += (char) (0x80 | ((c >> 6) & 0x3F));
	out += (char) (0x80 | (c & 0x3F));
    } else {
	out += (char) (0xF0 | (c >> 18));
	out += (char) (0x80 | ((c >> 12) & 0x3F));
	out += (char) (0x80 | ((c >> 6) & 0x3F));
	out += (char) (0x80 | (c & 0x3F));
    }
}

int
ColorOf(const VTermColor &c, bool foreground)
{
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c)
	    : VTERM_COLOR_IS_DEFAULT_BG(&c)) {
	return kDefaultColor;
    }
    if (VTERM_COLOR_IS_INDEXED(&c)) {
	return c.indexed.idx;
    }
    return -2;			/* A direct RGB colour: curses never sends one. */
}

/*
 * The child's environment: ours, without what would make the result
 * depend on the machine (LINES and COLUMNS override the pty size; the
 * locale variables), with a UTF-8 locale, the TERM asked for and
 * sanitizer settings that keep the shell's own "exit 1" apart from a
 * sanitizer report; then the test's own changes.
 */
std::vector<std::string>
ChildEnvironment(const TermOptions &options)
{
    std::map<std::string, std::string> env;

    for (char **e = environ; *e != NULL; e++) {
	const char *eq = strchr(*e, '=');
	if (eq != NULL) {
	    env[std::string(*e, eq - *e)] = eq + 1;
	}
    }
    for (const char *name : {"LINES", "COLUMNS", "LC_ALL", "LC_CTYPE",
	    "LANG"}) {
	env.erase(name);
    }
    env["LANG"] = "C.UTF-8";
    env["TERM"] = options.term;
    std::string asan = env.count("ASAN_OPTIONS") ? env["ASAN_OPTIONS"] + ":"
	    : std::string();
    env["ASAN_OPTIONS"] = asan + "exitcode=86:detect_leaks=0";
    std::string ubsan = env.count("UBSAN_OPTIONS")
	    ? env["UBSAN_OPTIONS"] + ":" : std::string();
    env["UBSAN_OPTIONS"] = ubsan + "exitcode=86:print_stacktrace=1";
    for (const auto &kv : options.env) {
	env[kv.first] = kv.second;
    }
    for (const auto &name : options.unset) {
	env.erase(name);
    }

    std::vector<std::string> result;
    for (const auto &kv : env) {
	result.push_back(kv.first + "=" + kv.second);
    }
    return result;
}

void
SetNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

/* Written in the child between fork and exec: no allocation there. */
void
ChildFail(const char *what)
{
    const char *err = strerror(errno);
    ssize_t n = write(2, what, strlen(what));
    n = write(2, ": ", 2);
    n = write(2, err, strlen(err));
    n = write(2, "\n", 1);
    (void) n;
    _exit(127);
}

} // namespace

std::string
pelmoPath()
{
    return UX_PELMO_PATH;
}

Terminal::Terminal(const std::vector<std::string> &args,
	const TermOptions &options)
    : nRows(options.rows), nCols(options.cols)
{
    std::string program = options.program.empty() ? pelmoPath()
	    : options.program;
    std::vector<std::string> envStrings = ChildEnvironment(options);
    std::vector<char *> argv, envp;
    int errPipe[2];
    struct winsize ws;

    /* Everything the child needs is built before the fork. */
    argv.push_back((char *) (options.argv0 ? options.argv0->c_str()
	    : program.c_str()));
    for (const auto &a : args) {
	argv.push_back((char *) a.c_str());
    }
    argv.push_back(NULL);
    for (auto &e : envStrings) {
	envp.push_back((char *) e.c_str());
    }
    envp.push_back(NULL);

    if (pipe2(errPipe, O_CLOEXEC) != 0) {
	throw std::runtime_error("uxharness: pipe failed");
    }
    memset(&ws, 0, sizeof(ws));
    ws.ws_row = (unsigned short) nRows;
    ws.ws_col = (unsigned short) nCols;

    childPid = forkpty(&masterFd, NULL, NULL, &ws);
    if (childPid < 0) {
	close(errPipe[0]);
	close(errPipe[1]);
	throw std::runtime_error("uxharness: forkpty failed");
    }
    if (childPid == 0) {
	if (!options.stderrOnPty) {
	    dup2(errPipe[1], 2);
	}
	if (!options.stdoutPath.empty()) {
	    int fd = open(options.stdoutPath.c_str(),
		    O_WRONLY | O_CREAT | O_TRUNC, 0644);
	    if (fd < 0) {
		ChildFail("uxharness: cannot open stdout file");
	    }
	    dup2(fd, 1);
	    close(fd);
	}
	if (!options.stdinPath.empty()) {
	    int fd = open(options.stdinPath.c_str(), O_RDONLY);
	    if (fd < 0) {
		ChildFail("uxharness: cannot open stdin file");
	    }
	    dup2(fd, 0);
	    close(fd);
	}
	if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) {
	    ChildFail("uxharness: cannot change directory");
	}
	/* Signals as a login shell would give them, whatever ours are. */
	sigset_t none;
	sigemptyset(&none);
	sigprocmask(SIG_SETMASK, &none, NULL);
	for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGALRM,
		SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU}) {
	    signal(sig, SIG_DFL);
	}
	/* The watchdog: a pending alarm survives exec. */
	alarm((unsigned) options.watchdogSeconds);
	execve(program.c_str(), argv.data(), envp.data());
	ChildFail("uxharness: cannot start program");
    }

    close(errPipe[1]);
    errFd = errPipe[0];
    SetNonBlocking(masterFd);
    SetNonBlocking(errFd);
    lastArrival = Clock::now();

    static const VTermScreenCallbacks callbacks = {
	NULL, NULL, NULL, SetTermProp, NULL, NULL, NULL, NULL
    };
    vt = vterm_new(nRows, nCols);
    vterm_set_utf8(vt, 1);
    vterm_output_set_callback(vt, OutputCallback, this);
    screen = vterm_obtain_screen(vt);
    vterm_screen_set_callbacks(screen, &callbacks, this);
    vterm_screen_enable_altscreen(screen, options.altScreen ? 1 : 0);
    vterm_screen_reset(screen, 1);
}

Terminal::~Terminal()
{
    if (!exited) {
	kill();
    }
    if (masterFd >= 0) {
	close(masterFd);
    }
    if (errFd >= 0) {
	close(errFd);
    }
    vterm_free(vt);
}

/* Keys and the terminal's answers to queries go back to the child. */
void
Terminal::OutputCallback(const char *s, size_t len, void *user)
{
    static_cast<Terminal *>(user)->writeMaster(s, len);
}

int
Terminal::SetTermProp(VTermProp prop, VTermValue *val, void *user)
{
    if (prop == VTERM_PROP_CURSORVISIBLE) {
	static_cast<Terminal *>(user)->cursorShown = val->boolean != 0;
    }
    return 1;
}

void
Terminal::writeMaster(const char *bytes, size_t len)
{
    while (len > 0 && masterFd >= 0) {
	ssize_t n = write(masterFd, bytes, len);
	if (n > 0) {
	    bytes += n;
	    len -= (size_t) n;
	} else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
	    /* The child is slow to read: let it catch up. */
	    readAvailable(5);
	} else {
	    break;
	}
    }
}

/*
 * Waits at most timeoutMs for output of the child, then reads all that is
 * there.  True when anything arrived.
 */
bool
Terminal::readAvailable(int timeoutMs)
{
    struct pollfd fds[2];
    int n = 0;
    bool got = false;
    char buf[8192];

    if (masterFd >= 0) {
	fds[n].fd = masterFd;
	fds[n++].events = POLLIN;
    }
    if (errFd >= 0) {
	fds[n].fd = errFd;
	fds[n++].events = POLLIN;
    }
    if (n == 0) {
	if (timeoutMs > 0) {
	    usleep((useconds_t) timeoutMs * 1000);
	}
	return false;
    }
    if (poll(fds, (nfds_t) n, timeoutMs) <= 0) {
	return false;
    }
    /* Bounded, so that a child that never stops writing cannot hold us. */
    for (int round = 0; round < 64; round++) {
	bool more = false;

	if (masterFd >= 0) {
	    ssize_t r = read(masterFd, buf, sizeof(buf));
	    if (r > 0) {
		rawOutput.append(buf, (size_t) r);
		vterm_input_write(vt, buf, (size_t) r);
		got = more = true;
	    } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
		/* EIO: no slave side is left open. */
		close(masterFd);
		masterFd = -1;
	    }
	}
	if (errFd >= 0) {
	    ssize_t r = read(errFd, buf, sizeof(buf));
	    if (r > 0) {
		stderrText.append(buf, (size_t) r);
		got = more = true;
	    } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
		close(errFd);
		errFd = -1;
	    }
	}
	if (!more) {
	    break;
	}
    }
    if (got) {
	lastArrival = Clock::now();
    }
    return got;
}

/* Collects the child's status; once it has ended, reads what is left. */
void
Terminal::reap(bool block)
{
    int st;

    if (exited) {
	return;
    }
    pid_t r = waitpid(childPid, &st, block ? 0 : WNOHANG);
    if (r != childPid) {
	return;
    }
    exited = true;
    status = WIFEXITED(st) ? WEXITSTATUS(st)
	    : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;

    /*
     * The child is gone, but its last bytes may still wait in the pty and
     * the pipe: both are read to their end (EOF; EIO once no slave side
     * is open).  A pass that reads nothing is no end: the pipe's EOF ends
     * a poll at once, before the pty has handed over its last bytes on a
     * busy machine.  A grandchild may keep them open: then stop once
     * nothing has come for a while.
     */
    Clock::time_point last = Clock::now();
    while ((masterFd >= 0 || errFd >= 0) && MsSince(last) < 500) {
	if (readAvailable(50)) {
	    last = Clock::now();
	}
    }
}

void
Terminal::resize(int rows, int cols)
{
    struct winsize ws;

    pump();
    memset(&ws, 0, sizeof(ws));
    ws.ws_row = (unsigned short) rows;
    ws.ws_col = (unsigned short) cols;
    nRows = rows;
    nCols = cols;
    vterm_set_size(vt, rows, cols);
    if (masterFd >= 0) {
	ioctl(masterFd, TIOCSWINSZ, &ws);
    }
}

void
Terminal::kill()
{
    if (exited) {
	return;
    }
    ::kill(-childPid, SIGKILL);
    ::kill(childPid, SIGKILL);
    reap(true);
}

void
Terminal::pump()
{
    readAvailable(0);
    reap(false);
}

bool
Terminal::waitUntil(const std::function<bool()> &predicate, int timeoutMs)
{
    Clock::time_point start = Clock::now();

    for (;;) {
	pump();
	if (predicate()) {
	    return true;
	}
	int left = timeoutMs - MsSince(start);
	if (left <= 0 || (exited && masterFd < 0 && errFd < 0)) {
	    /* Out of time, or nothing can change any more. */
	    return false;
	}
	readAvailable(left < 20 ? left : 20);
    }
}

bool
Terminal::waitForText(const std::string &text, int timeoutMs)
{
    return waitUntil([&] { return find(text); }, timeoutMs);
}

bool
Terminal::waitForCells(int row, int col, const std::string &text, int n,
	int timeoutMs)
{
    int count = n < 0 ? (int) text.size() : n;

    return waitUntil([&] { return cells(row, col, count) == text; },
	    timeoutMs);
}

bool
Terminal::waitForOutput(const std::string &bytes, int timeoutMs)
{
    return waitUntil([&] {
	return rawOutput.find(bytes) != std::string::npos;
    }, timeoutMs);
}

bool
Terminal::waitForError(const std::string &text, int timeoutMs)
{
    return waitUntil([&] {
	return stderrText.find(text) != std::string::npos;
    }, timeoutMs);
}

bool
Terminal::waitQuiet(int quietMs, int timeoutMs)
{
    Clock::time_point start = Clock::now();

    for (;;) {
	pump();
	/* Quiet counts only once the child has said something at all. */
	bool started = !rawOutput.empty() || !stderrText.empty();
	int quiet = started ? MsSince(lastArrival) : 0;
	if (quiet >= quietMs || exited) {
	    return true;
	}
	int left = timeoutMs - MsSince(start);
	if (left <= 0) {
	    return false;
	}
	int step = quietMs - quiet;
	readAvailable(step < left ? step : left);
    }
}

int
Terminal::waitExit(int timeoutMs)
{
    Clock::time_point start = Clock::now();

    for (;;) {
	pump();
	if (exited) {
	    return status;
	}
	int left = timeoutMs - MsSince(start);
	if (left <= 0) {
	    return -1;
	}
	readAvailable(left < 20 ? left : 20);
    }
}

Cell
Terminal::cell(int row, int col) const
{
    VTermScreenCell c;
    VTermPos pos;
    Cell result;

    pos.row = row;
    pos.col = col;
    if (row < 0 || row >= nRows || col < 0 || col >= nCols
	    || !vterm_screen_get_cell(screen, pos, &c)) {
	return result;
    }
    if (c.chars[0] == 0) {
	result.ch = " ";
    } else if (c.chars[0] != (uint32_t) -1) {
	/* (uint32_t) -1 marks the right half of a wide character: "". */
	for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; i++) {
	    AppendUtf8(result.ch, c.chars[i]);
	}
    }
    result.fg = ColorOf(c.fg, true);
    result.bg = ColorOf(c.bg, false);
    result.bold = c.attrs.bold;
    result.underline = c.attrs.underline != 0;
    result.reverse = c.attrs.reverse;
    return result;
}

std::string
Terminal::rowText(int row) const
{
    std::string text;

    for (int col = 0; col < nCols; col++) {
	text += cell(row, col).ch;
    }
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string
Terminal::cells(int row, int col, int n) const
{
    std::string text;

    for (int i = 0; i < n; i++) {
	text += cell(row, col + i).ch;
    }
    return text;
}

std::string
Terminal::screenText() const
{
    std::string text;

    for (int row = 0; row < nRows; row++) {
	text += rowText(row) + "\n";
    }
    return text;
}

bool
Terminal::find(const std::string &text, int *rowPtr, int *colPtr) const
{
    for (int row = 0; row < nRows; row++) {
	std::string line;
	std::vector<size_t> starts;	/* Byte offset where each cell starts. */

	for (int col = 0; col < nCols; col++) {
	    starts.push_back(line.size());
	    line += cell(row, col).ch;
	}
	size_t at = line.find(text);
	if (at == std::string::npos) {
	    continue;
	}
	if (rowPtr != nullptr) {
	    *rowPtr = row;
	}
	if (colPtr != nullptr) {
	    int col = 0;
	    while (col + 1 < nCols && starts[col + 1] <= at) {
		col++;
	    }
	    *colPtr = col;
	}
	return true;
    }
    return false;
}

int
Terminal::cursorRow() const
{
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
    return pos.row;
}

int
Terminal::cursorCol() const
{
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
    return pos.col;
}

std::string
Terminal::dump() const
{
    std::string text;
    char label[64];

    for (int row = 0; row < nRows; row++) {
	snprintf(label, sizeof(label), "%2d|", row);
	text += label + rowText(row) + "\n";
    }
    snprintf(label, sizeof(label), "cursor %d,%d (%s)", cursorRow(),
	    cursorCol(), cursorShown ? "shown" : "hidden");
    text += label;
    return text;
}

void
Terminal::type(const std::string &utf8)
{
    writeMaster(utf8.data(), utf8.size());
}

void
Terminal::sendBytes(const std::string &bytes)
{
    writeMaster(bytes.data(), bytes.size());
}

void
Terminal::key(VTermKey key, VTermModifier mod)
{
    vterm_keyboard_key(vt, key, mod);
}

void
Terminal::functionKey(int n, VTermModifier mod)
{
    vterm_keyboard_key(vt, (VTermKey) VTERM_KEY_FUNCTION(n), mod);
}

/* A report is one write, so that the program reads it whole. */
void
Terminal::mousePress(int button, int col, int row)
{
    std::string report = "\033[M";
    report += (char) (32 + button - 1);
    report += (char) (33 + col);
    report += (char) (33 + row);
    sendBytes(report);
}

void
Terminal::mouseRelease(int col, int row)
{
    std::string report = "\033[M";
    report += (char) (32 + 3);
    report += (char) (33 + col);
    report += (char) (33 + row);
    sendBytes(report);
}

void
Terminal::click(int button, int col, int row)
{
    mousePress(button, col, row);
    mouseRelease(col, row);
}

TempDir::TempDir()
{
    const char *base = getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp")
	    + "/uxharness.XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == NULL) {
	throw std::runtime_error("uxharness: mkdtemp failed");
    }
    dirPath = buf.data();
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(dirPath, ignored);
}

std::string
TempDir::write(const std::string &name, const std::string &text) const
{
    std::string path = dirPath + "/" + name;
    std::filesystem::path p(path);
    std::error_code ignored;

    std::filesystem::create_directories(p.parent_path(), ignored);
    FILE *f = fopen(path.c_str(), "wb");
    if (f == NULL) {
	throw std::runtime_error("uxharness: cannot write " + path);
    }
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    return path;
}

std::string
scriptFile(const std::string &text, const std::string &name)
{
    static std::unique_ptr<TempDir> dir;
    static int count = 0;

    if (!dir) {
	dir.reset(new TempDir());
    }
    std::string fileName = name.empty()
	    ? "script" + std::to_string(++count) + ".tcl" : name;
    return dir->write(fileName, text);
}

} // namespace ux
