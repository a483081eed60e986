/*
 * event.cc --
 *
 *	Event handlers and the one dispatcher.  Terminal input arrives here
 *	through the interpreter's event queue; every other event is
 *	dispatched at once by the routine that causes it.  Handlers and
 *	windows may be deleted while a dispatch runs: a stack of dispatch
 *	frames, fixed up by every deletion, keeps a running dispatch sound.
 */

#include "ux.h"

struct UxGenericHandler {
    Ux_GenericProc *proc;
    ClientData clientData;
    int deleted;		/* Set by Ux_DeleteGenericHandler. */
    UxGenericHandler *next;
};

struct UxDispatchFrame {
    UxEventRecord *event;
    UxWindowRecord *window;	/* Cleared when the window is destroyed. */
    UxEventHandler *nextHandler; /* Handler to call after the current one. */
    UxDispatchFrame *next;	/* Frame of the enclosing dispatch. */
};

static UxGenericHandler *genericList = NULL;
static UxGenericHandler *lastGeneric = NULL;
static int genericHandlersActive = 0;
static UxDispatchFrame *frameStack = NULL;

/*
 *----------------------------------------------------------------------
 *
 * Ux_CreateEventHandler --
 *
 *	Registers proc for the events in mask.  A registration with the same
 *	procedure and client data gets the new mask instead (replaced, not
 *	added).
 *
 *----------------------------------------------------------------------
 */

void
Ux_CreateEventHandler(
    UxWindowRecord *winPtr,	/* Window the handler is for. */
    unsigned int mask,		/* Event types wanted. */
    Ux_EventProc *proc,		/* Handler procedure. */
    ClientData clientData)	/* Passed first to proc. */
{
    UxEventHandler *handlerPtr, *lastPtr = NULL;
    int found = 0;

    for (handlerPtr = winPtr->handlerList; handlerPtr != NULL;
	    handlerPtr = handlerPtr->next) {
	if (handlerPtr->proc == proc && handlerPtr->clientData == clientData) {
	    handlerPtr->mask = mask;
	    found = 1;
	}
	lastPtr = handlerPtr;
    }
    if (found) {
	return;
    }
    handlerPtr = (UxEventHandler *) Ux_Alloc(sizeof(UxEventHandler));
    handlerPtr->mask = mask;
    handlerPtr->proc = proc;
    handlerPtr->clientData = clientData;
    handlerPtr->next = NULL;
    if (lastPtr == NULL) {
	winPtr->handlerList = handlerPtr;
    } else {
	lastPtr->next = handlerPtr;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_DeleteEventHandler --
 *
 *	Removes the first handler whose mask, procedure and client data all
 *	match.  Dispatches that were about to call it move on to the next.
 *
 *----------------------------------------------------------------------
 */

void
Ux_DeleteEventHandler(
    UxWindowRecord *winPtr,
    unsigned int mask,
    Ux_EventProc *proc,
    ClientData clientData)
{
    UxEventHandler *handlerPtr, *prevPtr = NULL;
    UxDispatchFrame *framePtr;

    for (handlerPtr = winPtr->handlerList; handlerPtr != NULL;
	    prevPtr = handlerPtr, handlerPtr = handlerPtr->next) {
	if (handlerPtr->mask == mask && handlerPtr->proc == proc
		&& handlerPtr->clientData == clientData) {
	    break;
	}
    }
    if (handlerPtr == NULL) {
	return;
    }
    for (framePtr = frameStack; framePtr != NULL; framePtr = framePtr->next) {
	if (framePtr->nextHandler == handlerPtr) {
	    framePtr->nextHandler = handlerPtr->next;
	}
    }
    if (prevPtr == NULL) {
	winPtr->handlerList = handlerPtr->next;
    } else {
	prevPtr->next = handlerPtr->next;
    }
    Ux_Free(handlerPtr);
}

void
Ux_CreateGenericHandler(Ux_GenericProc *proc, ClientData clientData)
{
    UxGenericHandler *handlerPtr =
	    (UxGenericHandler *) Ux_Alloc(sizeof(UxGenericHandler));

    handlerPtr->proc = proc;
    handlerPtr->clientData = clientData;
    handlerPtr->deleted = 0;
    handlerPtr->next = NULL;
    if (genericList == NULL) {
	genericList = handlerPtr;
    } else {
	lastGeneric->next = handlerPtr;
    }
    lastGeneric = handlerPtr;
}

/*
 * Only marks the handlers: a dispatch that runs no generic handler at the
 * moment unlinks and frees them.
 */

void
Ux_DeleteGenericHandler(Ux_GenericProc *proc, ClientData clientData)
{
    UxGenericHandler *handlerPtr;

    for (handlerPtr = genericList; handlerPtr != NULL;
	    handlerPtr = handlerPtr->next) {
	if (handlerPtr->proc == proc && handlerPtr->clientData == clientData) {
	    handlerPtr->deleted = 1;
	}
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_HandleEvent --
 *
 *	Dispatches one event: generic handlers first (any may consume it),
 *	then the window's handlers whose mask has the event's bit, then the
 *	window's bindings.
 *
 * Side effects:
 *	Anything a handler or bound script does, including destroying the
 *	event's window or the whole toolkit.  A window whose Destroy event
 *	has been dispatched gets no later event (only the generic handlers
 *	see it), whatever its destruction runs.  The main record is held for
 *	the whole dispatch.  After a shut-down (which only a window's
 *	destruction under way outlives) the window's handlers still run while
 *	the window is in the window table, but no bindings: the binding
 *	table has gone.
 *
 *----------------------------------------------------------------------
 */

void
Ux_HandleEvent(
    UxMainRecord *mainPtr,	/* Main record of the application. */
    UxEventRecord *eventPtr)	/* Event to dispatch. */
{
    UxGenericHandler *genPtr, *prevPtr;
    UxDispatchFrame frame;
    UxEventHandler *handlerPtr;

    if (mainPtr == NULL) {
	return;
    }
    UxPreserve holdMain(mainPtr);

    /*
     * Generic handlers.  A deleted one is freed only while no generic
     * handler is running, as a running one may hold it as its successor.
     */

    prevPtr = NULL;
    genPtr = genericList;
    while (genPtr != NULL) {
	UxGenericHandler *nextPtr = genPtr->next;

	if (genPtr->deleted) {
	    if (genericHandlersActive == 0) {
		if (prevPtr == NULL) {
		    genericList = nextPtr;
		} else {
		    prevPtr->next = nextPtr;
		}
		if (nextPtr == NULL) {
		    lastGeneric = prevPtr;
		}
		Ux_Free(genPtr);
		genPtr = nextPtr;
		continue;
	    }
	} else {
	    int consumed;

	    genericHandlersActive++;
	    consumed = genPtr->proc(genPtr->clientData, eventPtr);
	    genericHandlersActive--;
	    if (consumed) {
		return;
	    }
	}
	prevPtr = genPtr;
	genPtr = genPtr->next;
    }

    /*
     * A window that has left the window table gets nothing more, and one
     * whose Destroy event has gone out gets no other event: its widget has
     * let go of its record and its geometry manager of the window.
     */

    if (!UxWindowIsAlive(mainPtr, eventPtr->window)) {
	return;
    }
    if ((eventPtr->window->flags & UX_DESTROY_SENT)
	    && eventPtr->type != UX_DESTROY) {
	return;
    }
    UxCheckWindowRecord(eventPtr->window, "Ux_HandleEvent");

    frame.event = eventPtr;
    frame.window = eventPtr->window;
    frame.nextHandler = NULL;
    frame.next = frameStack;
    frameStack = &frame;

    for (handlerPtr = frame.window->handlerList; handlerPtr != NULL; ) {
	if (handlerPtr->mask & eventPtr->type) {
	    frame.nextHandler = handlerPtr->next;
	    handlerPtr->proc(handlerPtr->clientData, eventPtr);
	    handlerPtr = frame.nextHandler;
	} else {
	    handlerPtr = handlerPtr->next;
	}
    }

    if (frame.window != NULL && uxMainPtr == mainPtr) {
	UxBindEventProc(frame.window, eventPtr);
    }
    frameStack = frame.next;
}

/*
 * Called by Ux_DeleteWindow: running dispatches of the window stop calling
 * its handlers and skip its bindings.
 */

void
UxFreeWindowHandlers(UxWindowRecord *winPtr)
{
    UxDispatchFrame *framePtr;
    UxEventHandler *handlerPtr;

    for (framePtr = frameStack; framePtr != NULL; framePtr = framePtr->next) {
	if (framePtr->window == winPtr) {
	    framePtr->window = NULL;
	    framePtr->nextHandler = NULL;
	}
    }
    while ((handlerPtr = winPtr->handlerList) != NULL) {
	winPtr->handlerList = handlerPtr->next;
	for (framePtr = frameStack; framePtr != NULL;
		framePtr = framePtr->next) {
	    if (framePtr->nextHandler == handlerPtr) {
		framePtr->nextHandler = NULL;
	    }
	}
	Ux_Free(handlerPtr);
    }
}

/*
 * Queues a terminal event at the tail of the interpreter's queue.  The
 * window's serial number goes with it, so that a window destroyed before
 * the event is served (its memory perhaps reused) gets nothing.
 */

void
UxQueueEvent(UxMainRecord *mainPtr, UxEventRecord *eventPtr)
{
    UxQueuedEvent *qPtr = (UxQueuedEvent *) Tcl_Alloc(sizeof(UxQueuedEvent));

    qPtr->header.proc = UxQueuedEventProc;
    qPtr->header.nextPtr = NULL;
    qPtr->event = *eventPtr;
    qPtr->mainRecord = mainPtr;
    qPtr->serial = eventPtr->window ? eventPtr->window->serial : 0;
    Tcl_QueueEvent(&qPtr->header, TCL_QUEUE_TAIL);
}

int
UxQueuedEventProc(Tcl_Event *evPtr, int flags)
{
    UxQueuedEvent *qPtr = (UxQueuedEvent *) evPtr;

    if (!(flags & TCL_WINDOW_EVENTS)) {
	return 0;
    }
    if (uxMainPtr == NULL || uxMainPtr != qPtr->mainRecord) {
	return 1;			/* Queued before the shut-down. */
    }
    if (qPtr->event.window != NULL
	    && (!UxWindowIsAlive(qPtr->mainRecord, qPtr->event.window)
	    || qPtr->event.window->serial != qPtr->serial)) {
	qPtr->event.window = NULL;	/* Its window is gone. */
    }
    Ux_HandleEvent(qPtr->mainRecord, &qPtr->event);
    return 1;
}

void
UxSendEvent(UxWindowRecord *winPtr, unsigned int type)
{
    UxEventRecord event = {};

    event.type = type;
    event.window = winPtr;
    Ux_HandleEvent(winPtr->mainRecord, &event);
}
