/*
 * refresh_test.cc --
 *
 *	Screen refresh (coalescing, refresh delay, stacking order on the
 *	screen), window colours, the hardware cursor and the blanking
 *	routines, run on a real curses screen in the test process.
 */

#include "cursesScreen.h"

#include <chrono>
#include <functional>
#include <string>

namespace {

using uxtest::CursesScreen;

class Refresh : public CursesScreen {
public:
    /*
     * Puts a toplevel above "." without moving the focus (raising it
     * would take the focus into it).
     */
    void putOnTop(UxWindowRecord *topPtr) {
	ASSERT_EQ(mainPtr->firstToplevel, mainWin);
	ASSERT_EQ(mainWin->nextToplevel, topPtr);
	mainWin->nextToplevel = topPtr->nextToplevel;
	topPtr->nextToplevel = mainWin;
	mainPtr->firstToplevel = topPtr;
	Ux_ScheduleRefresh(topPtr);
    }

    /* Changes a cell of "." and asks for a refresh. */
    void touchScreen(char ch) {
	mvwaddch(mainWin->cursesWindow, 23, 0, (chtype) ch);
	Ux_ScheduleRefresh(mainWin);
    }
};

/*
 * N requests before the next idle pass: one update, in that pass, made
 * after the idle work queued with and after them (here a drawing queued
 * after the requests), so that it shows the outcome.
 */

static void
DrawY(ClientData clientData)
{
    UxWindowRecord *winPtr = (UxWindowRecord *) clientData;

    mvwaddch(winPtr->cursesWindow, 0, 1, 'Y');
    Ux_ScheduleRefresh(winPtr);
}

TEST_F(Refresh, BurstOfRequestsIsOneUpdateAfterTheWorkQueuedWithIt)
{
    mvwaddch(mainWin->cursesWindow, 0, 0, 'X');
    Ux_ScheduleRefresh(mainWin);
    Ux_ScheduleRefresh(mainWin);
    Ux_ScheduleRefresh(mainWin);
    Tcl_DoWhenIdle(DrawY, mainWin);

    EXPECT_TRUE(idlePass());
    EXPECT_NE(drain(), "");
    EXPECT_EQ(screenChar(0, 0), 'X');
    EXPECT_EQ(screenChar(0, 1), 'Y');
    EXPECT_FALSE(idlePass());		/* Nothing more queued. */
    EXPECT_EQ(mainPtr->refreshCount, 0);
}

/*
 * With a refresh delay, an update within the delay waits for a timer;
 * a request while it waits starts a new delay check; a clock set back
 * does not hold the screen.
 */

TEST_F(Refresh, RefreshDelay)
{
    using Clock = std::chrono::steady_clock;

    mainPtr->refreshDelay = 200;
    touchScreen('1');
    settle();
    Clock::time_point first = Clock::now();
    EXPECT_NE(drain(), "");
    EXPECT_EQ(screenChar(23, 0), '1');

    touchScreen('2');
    settle();
    EXPECT_EQ(drain(), "");
    EXPECT_NE(mainPtr->flags & UX_MAIN_REFRESH_TIMER, 0u);

    touchScreen('3');			/* While delayed. */
    settle();
    EXPECT_EQ(drain(), "");
    EXPECT_NE(mainPtr->flags & UX_MAIN_REFRESH_TIMER, 0u);

    while (mainPtr->flags & UX_MAIN_REFRESH_TIMER) {
	Tcl_DoOneEvent(TCL_TIMER_EVENTS);
    }
    long waited = std::chrono::duration_cast<std::chrono::milliseconds>(
	    Clock::now() - first).count();
    EXPECT_GE(waited, 195);
    EXPECT_NE(drain(), "");
    EXPECT_EQ(screenChar(23, 0), '3');

    /* The last update lies in the future: the clock was set back. */
    mainPtr->lastRefresh += 1.0e6;
    touchScreen('4');
    settle();
    EXPECT_EQ(mainPtr->flags & UX_MAIN_REFRESH_TIMER, 0u);
    EXPECT_NE(drain(), "");
    EXPECT_EQ(screenChar(23, 0), '4');
}

/*
 * The copy order puts the first child above its siblings, every window
 * above its parent, and each toplevel with its children above lower
 * toplevels.
 */

TEST_F(Refresh, StackingOrderOnTheScreen)
{
    struct Probe {
	int row, col;
	char want;
    };
    auto check = [this](const char *stage,
	    std::initializer_list<Probe> probes) {
	settle();
	drain();
	for (const Probe &p : probes) {
	    EXPECT_EQ(screenChar(p.row, p.col), p.want)
		    << stage << " at row " << p.row << " col " << p.col;
	}
    };

    fill(mainWin, '.');
    fill(makeWindow(".a", 0, 0, 10, 5), 'a');
    fill(makeWindow(".b", 5, 2, 10, 5), 'b');
    fill(makeWindow(".a.c", 7, 3, 3, 2), 'c');
    fill(makeWindow(".t", 8, 1, 6, 3, 1), 't');
    fill(makeWindow(".t.u", 4, 0, 2, 1), 'u');

    check("new toplevel at the bottom", {
	{3, 6, 'a'},		/* First sibling above the second. */
	{4, 8, 'c'},		/* Child above its parent and .b. */
	{5, 12, 'b'},
	{1, 12, '.'},		/* .t lies below ".". */
	{10, 40, '.'},
    });

    Ux_ChangeStacking(find(".t"), 0, NULL);
    check("toplevel raised", {
	{2, 12, 't'},
	{1, 12, 'u'},
	{3, 8, 't'},		/* Above .a.c. */
	{4, 8, 'c'},
    });

    Ux_ChangeStacking(find(".a"), 1, NULL);
    check("sibling lowered", {
	{3, 6, 'b'},
	{4, 8, 'b'},		/* .a.c goes down with .a. */
	{0, 0, 'a'},
    });

    Ux_HideWindow(find(".b"));
    check("sibling hidden", {
	{3, 6, 'a'},
	{4, 8, 'c'},
	{6, 12, '.'},
    });
}

/*
 * Colours and reverse video: the colour pair of the cells, and reverse
 * shown as exchanged colours when the swap flag is set on a colour
 * screen.
 */

TEST_F(Refresh, ColoursAndReverseBySwapping)
{
    struct Case {
	unsigned int flags;		/* Colour and swap flags. */
	int fg, bg, attributes;
	bool wantReverse;
	int wantFg, wantBg;		/* -1: no colour pair. */
    } cases[] = {
	{UX_MAIN_COLOR, COLOR_RED, COLOR_BLUE, 0, false, COLOR_RED, COLOR_BLUE},
	{UX_MAIN_COLOR, COLOR_WHITE, COLOR_BLACK, A_REVERSE, true,
		COLOR_WHITE, COLOR_BLACK},
	{UX_MAIN_COLOR | UX_MAIN_REVERSE_KLUDGE, COLOR_WHITE, COLOR_BLACK,
		A_REVERSE, false, COLOR_BLACK, COLOR_WHITE},
	{UX_MAIN_COLOR | UX_MAIN_REVERSE_KLUDGE, COLOR_YELLOW, COLOR_BLUE,
		A_REVERSE | A_UNDERLINE, false, COLOR_BLUE, COLOR_YELLOW},
	{UX_MAIN_COLOR | UX_MAIN_REVERSE_KLUDGE, COLOR_GREEN, COLOR_BLACK,
		A_BOLD, false, COLOR_GREEN, COLOR_BLACK},
	/* Monochrome: no pair, and reverse stays reverse. */
	{UX_MAIN_REVERSE_KLUDGE, COLOR_WHITE, COLOR_BLACK, A_REVERSE, true,
		-1, -1},
    };
    ASSERT_NE(mainPtr->flags & UX_MAIN_COLOR, 0u) << "TERM=screen has colours";
    UxWindowRecord *winPtr = makeWindow(".w", 2, 2, 4, 2);

    for (const Case &c : cases) {
	SCOPED_TRACE(std::to_string(&c - cases));
	mainPtr->flags = (mainPtr->flags
		& ~(UX_MAIN_COLOR | UX_MAIN_REVERSE_KLUDGE)) | c.flags;
	Ux_SetWindowColors(winPtr, c.fg, c.bg, c.attributes);
	EXPECT_EQ(winPtr->fg, c.fg);		/* Stored as given. */
	EXPECT_EQ(winPtr->bg, c.bg);
	EXPECT_EQ(winPtr->attributes, c.attributes);
	Ux_ClearBelow(winPtr, 0, 0);
	Ux_ScheduleRefresh(winPtr);
	settle();
	drain();

	chtype cell = screenCell(3, 3);
	short pairFg = -1, pairBg = -1;
	if (c.flags & UX_MAIN_COLOR) {		/* Pair 0 is white on black. */
	    pair_content((short) PAIR_NUMBER(cell), &pairFg, &pairBg);
	}
	EXPECT_EQ((cell & A_REVERSE) != 0, c.wantReverse);
	EXPECT_EQ(cell & (A_BOLD | A_UNDERLINE),
		(chtype) c.attributes & (A_BOLD | A_UNDERLINE));
	EXPECT_EQ(pairFg, c.wantFg);
	EXPECT_EQ(pairBg, c.wantBg);
    }
    mainPtr->flags |= UX_MAIN_COLOR;
}

/*
 * A window shows its own background as soon as it is mapped or made
 * again, before anybody draws in it.
 */

TEST_F(Refresh, NewCursesWindowIsBlankedInItsColours)
{
    UxWindowRecord *cPtr = Ux_CreateWindowByPath(interp, mainWin, ".c", 0);
    UxWindowRecord *tPtr = Ux_CreateWindowByPath(interp, mainWin, ".t", 1);

    Ux_SetWindowColors(cPtr, COLOR_WHITE, COLOR_BLUE, 0);
    Ux_SetWindowColors(tPtr, COLOR_WHITE, COLOR_RED, 0);
    Ux_SetWindowSize(cPtr, 3, 2);
    Ux_ShowWindow(cPtr);			/* Mapped by showing. */
    Ux_SetWindowPosition(tPtr, 10, 0);
    Ux_SetWindowSize(tPtr, 3, 2);		/* Mapped by its size. */
    Ux_ChangeStacking(tPtr, 0, NULL);
    settle();
    drain();

    struct Probe {
	int row, col;
	short wantBg;
    } probes[] = {{1, 2, COLOR_BLUE}, {1, 12, COLOR_RED}};
    for (const Probe &p : probes) {
	short fg = -1, bg = -1;
	chtype cell = screenCell(p.row, p.col);

	pair_content((short) PAIR_NUMBER(cell), &fg, &bg);
	EXPECT_EQ(bg, p.wantBg) << "row " << p.row << " col " << p.col;
	EXPECT_EQ(fg, COLOR_WHITE);
    }
}

/*
 * The hardware cursor stands at the focus window's cursor cell when the
 * window wants it and nothing covers the cell.
 */

TEST_F(Refresh, HardwareCursorCoverRules)
{
    struct Case {
	const char *name;
	std::function<void(Refresh *)> setUp;	/* Besides .p.f. */
	bool wantShown;
    } cases[] = {
	{"alone", [](Refresh *) {}, true},
	{"own child over the cell", [](Refresh *t) {
	    t->makeWindow(".p.f.k", 2, 1, 3, 3);
	}, false},
	{"own child beside the cell", [](Refresh *t) {
	    t->makeWindow(".p.f.k", 5, 1, 3, 3);
	}, true},
	{"higher sibling over the cell", [](Refresh *t) {
	    t->makeWindow(".p.s", 10, 4, 3, 3);
	    Ux_ChangeStacking(t->find(".p.s"), 0, NULL);
	}, false},
	{"lower sibling over the cell", [](Refresh *t) {
	    t->makeWindow(".p.s", 10, 4, 3, 3);
	}, true},
	{"higher sibling of an ancestor", [](Refresh *t) {
	    t->makeWindow(".q", 20, 10, 5, 5);
	    Ux_ChangeStacking(t->find(".q"), 0, NULL);
	}, false},
	{"lower sibling of an ancestor", [](Refresh *t) {
	    t->makeWindow(".q", 20, 10, 5, 5);
	}, true},
	{"toplevel above", [](Refresh *t) {
	    t->putOnTop(t->makeWindow(".t", 20, 10, 5, 5, 1));
	}, false},
	{"toplevel above, beside the cell", [](Refresh *t) {
	    t->putOnTop(t->makeWindow(".t", 22, 10, 5, 5, 1));
	}, true},
	{"unmapped toplevel above", [](Refresh *t) {
	    t->putOnTop(t->makeWindow(".t", 20, 10, 5, 5, 1));
	    Ux_HideWindow(t->find(".t"));
	}, true},
	{"toplevel below", [](Refresh *t) {
	    t->makeWindow(".t", 20, 10, 5, 5, 1);
	}, true},
	{"not wanted", [](Refresh *t) {
	    Ux_ShowCursor(t->find(".p.f"), 0);
	}, false},
	{"focus elsewhere", [](Refresh *t) {
	    Ux_SetInputFocus(t->mainWin);
	}, false},
    };

    for (const Case &c : cases) {
	SCOPED_TRACE(c.name);
	Tcl_Eval(interp, "foreach w {.p .q .t} {catch {destroy $w}}");
	settle();
	makeWindow(".p", 10, 5, 30, 15);
	UxWindowRecord *fPtr = makeWindow(".p.f", 8, 3, 10, 6);
	Ux_SetInputFocus(fPtr);
	wmove(fPtr->cursesWindow, 2, 3);	/* Screen row 10, column 21. */
	Ux_ShowCursor(fPtr, 1);
	c.setUp(this);
	settle();
	drain();
	EXPECT_EQ(cursorShown, c.wantShown);
	if (c.wantShown) {
	    EXPECT_EQ(cursorRow(), 10);
	    EXPECT_EQ(cursorCol(), 21);
	}
    }
}

/* Blanking rows with the window's current attributes. */

TEST_F(Refresh, ClearLineAndClearBelow)
{
    UxWindowRecord *winPtr = makeWindow(".w", 0, 0, 10, 3);
    WINDOW *w = winPtr->cursesWindow;
    auto rowText = [w](int row) {
	std::string text;
	for (int col = 0; col < getmaxx(w); col++) {
	    text += (char) (mvwinch(w, row, col) & A_CHARTEXT);
	}
	return text;
    };

    struct Case {
	const char *name;
	std::function<void()> action;
	const char *rows[3];
    } cases[] = {
	{"line from a position", [&] { Ux_ClearLine(winPtr, 4, 1); },
		{"xxxxxxxxxx", "xxxx      ", "xxxxxxxxxx"}},
	{"line from the cursor", [&] {
	    wmove(w, 0, 6);
	    Ux_ClearLine(winPtr, -1, -1);
	}, {"xxxxxx    ", "xxxxxxxxxx", "xxxxxxxxxx"}},
	{"below", [&] { Ux_ClearBelow(winPtr, 7, 1); },
		{"xxxxxxxxxx", "xxxxxxx   ", "          "}},
	{"outside the window", [&] {
	    Ux_ClearLine(winPtr, 0, 3);
	    Ux_ClearBelow(winPtr, 10, 0);
	}, {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx"}},
    };
    for (const Case &c : cases) {
	SCOPED_TRACE(c.name);
	Ux_SetWindowColors(winPtr, COLOR_WHITE, COLOR_BLACK, 0);
	fill(winPtr, 'x');
	Ux_SetWindowColors(winPtr, COLOR_WHITE, COLOR_BLACK, A_UNDERLINE);
	c.action();
	for (int row = 0; row < 3; row++) {
	    EXPECT_EQ(rowText(row), c.rows[row]) << "row " << row;
	    for (int col = 0; col < 10; col++) {
		chtype ch = mvwinch(w, row, col);
		EXPECT_EQ((ch & A_CHARTEXT) == ' ', (ch & A_UNDERLINE) != 0)
			<< "blanks carry the attributes, row " << row
			<< " col " << col;
	    }
	}
    }

    /* The cursor is left after the blanks. */
    wmove(w, 1, 2);
    Ux_ClearLine(winPtr, 5, 0);
    EXPECT_EQ(getcury(w), 1);
    EXPECT_EQ(getcurx(w), 0);
}

} // namespace
