/*
 * input.cc --
 *
 *	Terminal input and bar codes.  Everything the terminal sends arrives
 *	on descriptor 0 and is read through curses, one key per call of the
 *	file handler: a key event for the focus window, a button event for
 *	the window under the mouse (xterm mouse reports), or, in bar-code
 *	mode, the characters a scanner types between a start and an end
 *	character, delivered as one bar-code event.  Key and button events
 *	go through the interpreter's event queue; a bar code is dispatched at
 *	once.  Also the "barcode" option of the curses command.
 */

#include "ux.h"

#include <curses.h>
#include <term.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

/*
 * A lone Escape key is delivered by curses only after its escape delay
 * (1000 ms by default), during which the whole program stands still.
 * Terminals send their sequences in one write, so a short delay suffices.
 */

#define ESCAPE_DELAY_MS		50

/*
 * How long to wait for each continuation byte of a UTF-8 character.  A
 * stray lead byte (a Latin-1 terminal, line noise) must not block the
 * program until the next key.
 */

#define UTF8_WAIT_MS		100

/* Failed reads in a row after which the terminal is taken to be gone. */
#define MAX_FAILED_READS	100

#define BARCODE_DEFAULT_TIMEOUT	1000
#define BARCODE_MIN_TIMEOUT	50

/* Bit of a mouse report's button byte that marks a wheel movement. */
#define MOUSE_WHEEL_BIT		64

/* Process-wide state of the handler. */
static int failedReads = 0;	/* Consecutive failed reads. */
static int buttonDown = 0;	/* Mouse button held down, 0 for none. */
static int moreInputQueued = 0;	/* A MoreInputEvent waits in the queue. */

/*
 * Queued when curses holds keys that it has already read from the
 * descriptor: the notifier cannot see them, so they are served through
 * the event queue, after the events queued before them.
 */

struct MoreInputEvent {
    Tcl_Event header;		/* Must be first. */
    UxMainRecord *mainRecord;	/* Main record at queueing time. */
};

static void ServeOneKey(UxMainRecord *mainPtr, int fromNotifier);

/* Does nothing: the signal is ignored, yet children get the default. */
static void
IgnoreSignal(int)
{
}

/*
 * A change of the terminal's size arrives as SIGWINCH, in a signal
 * handler that may run on any thread and at any moment: it only writes a
 * byte to a pipe whose read end is a file handler of the event loop,
 * which does the work.
 */

static int resizePipe[2] = {-1, -1};

static void
NoteResize(int)
{
    int savedErrno = errno;

    if (write(resizePipe[1], "w", 1) < 0) {
	/* The pipe is full: a wake-up is already waiting. */
    }
    errno = savedErrno;
}

/*
 * File handler of the resize pipe: drains it, asks the terminal for its
 * size and, when it changed, lets the window tree follow.
 */

static void
ResizeProc(ClientData clientData, int)
{
    char bytes[64];
    struct winsize size;

    while (read(resizePipe[0], bytes, sizeof(bytes)) > 0) {
	/* One wake-up serves any number of signals. */
    }
    if (uxMainPtr == NULL || uxMainPtr != (UxMainRecord *) clientData) {
	return;
    }
    if (ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_col > 0
	    && size.ws_row > 0) {
	UxResizeScreen(uxMainPtr, size.ws_col, size.ws_row);
    }
}

/*
 * Follows the terminal's size from now on.  A process that cannot make
 * the pipe keeps the size it started with.
 */

static void
WatchTerminalSize(UxMainRecord *mainPtr)
{
    struct sigaction action;

    if (resizePipe[0] < 0) {
	if (pipe(resizePipe) != 0) {
	    resizePipe[0] = resizePipe[1] = -1;
	    return;
	}
	for (int fd : resizePipe) {
	    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
	    fcntl(fd, F_SETFD, FD_CLOEXEC);
	}
    }
    Tcl_CreateFileHandler(resizePipe[0], TCL_READABLE, ResizeProc, mainPtr);
    memset(&action, 0, sizeof(action));
    action.sa_handler = NoteResize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, NULL);
}

/* Ends WatchTerminalSize's file handler (the signal goes back elsewhere). */

void
UxEndTerminalInput(void)
{
    if (resizePipe[0] >= 0) {
	Tcl_DeleteFileHandler(resizePipe[0]);
    }
}

/*
 * The forms in which terminals commonly send the keypad keys, beside the
 * ones their terminfo entry lists: the ANSI cursor keys in both modes
 * (many terminal programs ignore keypad-transmit mode), the VT220 editing
 * keys and function keys, rxvt's Home and End, the Linux console's F1 to
 * F5.  Each is taught to curses only where the terminal's own description
 * does not already claim the string.
 */

static const struct {
    const char *sequence;
    int code;
} commonKeyForms[] = {
    {"\033[A", KEY_UP}, {"\033[B", KEY_DOWN},
    {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP}, {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME},
    {"\033[F", KEY_END}, {"\033OF", KEY_END},
    {"\033[4~", KEY_END}, {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC}, {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    {"\033OP", KEY_F(1)}, {"\033OQ", KEY_F(2)},
    {"\033OR", KEY_F(3)}, {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
    {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)}, {"\033[19~", KEY_F(8)},
    {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)},
    {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
    {"\033[[A", KEY_F(1)}, {"\033[[B", KEY_F(2)},
    {"\033[[C", KEY_F(3)}, {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},
};

/*
 *----------------------------------------------------------------------
 *
 * UxInitTerminalInput --
 *
 *	Prepares curses input, once keypad mode is on: a short escape delay;
 *	the common forms of the keypad keys; mouse reports always arrive as
 *	their raw bytes (terminal types whose description has the mouse key
 *	would make them a KEY_MOUSE code); hang-up is ignored; a change of
 *	the terminal's size is followed.
 *
 * Side effects:
 *	A hang-up no longer kills the process: the terminal that went away
 *	ends it through the failed-read rule, with status 99.  The signal is
 *	caught by a procedure that does nothing rather than ignored, so that
 *	programs started by exec get the default action.
 *
 *----------------------------------------------------------------------
 */

void
UxInitTerminalInput(UxMainRecord *mainPtr)
{
    struct sigaction action;

    set_escdelay(ESCAPE_DELAY_MS);
    for (const auto &form : commonKeyForms) {
	if (key_defined(form.sequence) == 0) {
	    define_key(form.sequence, form.code);
	}
    }

    /*
     * The mouse key of the terminal's description (ESC "[" "M" or the
     * start of the SGR form, ESC "[" "<") would swallow a report's start
     * as a KEY_MOUSE code: its bytes must come as they are.
     */

    const char *mouseKey = tigetstr("kmous");
    if (mouseKey != NULL && mouseKey != (const char *) -1) {
	define_key(mouseKey, 0);
    }
    define_key("\033[M", 0);	/* ERR where the key is not defined. */

    memset(&action, 0, sizeof(action));
    action.sa_handler = IgnoreSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, NULL);
    WatchTerminalSize(mainPtr);
}

/*
 *----------------------------------------------------------------------
 *
 * UxTerminalInputProc --
 *
 *	The file handler of descriptor 0: reads one key and turns it into at
 *	most one event.  When curses holds further keys afterwards, they are
 *	served by a queued event (the notifier would not wake for them).
 *
 * Side effects:
 *	Queues key and button events; dispatches a completed bar code at
 *	once, whose bindings may do anything, shutting the toolkit down
 *	included.  The 101st failed read in a row ends the process with
 *	status 99.
 *
 *----------------------------------------------------------------------
 */

void
UxTerminalInputProc(
    ClientData clientData,	/* The main record. */
    int mask)			/* File-event mask. */
{
    if (!(mask & TCL_READABLE)) {
	return;
    }
    ServeOneKey((UxMainRecord *) clientData, 1);
}

/*
 * Serves a MoreInputEvent like a wake-up of the file handler, except that
 * a read that finds nothing is no failure: the keys may have been read
 * meanwhile (curses purgeinput, an earlier wake-up).
 */

static int
MoreInputProc(Tcl_Event *evPtr, int flags)
{
    MoreInputEvent *morePtr = (MoreInputEvent *) evPtr;

    if (!(flags & TCL_FILE_EVENTS)) {
	return 0;
    }
    moreInputQueued = 0;
    if (uxMainPtr != NULL && uxMainPtr == morePtr->mainRecord) {
	ServeOneKey(morePtr->mainRecord, 0);
    }
    return 1;
}

/*
 * Asks curses, without waiting, whether it holds another key; if so the
 * key is pushed back and a MoreInputEvent queued for it.
 */

static void
QueueMoreInput(UxMainRecord *mainPtr)
{
    MoreInputEvent *morePtr;
    int key;

    if (moreInputQueued) {
	return;
    }
    key = wgetch(stdscr);
    if (key == ERR) {
	return;
    }
    ungetch(key);
    morePtr = (MoreInputEvent *) Tcl_Alloc(sizeof(MoreInputEvent));
    morePtr->header.proc = MoreInputProc;
    morePtr->header.nextPtr = NULL;
    morePtr->mainRecord = mainPtr;
    moreInputQueued = 1;
    Tcl_QueueEvent(&morePtr->header, TCL_QUEUE_TAIL);
}

/*
 * Reads the continuation bytes of a UTF-8 character whose lead byte was
 * read, each waited for a short time only.  Anything else ends the
 * sequence and is pushed back for the next call.  Returns the character;
 * a whole sequence of four bytes or more (a character the 16-bit word
 * cannot hold) gives U+FFFD.
 */

static int
ReadUtf8Char(int lead)
{
    char bytes[8];
    int length, count = 1;
    Tcl_UniChar ch = 0;

    if (lead <= 0xDF) {
	length = 2;
    } else if (lead <= 0xEF) {
	length = 3;
    } else if (lead <= 0xF7) {
	length = 4;
    } else if (lead <= 0xFB) {
	length = 5;
    } else {
	length = 6;
    }
    bytes[0] = (char) lead;
    wtimeout(stdscr, UTF8_WAIT_MS);
    while (count < length) {
	int key = wgetch(stdscr);

	if (key == ERR) {
	    break;
	}
	if (key < 0x80 || key > 0xBF) {
	    ungetch(key);
	    break;
	}
	bytes[count++] = (char) key;
    }
    nodelay(stdscr, TRUE);
    bytes[count] = '\0';
    if (count == length && length >= 4) {
	return 0xFFFD;
    }
    Tcl_UtfToUniChar(bytes, &ch);
    return ch;
}

/*
 *----------------------------------------------------------------------
 *
 * BarcodeFraming --
 *
 *	Bar-code mode's look at a key: a start character begins (or begins
 *	again) a code, an end character delivers it, anything between is
 *	collected.
 *
 * Results:
 *	1 when the key was taken by the framing, 0 when it is an ordinary
 *	key (no code in progress).
 *
 * Side effects:
 *	A completed code is dispatched at once as a bar-code event for the
 *	focus window; its bindings may switch bar-code mode off or destroy
 *	".", after which neither the state nor the main record is touched.
 *
 *----------------------------------------------------------------------
 */

static int
BarcodeFraming(
    UxMainRecord *mainPtr,
    int key,			/* Key code after UTF-8 assembly. */
    int ch)			/* Character assembled from UTF-8 (key 0). */
{
    UxBarcodeState *bcPtr = mainPtr->barcode;

    /* A code delivered earlier is forgotten. */
    if (bcPtr->done && bcPtr->pos >= 0) {
	bcPtr->done = 0;
	bcPtr->pos = -1;
    }
    if (bcPtr->pos < 0 && key != bcPtr->startChar) {
	return 0;
    }

    if (key == bcPtr->startChar) {
	if (bcPtr->timer != NULL) {
	    Tcl_DeleteTimerHandler(bcPtr->timer);
	}
	bcPtr->timer = Tcl_CreateTimerHandler(bcPtr->timeout,
		UxBarcodeTimeoutProc, mainPtr);
	bcPtr->pos = 0;
	return 1;
    }

    if (key == bcPtr->endChar) {
	UxEventRecord event = {};

	if (bcPtr->timer != NULL) {
	    Tcl_DeleteTimerHandler(bcPtr->timer);
	    bcPtr->timer = NULL;
	}
	bcPtr->done = 1;
	event.type = UX_BARCODE;
	event.window = mainPtr->focusWindow;
	Ux_HandleEvent(mainPtr, &event);

	/*
	 * The bindings may have shut the toolkit down or switched bar-code
	 * mode off (and perhaps on again: a new state is never "done").
	 */

	if (uxMainPtr == mainPtr && mainPtr->barcode != NULL
		&& mainPtr->barcode->done) {
	    mainPtr->barcode->done = 0;
	    mainPtr->barcode->pos = -1;
	}
	return 1;
    }

    /*
     * Collect the key.  Past 254 bytes only the count grows, so that
     * UxBarcodeData cuts the code at 255 bytes.
     */

    if (bcPtr->pos > 254) {
	bcPtr->pos++;
    } else if (mainPtr->encoding != NULL) {
	char byte = (char) (key & 0xFF), utf[8];
	int length = 0;

	Tcl_ExternalToUtf(NULL, mainPtr->encoding, &byte, 1,
		TCL_ENCODING_START | TCL_ENCODING_END, NULL, utf,
		(int) sizeof(utf), NULL, &length, NULL);
	if (bcPtr->pos + length <= 254) {
	    memcpy(bcPtr->buf + bcPtr->pos, utf, (size_t) length);
	} else {
	    bcPtr->buf[bcPtr->pos] = '\0';	/* The code ends here. */
	}
	bcPtr->pos += length;
    } else if (key != 0 || ch <= 0xFF) {
	bcPtr->buf[bcPtr->pos++] = (char) (key != 0 ? key & 0xFF : ch);
    } else {
	/*
	 * An assembled character with no one-byte form is kept as its UTF-8
	 * text: a position left unwritten would show whatever an earlier
	 * code held there.
	 */

	char utf[TCL_UTF_MAX + 1];
	int length = Tcl_UniCharToUtf(ch, utf);

	if (bcPtr->pos + length <= 255) {
	    memcpy(bcPtr->buf + bcPtr->pos, utf, (size_t) length);
	} else {
	    bcPtr->buf[bcPtr->pos] = '\0';
	}
	bcPtr->pos += length;
    }
    return 1;
}

/* What ReadEscapeSequence found. */
enum SequenceResult {
    SEQUENCE_NONE,		/* Deliver the ESC or CSI as a key. */
    SEQUENCE_DROPPED,		/* A sequence (or report) that makes no event. */
    SEQUENCE_MOUSE		/* The button event is filled in. */
};

/* Longest escape sequence read before it is given up as line noise. */
#define MAX_SEQUENCE_BYTES	32

/*
 * Reads the next byte of a sequence whose start arrived, waiting a short
 * time only: terminals send a sequence in one write, but a pty may hand it
 * over in two reads.
 */

static int
ReadSequenceByte(void)
{
    int key;

    wtimeout(stdscr, UTF8_WAIT_MS);
    key = wgetch(stdscr);
    nodelay(stdscr, TRUE);
    return key;
}

/*
 * Reads the three bytes of an xterm mouse report after its ESC "[" "M" (or
 * CSI "M") and makes its button event.  A press holds its button; a
 * release lets it go.  A report cut short counts as a failed read.
 */

static SequenceResult
ReadMouseReport(
    UxMainRecord *mainPtr,
    UxEventRecord *eventPtr)	/* Filled for SEQUENCE_MOUSE. */
{
    int bytes[3], button, x, y;
    UxWindowRecord *winPtr;

    for (int i = 0; i < 3; i++) {
	bytes[i] = wgetch(stdscr);
	if (bytes[i] == ERR) {
	    failedReads++;
	    return SEQUENCE_DROPPED;
	}
    }

    /*
     * A wheel movement is no button: read as a press of button 1 or 2
     * that is never released, it would make the held-button rule drop
     * every real click after it.
     */

    if (bytes[0] & MOUSE_WHEEL_BIT) {
	return SEQUENCE_DROPPED;
    }

    button = (bytes[0] & 3) + 1;
    if (button == 4) {
	eventPtr->type = UX_BUTTON_RELEASE;
	eventPtr->detail = buttonDown;
	buttonDown = 0;
    } else if (buttonDown != 0) {
	return SEQUENCE_DROPPED;
    } else {
	eventPtr->type = UX_BUTTON_PRESS;
	eventPtr->detail = button;
	buttonDown = button;
    }

    eventPtr->uxButtonRootX = bytes[1] - 33;
    eventPtr->uxButtonRootY = bytes[2] - 33;
    x = eventPtr->uxButtonRootX;
    y = eventPtr->uxButtonRootY;
    winPtr = Ux_WindowAtPoint(mainPtr, &x, &y, 1);
    eventPtr->window = winPtr;
    eventPtr->uxButtonX = x;
    eventPtr->uxButtonY = y;
    return SEQUENCE_MOUSE;
}

/*
 *----------------------------------------------------------------------
 *
 * ReadEscapeSequence --
 *
 *	After an ESC that curses did not turn into a key code, reads the rest
 *	of the escape sequence it starts: an xterm mouse report (ESC "[" "M"
 *	b x y, while reports are searched for) becomes a button event; any
 *	other control sequence (ESC "[" parameters final, ESC "[" "[" x,
 *	ESC "O" parameters final) is a key curses does not know and is
 *	dropped whole, so that its bytes never arrive as typed text.  After
 *	a CSI byte only a mouse report is looked for.
 *
 * Results:
 *	See SequenceResult.  An ESC followed by nothing or by a byte that
 *	starts no sequence is delivered as Escape, that byte pushed back for
 *	the next call (Alt-x arrives as Escape, x).
 *
 * Side effects:
 *	An ESC or CSI with nothing after it counts as a failed read; so does
 *	a report cut short.
 *
 *----------------------------------------------------------------------
 */

static SequenceResult
ReadEscapeSequence(
    UxMainRecord *mainPtr,
    int key,			/* ESC or CSI. */
    UxEventRecord *eventPtr)	/* Filled for SEQUENCE_MOUSE. */
{
    int mouse = (mainPtr->flags & UX_MAIN_MOUSE_SEARCH) != 0;
    int introducer = '[', next, count;

    if (key == 27) {
	introducer = wgetch(stdscr);
	if (introducer == ERR) {
	    failedReads++;
	    return SEQUENCE_NONE;
	}
	if (introducer != '[' && introducer != 'O') {
	    ungetch(introducer);
	    return SEQUENCE_NONE;
	}
    }

    next = (key == 27) ? ReadSequenceByte() : wgetch(stdscr);
    if (next == ERR) {
	if (key != 27) {
	    failedReads++;
	}
	if (introducer == 'O') {
	    ungetch('O');
	}
	return SEQUENCE_NONE;			/* ESC "[" alone: Escape. */
    }
    if (next == 'M' && introducer == '[' && mouse) {
	return ReadMouseReport(mainPtr, eventPtr);
    }
    if (key != 27) {
	ungetch(next);
	return SEQUENCE_NONE;
    }

    /*
     * A key that curses does not know: skip to the sequence's final byte.
     * A byte that cannot belong to a sequence ends it early and is kept
     * as the next key.
     */

    if (introducer == '[' && next == '[') {
	next = ReadSequenceByte();		/* The Linux console's F1-F5. */
	if (next != ERR && (next < 0x40 || next > 0x7E)) {
	    ungetch(next);
	}
	return SEQUENCE_DROPPED;
    }
    for (count = 0; count < MAX_SEQUENCE_BYTES; count++) {
	if (next >= 0x40 && next <= 0x7E) {
	    return SEQUENCE_DROPPED;		/* The final byte. */
	}
	if (next < 0x20 || next > 0x3F) {
	    if (next != ERR) {
		ungetch(next);
	    }
	    return SEQUENCE_DROPPED;
	}
	next = ReadSequenceByte();
    }
    return SEQUENCE_DROPPED;
}

/*
 *----------------------------------------------------------------------
 *
 * ServeOneKey --
 *
 *	Reads one key and makes its event: UTF-8 assembly, bar-code framing,
 *	mouse reports, else a key event for the focus window.
 *
 * Side effects:
 *	See UxTerminalInputProc.  A read that finds nothing counts as a
 *	failure only when the notifier reported the descriptor readable.
 *
 *----------------------------------------------------------------------
 */

static void
ServeOneKey(
    UxMainRecord *mainPtr,
    int fromNotifier)		/* The descriptor was reported readable. */
{
    UxEventRecord event = {};
    int key, hasChar = 0, ch = 0;

    /* 1. One key; the terminal has gone after too many failures. */
    key = wgetch(stdscr);
    if (key == ERR) {
	if (fromNotifier && ++failedReads > MAX_FAILED_READS) {
	    Tcl_Eval(mainPtr->interp, "exit 99");
	    Tcl_Exit(99);
	}
	return;
    }
    failedReads = 0;
    if (key == KEY_RESIZE) {
	QueueMoreInput(mainPtr);	/* Sizes are followed through SIGWINCH. */
	return;
    }

    /* 2. A UTF-8 character, when the terminal has no encoding of its own. */
    if (mainPtr->encoding == NULL && key >= 0xC0 && key <= 0xFF) {
	ch = ReadUtf8Char(key);
	hasChar = 1;
	key = 0;
    }

    /* 3. Bar-code framing. */
    if ((mainPtr->flags & UX_MAIN_BARCODE) && mainPtr->barcode != NULL) {
	if (BarcodeFraming(mainPtr, key, ch)) {
	    if (uxMainPtr == mainPtr) {
		QueueMoreInput(mainPtr);
	    }
	    return;
	}
    }

    /* 4. Mouse reports and escape sequences curses does not know. */
    if (key == 27 || (key == 0x9B && (mainPtr->flags & UX_MAIN_MOUSE_SEARCH))) {
	switch (ReadEscapeSequence(mainPtr, key, &event)) {
	case SEQUENCE_MOUSE:
	    UxQueueEvent(mainPtr, &event);
	    QueueMoreInput(mainPtr);
	    return;
	case SEQUENCE_DROPPED:
	    QueueMoreInput(mainPtr);
	    return;
	case SEQUENCE_NONE:
	    break;
	}
    }

    /* 5. A key event. */
    event.type = UX_KEY;
    event.window = mainPtr->focusWindow;
    event.detail = key;
    if (hasChar) {
	event.uxKeyHasChar = 1;
	event.uxKeyChar = ch;
    } else if (mainPtr->encoding == NULL && key >= 0x20 && key <= 0xFF) {
	event.uxKeyHasChar = 1;
	event.uxKeyChar = key;
    }

    /* 6. Queued behind the events already waiting. */
    UxQueueEvent(mainPtr, &event);
    QueueMoreInput(mainPtr);
}

/*
 * Timer procedure: a code whose end character did not come in time is
 * dropped without an event.
 */

void
UxBarcodeTimeoutProc(ClientData clientData)
{
    UxMainRecord *mainPtr = (UxMainRecord *) clientData;

    if (mainPtr != uxMainPtr || mainPtr->barcode == NULL) {
	return;
    }
    mainPtr->barcode->pos = -1;
    mainPtr->barcode->timer = NULL;
}

/*
 * The code being delivered (or collected), NUL-terminated and cut at 255
 * bytes; NULL when bar-code mode is off or no code is in progress.
 */

const char *
UxBarcodeData(UxMainRecord *mainPtr)
{
    UxBarcodeState *bcPtr;

    if (mainPtr == NULL || mainPtr->barcode == NULL) {
	return NULL;
    }
    bcPtr = mainPtr->barcode;
    if (bcPtr->pos < 0) {
	return NULL;
    }
    bcPtr->buf[bcPtr->pos < 255 ? bcPtr->pos : 255] = '\0';
    return bcPtr->buf;
}

/*
 * Ends bar-code mode: frees its state and cancels its time-out, dropping a
 * code being read.
 */

void
UxFreeBarcode(UxMainRecord *mainPtr)
{
    UxBarcodeState *bcPtr = mainPtr->barcode;

    if (bcPtr == NULL) {
	return;
    }
    if (bcPtr->timer != NULL) {
	Tcl_DeleteTimerHandler(bcPtr->timer);
    }
    Ux_Free(bcPtr);
    mainPtr->barcode = NULL;
    mainPtr->flags &= ~UX_MAIN_BARCODE;
}

/*
 *----------------------------------------------------------------------
 *
 * UxBarcodeCmd --
 *
 *	curses barcode ?off?, curses barcode startChar endChar ?timeout?:
 *	reports bar-code mode, switches it off, or switches it on with its
 *	start and end characters (a time-out of 50 ms or less is ignored).
 *
 * Results:
 *	TCL_OK with "start end timeout" or empty; TCL_ERROR with a message.
 *
 * Side effects:
 *	Switching off drops a code being read, with its timer.
 *
 *----------------------------------------------------------------------
 */

int
UxBarcodeCmd(
    UxWindowRecord *winPtr,	/* Any window; selects the main record. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)		/* argv[0] command name, argv[1] "barcode". */
{
    UxMainRecord *mainPtr = winPtr->mainRecord;
    UxBarcodeState *bcPtr = mainPtr->barcode;

    if (argc == 2) {
	if ((mainPtr->flags & UX_MAIN_BARCODE) && bcPtr != NULL) {
	    char text[3 * TCL_INTEGER_SPACE];

	    snprintf(text, sizeof(text), "%d %d %d", bcPtr->startChar,
		    bcPtr->endChar, bcPtr->timeout);
	    Tcl_SetResult(interp, text, TCL_VOLATILE);
	}
	return TCL_OK;
    }
    if (argc == 3 && strcmp(argv[2], "off") == 0) {
	UxFreeBarcode(mainPtr);
	return TCL_OK;
    }
    if (argc == 4 || argc == 5) {
	int startChar, endChar, timeout = 0;

	if (Tcl_GetInt(interp, argv[2], &startChar) != TCL_OK
		|| Tcl_GetInt(interp, argv[3], &endChar) != TCL_OK
		|| (argc == 5
		&& Tcl_GetInt(interp, argv[4], &timeout) != TCL_OK)) {
	    return TCL_ERROR;
	}

	/*
	 * With equal characters every code would start again at its end
	 * character and never complete, swallowing all later input.
	 */

	if (startChar == endChar) {
	    Tcl_AppendResult(interp, "bar-code start and end characters must "
		    "differ: ", argv[2], " ", argv[3], (char *) NULL);
	    return TCL_ERROR;
	}
	if (bcPtr == NULL) {
	    bcPtr = (UxBarcodeState *) Ux_Alloc(sizeof(UxBarcodeState));
	    memset(bcPtr, 0, sizeof(UxBarcodeState));
	    bcPtr->timer = NULL;
	    bcPtr->timeout = BARCODE_DEFAULT_TIMEOUT;
	    bcPtr->done = 0;
	    bcPtr->pos = -1;
	    mainPtr->barcode = bcPtr;
	    mainPtr->flags |= UX_MAIN_BARCODE;
	}
	if (timeout > BARCODE_MIN_TIMEOUT) {
	    bcPtr->timeout = timeout;
	}
	bcPtr->startChar = startChar;
	bcPtr->endChar = endChar;
	return TCL_OK;
    }
    Tcl_AppendResult(interp, "bad or wrong # args: should be \"", argv[0],
	    " barcode ?off?\" or \"", argv[0],
	    " barcode startChar endChar ?timeout?\"", (char *) NULL);
    return TCL_ERROR;
}
