/*
 * classbind_test.cc --
 *
 *	The class bindings of the script library as a user meets them, with
 *	real keys and mouse reports typed into the terminal: selection by
 *	mouse and by the keyboard mark in entries and texts, the clipboard
 *	between them, the text's paging, line and column keys, the listbox
 *	selection modes, the menu bar, focus traversal and how a focused
 *	widget shows the focus, and pelmo started alone.
 */

#include "ready.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <gtest/gtest.h>

#include <string>

namespace {

/* The script library, and a lone Escape key delivered at once. */
ux::TermOptions
WithLibrary()
{
    ux::TermOptions options = ScriptLibraryOptions();

    options.env["ESCDELAY"] = "50";
    return options;
}

/*
 * The scripts below define "show", whose result F2 prints between
 * "<<" and ">>"; Ask presses F2 and returns that result.
 */

const char kAsk[] =
    "bind all <F2> {puts stderr \"<<[show]>>\"}\n";

std::string
Ask(ux::Terminal &t)
{
    size_t from = t.errorText().size();
    std::string answer;

    t.functionKey(2);
    bool ok = t.waitUntil([&] {
	size_t at = t.errorText().find("<<", from);
	if (at == std::string::npos) {
	    return false;
	}
	size_t end = t.errorText().find(">>\n", at);
	if (end == std::string::npos) {
	    return false;
	}
	answer = t.errorText().substr(at + 2, end - at - 2);
	return true;
    });
    EXPECT_TRUE(ok) << t.errorText() << t.dump();
    return answer;
}

/* Control-space: the terminal sends a NUL byte. */
void
ControlSpace(ux::Terminal &t)
{
    t.sendBytes(std::string(1, '\0'));
}

void
Repeat(ux::Terminal &t, VTermKey key, int times)
{
    for (int i = 0; i < times; i++) {
	t.key(key);
    }
}

/*
 * Entries: a drag selects from the character pressed to the one released
 * (shown in the select colours), Control-w copies, a click elsewhere and
 * Control-v pastes; the mark with the motion keys selects, Control-x cuts,
 * typing replaces the selection, BackSpace removes it.
 */

TEST(ClassBindings, EntrySelectionAndClipboard)
{
    auto t = StartReady(std::string(kAsk)
	    + "entry .a -width 20; place .a -x 2 -y 1\n"
	    "entry .b -width 20; place .b -x 2 -y 3\n"
	    ".a insert 0 {hello world}\n"
	    "focus .a\n"
	    "proc show {} {list [.a get] [.b get] [focus] $::ux::clipboard}\n",
	    WithLibrary());

    t->mousePress(1, 2 + 6, 1);		/* On "w". */
    t->mouseRelease(2 + 10, 1);		/* On "d". */
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cell(1, 2 + 6).bg == COLOR_WHITE;
    })) << t->dump();
    t->waitQuiet();
    for (int col = 0; col < 11; col++) {
	EXPECT_EQ(t->cell(1, 2 + col).bg == COLOR_WHITE, col >= 6)
		<< "column " << col << t->dump();
    }
    t->type("\x17");			/* Control-w: copy. */
    t->click(1, 2 + 3, 3);		/* Into the empty .b. */
    t->type("\x16");			/* Control-v: paste. */
    EXPECT_EQ(Ask(*t), "{hello world} world .b world");

    /* A click without moving clears the selection. */
    t->click(1, 2 + 1, 1);
    t->type("\x17");
    EXPECT_EQ(Ask(*t), "{hello world} world .a world");

    /* Mark at the start, two characters right: "he" is cut. */
    t->key(VTERM_KEY_HOME);
    ControlSpace(*t);
    Repeat(*t, VTERM_KEY_RIGHT, 2);
    t->type("\x18");			/* Control-x: cut. */
    EXPECT_EQ(Ask(*t), "{llo world} world .a he");

    /* Typing replaces the selection; BackSpace removes one. */
    ControlSpace(*t);
    Repeat(*t, VTERM_KEY_RIGHT, 3);
    t->type("HELLO");
    EXPECT_EQ(Ask(*t), "{HELLO world} world .a he");
    ControlSpace(*t);
    t->key(VTERM_KEY_END);
    t->key(VTERM_KEY_BACKSPACE);
    t->type("!");
    EXPECT_EQ(Ask(*t), "HELLO! world .a he");

    /* A motion without the mark drops the selection. */
    t->mousePress(1, 2 + 0, 1);
    t->mouseRelease(2 + 1, 1);
    t->key(VTERM_KEY_LEFT);
    t->type("?");
    EXPECT_EQ(Ask(*t), "H?ELLO! world .a he");
}

/*
 * A masked entry (-show) copies nothing, a disabled text keeps its text
 * and selection when typed at or cut from, but copies; a disabled entry
 * is not given the focus by a click.
 */

TEST(ClassBindings, PasswordsAndDisabledWidgets)
{
    auto t = StartReady(std::string(kAsk)
	    + "entry .pw -show * -width 10; place .pw -x 0 -y 0\n"
	    ".pw insert 0 secret\n"
	    "text .t -width 10 -height 2; place .t -x 0 -y 2\n"
	    ".t insert end fixed; .t configure -state disabled\n"
	    "entry .off -width 10 -state disabled; place .off -x 0 -y 5\n"
	    "set ::ux::clipboard old\n"
	    "focus .pw\n"
	    "proc show {} {list [.pw get] [.t get 1.0 end-1c]"
	    " [.t tag ranges sel] $::ux::clipboard [focus]}\n",
	    WithLibrary());

    t->key(VTERM_KEY_HOME);
    ControlSpace(*t);
    t->key(VTERM_KEY_END);
    t->type("\x17");			/* Copy: nothing. */
    EXPECT_EQ(Ask(*t), "secret fixed {} old .pw");

    t->mousePress(1, 0, 2);
    t->mouseRelease(2, 2);		/* "fix" */
    t->type("Z");
    t->type("\x18");			/* Cut: copies only. */
    EXPECT_EQ(Ask(*t), "secret fixed {1.0 1.3} fix .t");

    /* A disabled entry, which hides its cursor, does not take the focus
     * from a click. */
    t->click(1, 2, 5);
    EXPECT_EQ(Ask(*t), "secret fixed {1.0 1.3} fix .t");
}

/*
 * Texts: Up and Down keep the column over a short line, Home/End and
 * Control-a/Control-e, Control-h deletes backwards, Tab inserts a tab and
 * Control-n leaves the text; Prior and Next page the view and the cursor;
 * a drag selects (the "sel" tag), typing replaces it, and the clipboard
 * carries text between a text and an entry.
 */

TEST(ClassBindings, TextKeys)
{
    auto t = StartReady(std::string(kAsk)
	    + "text .t -width 20 -height 4; place .t -x 0 -y 0\n"
	    "entry .e -width 20; place .e -x 0 -y 6\n"
	    "for {set i 1} {$i <= 12} {incr i} {\n"
	    "    .t insert end [expr {$i == 2 ? \"ab\" : \"line$i abcdef\"}]\n"
	    "    if {$i < 12} {.t insert end \\n}\n"
	    "}\n"
	    ".t mark set insert 1.8\n"
	    "focus .t\n"
	    "proc show {} {list [.t index insert] [.t index @0,0] [focus]"
	    " [.t tag ranges sel] [.e get]}\n",
	    WithLibrary());

    t->key(VTERM_KEY_DOWN);		/* Line 2 is short: its end. */
    EXPECT_EQ(Ask(*t), "2.2 1.0 .t {} {}");
    t->key(VTERM_KEY_DOWN);		/* The column comes back. */
    EXPECT_EQ(Ask(*t), "3.8 1.0 .t {} {}");
    t->key(VTERM_KEY_UP);
    t->key(VTERM_KEY_UP);
    t->key(VTERM_KEY_UP);		/* On the first line: stays. */
    EXPECT_EQ(Ask(*t), "1.8 1.0 .t {} {}");
    Repeat(*t, VTERM_KEY_DOWN, 4);	/* The view follows, by a line. */
    EXPECT_EQ(Ask(*t), "5.8 2.0 .t {} {}");

    t->key(VTERM_KEY_END);
    EXPECT_EQ(Ask(*t), "5.12 2.0 .t {} {}");
    t->type("\x01");			/* Control-a. */
    EXPECT_EQ(Ask(*t), "5.0 2.0 .t {} {}");
    t->type("\x05");			/* Control-e. */
    t->type("\x08");			/* Control-h. */
    t->key(VTERM_KEY_HOME);
    t->key(VTERM_KEY_TAB);
    EXPECT_EQ(Ask(*t), "5.1 2.0 .t {} {}");

    t->key(VTERM_KEY_PAGEDOWN);		/* A page is the height less 2. */
    EXPECT_EQ(Ask(*t), "7.8 4.0 .t {} {}");
    Repeat(*t, VTERM_KEY_PAGEDOWN, 6);	/* At the end: the last line. */
    EXPECT_EQ(Ask(*t), "12.13 9.0 .t {} {}");
    Repeat(*t, VTERM_KEY_PAGEUP, 6);	/* At the top: the first character. */
    EXPECT_EQ(Ask(*t), "1.0 1.0 .t {} {}");

    /* Drag from "i" of line 1 to "2" of line 3 ("line3"). */
    t->mousePress(1, 1, 0);
    t->mouseRelease(4, 2);
    EXPECT_EQ(Ask(*t), "3.5 1.0 .t {1.1 3.5} {}");
    t->type("\x17");			/* Copy. */
    t->type("X");			/* Replaces the selection. */
    EXPECT_EQ(Ask(*t), "1.2 1.0 .t {} {}");
    t->waitQuiet();
    EXPECT_EQ(t->rowText(0), "lX abcdef");

    /* Control-n moves on to the entry; the clipboard's line breaks
     * become blanks there. */
    t->type("\x0e");
    t->type("\x16");
    EXPECT_EQ(Ask(*t), "1.2 1.0 .e {} {ine1 abcdef ab line3}");

    /* The tab typed in line 5 and the deleted "f" are in the text. */
    t->key(VTERM_KEY_TAB, VTERM_MOD_SHIFT);
    t->key(VTERM_KEY_DOWN);
    t->key(VTERM_KEY_DOWN);
    t->key(VTERM_KEY_DOWN);
    t->key(VTERM_KEY_DOWN);
    t->type("\x0b");			/* Control-k: the rest of the line. */
    t->type("\x17");
    EXPECT_EQ(Ask(*t), "5.2 2.0 .t {} {ine1 abcdef ab line3}");
    t->waitQuiet();
    EXPECT_EQ(t->rowText(1), "        line5 abcde") << t->dump();
    EXPECT_EQ(t->rowText(3), "li") << t->dump();
}

/*
 * Listboxes: what each -selectmode does with the keys and the mouse.
 * Every case starts on a fresh listbox of six items whose first item is
 * active, with the focus.
 */

TEST(ClassBindings, ListboxSelectModes)
{
    struct Step {
	enum { Key, Bytes, Click, Drag } kind;
	VTermKey key;
	std::string bytes;
	int row, toRow;
    };
    auto K = [](VTermKey k) { return Step{Step::Key, k, "", 0, 0}; };
    auto B = [](const std::string &b) { return Step{Step::Bytes,
	    VTERM_KEY_NONE, b, 0, 0}; };
    auto C = [](int row) { return Step{Step::Click, VTERM_KEY_NONE, "",
	    row, 0}; };
    auto D = [](int row, int to) { return Step{Step::Drag, VTERM_KEY_NONE,
	    "", row, to}; };
    const std::string ctrlSpace(1, '\0');
    struct {
	const char *mode;
	std::vector<Step> steps;
	const char *expected;		/* active, then the selection */
    } cases[] = {
	{"browse", {K(VTERM_KEY_DOWN), K(VTERM_KEY_DOWN)}, "2 2"},
	{"browse", {K(VTERM_KEY_END), C(1)}, "1 1"},
	{"single", {K(VTERM_KEY_DOWN), K(VTERM_KEY_DOWN)}, "2 {}"},
	{"single", {K(VTERM_KEY_DOWN), B(" "), K(VTERM_KEY_DOWN),
		K(VTERM_KEY_ENTER)}, "2 2"},
	{"single", {C(3), K(VTERM_KEY_UP)}, "2 3"},
	{"multiple", {B(" "), K(VTERM_KEY_DOWN), K(VTERM_KEY_DOWN), B(" "),
		K(VTERM_KEY_DOWN), K(VTERM_KEY_ENTER)}, "3 {0 2 3}"},
	{"multiple", {C(1), C(4), C(1)}, "1 4"},
	{"multiple", {B(" "), B(" ")}, "0 {}"},
	{"extended", {K(VTERM_KEY_DOWN), B(ctrlSpace), K(VTERM_KEY_DOWN),
		K(VTERM_KEY_DOWN)}, "3 {1 2 3}"},
	{"extended", {K(VTERM_KEY_DOWN), B(ctrlSpace), K(VTERM_KEY_END),
		K(VTERM_KEY_ENTER)}, "5 {1 2 3 4 5}"},
	{"extended", {K(VTERM_KEY_DOWN), B(ctrlSpace), K(VTERM_KEY_DOWN),
		B(" ")}, "2 2"},
	{"extended", {B(ctrlSpace), K(VTERM_KEY_DOWN), K(VTERM_KEY_ENTER),
		K(VTERM_KEY_DOWN)}, "2 2"},
	{"extended", {D(1, 4)}, "4 {1 2 3 4}"},
	{"extended", {D(4, 2), K(VTERM_KEY_HOME)}, "0 0"},
	{"extended", {C(2), K(VTERM_KEY_DOWN)}, "3 3"},
    };

    for (const auto &c : cases) {
	auto t = StartReady(std::string(kAsk)
		+ "listbox .l -height 6 -width 10 -selectmode " + c.mode + "\n"
		"place .l -x 0 -y 0\n"
		".l insert end a b c d e f; .l activate 0\n"
		"focus .l\n"
		"proc show {} {list [.l index active] [.l curselection]}\n",
		WithLibrary());
	for (const auto &s : c.steps) {
	    switch (s.kind) {
	    case Step::Key: t->key(s.key); break;
	    case Step::Bytes: t->sendBytes(s.bytes); break;
	    case Step::Click: t->click(1, 2, s.row); break;
	    case Step::Drag:
		t->mousePress(1, 2, s.row);
		t->mouseRelease(3, s.toRow);
		break;
	    }
	}
	EXPECT_EQ(Ask(*t), c.expected) << c.mode;
    }
}

/*
 * The menu bar: F10 posts the first menu button's menu with its first
 * usable entry active; Right and Left post the neighbours' menus (round
 * the ends); Down skips a separator and a disabled entry; Return invokes;
 * a menu button's underlined letter posts its menu while the bar is
 * active; Escape unposts and the focus is back in the entry.
 */

TEST(ClassBindings, MenuBar)
{
    auto t = StartReady(std::string(kAsk)
	    + "frame .bar; place .bar -x 0 -y 0 -width 80 -height 1\n"
	    "foreach {name text} {file File edit Edit view View} {\n"
	    "    menubutton .bar.$name -text $text -underline 0"
	    " -menu .bar.$name.m\n"
	    "    pack .bar.$name -side left -padx 1\n"
	    "    menu .bar.$name.m\n"
	    "}\n"
	    ".bar.file.m add command -label Gone -state disabled\n"
	    ".bar.file.m add command -label Open -command {lappend ::ran open}\n"
	    ".bar.file.m add separator\n"
	    ".bar.file.m add command -label Off -state disabled\n"
	    ".bar.file.m add command -label Quit -command {lappend ::ran quit}\n"
	    ".bar.edit.m add command -label Copy -command {lappend ::ran copy}\n"
	    ".bar.edit.m add command -label Paste -underline 0"
	    " -command {lappend ::ran paste}\n"
	    ".bar.view.m add checkbutton -label Wide -variable ::wide\n"
	    "entry .e; place .e -x 0 -y 10\n"
	    "focus .e\n"
	    "set ran {}\n"
	    "proc show {} {\n"
	    "    set posted {}\n"
	    "    foreach m {.bar.file.m .bar.edit.m .bar.view.m} {\n"
	    "        if {[winfo ismapped $m]} {\n"
	    "            lappend posted $m [$m index active]\n"
	    "        }\n"
	    "    }\n"
	    "    list [focus] $posted $::ran [.e get]"
	    " [.bar.file cget -state] [.bar.edit cget -state]\n"
	    "}\n",
	    WithLibrary());

    t->functionKey(10);
    EXPECT_EQ(Ask(*t), ".bar.file.m {.bar.file.m 1} {} {} active normal");
    ASSERT_TRUE(t->waitForText("Open")) << t->dump();
    t->key(VTERM_KEY_DOWN);		/* Past the separator and "Off". */
    EXPECT_EQ(Ask(*t), ".bar.file.m {.bar.file.m 4} {} {} active normal");
    t->key(VTERM_KEY_DOWN);		/* Round the end, past "Gone". */
    EXPECT_EQ(Ask(*t), ".bar.file.m {.bar.file.m 1} {} {} active normal");
    t->key(VTERM_KEY_RIGHT);
    EXPECT_EQ(Ask(*t), ".bar.edit.m {.bar.edit.m 0} {} {} normal active");
    t->key(VTERM_KEY_LEFT);
    t->key(VTERM_KEY_LEFT);		/* Round the start: View. */
    EXPECT_EQ(Ask(*t), ".bar.view.m {.bar.view.m 0} {} {} normal normal");
    t->key(VTERM_KEY_ENTER);		/* The check entry. */
    EXPECT_EQ(Ask(*t), ".e {} {} {} normal normal");

    /* "e" posts Edit; there "p" invokes Paste. */
    t->functionKey(10);
    t->type("e");
    EXPECT_EQ(Ask(*t), ".bar.edit.m {.bar.edit.m 0} {} {} normal active");
    t->type("p");
    EXPECT_EQ(Ask(*t), ".e {} paste {} normal normal");

    /* Escape gives the focus back: typing goes to the entry. */
    t->functionKey(10);
    t->key(VTERM_KEY_DOWN);
    t->key(VTERM_KEY_ESCAPE);
    t->type("x");
    EXPECT_EQ(Ask(*t), ".e {} paste x normal normal");

    /* Space invokes too; F10 twice posts and unposts. */
    t->functionKey(10);
    t->type(" ");
    t->functionKey(10);
    t->functionKey(10);
    EXPECT_EQ(Ask(*t), ".e {} {paste open} x normal normal");
}

/*
 * Tab passes over frames, labels, messages and scrollbars unless a script
 * let them take the focus; such a window shows the focus in reverse video,
 * and loses it again with the focus.
 */

TEST(ClassBindings, TraversalAndFocusShown)
{
    auto t = StartReady(std::string(kAsk)
	    + "frame .f -width 4 -height 1\n"
	    "label .l -text Label\n"
	    "message .m -text Message -width 20\n"
	    "scrollbar .s -orient horizontal\n"
	    "entry .e1 -width 6\n"
	    "listbox .lb -height 2\n"
	    "label .shown -text Shown -takefocus 1\n"
	    "entry .e2 -width 6\n"
	    "pack .f .l .m .s .e1 .lb .shown .e2 -side top -anchor w\n"
	    ".lb insert end one two\n"
	    "focus .e1\n"
	    "proc show {} {focus}\n",
	    WithLibrary());

    t->key(VTERM_KEY_TAB);
    EXPECT_EQ(Ask(*t), ".lb");
    t->key(VTERM_KEY_TAB);
    EXPECT_EQ(Ask(*t), ".shown");
    int row, col;
    ASSERT_TRUE(t->find("Shown", &row, &col)) << t->dump();
    ASSERT_TRUE(t->waitUntil([&] { return t->cell(row, col).reverse; }))
	    << t->dump();
    t->key(VTERM_KEY_TAB);
    EXPECT_EQ(Ask(*t), ".e2");
    EXPECT_TRUE(t->waitUntil([&] { return !t->cell(row, col).reverse; }))
	    << t->dump();
    t->key(VTERM_KEY_TAB);
    EXPECT_EQ(Ask(*t), ".e1");
    t->key(VTERM_KEY_TAB, VTERM_MOD_SHIFT);
    t->key(VTERM_KEY_TAB, VTERM_MOD_SHIFT);
    EXPECT_EQ(Ask(*t), ".shown");
}

/*
 * An empty listbox or tree has no active row to show the focus: the
 * terminal's cursor stands at its first row while it has the focus; once
 * the listbox holds an item, its active row shows the focus instead.
 */

TEST(ClassBindings, EmptyListAndTreeShowTheFocus)
{
    auto t = StartReady(std::string(kAsk)
	    + "entry .e -width 5; place .e -x 0 -y 0\n"
	    "listbox .l -height 2 -width 6; place .l -x 10 -y 3\n"
	    "tree .t -height 2 -width 6; place .t -x 30 -y 5\n"
	    "bind all <F3> {.l insert end item}\n"
	    "focus .e\n"
	    "proc show {} {focus}\n", WithLibrary());

    t->key(VTERM_KEY_TAB);
    EXPECT_EQ(Ask(*t), ".l");
    EXPECT_TRUE(t->waitUntil([&] {
	return t->cursorVisible() && t->cursorRow() == 3
		&& t->cursorCol() == 10;
    })) << t->dump();
    t->key(VTERM_KEY_TAB);
    EXPECT_EQ(Ask(*t), ".t");
    EXPECT_TRUE(t->waitUntil([&] {
	return t->cursorVisible() && t->cursorRow() == 5
		&& t->cursorCol() == 30;
    })) << t->dump();
    t->key(VTERM_KEY_TAB, VTERM_MOD_SHIFT);
    t->functionKey(3);
    ASSERT_TRUE(t->waitForText("item")) << t->dump();
    EXPECT_TRUE(t->waitUntil([&] {
	return !t->cursorVisible() && t->cell(3, 10).bg == COLOR_WHITE;
    })) << t->dump();
}

/*
 * A window's own binding that destroys it runs before the class binding
 * of the same key, and a menu command may destroy its menu button and
 * menu, a button's command "."; none of this is an error.
 */

TEST(ClassBindings, ScriptsThatDestroyTheirWindow)
{
    auto t = StartReady(
	    "entry .e; text .t -height 2; listbox .l -height 2; tree .tr\n"
	    "button .b -text B\n"
	    "menubutton .mb -text Menu -menu .mb.m; menu .mb.m\n"
	    ".mb.m add command -label Go -command {destroy .mb}\n"
	    "button .quit -text Quit -command {destroy .}\n"
	    "pack .mb .e .t .l .tr .b .quit -side top -anchor w\n"
	    ".l insert end a b; .tr insert -text node\n"
	    "bind .e <Key-x> {destroy .e}\n"
	    "bind .t <Key-x> {destroy .t}\n"
	    "bind .l <Down> {destroy .l}\n"
	    "bind .tr <Home> {destroy .tr}\n"
	    "bind .b <Return> {destroy .b}\n"
	    "bind all <F3> {foreach w {.e .t .l .tr .b} {\n"
	    "    if {[winfo exists $w]} {focus $w; puts stderr focus=$w; break}\n"
	    "}}\n"
	    "focus .e\n", WithLibrary());

    t->type("x");
    for (const char *w : {".t", ".l", ".tr", ".b"}) {
	t->functionKey(3);
	ASSERT_TRUE(t->waitForError(std::string("focus=") + w))
		<< t->errorText();
	if (std::string(w) == ".l") {
	    t->key(VTERM_KEY_DOWN);
	} else if (std::string(w) == ".tr") {
	    t->key(VTERM_KEY_HOME);
	} else if (std::string(w) == ".b") {
	    t->key(VTERM_KEY_ENTER);
	} else {
	    t->type("x");
	}
    }
    t->functionKey(10);
    ASSERT_TRUE(t->waitForText("Go")) << t->dump();
    t->key(VTERM_KEY_ENTER);
    /* The packer closes the gap the menu button leaves: Quit moves up. */
    int row, col;
    ASSERT_TRUE(t->waitUntil([&] {
	return !t->find("Menu") && t->find("Quit", &row, &col) && row == 0;
    })) << t->dump();
    t->click(1, col, row);
    EXPECT_EQ(t->waitExit(), 0) << t->errorText();
    EXPECT_EQ(t->errorText().find("bgerror"), std::string::npos)
	    << t->errorText();
}

/*
 * pelmo with no script and no rc file shows how to give it one and leaves
 * on Control-q; with an rc file the hint is not shown.
 */

TEST(ClassBindings, StartedAloneShowsHint)
{
    ux::TempDir home;
    ux::TermOptions options = WithLibrary();

    options.env["HOME"] = home.path();
    {
	ux::Terminal t({}, options);
	ASSERT_TRUE(t.waitForText("pelmo script.tcl")) << t.dump()
		<< t.errorText();
	EXPECT_TRUE(t.find("~/.pelmorc")) << t.dump();
	ASSERT_TRUE(t.waitForText("Control-q to leave")) << t.dump();
	t.waitQuiet();
	t.type("\x11");
	EXPECT_EQ(t.waitExit(), 0) << t.errorText();
    }

    home.write(".pelmorc", "label .l -text fromrc; pack .l\n"
	    "after idle {puts stderr ready}\n");
    ux::Terminal t({}, options);
    ASSERT_TRUE(t.waitForError("ready")) << t.errorText();
    t.waitQuiet();
    EXPECT_TRUE(t.find("fromrc")) << t.dump();
    EXPECT_FALSE(t.find("pelmo script.tcl")) << t.dump();
    t.type("\x11");			/* No key of the hint's. */
    t.waitQuiet(300);
    EXPECT_TRUE(t.running());
}

}  // namespace
