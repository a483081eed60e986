/*
 * recorder.cc --
 *
 *	The event recorder: a generic event handler that writes every key,
 *	mouse-button and bar-code event the toolkit dispatches to a text
 *	file, and a replay that reads such files a few lines at a time from
 *	idle callbacks and timers and dispatches the same events again (and
 *	runs the script lines it finds), so that the application keeps
 *	running normally in between.  It owns the one recorder state of the
 *	process, made by the first "recorder" command and never freed.
 *
 *	File format (one record per line):
 *	    # UX-RECORDER
 *	    # <clock format of the start>
 *	    # <argv0> <argv>
 *	    <Delay> ms
 *	    <Key> window keysym
 *	    <ButtonPress> window button x y rootX rootY   (also ButtonRelease)
 *	    <BarCode> window data
 *	All but the delay line are lists; a missing window is the empty
 *	element.  Replay files may also hold comment lines ("#"), script
 *	lines (not beginning with "<") and lines continued by a backslash at
 *	their very end.
 */

#include "ux.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

/* Pauses this short are not written as delay lines. */
#define MIN_DELAY_MS		50
/* Longer pauses are written as this. */
#define MAX_DELAY_MS		3600000

struct UxRecorderState {
    UxWindowRecord *mainWindow;	/* Client data of the first command; used
				 * only while the toolkit runs. */
    Tcl_Interp *interp;		/* Replay scripts and errors go here. */
    int timerPending;		/* 1 while a replay timer waits. */
    Tcl_TimerToken timer;	/* That timer. */
    Tcl_Time lastTime;		/* Time of the last recorded event; zero at
				 * the start of a recording. */
    Tcl_Channel recordChannel;	/* File being recorded, or NULL. */
    Tcl_Channel replayChannel;	/* File being replayed, or NULL. */
    int withDelay;		/* Recording writes delay lines. */
    UxEventRecord event;	/* Replayed event waiting for dispatch. */
    unsigned long serial;	/* Serial number of event.window. */
    char *barcode;		/* Text of a waiting bar-code event, or
				 * NULL (Ux_Alloc). */
};

static UxRecorderState *recorderState = NULL;

static int RecordEvent(ClientData clientData, UxEventRecord *eventPtr);
static void ReplayNext(ClientData clientData);
static void ReplayTimerProc(ClientData clientData);
static int ReplayGetLine(Tcl_Channel channel, Tcl_DString *linePtr);

/* Sub-commands in matching order. */
static const UxSubcommand recorderSubcommands[] = {
    {"replay", 1},
    {"start", 2},
    {"stop", 2},
    {NULL, 0}
};

/*
 * Ends the running replay: no timer, no waiting step or event, file
 * closed.  Safe when no replay runs.
 */

static void
EndReplay(UxRecorderState *statePtr)
{
    if (statePtr->timerPending) {
	Tcl_DeleteTimerHandler(statePtr->timer);
	statePtr->timerPending = 0;
    }
    Tcl_CancelIdleCall(ReplayNext, statePtr);
    Tcl_CancelIdleCall(ReplayTimerProc, statePtr);
    if (statePtr->replayChannel != NULL) {
	Tcl_Close(NULL, statePtr->replayChannel);
	statePtr->replayChannel = NULL;
    }
    if (statePtr->barcode != NULL) {
	Ux_Free(statePtr->barcode);
	statePtr->barcode = NULL;
    }
}

/*
 * Opens a file named by a script, after tilde translation; NULL with the
 * interpreter's message.
 */

static Tcl_Channel
OpenFile(Tcl_Interp *interp, const char *fileName, const char *mode,
	int permissions)
{
    Tcl_DString buffer;
    const char *native = Tcl_TranslateFileName(interp, fileName, &buffer);
    Tcl_Channel channel;

    if (native == NULL) {
	return NULL;
    }
    channel = Tcl_OpenFileChannel(interp, native, mode, permissions);
    Tcl_DStringFree(&buffer);
    return channel;
}

/* A list of the elements, as Tcl_Merge forms it. */
static std::string
MergeList(int argc, const char **argv)
{
    char *merged = Tcl_Merge(argc, argv);
    std::string list = merged;

    Tcl_Free(merged);
    return list;
}

static void
WriteText(Tcl_Channel channel, const std::string &text)
{
    Tcl_WriteChars(channel, text.data(), (int) text.size());
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_RecorderCmd --
 *
 *	The "recorder" command: "replay fileName", "start ?-withdelay?
 *	fileName", "stop ?replay?".
 *
 * Results:
 *	TCL_OK with an empty result, or TCL_ERROR with a message.
 *
 * Side effects:
 *	Opens and closes files, registers or removes the recording handler,
 *	queues the first replay step (which runs later, at idle time).
 *
 *----------------------------------------------------------------------
 */

int
Ux_RecorderCmd(
    ClientData clientData,	/* The main window. */
    Tcl_Interp *interp,
    int argc,
    const char **argv)
{
    UxRecorderState *statePtr;
    Tcl_Channel channel;

    if (UxLiveMainWindow(clientData, interp) == NULL) {
	return TCL_ERROR;
    }
    if (recorderState == NULL) {
	recorderState = (UxRecorderState *) Ux_Alloc(sizeof(UxRecorderState));
	memset(recorderState, 0, sizeof(UxRecorderState));
	recorderState->mainWindow = (UxWindowRecord *) clientData;
    }
    statePtr = recorderState;

    if (argc < 2) {
	return Ux_WrongArgs(interp, argv[0], " option ?arg?");
    }

    switch (Ux_MatchSubcommand(argv[1], recorderSubcommands)) {
    case 0: {				/* replay */
	Tcl_DString line;
	int valid;

	if (argc != 3) {
	    return Ux_WrongArgs(interp, argv[0], " replay fileName");
	}
	channel = OpenFile(interp, argv[2], "r", 0);
	if (channel == NULL) {
	    return TCL_ERROR;
	}
	Tcl_DStringInit(&line);
	valid = Tcl_Gets(channel, &line) >= 0
		&& strncmp(Tcl_DStringValue(&line), "# UX-RECORDER", 13) == 0;
	Tcl_DStringFree(&line);
	if (!valid) {
	    Tcl_Close(NULL, channel);
	    Tcl_SetResult(interp, (char *) "invalid file for replay",
		    TCL_STATIC);
	    return TCL_ERROR;
	}

	/* A new replay replaces the running one, waiting steps and all. */
	EndReplay(statePtr);
	statePtr->replayChannel = channel;
	statePtr->interp = interp;
	Tcl_DoWhenIdle(ReplayNext, statePtr);
	return TCL_OK;
    }

    case 1: {				/* start */
	const char *fileName;
	std::string header;
	const char *value;

	if (argc == 3) {
	    fileName = argv[2];
	} else if (argc == 4 && strcmp(argv[2], "-withdelay") == 0) {
	    fileName = argv[3];
	} else {
	    Tcl_AppendResult(interp, "wrong # or bad args: should be \"",
		    argv[0], " start ?-withdelay? fileName\"", (char *) NULL);
	    return TCL_ERROR;
	}
	channel = OpenFile(interp, fileName, "w", 0666);
	if (channel == NULL) {
	    return TCL_ERROR;
	}

	/*
	 * A second start switches files without a gap: the handler and the
	 * time of the last event stay, so the next event's delay is
	 * measured from the last one of the old file.
	 */

	if (statePtr->recordChannel != NULL) {
	    Tcl_Close(NULL, statePtr->recordChannel);
	} else {
	    statePtr->lastTime.sec = 0;
	    statePtr->lastTime.usec = 0;
	    Ux_CreateGenericHandler(RecordEvent, statePtr);
	}
	statePtr->recordChannel = channel;
	statePtr->withDelay = (argc == 4);

	/*
	 * The header: the start time (whatever the clock command answers,
	 * an error message too) and the command line.  A script may have
	 * unset argv0 or argv; they then read empty.
	 */

	header = "# UX-RECORDER\n# ";
	Tcl_Eval(interp, "clock format [clock seconds]");
	header += Tcl_GetStringResult(interp);
	Tcl_ResetResult(interp);
	header += "\n# ";
	value = Tcl_GetVar(interp, "argv0", TCL_GLOBAL_ONLY);
	header += value ? value : "";
	header += " ";
	value = Tcl_GetVar(interp, "argv", TCL_GLOBAL_ONLY);
	header += value ? value : "";
	header += "\n";
	WriteText(channel, header);
	Tcl_Flush(channel);
	return TCL_OK;
    }

    case 2:				/* stop */
	if (argc == 2) {
	    if (statePtr->recordChannel != NULL) {
		Tcl_Close(NULL, statePtr->recordChannel);
		statePtr->recordChannel = NULL;
		Ux_DeleteGenericHandler(RecordEvent, statePtr);
	    }
	    return TCL_OK;
	}
	if (argc == 3 && strcmp(argv[2], "replay") == 0) {
	    EndReplay(statePtr);
	    return TCL_OK;
	}
	Tcl_AppendResult(interp, "wrong # or bad args: should be \"", argv[0],
		" stop ?replay?\"", (char *) NULL);
	return TCL_ERROR;
    }

    return Ux_WrongArgs(interp, argv[0], " replay, start, or stop");
}

/*
 * The name a key code is recorded under, or "" for a code that is not
 * recorded: the keysym name, "Control-X" for 0-31, "0x%02x" for 32-255.
 */

static std::string
RecordedKeyName(int code)
{
    const char *name = Ux_KeysymToString(code, 0);
    char buffer[16];

    if (name != NULL) {
	return name;
    }
    if (code >= 0 && code <= 31) {
	return std::string("Control-") + (char) (code + 64);
    }
    if (code >= 32 && code <= 255) {
	snprintf(buffer, sizeof(buffer), "0x%02x", code);
	return buffer;
    }
    return "";
}

/*
 *----------------------------------------------------------------------
 *
 * RecordEvent --
 *
 *	The recording generic handler: writes a line for every key, button
 *	and bar-code event, preceded by a delay line when recording with
 *	delays and the pause since the last recorded event was long enough.
 *	The event's window may be NULL (no focus window, no window under the
 *	mouse, or one destroyed while its event waited): it is recorded as
 *	the empty element.
 *
 * Results:
 *	0: the event is never consumed.
 *
 *----------------------------------------------------------------------
 */

static int
RecordEvent(
    ClientData clientData,	/* The recorder state. */
    UxEventRecord *eventPtr)
{
    UxRecorderState *statePtr = (UxRecorderState *) clientData;
    std::string output, line;
    const char *window;
    Tcl_Time now;

    /* 1. Recording has ended. */
    if (statePtr->recordChannel == NULL) {
	Ux_DeleteGenericHandler(RecordEvent, statePtr);
	return 0;
    }

    /* 2. Only input events are recorded. */
    if (!(eventPtr->type & (UX_KEY | UX_BUTTON_PRESS | UX_BUTTON_RELEASE
	    | UX_BARCODE))) {
	return 0;
    }
    window = eventPtr->window != NULL ? eventPtr->window->pathName : "";

    /* 3. The pause since the last recorded event. */
    Tcl_GetTime(&now);
    if (statePtr->withDelay
	    && (statePtr->lastTime.sec != 0 || statePtr->lastTime.usec != 0)) {
	double ms = (now.sec - statePtr->lastTime.sec) * 1000.0
		+ (now.usec - statePtr->lastTime.usec) / 1000.0;

	if (ms > MIN_DELAY_MS) {
	    if (ms > MAX_DELAY_MS) {
		ms = MAX_DELAY_MS;
	    }
	    output = "<Delay> " + std::to_string((int) ms) + "\n";
	}
    }

    /* 4. The event's line. */
    if (eventPtr->type == UX_KEY) {
	std::string name;

	/*
	 * A character assembled from UTF-8 comes with key code 0; one of
	 * Latin-1 is recorded by its code, which replays it with the same
	 * character.  Others have no name in the file.
	 */

	if (eventPtr->detail == 0 && eventPtr->uxKeyHasChar) {
	    name = eventPtr->uxKeyChar >= 32 && eventPtr->uxKeyChar <= 255
		    ? RecordedKeyName(eventPtr->uxKeyChar) : "";
	} else {
	    name = RecordedKeyName(eventPtr->detail);
	}
	if (!name.empty()) {
	    const char *elements[3] = {"<Key>", window, name.c_str()};

	    line = MergeList(3, elements);
	}
    } else if (eventPtr->type == UX_BARCODE) {
	const char *data = UxBarcodeData(uxMainPtr);

	if (data != NULL) {
	    const char *elements[3] = {"<BarCode>", window, data};

	    line = MergeList(3, elements);
	}
    } else {
	std::string numbers[5] = {
	    std::to_string(eventPtr->detail),
	    std::to_string(eventPtr->uxButtonX),
	    std::to_string(eventPtr->uxButtonY),
	    std::to_string(eventPtr->uxButtonRootX),
	    std::to_string(eventPtr->uxButtonRootY)
	};
	const char *elements[7] = {
	    eventPtr->type == UX_BUTTON_PRESS ? "<ButtonPress>"
		    : "<ButtonRelease>",
	    window, numbers[0].c_str(), numbers[1].c_str(),
	    numbers[2].c_str(), numbers[3].c_str(), numbers[4].c_str()
	};

	line = MergeList(7, elements);
    }

    /*
     * 5. A delay line goes out only with its event's line, so that an
     * event that is not recorded leaves no delay of its own behind.
     */

    if (!line.empty()) {
	output += line + "\n";
	WriteText(statePtr->recordChannel, output);
	Tcl_Flush(statePtr->recordChannel);
	statePtr->lastTime = now;
    }
    return 0;
}

/*
 *----------------------------------------------------------------------
 *
 * ReplayGetLine --
 *
 *	Reads one logical line: a backslash at the very end of a line
 *	becomes a blank and the next line is joined to it.
 *
 * Results:
 *	1 at the end of the file when nothing was read, else 0 with the line
 *	in *linePtr (its earlier contents replaced).
 *
 *----------------------------------------------------------------------
 */

static int
ReplayGetLine(
    Tcl_Channel channel,	/* File being replayed. */
    Tcl_DString *linePtr)	/* Receives the line. */
{
    Tcl_DStringSetLength(linePtr, 0);
    for (;;) {
	int length;

	if (Tcl_Gets(channel, linePtr) < 0) {
	    return Tcl_DStringLength(linePtr) == 0;
	}
	length = Tcl_DStringLength(linePtr);
	if (length == 0 || Tcl_DStringValue(linePtr)[length - 1] != '\\') {
	    return 0;
	}
	Tcl_DStringValue(linePtr)[length - 1] = ' ';
    }
}

/*
 * The key code of a keysym field of a <Key> line: "Control-" and one
 * character, "0x" and two hexadecimal digits, or a keysym name.  -1 for a
 * field that names no key (no event is sent for it).
 */

static int
ReplayKeyCode(const char *field)
{
    if (strncmp(field, "Control-", 8) == 0 && field[8] != '\0'
	    && field[9] == '\0') {
	int code = (unsigned char) field[8] - 64;

	if (code > 32) {
	    code -= 32;			/* Control-a equals Control-A. */
	}

	/* "Control-1" and the like are no key; negative codes have a
	 * meaning of their own inside the binding tables. */
	return code >= 0 ? code : -1;
    }
    if (field[0] == '0' && field[1] == 'x' && isxdigit((unsigned char) field[2])
	    && isxdigit((unsigned char) field[3]) && field[4] == '\0') {
	return (int) strtol(field + 2, NULL, 16);
    }
    int code = Ux_StringToKeysym(field);
    return code == UX_NO_KEYSYM ? -1 : code;
}

/* What one "<" line of a replay file asks for. */
enum ReplayAction {
    REPLAY_ERROR,		/* Message in the interpreter result. */
    REPLAY_EVENT,		/* The state's event is filled. */
    REPLAY_DELAY,		/* Wait *delayPtr milliseconds. */
    REPLAY_NOTHING		/* Go on at the next idle time. */
};

/*
 * Looks a replayed event's window up: *winPtrPtr is NULL for the empty
 * element.  TCL_ERROR with the lookup's message for a window that does not
 * exist.
 */

static int
ReplayWindow(Tcl_Interp *interp, const char *pathName,
	UxWindowRecord **winPtrPtr)
{
    *winPtrPtr = NULL;
    if (pathName[0] == '\0') {
	return TCL_OK;
    }
    *winPtrPtr = Ux_FindWindowByPath(interp, pathName, uxMainPtr->mainWindow);
    return *winPtrPtr != NULL ? TCL_OK : TCL_ERROR;
}

/*
 *----------------------------------------------------------------------
 *
 * ParseEventLine --
 *
 *	Parses one "<" line of a replay file, split into its elements:
 *	<Delay>, <Key>, <ButtonPress>, <ButtonRelease> or <BarCode>; any
 *	other first element is ignored.
 *
 * Results:
 *	What the replay does next (ReplayAction): REPLAY_EVENT with the
 *	state's waiting event filled (and, for a bar code, its text kept),
 *	REPLAY_DELAY with *delayPtr set, REPLAY_NOTHING for a line that
 *	makes no event (no window, a name that is no keysym), or
 *	REPLAY_ERROR with the message in the interpreter result.
 *
 *----------------------------------------------------------------------
 */

static ReplayAction
ParseEventLine(
    UxRecorderState *statePtr,
    int argc,
    const char **argv,
    int *delayPtr)
{
    Tcl_Interp *interp = statePtr->interp;
    const char *tag = argv[0];
    UxEventRecord event = {};
    UxWindowRecord *winPtr;
    int wantArgs;

    if (strcmp(tag, "<Delay>") == 0) {
	wantArgs = 2;
    } else if (strcmp(tag, "<Key>") == 0 || strcmp(tag, "<BarCode>") == 0) {
	wantArgs = 3;
    } else if (strcmp(tag, "<ButtonPress>") == 0
	    || strcmp(tag, "<ButtonRelease>") == 0) {
	wantArgs = 7;
    } else {
	return REPLAY_NOTHING;		/* Unknown lines are ignored. */
    }
    if (argc != wantArgs) {
	Tcl_AppendResult(interp, "wrong # args for ", tag, (char *) NULL);
	return REPLAY_ERROR;
    }

    if (wantArgs == 2) {
	if (Tcl_GetInt(interp, argv[1], delayPtr) != TCL_OK) {
	    return REPLAY_ERROR;
	}
	return *delayPtr != 0 ? REPLAY_DELAY : REPLAY_NOTHING;
    }

    if (ReplayWindow(interp, argv[1], &winPtr) != TCL_OK) {
	return REPLAY_ERROR;
    }
    event.window = winPtr;

    if (tag[1] == 'K') {
	int code = ReplayKeyCode(argv[2]);

	if (winPtr == NULL || code < 0) {
	    return REPLAY_NOTHING;
	}
	event.type = UX_KEY;
	event.detail = code;

	/* The character a live key of that code would carry. */
	if (uxMainPtr->encoding == NULL && code >= 0x20 && code <= 0xFF) {
	    event.uxKeyHasChar = 1;
	    event.uxKeyChar = code;
	}
    } else if (tag[1] == 'B' && tag[2] == 'a') {
	if (winPtr == NULL) {
	    return REPLAY_NOTHING;
	}
	event.type = UX_BARCODE;
	if (statePtr->barcode != NULL) {
	    Ux_Free(statePtr->barcode);
	}
	statePtr->barcode = Ux_StrDup(argv[2]);
    } else {
	int *fields[5] = {&event.detail, &event.uxButtonX, &event.uxButtonY,
		&event.uxButtonRootX, &event.uxButtonRootY};

	for (int i = 0; i < 5; i++) {
	    if (Tcl_GetInt(interp, argv[i + 2], fields[i]) != TCL_OK) {
		return REPLAY_ERROR;
	    }
	}
	if (winPtr == NULL) {
	    return REPLAY_NOTHING;
	}
	event.type = tag[7] == 'P' ? UX_BUTTON_PRESS : UX_BUTTON_RELEASE;
    }
    statePtr->event = event;
    statePtr->serial = winPtr->serial;
    return REPLAY_EVENT;
}

/*
 *----------------------------------------------------------------------
 *
 * ReplayNext --
 *
 *	Idle and timer procedure of the replay: reads lines until one gives
 *	an event, a delay or any other "<" line, or the file ends.  Comment
 *	lines are skipped, script lines are evaluated at global level.
 *
 * Side effects:
 *	Runs scripts, which may stop or replace the replay or destroy ".".
 *	Queues ReplayTimerProc for an event, or itself (at idle time or
 *	after a delay).  Errors go to the background-error report and end
 *	the replay; so do the end of the file and the end of the toolkit.
 *
 *----------------------------------------------------------------------
 */

static void
ReplayNext(ClientData clientData)	/* The recorder state. */
{
    UxRecorderState *statePtr = (UxRecorderState *) clientData;
    Tcl_Channel channel = statePtr->replayChannel;
    Tcl_Interp *interp = statePtr->interp;
    Tcl_DString line;

    statePtr->timerPending = 0;
    if (channel == NULL) {
	return;
    }
    Tcl_DStringInit(&line);
    for (;;) {
	const char *p;
	int argc, delay = 0;
	const char **argv;
	ReplayAction action;

	/*
	 * A script line may have stopped the replay or started another one
	 * (which has its own step queued); after "." is destroyed there is
	 * nothing to replay into.
	 */

	if (statePtr->replayChannel != channel) {
	    break;
	}
	if (uxMainPtr == NULL) {
	    EndReplay(statePtr);
	    break;
	}
	if (ReplayGetLine(channel, &line)) {
	    EndReplay(statePtr);
	    break;
	}

	p = Tcl_DStringValue(&line);
	while (*p == ' ' || *p == '\t') {
	    p++;
	}
	if (*p == '#') {
	    continue;
	}
	if (*p != '<') {
	    if (Tcl_EvalEx(interp, p, -1, TCL_EVAL_GLOBAL) != TCL_OK) {
		Tcl_AddErrorInfo(interp, "\n    (script of recorder replay)");
		Tcl_BackgroundError(interp);
		if (statePtr->replayChannel == channel) {
		    EndReplay(statePtr);
		}
		break;
	    }
	    Tcl_ResetResult(interp);
	    continue;
	}

	Tcl_ResetResult(interp);
	if (Tcl_SplitList(interp, p, &argc, &argv) != TCL_OK) {
	    Tcl_BackgroundError(interp);
	    EndReplay(statePtr);
	    break;
	}
	action = argc > 0 ? ParseEventLine(statePtr, argc, argv, &delay)
		: REPLAY_NOTHING;
	Tcl_Free((char *) argv);

	switch (action) {
	case REPLAY_ERROR:
	    Tcl_BackgroundError(interp);
	    EndReplay(statePtr);
	    break;
	case REPLAY_EVENT:
	    Tcl_DoWhenIdle(ReplayTimerProc, statePtr);
	    break;
	case REPLAY_DELAY:
	    statePtr->timerPending = 1;
	    statePtr->timer = Tcl_CreateTimerHandler(delay, ReplayNext,
		    statePtr);
	    break;
	case REPLAY_NOTHING:
	    Tcl_DoWhenIdle(ReplayNext, statePtr);
	    break;
	}
	break;
    }
    Tcl_DStringFree(&line);
}

/*
 *----------------------------------------------------------------------
 *
 * ReplayTimerProc --
 *
 *	Idle procedure that dispatches the waiting replayed event exactly as
 *	a live one, after queueing the next replay step.  A window destroyed
 *	while the event waited is replaced by NULL (only the generic
 *	handlers see the event); after "." is destroyed the replay ends.
 *	A bar-code event's text is lent to the bar-code state for the
 *	dispatch; without bar-code mode no bar code is dispatched, as none
 *	could arrive live.
 *
 * Side effects:
 *	Runs handlers and bound scripts, which may do anything, the
 *	destruction of "." included.
 *
 *----------------------------------------------------------------------
 */

static void
ReplayTimerProc(ClientData clientData)	/* The recorder state. */
{
    UxRecorderState *statePtr = (UxRecorderState *) clientData;
    UxMainRecord *mainPtr = uxMainPtr;
    UxEventRecord event = statePtr->event;
    UxBarcodeState *bcPtr, saved;

    if (mainPtr == NULL) {
	EndReplay(statePtr);
	return;
    }
    Tcl_DoWhenIdle(ReplayNext, statePtr);
    if (event.window != NULL && (!UxWindowIsAlive(mainPtr, event.window)
	    || event.window->serial != statePtr->serial)) {
	event.window = NULL;
    }

    if (event.type != UX_BARCODE) {
	Ux_HandleEvent(mainPtr, &event);
	return;
    }

    /*
     * A bar code: its text goes into the bar-code state as if the
     * scanner had typed it; a code being read live is put back after.
     */

    bcPtr = mainPtr->barcode;
    if (statePtr->barcode == NULL || !(mainPtr->flags & UX_MAIN_BARCODE)
	    || bcPtr == NULL) {
	return;
    }
    saved = *bcPtr;
    size_t length = strlen(statePtr->barcode);
    if (length > 255) {
	length = 255;
    }
    memcpy(bcPtr->buf, statePtr->barcode, length);
    bcPtr->pos = (int) length;
    bcPtr->done = 1;
    Ux_Free(statePtr->barcode);
    statePtr->barcode = NULL;

    Ux_HandleEvent(mainPtr, &event);

    /* The bindings may have ended the toolkit or bar-code mode (a state
     * made anew is never "done"). */
    if (uxMainPtr == mainPtr && mainPtr->barcode != NULL
	    && mainPtr->barcode->done) {
	mainPtr->barcode->done = saved.done;
	mainPtr->barcode->pos = saved.pos;
	memcpy(mainPtr->barcode->buf, saved.buf, sizeof(saved.buf));
    }
}
