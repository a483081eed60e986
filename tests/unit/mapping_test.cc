/*
 * mapping_test.cc --
 *
 *	Mapping, placement, stacking and focus, run on a real curses screen
 *	in the test process.
 */

#include "cursesScreen.h"

#include <string>
#include <vector>

namespace {

using uxtest::CursesScreen;

class Mapping : public CursesScreen {
protected:
    /* A list of windows as names, following the given link. */
    static std::string names(UxWindowRecord *first,
	    UxWindowRecord *UxWindowRecord::*next) {
	std::string text;

	for (UxWindowRecord *w = first; w != NULL; w = w->*next) {
	    text += (text.empty() ? "" : " ") + std::string(w->pathName);
	}
	return text;
    }

    std::string children(UxWindowRecord *parentPtr) {
	return names(parentPtr->firstChild, &UxWindowRecord::nextSibling);
    }

    std::string toplevels() {
	return names(mainPtr->firstToplevel, &UxWindowRecord::nextToplevel);
    }

    std::string focus() {
	EXPECT_EQ(Tcl_Eval(interp, "focus"), TCL_OK);
	return Tcl_GetStringResult(interp);
    }
};

/*
 * A child is clamped into its mapped parent when it is mapped; the curses
 * window stands at the parent's screen position plus the child's.
 */

TEST_F(Mapping, ShowClampsChildIntoParent)
{
    struct Case {
	int x, y, width, height;		/* Asked for. */
	int wantX, wantY, wantWidth, wantHeight;
    } cases[] = {
	{5, 0, 2, 1, 3, 0, 1, 1},	/* Past the right edge. */
	{1, 1, 10, 10, 1, 1, 3, 2},	/* Too big. */
	{0, 0, 4, 3, 0, 0, 4, 3},	/* Exact fit. */
	{-3, -2, 2, 2, 0, 0, 2, 2},	/* Left of and above the parent. */
	{2, 7, 1, 1, 2, 2, 1, 1},	/* Below the bottom edge. */
    };
    UxWindowRecord *parentPtr = makeWindow(".p", 10, 5, 4, 3);

    int n = 0;
    for (const Case &c : cases) {
	std::string path = ".p.c" + std::to_string(n++);
	UxWindowRecord *winPtr = makeWindow(path.c_str(), c.x, c.y, c.width,
		c.height);

	SCOPED_TRACE(path);
	ASSERT_NE(winPtr->cursesWindow, nullptr);
	EXPECT_EQ(winPtr->x, c.wantX);
	EXPECT_EQ(winPtr->y, c.wantY);
	EXPECT_EQ(winPtr->width, c.wantWidth);
	EXPECT_EQ(winPtr->height, c.wantHeight);
	EXPECT_EQ(getbegx(winPtr->cursesWindow), 10 + c.wantX);
	EXPECT_EQ(getbegy(winPtr->cursesWindow), 5 + c.wantY);
	EXPECT_EQ(getmaxx(winPtr->cursesWindow), c.wantWidth);
	EXPECT_EQ(getmaxy(winPtr->cursesWindow), c.wantHeight);
    }
    EXPECT_NE(parentPtr->flags & UX_MAPPED, 0u);
}

/* Ux_ShowWindow waits for the parent; UxShowWindowAndParents maps it. */

TEST_F(Mapping, ShowWaitsForParentAndShowAndParentsMapsThem)
{
    UxWindowRecord *aPtr = Ux_CreateWindowByPath(interp, mainWin, ".a", 0);
    UxWindowRecord *bPtr = Ux_CreateWindowByPath(interp, mainWin, ".a.b", 0);

    log.watch(aPtr);
    log.watch(bPtr);
    Ux_SetWindowSize(aPtr, 10, 5);
    Ux_SetWindowSize(bPtr, 3, 2);
    Ux_ShowWindow(bPtr);
    EXPECT_EQ(bPtr->cursesWindow, nullptr);
    EXPECT_EQ(log.text(), "");

    UxShowWindowAndParents(bPtr);
    EXPECT_NE(aPtr->cursesWindow, nullptr);
    EXPECT_NE(bPtr->cursesWindow, nullptr);
    EXPECT_EQ(log.text(), "Map .a, Expose .a, Map .a.b, Expose .a.b");
}

/*
 * A moved window stays on the screen, with the corrected position
 * stored; its children's curses windows follow it.
 */

TEST_F(Mapping, MoveKeepsWindowOnScreenAndChildrenFollow)
{
    UxWindowRecord *aPtr = makeWindow(".a", 0, 0, 10, 4);
    UxWindowRecord *bPtr = makeWindow(".a.b", 2, 1, 3, 2);

    Ux_SetWindowPosition(aPtr, 75, 22);
    EXPECT_EQ(aPtr->x, 70);
    EXPECT_EQ(aPtr->y, 20);
    EXPECT_EQ(getbegx(aPtr->cursesWindow), 70);
    EXPECT_EQ(getbegy(aPtr->cursesWindow), 20);
    EXPECT_EQ(getbegx(bPtr->cursesWindow), 72);
    EXPECT_EQ(getbegy(bPtr->cursesWindow), 21);

    Ux_SetWindowPosition(aPtr, -4, -1);
    EXPECT_EQ(aPtr->x, 0);
    EXPECT_EQ(aPtr->y, 0);
    EXPECT_EQ(getbegx(bPtr->cursesWindow), 2);

    /* A child may leave its parent's area, never the screen. */
    Ux_SetWindowPosition(bPtr, 78, 0);
    EXPECT_EQ(bPtr->x, 77);
    EXPECT_EQ(getbegx(bPtr->cursesWindow), 77);

    /* Unmapped: only stored. */
    UxWindowRecord *cPtr = Ux_CreateWindowByPath(interp, mainWin, ".c", 0);
    Ux_SetWindowPosition(cPtr, 200, -5);
    EXPECT_EQ(cPtr->x, 200);
    EXPECT_EQ(cPtr->y, -5);
}

/*
 * A size request maps a toplevel by itself; an unmapped child only keeps
 * the size; a mapped window whose geometry changes is made again (Map,
 * Expose), its children fitted first.
 */

TEST_F(Mapping, ResizeMapsToplevelsRemakesMappedWindowsFitsChildren)
{
    UxWindowRecord *tPtr = Ux_CreateWindowByPath(interp, mainWin, ".t", 1);
    UxWindowRecord *cPtr = Ux_CreateWindowByPath(interp, mainWin, ".c", 0);

    log.watch(tPtr);
    log.watch(cPtr);
    Ux_SetWindowPosition(tPtr, 70, 20);
    Ux_SetWindowSize(tPtr, 20, 10);
    ASSERT_NE(tPtr->cursesWindow, nullptr);
    EXPECT_NE(tPtr->flags & UX_MAPPED, 0u);
    EXPECT_EQ(tPtr->width, 10);		/* Clipped to the screen. */
    EXPECT_EQ(tPtr->height, 4);
    EXPECT_EQ(log.text(), "Map .t, Expose .t");

    log.events.clear();
    Ux_SetWindowSize(cPtr, 5, 5);
    EXPECT_EQ(cPtr->cursesWindow, nullptr);
    EXPECT_EQ(cPtr->width, 5);
    EXPECT_EQ(log.text(), "");

    /* Shrinking the parent clips the mapped child, child events first. */
    UxWindowRecord *pPtr = makeWindow(".p", 0, 0, 10, 6);
    UxWindowRecord *kPtr = makeWindow(".p.k", 4, 2, 3, 2);
    UxWindowRecord *fPtr = makeWindow(".p.f", 0, 0, 2, 2);
    WINDOW *farChild = fPtr->cursesWindow;
    log.watch(pPtr);
    log.watch(kPtr);
    log.watch(fPtr);
    Ux_SetWindowSize(pPtr, 6, 3);
    EXPECT_EQ(kPtr->width, 2);
    EXPECT_EQ(kPtr->height, 1);
    EXPECT_EQ(getmaxx(kPtr->cursesWindow), 2);
    EXPECT_EQ(fPtr->cursesWindow, farChild);	/* Untouched. */
    EXPECT_EQ(log.text(), "Map .p.k, Expose .p.k, Map .p, Expose .p");

    /* Fitting again with UX_KEEP_SIZE, or asking again for the size it
     * was cut from: a child at the edge whose geometry stays is left
     * alone (no Map, no Expose, the same curses window). */
    log.events.clear();
    WINDOW *edgeChild = kPtr->cursesWindow;
    Ux_SetWindowSize(kPtr, UX_KEEP_SIZE, UX_KEEP_SIZE);
    Ux_SetWindowSize(kPtr, 3, 2);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(kPtr->cursesWindow, edgeChild);
    EXPECT_EQ(kPtr->width, 2);
    EXPECT_EQ(kPtr->height, 1);
    log.events.clear();
    Ux_SetWindowSize(fPtr, UX_KEEP_SIZE, UX_KEEP_SIZE);
    EXPECT_EQ(log.text(), "");

    /* "." keeps the screen's size. */
    Ux_SetWindowSize(mainWin, 5, 5);
    EXPECT_EQ(mainWin->width, kCols);
}

/*
 * Hiding unmaps the children first; the focus window hands the focus to
 * its toplevel with a FocusOut and no FocusIn.
 */

TEST_F(Mapping, HideUnmapsChildrenFirstAndMovesFocusToToplevel)
{
    UxWindowRecord *pPtr = makeWindow(".p", 0, 0, 10, 6);
    UxWindowRecord *cPtr = makeWindow(".p.c", 1, 1, 3, 2);

    Ux_SetInputFocus(cPtr);
    log.watch(mainWin);
    log.watch(pPtr);
    log.watch(cPtr);
    Ux_HideWindow(pPtr);
    EXPECT_EQ(log.text(), "FocusOut .p.c, Unmap .p.c, Unmap .p");
    EXPECT_EQ(mainPtr->focusWindow, mainWin);
    EXPECT_EQ(pPtr->cursesWindow, nullptr);
    EXPECT_EQ(cPtr->cursesWindow, nullptr);
    EXPECT_EQ(pPtr->flags & UX_MAPPED, 0u);

    log.events.clear();
    Ux_HideWindow(pPtr);
    EXPECT_EQ(log.text(), "");
}

/* Restacking siblings, with and without a reference window. */

TEST_F(Mapping, StackingAmongSiblings)
{
    struct Case {
	const char *window;
	int position;			/* 0 above, 1 below. */
	const char *reference;		/* NULL: none. */
	int result;
	const char *order;		/* Children of .p afterwards. */
    } cases[] = {
	{".p.c", 0, NULL, 0, ".p.c .p.a .p.b"},
	{".p.a", 1, NULL, 0, ".p.b .p.c .p.a"},
	{".p.c", 0, ".p.a", 0, ".p.c .p.a .p.b"},
	{".p.a", 1, ".p.b", 0, ".p.b .p.a .p.c"},
	{".p.c", 1, ".p.a", 0, ".p.a .p.c .p.b"},
	{".p.b", 1, ".p.c", 0, ".p.a .p.c .p.b"},	/* Becomes last. */
	/* A reference inside a sibling's subtree stands for the sibling. */
	{".p.c", 0, ".p.b.k", 0, ".p.a .p.c .p.b"},
	{".p.a", 0, ".p.a", 0, ".p.a .p.b .p.c"},	/* Itself. */
	{".p.a", 0, ".q", 1, ".p.a .p.b .p.c"},	/* Not related. */
	{".p.a", 0, ".p.a.x", 0, ".p.a .p.b .p.c"},	/* Its own child. */
    };

    for (const Case &c : cases) {
	SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.position)
		+ " " + (c.reference ? c.reference : "-"));
	Tcl_Eval(interp, "destroy .p .q");
	for (const char *path : {".p", ".p.a", ".p.b", ".p.c", ".p.b.k",
		".p.a.x", ".q"}) {
	    Ux_CreateWindowByPath(interp, mainWin, path, 0);
	}
	UxWindowRecord *pPtr = find(".p");
	EXPECT_EQ(Ux_ChangeStacking(find(c.window), c.position,
		c.reference ? find(c.reference) : NULL), c.result);
	EXPECT_EQ(children(pPtr), c.order);
	EXPECT_EQ(pPtr->lastChild->nextSibling, nullptr);
	EXPECT_EQ(std::string(pPtr->lastChild->pathName),
		children(pPtr).substr(children(pPtr).rfind(' ') + 1));
    }
}

/* Restacking toplevels in the chain. */

TEST_F(Mapping, StackingOfToplevels)
{
    /* "." as the only toplevel stays where it is. */
    EXPECT_EQ(Ux_ChangeStacking(mainWin, 1, NULL), 0);
    EXPECT_EQ(toplevels(), ".");

    struct Case {
	const char *window;
	int position;
	const char *reference;
	const char *order;
    } cases[] = {
	{".t2", 0, NULL, ".t2 . .t1"},
	{".", 1, NULL, ".t1 .t2 ."},
	{".t2", 0, ".t1.x", ". .t2 .t1"},	/* Reference's toplevel. */
	{".t1", 1, ".", ". .t1 .t2"},
	{".t1", 0, ".t1.x", ". .t1 .t2"},	/* Its own: no change. */
	{".", 1, ".t2", ".t1 .t2 ."},
    };
    for (const Case &c : cases) {
	SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.position)
		+ " " + (c.reference ? c.reference : "-"));
	Tcl_Eval(interp, "destroy .t1 .t2");
	Ux_ChangeStacking(mainWin, 0, NULL);
	Ux_CreateWindowByPath(interp, mainWin, ".t1", 1);
	Ux_CreateWindowByPath(interp, mainWin, ".t1.x", 0);
	Ux_CreateWindowByPath(interp, mainWin, ".t2", 1);
	ASSERT_EQ(toplevels(), ". .t1 .t2");	/* New ones at the bottom. */
	EXPECT_EQ(Ux_ChangeStacking(find(c.window), c.position,
		c.reference ? find(c.reference) : NULL), 0);
	EXPECT_EQ(toplevels(), c.order);
    }
}

/*
 * The focus moving to another toplevel raises it and leaves the old focus
 * in the old toplevel's memory; raising the old toplevel brings it back.
 */

TEST_F(Mapping, FocusMemoryAcrossToplevels)
{
    UxWindowRecord *ePtr = makeWindow(".e", 0, 0, 5, 1);
    UxWindowRecord *tPtr = makeWindow(".t", 10, 10, 20, 5, 1);
    UxWindowRecord *fPtr = makeWindow(".t.f", 0, 0, 5, 1);

    log.watch(ePtr);
    log.watch(fPtr);
    Ux_SetInputFocus(ePtr);
    EXPECT_EQ(log.text(), "FocusIn .e");
    EXPECT_EQ(toplevels(), ". .t");

    log.events.clear();
    Ux_SetInputFocus(fPtr);
    EXPECT_EQ(log.text(), "FocusOut .e, FocusIn .t.f");
    EXPECT_EQ(toplevels(), ".t .");
    EXPECT_EQ(mainWin->focusMemory, ePtr);

    log.events.clear();
    Ux_ChangeStacking(mainWin, 0, NULL);
    EXPECT_EQ(log.text(), "FocusOut .t.f, FocusIn .e");
    EXPECT_EQ(mainPtr->focusWindow, ePtr);
    EXPECT_EQ(tPtr->focusMemory, fPtr);

    /* The same window again: nothing. */
    log.events.clear();
    Ux_SetInputFocus(ePtr);
    EXPECT_EQ(log.text(), "");

    /* An unmapped window gets its FocusIn when it is mapped. */
    UxWindowRecord *uPtr = Ux_CreateWindowByPath(interp, mainWin, ".u", 0);
    log.watch(uPtr);
    Ux_SetInputFocus(uPtr);
    EXPECT_EQ(log.text(), "FocusOut .e");
    log.events.clear();
    Ux_SetWindowSize(uPtr, 3, 1);
    Ux_ShowWindow(uPtr);
    EXPECT_EQ(log.text(), "Map .u, Expose .u, FocusIn .u");

    /* Destroying the topmost toplevel with the focus: the focus goes to
     * the next toplevel's memory. */
    Ux_SetInputFocus(tPtr);
    EXPECT_EQ(focus(), ".t");
    Tcl_Eval(interp, "destroy .t");
    EXPECT_EQ(focus(), ".u");
}

/* Windows under a screen position, topmost toplevel only or all. */

TEST_F(Mapping, WindowAtPoint)
{
    makeWindow(".a", 2, 2, 20, 10);
    makeWindow(".a.b", 3, 1, 5, 3);
    makeWindow(".t", 40, 5, 10, 5, 1);
    makeWindow(".t.c", 1, 1, 2, 2);
    Ux_ChangeStacking(find(".t"), 0, NULL);

    struct Case {
	int x, y, topmostOnly;
	const char *window;		/* NULL: none. */
	int wantX, wantY;
    } cases[] = {
	{42, 7, 1, ".t.c", 1, 1},
	{40, 5, 1, ".t", 0, 0},
	{6, 4, 1, ".t", -1, -1},	/* Outside the topmost toplevel. */
	{6, 4, 0, ".a.b", 1, 1},	/* All toplevels: below it. */
	{2, 2, 0, ".a", 0, 0},
	{79, 23, 0, ".", 79, 23},
	{80, 0, 0, NULL, 0, 0},		/* Off the screen. */
    };
    for (const Case &c : cases) {
	int x = c.x, y = c.y;

	SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
	UxWindowRecord *winPtr = Ux_WindowAtPoint(mainPtr, &x, &y,
		c.topmostOnly);
	if (c.window == NULL) {
	    EXPECT_EQ(winPtr, nullptr);
	    continue;
	}
	ASSERT_NE(winPtr, nullptr);
	EXPECT_EQ(std::string(winPtr->pathName), c.window);
	EXPECT_EQ(x, c.wantX);
	EXPECT_EQ(y, c.wantY);
    }

    /* An unmapped topmost toplevel is passed over: the next mapped one
     * answers, with topmostOnly too. */
    Ux_HideWindow(find(".t"));
    for (int topmostOnly = 0; topmostOnly <= 1; topmostOnly++) {
	int x = 6, y = 4;

	SCOPED_TRACE(topmostOnly);
	EXPECT_EQ(Ux_WindowAtPoint(mainPtr, &x, &y, topmostOnly),
		find(".a.b"));
	EXPECT_EQ(x, 1);
	EXPECT_EQ(y, 1);
    }
}

TEST_F(Mapping, FocusCommand)
{
    makeWindow(".a", 0, 0, 5, 1);
    struct Case {
	const char *script;
	int code;
	const char *result;
    } cases[] = {
	{"focus", TCL_OK, "."},
	{"focus .a", TCL_OK, ""},
	{"focus", TCL_OK, ".a"},
	{"focus {}", TCL_OK, ""},
	{"focus", TCL_OK, ".a"},
	{"focus .nope", TCL_ERROR, "bad window path name \".nope\""},
	{"focus a", TCL_ERROR, "wrong # args: should be \"focus ?pathName?\""},
	{"focus .a .a", TCL_ERROR,
		"wrong # args: should be \"focus ?pathName?\""},
	{"focus .", TCL_OK, ""},
	{"focus", TCL_OK, "."},
    };
    for (const Case &c : cases) {
	SCOPED_TRACE(c.script);
	EXPECT_EQ(Tcl_Eval(interp, c.script), c.code);
	EXPECT_EQ(std::string(Tcl_GetStringResult(interp)), c.result);
    }
}

/*
 * Scripts run by the events may destroy the window being mapped, resized
 * or hidden, or its parent; the routines stop cleanly (the sanitizer build
 * sees any use of a freed record).
 */

static void
DestroyOnEvent(ClientData clientData, UxEventRecord *)
{
    Ux_DeleteWindow((UxWindowRecord *) clientData);
}

TEST_F(Mapping, EventHandlersMayDestroyWindows)
{
    struct Case {
	const char *name;
	unsigned int mask;		/* Event of .p.c that destroys. */
	int destroyParent;		/* It destroys .p, else .p.c. */
	int mapFirst, focusFirst;	/* .p.c mapped / focused before. */
	int x;				/* Column of .p.c (width 3). */
	void (*action)(UxWindowRecord *);
    } cases[] = {
	{"map", UX_MAP, 0, 0, 0, 0,
		[](UxWindowRecord *w) { Ux_ShowWindow(w); }},
	{"expose", UX_EXPOSE, 0, 0, 0, 0,
		[](UxWindowRecord *w) { Ux_ShowWindow(w); }},
	{"focus in", UX_FOCUS_IN, 0, 0, 1, 0,
		[](UxWindowRecord *w) { Ux_ShowWindow(w); }},
	{"parent on map", UX_MAP, 1, 0, 0, 0,
		[](UxWindowRecord *w) { Ux_ShowWindow(w); }},
	{"parent resize", UX_MAP, 1, 1, 0, 5,
		[](UxWindowRecord *w) { Ux_SetWindowSize(w->parent, 7, 4); }},
	{"hide", UX_UNMAP, 1, 1, 0, 0,
		[](UxWindowRecord *w) { Ux_HideWindow(w->parent); }},
	{"focus out on hide", UX_FOCUS_OUT, 1, 1, 1, 0,
		[](UxWindowRecord *w) { Ux_HideWindow(w->parent); }},
	{"focus out on focus", UX_FOCUS_OUT, 0, 1, 1, 0,
		[](UxWindowRecord *w) { Ux_SetInputFocus(w->parent); }},
    };
    for (const Case &c : cases) {
	SCOPED_TRACE(c.name);
	UxWindowRecord *pPtr = makeWindow(".p", 0, 0, 10, 5);
	UxWindowRecord *cPtr = Ux_CreateWindowByPath(interp, mainWin, ".p.c",
		0);
	makeWindow(".p.d", 0, 3, 2, 1);
	Ux_SetWindowPosition(cPtr, c.x, 0);
	Ux_SetWindowSize(cPtr, 3, 2);
	if (c.focusFirst) {
	    Ux_SetInputFocus(cPtr);
	}
	if (c.mapFirst) {
	    Ux_ShowWindow(cPtr);
	}
	Ux_CreateEventHandler(cPtr, c.mask, DestroyOnEvent,
		c.destroyParent ? pPtr : cPtr);
	c.action(cPtr);
	EXPECT_EQ(find(c.destroyParent ? ".p" : ".p.c"), nullptr);
	Tcl_Eval(interp, "destroy .p");
	Tcl_ResetResult(interp);
	settle();
    }
}

/*
 * A toplevel whose remembered focus window died while the toplevel itself
 * was being destroyed must not hand the focus to that dead window when a
 * script raises the dying toplevel.
 */

static void
RaiseOnDestroy(ClientData clientData, UxEventRecord *)
{
    Ux_ChangeStacking((UxWindowRecord *) clientData, 0, NULL);
}

TEST_F(Mapping, DyingToplevelNeverGivesFocusToDeadWindow)
{
    UxWindowRecord *ePtr = makeWindow(".e", 0, 0, 5, 1);
    UxWindowRecord *tPtr = makeWindow(".t", 10, 10, 20, 5, 1);
    UxWindowRecord *aPtr = makeWindow(".t.a", 0, 0, 5, 1);
    UxWindowRecord *bPtr = makeWindow(".t.b", 0, 1, 5, 1);

    Ux_SetInputFocus(aPtr);
    Ux_SetInputFocus(ePtr);
    ASSERT_EQ(tPtr->focusMemory, aPtr);
    Ux_CreateEventHandler(bPtr, UX_DESTROY, RaiseOnDestroy, tPtr);
    Tcl_Eval(interp, "destroy .t");
    EXPECT_EQ(focus(), ".e");
    EXPECT_EQ(toplevels(), ".");
}

} // namespace
