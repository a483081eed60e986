/*
 * input_test.cc --
 *
 *	Terminal input typed into pelmo's terminal and seen by bindings that
 *	print each event to stderr: UTF-8 and a terminal encoding, mouse
 *	reports on terminal types with and without a mouse key of their own,
 *	bar codes, ignored signals and a terminal that goes away.
 */

#include "terminal.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace {

const char *kEventScript =
    "bind . <Key> {puts stderr [list key %N %A]}\n"
    "bind . <Button> {puts stderr [list press %b %x %y %X %Y %W]}\n"
    "bind . <ButtonRelease> {puts stderr [list release %b %x %y %X %Y]}\n"
    "bind . <BarCode> {puts stderr [list code %A]}\n"
    "if {[info exists env(BARCODE)]} {curses barcode {*}$env(BARCODE)}\n"
    "puts stderr ready\n";

/* Starts pelmo with the event script and waits for its first screen. */
struct Session {
    ux::Terminal t;
    std::string want = "ready\n";

    explicit Session(const ux::TermOptions &options = ux::TermOptions())
	    : t({ux::scriptFile(kEventScript)}, options) {
	EXPECT_TRUE(t.waitForError(want)) << t.errorText();
	t.waitQuiet();
    }

    /* Waits until stderr holds everything expected so far. */
    void expect(const std::string &lines) {
	want += lines;
	EXPECT_TRUE(t.waitForError(want)) << "wanted:\n" << want
		<< "got:\n" << t.errorText();
    }

    /* After a key that must be the next event: stderr is exactly that. */
    void expectOnly(const std::string &lines) {
	expect(lines);
	t.waitQuiet();
	EXPECT_EQ(t.errorText(), want);
    }
};

TEST(Input, Utf8Characters)
{
    Session s;

    s.t.sendBytes("\xC3" "a");
    s.expect("key 0 \xC3\x83\nkey 97 a\n");
    s.t.sendBytes("\xF0\x9F\x98\x80");
    s.expect("key 0 \xEF\xBF\xBD\n");
    /* A lead byte alone is delivered without waiting for another key. */
    s.t.sendBytes("\xE9");
    s.expectOnly("key 0 \xC3\xA9\n");
}

TEST(Input, TerminalEncodingKeepsTheByte)
{
    ux::TermOptions options;
    options.env["UX_USE_ENCODING"] = "iso8859-1";
    options.env["BARCODE"] = "2 3";
    Session s(options);

    s.t.sendBytes("\xE9" "\xC3\xA9");
    s.expect("key 233 \xC3\xA9\nkey 195 \xC3\x83\nkey 169 \xC2\xA9\n");
    s.t.burst("\x02" "\xE9" "\x03");
    s.expectOnly("code \xC3\xA9\n");
}

/*
 * xterm's description has its own mouse key (ESC [ <), xterm-color's is
 * ESC [ M itself: reports must arrive as reports on both.
 */
TEST(Input, MouseReportsOnEveryTerminalType)
{
    for (const char *term : {"xterm", "xterm-color"}) {
	SCOPED_TRACE(term);
	ux::TermOptions options;
	options.term = term;
	Session s(options);

	EXPECT_NE(s.t.output().find("\033[?1000h"), std::string::npos);
	s.t.mousePress(1, 5, 3);
	s.expect("press 1 5 3 5 3 .\n");
	s.t.mousePress(2, 6, 3);		/* Dropped: 1 is held. */
	s.t.sendBytes("\033[M`((");		/* Wheel: no button at all. */
	s.t.mouseRelease(6, 3);
	s.expect("release 1 6 3 6 3\n");
	s.t.sendBytes("\033[Ma((");		/* Wheel. */
	s.t.mousePress(3, 0, 0);
	s.t.mouseRelease(0, 0);
	s.t.type("z");
	s.expectOnly("press 3 0 0 0 0 .\nrelease 3 0 0 0 0\nkey 122 z\n");
    }
}

TEST(Input, BarCodes)
{
    ux::TermOptions options;
    options.env["BARCODE"] = "2 3 200";
    Session s(options);

    s.t.burst("\x02" "123" "\x03");
    s.t.type("k");
    s.expectOnly("code 123\nkey 107 k\n");

    /* Without its end character in time the code is dropped. */
    s.t.burst("\x02" "45");
    s.t.waitQuiet(800);
    s.t.type("x");
    s.expectOnly("key 120 x\n");
}

TEST(Input, HangUpAndWindowSizeSignalsAreIgnored)
{
    Session s;

    kill(s.t.pid(), SIGWINCH);
    kill(s.t.pid(), SIGHUP);
    s.t.type("a");
    s.expectOnly("key 97 a\n");
    EXPECT_TRUE(s.t.running());
}

/*
 * Hangs the terminal up the way a closed terminal window does: the
 * harness's master side of the child's pty is replaced by /dev/null, so
 * that its last descriptor closes while the harness keeps a valid one.
 */
void
HangUp(pid_t child)
{
    char link[64], slave[64];
    ssize_t n;

    snprintf(link, sizeof(link), "/proc/%d/fd/0", (int) child);
    n = readlink(link, slave, sizeof(slave) - 1);
    ASSERT_GT(n, 0);
    slave[n] = '\0';
    ASSERT_EQ(strncmp(slave, "/dev/pts/", 9), 0) << slave;

    DIR *dir = opendir("/proc/self/fd");
    ASSERT_NE(dir, nullptr);
    int master = -1;
    while (struct dirent *entry = readdir(dir)) {
	char path[300], target[64];
	int fd = atoi(entry->d_name), number;

	snprintf(path, sizeof(path), "/proc/self/fd/%s", entry->d_name);
	n = readlink(path, target, sizeof(target) - 1);
	if (n > 0) {
	    target[n] = '\0';
	    if (strcmp(target, "/dev/ptmx") == 0
		    && ioctl(fd, TIOCGPTN, &number) == 0
		    && number == atoi(slave + 9)) {
		master = fd;
	    }
	}
    }
    closedir(dir);
    ASSERT_GE(master, 0);
    int null = open("/dev/null", O_RDONLY);
    ASSERT_GE(null, 0);
    dup2(null, master);
    close(null);
}

TEST(Input, TerminalGoingAwayEndsWithStatus99)
{
    Session s;

    HangUp(s.t.pid());
    EXPECT_EQ(s.t.waitExit(), 99) << s.t.errorText();
}

/*
 * Keys in the forms terminals send whatever their terminfo entry says:
 * each arrives as its key, and a sequence curses does not know is dropped
 * whole instead of being typed.  Each row is one write; "z" after it
 * proves that nothing else arrived.  Escape alone is still Escape, and
 * Escape before a letter (Alt-x) is Escape, then the letter.
 */
TEST(Input, KeyFormsTerminfoDoesNotList)
{
    struct {
	const char *term;
	const char *bytes;
	const char *events;	/* Expected lines before "key z". */
    } cases[] = {
	{"xterm", "\033[A", "key Up\n"},
	{"xterm", "\033[B", "key Down\n"},
	{"xterm", "\033[C", "key Right\n"},
	{"xterm", "\033[D", "key Left\n"},
	{"xterm", "\033OA", "key Up\n"},
	{"xterm", "\033[1~", "key Home\n"},
	{"xterm", "\033[4~", "key End\n"},
	{"xterm", "\033[7~", "key Home\n"},
	{"xterm", "\033[8~", "key End\n"},
	{"xterm", "\033[H", "key Home\n"},
	{"xterm", "\033[F", "key End\n"},
	{"xterm", "\033[2~", "key Insert\n"},
	{"xterm", "\033[3~", "key Delete\n"},
	{"xterm", "\033[5~", "key Prior\n"},
	{"xterm", "\033[6~", "key Next\n"},
	{"xterm", "\033[11~", "key F1\n"},
	{"xterm", "\033[14~", "key F4\n"},
	{"xterm", "\033OP", "key F1\n"},
	{"xterm", "\033[15~", "key F5\n"},
	{"xterm", "\033[21~", "key F10\n"},
	{"xterm", "\033[24~", "key F12\n"},
	{"xterm", "\033[200~", ""},		/* Unknown: dropped whole. */
	{"xterm", "\033[1;9A", ""},
	{"xterm", "\033[99~", ""},
	{"xterm", "\033[<0;3;4M", ""},
	{"xterm", "\033Oz", ""},
	{"xterm", "\033O5A", ""},		/* SS3 with a modifier. */
	{"xterm", "\033[[Z", ""},
	{"xterm", "\033x", "key Escape\nkey x\n"},
	{"linux", "\033OA", "key Up\n"},
	{"linux", "\033[A", "key Up\n"},
	{"linux", "\033[[A", "key F1\n"},
	{"linux", "\033[1~", "key Home\n"},
	{"linux", "\033[1;2B", ""},
	{"vt100", "\033[3~", "key Delete\n"},
	{"vt100", "\033[12~", "key F2\n"},
    };
    const char *script =
	"bind . <Key> {puts stderr [list key %K]}\n"
	"puts stderr ready\n";

    for (const char *term : {"xterm", "linux", "vt100"}) {
	ux::TermOptions options;
	options.term = term;
	ux::Terminal t({ux::scriptFile(script)}, options);
	std::string want = "ready\n";
	ASSERT_TRUE(t.waitForError(want)) << term << t.errorText();
	t.waitQuiet();
	for (const auto &c : cases) {
	    if (strcmp(c.term, term) != 0) {
		continue;
	    }
	    t.sendBytes(c.bytes);
	    t.type("z");
	    want += std::string(c.events) + "key z\n";
	    EXPECT_TRUE(t.waitForError(want)) << term << " " << c.bytes + 1
		    << "\nwanted:\n" << want << "got:\n" << t.errorText();
	    want = t.errorText();
	}
	t.waitQuiet();
	EXPECT_EQ(t.errorText(), want) << term;

	/* Escape alone. */
	t.sendBytes("\033");
	want += "key Escape\n";
	EXPECT_TRUE(t.waitForError(want, 3000)) << term << t.errorText();
    }
}

/* curses suspend leaves curses mode; the next screen refresh returns. */
TEST(Curses, SuspendLeavesTheScreenUntilTheNextRefresh)
{
    ux::Terminal t({ux::scriptFile(
	    "bind . s {curses suspend; puts stderr suspended}\n"
	    "puts stderr ready\n")});
    ASSERT_TRUE(t.waitForError("ready\n")) << t.errorText();
    t.waitQuiet();
    size_t before = t.output().size();

    t.type("s");
    ASSERT_TRUE(t.waitForError("suspended\n")) << t.errorText();
    ASSERT_TRUE(t.waitUntil([&] {
	size_t left = t.output().find("\033[?1049l", before);
	return left != std::string::npos
		&& t.output().find("\033[?1049h", left) != std::string::npos;
    })) << "the alternate screen was not left and entered again";
}

} // namespace
