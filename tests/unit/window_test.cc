/*
 * window_test.cc --
 *
 *	The window tree: path-name rules and their messages, and destruction
 *	(children first, each still found while its Destroy event runs; focus
 *	handed on; handlers that destroy ancestors in the middle of it).
 */

#include "cursesScreen.h"

#include <string>
#include <vector>

namespace {

using uxtest::CursesScreen;

class WindowTree : public CursesScreen {
public:
    /* Destroy events seen, as "path found-by-path". */
    std::vector<std::string> destroyed;

    struct Watch {
	WindowTree *test;
	UxWindowRecord *winPtr;
	std::string destroyAlso;	/* Path destroyed from the handler. */
    };
    std::vector<Watch *> watches;

    /* Focus events seen by a generic handler, as "Type path". */
    std::vector<std::string> focusSeen;

    static int RecordFocus(ClientData clientData, UxEventRecord *eventPtr) {
	std::vector<std::string> *seen = (std::vector<std::string> *) clientData;

	if (eventPtr->type == UX_FOCUS_IN || eventPtr->type == UX_FOCUS_OUT) {
	    seen->push_back(std::string(eventPtr->type == UX_FOCUS_IN
		    ? "FocusIn " : "FocusOut ") + eventPtr->window->pathName);
	}
	return 0;
    }

    static void OnDestroy(ClientData clientData, UxEventRecord *eventPtr) {
	Watch *w = (Watch *) clientData;
	WindowTree *t = w->test;
	std::string path = eventPtr->window->pathName;
	UxWindowRecord *found =
		Ux_FindWindowByPath(t->interp, path.c_str(), t->mainWin);

	t->destroyed.push_back(path + (found == eventPtr->window ? " found"
		: " lost"));
	if (!w->destroyAlso.empty()) {
	    UxWindowRecord *otherPtr = Ux_FindWindowByPath(t->interp,
		    w->destroyAlso.c_str(), t->mainWin);
	    if (otherPtr != NULL) {
		Ux_DeleteWindow(otherPtr);
	    }
	}
    }

    UxWindowRecord *create(const char *path, int toplevel = 0,
	    const char *destroyAlso = "") {
	UxWindowRecord *winPtr = makeWindow(path, 0, 0, 10, 3, toplevel);
	Watch *w = new Watch{this, winPtr, destroyAlso};

	watches.push_back(w);
	Ux_CreateEventHandler(winPtr, UX_DESTROY, OnDestroy, w);
	return winPtr;
    }

    void TearDown() override {
	CursesScreen::TearDown();
	for (Watch *w : watches) {
	    delete w;
	}
    }
};

TEST_F(WindowTree, PathNameRules)
{
    struct {
	const char *path;
	const char *message;		/* NULL: created. */
    } cases[] = {
	{".a.b", "bad window path name \".a\""},
	{"nodot", "bad window path name \"nodot\""},
	{".Top", "window name starts with an upper-case letter: \"Top\""},
	{".top", NULL},
	{".top", "window name \"top\" already exists in parent"},
	{".", "window name \"\" already exists in parent"},
	{".top.", NULL},
	{".top.x.y", "bad window path name \".top.x\""},
	{".top.9a", NULL},
    };

    for (const auto &c : cases) {
	Tcl_ResetResult(interp);
	UxWindowRecord *winPtr =
		Ux_CreateWindowByPath(interp, mainWin, c.path, 0);
	if (c.message == NULL) {
	    ASSERT_NE(winPtr, nullptr) << c.path << ": "
		    << Tcl_GetStringResult(interp);
	    EXPECT_STREQ(winPtr->pathName, c.path);
	    EXPECT_EQ(find(c.path), winPtr);
	} else {
	    EXPECT_EQ(winPtr, nullptr) << c.path;
	    EXPECT_STREQ(Tcl_GetStringResult(interp), c.message) << c.path;
	}
    }

    /* A failed name leaves nothing behind in the parent. */
    UxWindowRecord *top = find(".top");
    ASSERT_NE(top, nullptr);
    int children = 0;
    for (UxWindowRecord *c = top->firstChild; c; c = c->nextSibling) {
	children++;
    }
    EXPECT_EQ(children, 2);		/* ".top." and ".top.9a". */
}

TEST_F(WindowTree, ChildrenDieFirstAndAreFoundMeanwhile)
{
    create(".a");
    create(".a.b");
    create(".a.b.c");
    create(".a.d");
    Ux_DeleteWindow(find(".a"));
    EXPECT_EQ(destroyed, (std::vector<std::string>{".a.b.c found",
	    ".a.b found", ".a.d found", ".a found"}));
    Tcl_ResetResult(interp);
    EXPECT_EQ(find(".a.d"), nullptr);
}

/*
 * A Destroy handler of a child destroys an ancestor while the child's own
 * destruction is under way (and another destroys ".").  Nothing is used
 * after it is freed (the sanitizer build checks), and every window goes.
 */
TEST_F(WindowTree, HandlerDestroysAnAncestorDuringDestruction)
{
    create(".a");
    create(".a.b");
    create(".a.b.c", 0, ".a");
    create(".a.e");
    UxWindowRecord *b = find(".a.b");
    Ux_DeleteWindow(b);
    EXPECT_EQ(destroyed, (std::vector<std::string>{".a.b.c found",
	    ".a.e found", ".a found", ".a.b found"}));
    Tcl_ResetResult(interp);
    EXPECT_EQ(find(".a"), nullptr);
    EXPECT_EQ(find(".a.b"), nullptr);
    EXPECT_EQ(mainWin->firstChild, nullptr);

    /*
     * The window destroyed first is a grandchild whose handler destroys
     * its grandparent: the parent dies entirely in between, so when the
     * grandchild resumes, both its parent and its grandparent are done.
     */
    create(".g");
    create(".g.p");
    create(".g.p.c", 0, ".g");
    destroyed.clear();
    Ux_DeleteWindow(find(".g.p.c"));
    EXPECT_EQ(destroyed, (std::vector<std::string>{".g.p.c found",
	    ".g.p found", ".g found"}));
    EXPECT_EQ(mainWin->firstChild, nullptr);

    /*
     * ".x" is in the middle of its destruction when its child shuts the
     * toolkit down: it still gets its Destroy event afterwards (a widget
     * would otherwise keep its command and its record), though by then
     * its path is no longer found.
     */
    create(".x");
    create(".x.y", 0, ".");
    destroyed.clear();
    Ux_DeleteWindow(find(".x"));
    EXPECT_EQ(uxMainPtr, nullptr);
    EXPECT_EQ(destroyed, (std::vector<std::string>{".x.y found",
	    ".x lost"}));
}

TEST_F(WindowTree, FocusPassesToTheParent)
{
    UxWindowRecord *a = create(".a");
    UxWindowRecord *b = create(".a.b");
    log.watch(a);
    log.watch(b);
    Ux_SetInputFocus(b);
    log.events.clear();
    Ux_DeleteWindow(b);
    EXPECT_EQ(log.text(), "FocusOut .a.b, FocusIn .a");
    EXPECT_EQ(mainPtr->focusWindow, a);
}

/*
 * The focus is in a child of a toplevel that is destroyed: it passes up
 * to the toplevel while the toplevel's children go, and from there to the
 * window the next toplevel remembers.
 */
TEST_F(WindowTree, FocusLeavesADestroyedToplevel)
{
    UxWindowRecord *other = create(".other", 1);
    UxWindowRecord *entry = create(".other.entry");
    UxWindowRecord *top = create(".top", 1);
    UxWindowRecord *child = create(".top.child");

    Ux_SetInputFocus(entry);
    Ux_SetInputFocus(child);
    ASSERT_EQ(mainPtr->firstToplevel, top);
    log.watch(entry);
    log.watch(top);
    log.watch(child);
    log.events.clear();
    Ux_CreateGenericHandler(RecordFocus, &focusSeen);
    Ux_DeleteWindow(top);
    Ux_DeleteGenericHandler(RecordFocus, &focusSeen);
    EXPECT_EQ(mainPtr->focusWindow, entry);
    EXPECT_EQ(mainPtr->firstToplevel, other);
    EXPECT_EQ(log.text(), "FocusOut .top.child, FocusIn .top, "
	    "FocusOut .top, FocusIn .other.entry");

    /*
     * Generic handlers see the same: moving the focus out of the dying
     * toplevel sends it no second FocusOut.
     */
    EXPECT_EQ(focusSeen, (std::vector<std::string>{"FocusOut .top.child",
	    "FocusIn .top", "FocusOut .top", "FocusIn .other.entry"}));
}

/*
 * The sanitizer (debug) build checks the window records that routines are
 * handed: a broken record stops the program with a panic naming what is
 * wrong, before it is used.  Each case breaks one link in a process of
 * its own (a death test) and sends the window an event.
 */
TEST_F(WindowTree, BrokenRecordsPanicInTheCheckingBuild)
{
#ifdef NDEBUG
    GTEST_SKIP() << "record checks are compiled in debug builds only";
#else
    UxWindowRecord *a = create(".a");
    UxWindowRecord *b = create(".a.b");
    UxWindowRecord *top = create(".top", 1);
    struct Case {
	const char *message;
	void (*breakIt)(UxWindowRecord *a, UxWindowRecord *b,
		UxWindowRecord *top);
	int victim;			/* 0: .a, 1: .a.b, 2: .top. */
    } cases[] = {
	{"the child list of \\.a does not end at its last child",
	    [](UxWindowRecord *a, UxWindowRecord *, UxWindowRecord *) {
		a->lastChild = NULL;
	    }, 0},
	{"a child of \\.a names another parent",
	    [](UxWindowRecord *, UxWindowRecord *b, UxWindowRecord *top) {
		b->parent = top;
	    }, 0},
	{"\\.a\\.b is not in its parent's child list",
	    [](UxWindowRecord *a, UxWindowRecord *, UxWindowRecord *) {
		a->firstChild = a->lastChild = NULL;
	    }, 1},
	{"toplevel \\.top is not in the toplevel chain",
	    [](UxWindowRecord *, UxWindowRecord *, UxWindowRecord *top) {
		top->mainRecord->firstToplevel = top->nextToplevel;
	    }, 2},
	{"the destruction flags of \\.a are out of order",
	    [](UxWindowRecord *a, UxWindowRecord *, UxWindowRecord *) {
		a->flags |= UX_DELETE_DONE;
	    }, 0},
    };
    UxWindowRecord *victims[] = {a, b, top};

    for (const Case &c : cases) {
	SCOPED_TRACE(c.message);
	EXPECT_DEATH({
	    c.breakIt(a, b, top);
	    UxSendEvent(victims[c.victim], UX_EXPOSE);
	}, std::string("Ux_HandleEvent: ") + c.message);
    }
#endif
}

} // namespace
