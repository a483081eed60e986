/*
 * event_test.cc --
 *
 *	The event dispatcher: the order of generic handlers, window handlers
 *	and bindings, mask replacement, deletions in the middle of a dispatch,
 *	events for windows that are gone, and queued events.
 */

#include "cursesScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using uxtest::CursesScreen;

/*
 * Every handler of these tests is a Probe: it appends its name to the Tcl
 * list "order" (bindings append there too) and then runs its action.
 */
class Dispatch : public CursesScreen {
protected:
    struct Probe {
	Dispatch *test;
	std::string name;
	std::function<void()> action;
	int consume;
    };

    UxWindowRecord *w = nullptr;
    std::vector<std::unique_ptr<Probe>> probes;
    std::vector<Probe *> generics;

    void SetUp() override {
	CursesScreen::SetUp();
	w = Ux_CreateWindowByPath(interp, mainWin, ".w", 0);
	ASSERT_NE(w, nullptr);
	Tcl_SetVar(interp, "order", "", TCL_GLOBAL_ONLY);
    }

    void TearDown() override {
	for (Probe *p : generics) {
	    Ux_DeleteGenericHandler(GenericProc, p);
	}
	CursesScreen::TearDown();
    }

    void note(const std::string &name) {
	Tcl_SetVar(interp, "order", name.c_str(),
		TCL_GLOBAL_ONLY | TCL_APPEND_VALUE | TCL_LIST_ELEMENT);
    }

    /* The names noted since the last call. */
    std::string order() {
	std::string text = Tcl_GetVar(interp, "order", TCL_GLOBAL_ONLY);

	Tcl_SetVar(interp, "order", "", TCL_GLOBAL_ONLY);
	return text;
    }

    Probe *probe(const std::string &name, std::function<void()> action,
	    int consume = 0) {
	probes.push_back(std::unique_ptr<Probe>(
		new Probe{this, name, action, consume}));
	return probes.back().get();
    }

    static void WindowProc(ClientData clientData, UxEventRecord *) {
	Probe *p = (Probe *) clientData;

	p->test->note(p->name);
	if (p->action) {
	    p->action();
	}
    }

    /* Notes "name", or "name:nowindow" for an event without a window. */
    static int GenericProc(ClientData clientData, UxEventRecord *eventPtr) {
	Probe *p = (Probe *) clientData;

	p->test->note(eventPtr->window ? p->name : p->name + ":nowindow");
	if (p->action) {
	    p->action();
	}
	return p->consume;
    }

    Probe *handler(UxWindowRecord *winPtr, unsigned int mask,
	    const std::string &name, std::function<void()> action = {}) {
	Probe *p = probe(name, action);

	Ux_CreateEventHandler(winPtr, mask, WindowProc, p);
	return p;
    }

    Probe *generic(const std::string &name, int consume = 0,
	    std::function<void()> action = {}) {
	Probe *p = probe(name, action, consume);

	Ux_CreateGenericHandler(GenericProc, p);
	generics.push_back(p);
	return p;
    }

    void bindNote(UxWindowRecord *winPtr, const char *pattern,
	    const char *name) {
	std::string script = std::string("lappend ::order ") + name;

	ASSERT_EQ(Ux_CreateBinding(interp, mainPtr->bindingTable,
		(ClientData) winPtr->pathName, pattern, script.c_str(), 0),
		TCL_OK) << Tcl_GetStringResult(interp);
    }

    void keyEvent(UxWindowRecord *winPtr, UxEventRecord *eventPtr) {
	*eventPtr = UxEventRecord();
	eventPtr->type = UX_KEY;
	eventPtr->window = winPtr;
	eventPtr->detail = 'a';
    }

    /* Serves queued window events until none is left. */
    void serveQueue() {
	while (Tcl_DoOneEvent(TCL_WINDOW_EVENTS | TCL_DONT_WAIT)) {
	}
    }
};

TEST_F(Dispatch, GenericHandlersThenMatchingWindowHandlersThenBindings) {
    generic("g1");
    generic("g2");
    handler(w, UX_MAP, "map");
    handler(w, UX_EXPOSE, "expose");
    handler(w, UX_MAP | UX_EXPOSE, "both");
    bindNote(w, "<Map>", "binding");

    UxSendEvent(w, UX_MAP);
    EXPECT_EQ(order(), "g1 g2 map both binding");
    UxSendEvent(w, UX_EXPOSE);
    EXPECT_EQ(order(), "g1 g2 expose both");
}

TEST_F(Dispatch, SecondRegistrationReplacesTheMaskAndDeletionNeedsIt) {
    Probe *p = probe("h", {});

    Ux_CreateEventHandler(w, UX_MAP, WindowProc, p);
    Ux_CreateEventHandler(w, UX_EXPOSE, WindowProc, p);
    UxSendEvent(w, UX_MAP);
    UxSendEvent(w, UX_EXPOSE);
    EXPECT_EQ(order(), "h") << "one handler, with the second mask only";

    Ux_DeleteEventHandler(w, UX_MAP, WindowProc, p);
    UxSendEvent(w, UX_EXPOSE);
    EXPECT_EQ(order(), "h") << "a different mask deletes nothing";

    Ux_DeleteEventHandler(w, UX_EXPOSE, WindowProc, p);
    UxSendEvent(w, UX_EXPOSE);
    EXPECT_EQ(order(), "");
}

TEST_F(Dispatch, HandlerDeletingItselfOrTheNextOne) {
    Probe *self = probe("self", {});
    self->action = [&] { Ux_DeleteEventHandler(w, UX_MAP, WindowProc, self); };
    Ux_CreateEventHandler(w, UX_MAP, WindowProc, self);
    handler(w, UX_MAP, "after");
    UxSendEvent(w, UX_MAP);
    EXPECT_EQ(order(), "self after");
    UxSendEvent(w, UX_MAP);
    EXPECT_EQ(order(), "after");

    UxWindowRecord *v = Ux_CreateWindowByPath(interp, mainWin, ".v", 0);
    Probe *victim = probe("victim", {});
    handler(v, UX_MAP, "killer", [&] {
	Ux_DeleteEventHandler(v, UX_MAP, WindowProc, victim);
    });
    Ux_CreateEventHandler(v, UX_MAP, WindowProc, victim);
    handler(v, UX_MAP, "last");
    UxSendEvent(v, UX_MAP);
    EXPECT_EQ(order(), "killer last");
}

/*
 * The handler due next in an outer dispatch of the same window is deleted
 * by a handler of a nested dispatch: the outer one moves on past it.
 */
TEST_F(Dispatch, DeletionFixesTheFramesOfEnclosingDispatches) {
    Probe *due = probe("due", {});

    handler(w, UX_MAP, "first", [&] { UxSendEvent(w, UX_EXPOSE); });
    Ux_CreateEventHandler(w, UX_MAP, WindowProc, due);
    handler(w, UX_MAP, "third");
    handler(w, UX_EXPOSE, "nested", [&] {
	Ux_DeleteEventHandler(w, UX_MAP, WindowProc, due);
    });
    UxSendEvent(w, UX_MAP);
    EXPECT_EQ(order(), "first nested third");
}

TEST_F(Dispatch, HandlerDestroyingItsWindowEndsThatWindowsDispatch) {
    handler(w, UX_MAP, "destroyer", [&] { Ux_DeleteWindow(w); });
    handler(w, UX_MAP, "later");
    handler(w, UX_DESTROY, "destroy");
    bindNote(w, "<Map>", "mapBinding");
    bindNote(w, "<Destroy>", "destroyBinding");
    generic("g");

    UxSendEvent(w, UX_MAP);
    EXPECT_EQ(order(), "g destroyer g destroy destroyBinding")
	    << "the Destroy event still reaches the window; nothing after the"
	       " destroying handler does";
}

TEST_F(Dispatch, ConsumingGenericHandlerHidesTheEvent) {
    generic("eater", 1);
    generic("later");
    handler(w, UX_MAP, "map");
    bindNote(w, "<Map>", "binding");
    UxSendEvent(w, UX_MAP);
    EXPECT_EQ(order(), "eater");
}

/*
 * A generic handler deletes itself and the next one, then causes a nested
 * dispatch: the nested one must skip both without freeing them (the outer
 * loop still stands on them), and neither is called again.
 */
TEST_F(Dispatch, GenericHandlersDeletedWhileGenericHandlersRun) {
    Probe *second = nullptr;
    Probe *first = generic("first", 0, [&] {
	Ux_DeleteGenericHandler(GenericProc, first);
	Ux_DeleteGenericHandler(GenericProc, second);
	UxSendEvent(w, UX_EXPOSE);
    });
    second = generic("second");
    handler(w, UX_EXPOSE, "expose");
    handler(w, UX_MAP, "map");

    UxSendEvent(w, UX_MAP);
    EXPECT_EQ(order(), "first expose map");
    UxSendEvent(w, UX_MAP);
    EXPECT_EQ(order(), "map");

    /* The same procedure and client data may be registered again. */
    first->action = {};
    Ux_CreateGenericHandler(GenericProc, first);
    UxSendEvent(w, UX_MAP);
    EXPECT_EQ(order(), "first map");
}

TEST_F(Dispatch, EventsForWindowsThatAreGoneReachOnlyGenericHandlers) {
    UxWindowRecord *dead = Ux_CreateWindowByPath(interp, mainWin, ".dead", 0);
    UxEventRecord event = {};

    ASSERT_EQ(Tcl_Eval(interp, "set ::order {}"), TCL_OK);
    ASSERT_EQ(Ux_CreateBinding(interp, mainPtr->bindingTable,
	    (ClientData) Ux_GetUid("all"), "<Map>", "lappend ::order all", 0),
	    TCL_OK);
    generic("g");

    Tcl_Preserve(dead);		/* As a widget would; the record stays. */
    Ux_DeleteWindow(dead);
    order();
    event.type = UX_MAP;
    event.window = dead;
    Ux_HandleEvent(mainPtr, &event);
    EXPECT_EQ(order(), "g");
    Tcl_Release(dead);

    UxWindowRecord stranger = {};	/* Never entered in the tables. */
    event.window = &stranger;
    Ux_HandleEvent(mainPtr, &event);
    EXPECT_EQ(order(), "g");

    event.window = w;
    Ux_HandleEvent(mainPtr, &event);
    EXPECT_EQ(order(), "g all");
}

TEST_F(Dispatch, QueuedEventsWaitForWindowEventService) {
    UxEventRecord event;

    generic("g");
    handler(w, UX_KEY, "key");
    keyEvent(w, &event);
    UxQueueEvent(mainPtr, &event);

    while (Tcl_DoOneEvent(TCL_IDLE_EVENTS | TCL_TIMER_EVENTS
	    | TCL_FILE_EVENTS | TCL_DONT_WAIT)) {
    }
    EXPECT_EQ(order(), "") << "served without window events";
    serveQueue();
    EXPECT_EQ(order(), "g key");
}

/*
 * A queued event must reach only the window it was made for: not a window
 * that lives at the same address with another serial number (a record
 * freed and allocated again), nor a destroyed one.
 */
TEST_F(Dispatch, QueuedEventsForAnotherOrADeadWindow) {
    UxEventRecord event;

    generic("g");
    handler(w, UX_KEY, "key");

    keyEvent(w, &event);
    UxQueueEvent(mainPtr, &event);
    w->serial += 1000;
    serveQueue();
    EXPECT_EQ(order(), "g:nowindow");

    UxWindowRecord *gone = Ux_CreateWindowByPath(interp, mainWin, ".gone", 0);
    keyEvent(gone, &event);
    UxQueueEvent(mainPtr, &event);
    Ux_DeleteWindow(gone);
    order();
    serveQueue();
    EXPECT_EQ(order(), "g:nowindow");

    UxWindowRecord *fresh = Ux_CreateWindowByPath(interp, mainWin, ".fresh", 0);
    handler(fresh, UX_KEY, "fresh");
    keyEvent(fresh, &event);
    UxQueueEvent(mainPtr, &event);
    serveQueue();
    EXPECT_EQ(order(), "g fresh");
}

TEST_F(Dispatch, EventsQueuedBeforeTheShutDownAreDropped) {
    UxEventRecord event;

    generic("g");
    keyEvent(w, &event);
    UxQueueEvent(mainPtr, &event);
    Ux_DeleteWindow(mainWin);
    order();
    serveQueue();
    EXPECT_EQ(order(), "");
}

} // namespace
