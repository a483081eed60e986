/*
 * input_test.cc --
 *
 *	Terminal input read from the test's pseudo-terminal by the real file
 *	handler: keys, UTF-8 characters, a terminal encoding, mouse reports
 *	and bar codes, observed through a generic handler.  The fixture's
 *	terminal type (screen) is one whose description turns "ESC [ M" into
 *	the mouse key, so the mouse tests show that reports arrive raw all
 *	the same.
 */

#include "cursesScreen.h"

#include <dirent.h>
#include <sys/ioctl.h>
#include <time.h>

#include <string>
#include <vector>

namespace {

using uxtest::CursesScreen;

/* A key that ends every feed, so that a test waits for nothing else. */
const char kSentinel = '~';

/*
 * The master side of the pty that is the test's standard input: among the
 * open /dev/ptmx descriptors the one whose slave number is that of fd 0.
 */
int
InputMasterFd()
{
    static int found = -1;
    const char *slave = ttyname(0);
    DIR *dir;
    struct dirent *entry;

    if (found >= 0 || slave == NULL || strncmp(slave, "/dev/pts/", 9) != 0) {
	return found;
    }
    dir = opendir("/proc/self/fd");
    while (dir != NULL && (entry = readdir(dir)) != NULL) {
	char path[300], target[64];
	ssize_t n;
	int fd = atoi(entry->d_name), number;

	snprintf(path, sizeof(path), "/proc/self/fd/%s", entry->d_name);
	n = readlink(path, target, sizeof(target) - 1);
	if (n <= 0) {
	    continue;
	}
	target[n] = '\0';
	if (strcmp(target, "/dev/ptmx") == 0 && ioctl(fd, TIOCGPTN, &number) == 0
		&& number == atoi(slave + 9)) {
	    found = fd;
	}
    }
    if (dir != NULL) {
	closedir(dir);
    }
    return found;
}

double
NowMs()
{
    struct timespec ts;

    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

class Input : public CursesScreen {
protected:
    std::vector<std::string> log;
    bool sawSentinel = false;
    std::function<void(UxEventRecord *)> onBarcode;

    void SetUp() override {
	CursesScreen::SetUp();
	ASSERT_GE(InputMasterFd(), 0);
	Ux_CreateGenericHandler(Record, this);
    }

    void TearDown() override {
	if (uxMainPtr != NULL) {
	    release();
	    barcode({"off"});
	}
	Ux_DeleteGenericHandler(Record, this);
	while (Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) {
	}
	CursesScreen::TearDown();
    }

    static std::string WindowName(UxWindowRecord *winPtr) {
	return winPtr ? winPtr->pathName : "none";
    }

    /* Notes input events as "key 97 U+0061", "press 1 .t 2,3 12,8" ... */
    static int Record(ClientData clientData, UxEventRecord *e) {
	Input *t = (Input *) clientData;
	char text[200];

	switch (e->type) {
	case UX_KEY:
	    if (e->detail == kSentinel) {
		t->sawSentinel = true;
		return 0;
	    }
	    if (e->uxKeyHasChar) {
		snprintf(text, sizeof(text), "key %d U+%04X", e->detail,
			e->uxKeyChar);
	    } else {
		snprintf(text, sizeof(text), "key %d", e->detail);
	    }
	    break;
	case UX_BUTTON_PRESS:
	case UX_BUTTON_RELEASE:
	    snprintf(text, sizeof(text), "%s %d %s %d,%d %d,%d",
		    e->type == UX_BUTTON_PRESS ? "press" : "release",
		    e->detail, WindowName(e->window).c_str(), e->uxButtonX,
		    e->uxButtonY, e->uxButtonRootX, e->uxButtonRootY);
	    break;
	case UX_BARCODE: {
	    const char *data = UxBarcodeData(e->window->mainRecord);

	    snprintf(text, sizeof(text), "barcode %s \"%s\"",
		    WindowName(e->window).c_str(), data ? data : "(null)");
	    t->log.push_back(text);
	    if (t->onBarcode) {
		t->onBarcode(e);
	    }
	    return 0;
	}
	default:
	    return 0;
	}
	t->log.push_back(text);
	return 0;
    }

    void write(const std::string &bytes) {
	ASSERT_EQ(::write(InputMasterFd(), bytes.data(), bytes.size()),
		(ssize_t) bytes.size());
    }

    /* Serves events until nothing happened for quietMs. */
    void serve(double quietMs = 30) {
	double last = NowMs();

	while (NowMs() - last < quietMs) {
	    if (Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) {
		last = NowMs();
	    } else {
		usleep(1000);
	    }
	}
    }

    /*
     * Types each string as one write (serving events between them), then
     * the sentinel, and answers the events noted, joined by ", ".
     */
    std::string feedWrites(const std::vector<std::string> &writes) {
	std::string all;
	double deadline;

	for (size_t i = 0; i < writes.size(); i++) {
	    write(writes[i]);
	    if (i + 1 < writes.size()) {
		serve();
	    }
	}
	sawSentinel = false;
	write(std::string(1, kSentinel));
	deadline = NowMs() + 3000;
	while (!sawSentinel && uxMainPtr != NULL && NowMs() < deadline) {
	    if (!Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) {
		usleep(1000);
	    }
	}
	EXPECT_TRUE(sawSentinel || uxMainPtr == NULL) << "input got stuck";
	for (const std::string &e : log) {
	    all += (all.empty() ? "" : ", ") + e;
	}
	log.clear();
	return all;
    }
    std::string feed(const std::string &bytes) {
	return feedWrites({bytes});
    }

    std::string barcode(const std::vector<std::string> &args) {
	std::vector<const char *> argv = {"curses", "barcode"};

	for (const std::string &a : args) {
	    argv.push_back(a.c_str());
	}
	Tcl_ResetResult(interp);
	int code = UxBarcodeCmd(mainWin, interp, (int) argv.size(),
		argv.data());
	std::string result = Tcl_GetStringResult(interp);
	return code == TCL_OK ? result : "ERROR: " + result;
    }

    /* Lets go of a mouse button a test may have left held. */
    void release() {
	unsigned int saved = mainPtr->flags;

	mainPtr->flags |= UX_MAIN_MOUSE_SEARCH;
	feed("\033[M#!!");
	mainPtr->flags = saved;
    }

    void useEncoding(const char *name) {
	if (mainPtr->encoding != NULL) {
	    Tcl_FreeEncoding(mainPtr->encoding);
	}
	mainPtr->encoding = name ? Tcl_GetEncoding(NULL, name) : NULL;
    }
};

/* The xterm report "ESC [ M b x y" for a 0-based screen column and row. */
std::string
Report(int b, int col, int row)
{
    return std::string("\033[M") + (char) (32 + b) + (char) (33 + col)
	    + (char) (33 + row);
}

TEST_F(Input, KeysAndUtf8Characters) {
    struct Case {
	const char *bytes;
	const char *events;
    } cases[] = {
	{"a", "key 97 U+0061"},
	{"\x01", "key 1"},
	{"\xC3\xA9", "key 0 U+00E9"},
	{"\xE2\x82\xAC", "key 0 U+20AC"},
	{"\xC3" "a", "key 0 U+00C3, key 97 U+0061"},
	{"\xF0\x9F\x98\x80", "key 0 U+FFFD"},
	{"\xA9", "key 169 U+00A9"},
	{"\033OA", "key 259"},		/* Up, in the keypad mode. */
	{"\033OP", "key 265"},		/* F1. */
    };

    for (const Case &c : cases) {
	EXPECT_EQ(feed(c.bytes), c.events) << "bytes: " << c.bytes;
    }
}

/* A lead byte with nothing after it is delivered after a short wait. */
TEST_F(Input, StrayLeadByteDoesNotWaitForTheNextKey) {
    write("\xE9");
    double start = NowMs();
    while (log.empty() && NowMs() - start < 3000) {
	if (!Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) {
	    usleep(1000);
	}
    }
    EXPECT_LT(NowMs() - start, 1000);
    EXPECT_EQ(feed(""), "key 0 U+00E9");
}

TEST_F(Input, TerminalEncodingKeepsTheByte) {
    useEncoding("iso8859-1");
    EXPECT_EQ(feed("\xE9" "a"), "key 233, key 97");
    useEncoding(NULL);
}

/*
 * Keys that curses has already taken from the descriptor (here the rest
 * of an Escape that starts no key) are served without waiting for
 * another byte.
 */
TEST_F(Input, KeysHeldByCursesAreServed) {
    write("\033xy");
    serve(200);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(feed(""), "key 27, key 120 U+0078, key 121 U+0079");
}

class Mouse : public Input {
protected:
    UxWindowRecord *top = nullptr, *child = nullptr;

    void SetUp() override {
	Input::SetUp();
	mainPtr->flags |= UX_MAIN_MOUSE_SEARCH;
	top = makeWindow(".t", 10, 5, 20, 10, 1);
	child = makeWindow(".t.c", 2, 2, 5, 3);
	ASSERT_TRUE(top && child);
	Ux_SetInputFocus(child);	/* Raises .t to the top. */
	settle();
	ASSERT_EQ(mainPtr->firstToplevel, top);
    }
};

TEST_F(Mouse, PressReleaseAndTheHeldButton) {
    EXPECT_EQ(feed(Report(0, 13, 8)), "press 1 .t.c 1,1 13,8");
    EXPECT_EQ(feed(Report(1, 11, 6)), "") << "a second press is dropped";
    EXPECT_EQ(feed(Report(3, 11, 6)), "release 1 .t 1,1 11,6");
    EXPECT_EQ(feed(Report(3, 11, 6)), "release 0 .t 1,1 11,6");
    EXPECT_EQ(feed(Report(2, 2, 1)), "press 3 .t -1,-1 2,1")
	    << "outside the topmost toplevel";
    EXPECT_EQ(feed("\x9B" "M" + Report(3, 29, 14).substr(3)),
	    "release 3 .t 19,9 29,14") << "CSI form";
}

TEST_F(Mouse, WheelReportsHoldNoButton) {
    EXPECT_EQ(feed(Report(64, 13, 8) + Report(65, 13, 8)), "");
    EXPECT_EQ(feed(Report(0, 13, 8)), "press 1 .t.c 1,1 13,8");
}

TEST_F(Mouse, BrokenReportsAndPrefixes) {
    EXPECT_EQ(feedWrites({"\033[M ", "a"}), "key 97 U+0061")
	    << "a truncated report is dropped";
    EXPECT_EQ(feed("\033x"), "key 27, key 120 U+0078");
    EXPECT_EQ(feed("\033[x"), "") << "a sequence that is no key is dropped";
    EXPECT_EQ(feed("\033[1;2x" "a"), "key 97 U+0061");
    EXPECT_EQ(feed("\033[1\001"), "key 1") << "a control byte ends it";
    EXPECT_EQ(feed("\x9B" "x"), "key 155 U+009B, key 120 U+0078");
}

TEST_F(Input, LoneEscapeIsDeliveredSoon) {
    mainPtr->flags |= UX_MAIN_MOUSE_SEARCH;
    double start = NowMs();
    write("\033");
    while (log.empty() && NowMs() - start < 3000) {
	if (!Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) {
	    usleep(1000);
	}
    }
    EXPECT_LT(NowMs() - start, 500);
    EXPECT_EQ(feed(""), "key 27");
}

TEST_F(Input, BarCodes) {
    ASSERT_EQ(barcode({"2", "3"}), "");
    EXPECT_EQ(feed("\x02" "123\x03"), "barcode . \"123\"");
    EXPECT_EQ(feed("x"), "key 120 U+0078") << "a key outside a code";
    EXPECT_EQ(feed("x\x02" "1\x03y"),
	    "key 120 U+0078, barcode . \"1\", key 121 U+0079")
	    << "in the order typed";
    EXPECT_EQ(feed("\x02" "12\x02" "34\x03"), "barcode . \"34\"")
	    << "a start character starts again";
    EXPECT_EQ(feed("\x02" "\xC3\xA9\x03"), "barcode . \"\xE9\"")
	    << "a UTF-8 character of one byte is stored as that byte";
    EXPECT_EQ(feed("\x02" "\xE2\x82\xAC\x03"), "barcode . \"\xE2\x82\xAC\"")
	    << "a wider character as its UTF-8 text";
    EXPECT_EQ(feed("\x02\x03"), "barcode . \"\"");
}

TEST_F(Input, BarCodeLengthLimits) {
    std::string data;

    onBarcode = [&](UxEventRecord *e) {
	data = UxBarcodeData(e->window->mainRecord);
    };
    ASSERT_EQ(barcode({"2", "3"}), "");
    feed("\x02" + std::string(300, 'a') + "\x03");
    EXPECT_EQ(data, std::string(255, 'a'));

    useEncoding("iso8859-1");
    feed("\x02" + std::string(300, 'b') + "\x03");
    EXPECT_EQ(data, std::string(254, 'b'));
    feed("\x02" + std::string(253, 'c') + "\xE9\x03");
    EXPECT_EQ(data, std::string(253, 'c'))
	    << "a character that does not fit ends the code";
    feed("\x02" "\xE9\x03");
    EXPECT_EQ(data, "\xC3\xA9");
    useEncoding(NULL);
}

TEST_F(Input, BarCodeTimeOut) {
    ASSERT_EQ(barcode({"2", "3", "60"}), "");
    EXPECT_EQ(barcode({}), "2 3 60");
    write("\x02" "12");
    serve(150);
    EXPECT_EQ(feed("\x03"), "key 3") << "the partial code was dropped";
}

TEST_F(Input, BarCodeCommandForms) {
    EXPECT_EQ(barcode({}), "");
    EXPECT_EQ(barcode({"2", "3", "20"}), "");
    EXPECT_EQ(barcode({}), "2 3 1000") << "a time-out of 50 or less is ignored";
    EXPECT_EQ(barcode({"4", "5", "500"}), "");
    EXPECT_EQ(barcode({}), "4 5 500");
    EXPECT_EQ(barcode({"4", "x"}), "ERROR: expected integer but got \"x\"");
    EXPECT_EQ(barcode({}), "4 5 500");
    const char *usage = "ERROR: bad or wrong # args: should be \"curses barcode"
	    " ?off?\" or \"curses barcode startChar endChar ?timeout?\"";
    EXPECT_EQ(barcode({"of"}), usage);
    EXPECT_EQ(barcode({"1", "2", "3", "4"}), usage);
    EXPECT_EQ(barcode({"off"}), "");
    EXPECT_EQ(barcode({}), "");
    EXPECT_EQ(barcode({"off"}), "");
    EXPECT_EQ(feed("\x04" "a\x05"), "key 4, key 97 U+0061, key 5");
}

/*
 * Bindings of a bar code may switch bar-code mode off or destroy ".";
 * a pending time-out must not fire into a freed main record.
 */
TEST_F(Input, BarCodeBindingsMayEndTheModeOrTheToolkit) {
    ASSERT_EQ(barcode({"2", "3"}), "");
    onBarcode = [&](UxEventRecord *) { barcode({"off"}); };
    EXPECT_EQ(feed("\x02" "1\x03" "\x02"), "barcode . \"1\", key 2");

    ASSERT_EQ(barcode({"2", "3", "60"}), "");
    onBarcode = [&](UxEventRecord *) {
	barcode({"off"});
	barcode({"2", "3", "60"});
    };
    EXPECT_EQ(feed("\x02" "1\x03" "\x02" "2\x03"),
	    "barcode . \"1\", barcode . \"2\"");

    onBarcode = {};
    write("\x02" "1");
    serve();
    Ux_DeleteWindow(mainWin);
    serve(150);			/* Past the time-out. */

    ASSERT_EQ(uxMainPtr, nullptr);
}

TEST_F(Input, BarCodeBindingDestroyingTheMainWindow) {
    ASSERT_EQ(barcode({"2", "3"}), "");
    onBarcode = [&](UxEventRecord *) { Ux_DeleteWindow(mainWin); };
    write("\x02" "1\x03" "more");
    serve(100);
    EXPECT_EQ(uxMainPtr, nullptr);
    EXPECT_EQ(log.size(), 1u);
    log.clear();
}

} // namespace
