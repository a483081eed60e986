/*
 * bind_test.cc --
 *
 *	The pattern language, canonical texts, binding storage, keysym names
 *	and matching of binding tables; dispatch through the real main
 *	record with events made in the test (typed input is tested in
 *	tests/scripts/bind*.tcl and tests/screen/bind_test.cc).
 */

#include <gtest/gtest.h>

#include "cursesScreen.h"
#include "ux.h"

#include <curses.h>

#include <string>
#include <vector>

namespace {

/* A binding table on a plain interpreter, for the pattern language. */
class BindTable : public ::testing::Test {
protected:
    Tcl_Interp *interp = nullptr;
    UxBindingTable *table = nullptr;
    // A tag is compared as a pointer, so it must come from Ux_GetUid, which gives equal strings
    // one address; a plain string literal would not match the tag that the bind command uses.
    ClientData tag = (ClientData) Ux_GetUid("Tag");

    void SetUp() override {
	interp = Tcl_CreateInterp();
	table = Ux_CreateBindingTable(interp);
    }
    // The table was created on the interpreter, so it is deleted first, while that interpreter
    // still exists.
    void TearDown() override {
	Ux_DeleteBindingTable(table);
	Tcl_DeleteInterp(interp);
    }

    /* The tag's patterns in canonical form, newest first. */
    std::string all(ClientData t = nullptr) {
	// The list is handed back through the interpreter's result, so text left by an earlier call is
	// removed first and cannot be taken for a pattern.
	Tcl_ResetResult(interp);
	Ux_GetAllBindings(interp, table, t ? t : tag);
	return Tcl_GetStringResult(interp);
    }
    // Gives TCL_OK or TCL_ERROR; the message of a failure is in result() only until the next call
    // on this interpreter. A nonzero append adds the script to an existing one instead of
    // replacing it.
    int bind(const char *pattern, const char *script, int append = 0) {
	return Ux_CreateBinding(interp, table, tag, pattern, script, append);
    }
    std::string result() { return Tcl_GetStringResult(interp); }
};

TEST_F(BindTable, ParseErrorsGiveTheirMessages) {
    struct Case { const char *pattern, *message; };
    // Some near misses: "<1>" is a button, but after Control- the 1 has to be a keysym and fails.
    // The blank in "<Button-1 >" is not skipped, so the ">" counts as missing. For the two-byte
    // UTF-8 character \303\251 the message names the first byte, 0xc3.
    const Case cases[] = {
	{"", "no events specified in binding"},
	{"  \t ", "no events specified in binding"},
	{"<Button-x>", "bad mouse button \"x\""},
	{"<Button-12>", "bad mouse button \"12\""},
	{"<ButtonRelease-a>", "bad mouse button \"a\""},
	{"<Button-1 >", "missing \">\" in binding"},
	{"<Expose-a>", "specified keysym \"a\" for non-key event"},
	{"<BarCode-Return>", "specified keysym \"Return\" for non-key event"},
	{"<Foo>", "bad event type or keysym \"Foo\""},
	{"<Control-1>", "bad event type or keysym \"1\""},
	{"<Control-Key-a>", "bad event type or keysym \"Key\""},
	{"<Key-a", "missing \">\" in binding"},
	{"<Key-a-b>", "missing \">\" in binding"},
	{"<>", "no event type or keysym"},
	{"a\001", "bad ASCII character 0x1"},
	{"\303\251", "bad ASCII character 0xc3"},
	{"\177", "bad ASCII character 0x7f"},
    };
    for (const Case &c : cases) {
	EXPECT_EQ(bind(c.pattern, "x"), TCL_ERROR) << c.pattern;
	EXPECT_EQ(result(), c.message) << c.pattern;
    }
    // The cases above share one tag, so a single look at its list shows whether one of them left a
    // binding behind.
    EXPECT_EQ(all(), "") << "a failed parse creates nothing";
}

TEST_F(BindTable, CanonicalTextOfEachElementKind) {
    struct Case { const char *pattern, *canonical; };
    // Control keys are reduced to their ASCII code, the letter's minus 64: Control-i is 73 - 64 =
    // 9, which is Tab, and Control-bracketleft is 91 - 64 = 27, which is Escape. A key with a name
    // of its own is shown by that name, so L1 comes back as F11. Button 0 means a press of
    // whichever button.
    const Case cases[] = {
	{"a", "a"}, {"<a>", "a"}, {"<Key-a>", "a"}, {"<KeyPress-a>", "a"},
	{" x  y ", "xy"}, {"!", "!"}, {"<exclam>", "!"},
	{"<Key>", "<Key>"}, {"<Control>", "<Control>"},
	{"<Control-a>", "<Control-A>"}, {"<Control-A>", "<Control-A>"},
	{"<Control-x><Control-c>", "<Control-X><Control-C>"},
	{"<Control-i>", "<Tab>"}, {"<Tab>", "<Tab>"}, {"<Escape>", "<Escape>"},
	{"<Control-bracketleft>", "<Escape>"}, {"<Return>", "<Return>"},
	{"<space>", "<Key-space>"}, {"<less>", "<Key-less>"},
	{"<ASCIIDelete>", "<Key-ASCIIDelete>"}, {"<F1>", "<Key-F1>"},
	{"<L1>", "<Key-F11>"}, {"<BackSpace>", "<Key-BackSpace>"},
	{"<End>", "<Key-End>"},
	{"<1>", "<1>"}, {"<Button-1>", "<1>"}, {"<ButtonPress-2>", "<2>"},
	{"<Button>", "<Button>"}, {"<Button-0>", "<Button>"},
	{"<ButtonRelease-3>", "<ButtonRelease-3>"},
	{"<ButtonRelease>", "<ButtonRelease>"},
	{"<Expose>", "<Expose>"}, {"<Map>", "<Map>"}, {"<Unmap>", "<Unmap>"},
	{"<FocusIn>", "<FocusIn>"}, {"<FocusOut>", "<FocusOut>"},
	{"<Destroy>", "<Destroy>"}, {"<BarCode>", "<BarCode>"},
	{"<Escape><1>a<Map>", "<Escape><1>a<Map>"},
    };
    for (const Case &c : cases) {
	// The pattern's own text serves as its tag, so the list read back below holds this one pattern
	// and nothing from earlier cases.
	ClientData t = (ClientData) Ux_GetUid(c.pattern);

	ASSERT_EQ(Ux_CreateBinding(interp, table, t, c.pattern, "x", 0),
		TCL_OK) << c.pattern << ": " << result();
	EXPECT_EQ(all(t), c.canonical) << c.pattern;
    }
}

TEST_F(BindTable, SpellingsOfOnePatternShareOneBinding) {
    ASSERT_EQ(bind("a", "one"), TCL_OK);
    ASSERT_EQ(bind("<Key-a>", "two"), TCL_OK);
    ASSERT_EQ(bind("<Control-x>", "three"), TCL_OK);
    // Upper and lower case after Control- are the same key, so this append finds "three" and joins
    // "four" to it with a newline.
    ASSERT_EQ(bind("<Control-X>", "four", 1), TCL_OK);
    ASSERT_EQ(bind("<Button-1>", "five"), TCL_OK);
    // Five calls leave three bindings. Replacing or appending keeps a binding in its place: "a"
    // was made first and is still listed last, although its script was changed later.
    EXPECT_EQ(all(), "<1> <Control-X> a") << "newest first";
    EXPECT_STREQ(Ux_GetBinding(interp, table, tag, "<a>"), "two");
    EXPECT_STREQ(Ux_GetBinding(interp, table, tag, "<Control-x>"),
	    "three\nfour");
    EXPECT_STREQ(Ux_GetBinding(interp, table, tag, "<1>"), "five");
}

TEST_F(BindTable, AppendToNothingSetsTheScript) {
    // With no script to add to, the append stores the text alone, without a newline in front.
    ASSERT_EQ(bind("q", "first", 1), TCL_OK);
    EXPECT_STREQ(Ux_GetBinding(interp, table, tag, "q"), "first");
    ASSERT_EQ(bind("q", "again"), TCL_OK);
    EXPECT_STREQ(Ux_GetBinding(interp, table, tag, "q"), "again");
}

TEST_F(BindTable, PatternsKeepThirtyElements) {
    std::string keys(31, 'k');

    // The pattern is cut to 30 elements without an error, so two long patterns that differ only
    // after the 30th element name the same binding.
    ASSERT_EQ(bind(keys.c_str(), "x"), TCL_OK);
    EXPECT_EQ(all(), std::string(30, 'k'));
    EXPECT_STREQ(Ux_GetBinding(interp, table, tag, std::string(30, 'k')
	    .c_str()), "x") << "the 31st key was ignored";
}

TEST_F(BindTable, GetAndDeleteOfMissingBindings) {
    // A null return covers both an unbound and a malformed pattern; only the message in the result
    // tells them apart.
    EXPECT_EQ(Ux_GetBinding(interp, table, tag, "z"), nullptr);
    EXPECT_EQ(result(), "no binding exists for \"z\"");
    EXPECT_EQ(Ux_GetBinding(interp, table, tag, "<Foo>"), nullptr);
    EXPECT_EQ(result(), "bad event type or keysym \"Foo\"");

    ASSERT_EQ(bind("ab", "x"), TCL_OK);
    EXPECT_EQ(Ux_GetBinding(interp, table, tag, "b"), nullptr)
	    << "same last event, other sequence";
    // Deleting must clear a stale result even when there is nothing to delete; the text put here
    // would otherwise show up as the command's answer.
    Tcl_SetResult(interp, (char *) "junk", TCL_STATIC);
    EXPECT_EQ(Ux_DeleteBinding(interp, table, tag, "b"), TCL_OK);
    EXPECT_EQ(result(), "");
    // Unlike a lookup, a delete takes a malformed pattern as one that is not bound: it succeeds
    // and leaves no message.
    EXPECT_EQ(Ux_DeleteBinding(interp, table, tag, "<Foo"), TCL_OK);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(all(), "ab");
}

TEST_F(BindTable, DeletingOneAllOrTheTable) {
    ClientData other = (ClientData) Ux_GetUid("Other");

    // The three patterns end in the same event, b, and so share a chain. Newest first they stand
    // as cb, b, ab, which makes "b" the middle one for the first deletion below.
    ASSERT_EQ(bind("ab", "1"), TCL_OK);
    ASSERT_EQ(bind("b", "2"), TCL_OK);
    ASSERT_EQ(bind("cb", "3"), TCL_OK);
    ASSERT_EQ(Ux_CreateBinding(interp, table, other, "b", "4", 0), TCL_OK);

    /* From the middle of a chain, then its head, then the last one. */
    EXPECT_EQ(Ux_DeleteBinding(interp, table, tag, "b"), TCL_OK);
    EXPECT_EQ(all(), "cb ab");
    EXPECT_EQ(Ux_DeleteBinding(interp, table, tag, "cb"), TCL_OK);
    EXPECT_EQ(Ux_DeleteBinding(interp, table, tag, "ab"), TCL_OK);
    EXPECT_EQ(all(), "");
    // Binding again after the last deletion shows that the emptied chain can be started afresh,
    // and gives Ux_DeleteAllBindings something to remove.
    ASSERT_EQ(bind("ab", "5"), TCL_OK);
    EXPECT_STREQ(Ux_GetBinding(interp, table, tag, "ab"), "5");

    Ux_DeleteAllBindings(table, tag);
    EXPECT_EQ(all(), "");
    EXPECT_EQ(all(other), "b") << "other tags keep theirs";
    Ux_DeleteAllBindings(table, tag);	/* A tag without bindings. */
    /* TearDown deletes the table with the remaining binding. */
}

TEST(Keysyms, NamesAndCodes) {
    // Names are matched with their case: "End" is a key, "end" further down is not. Several names
    // may stand for one code, as L1 and F11 do, and R15 is F35.
    EXPECT_EQ(Ux_StringToKeysym("End"), KEY_END);
    EXPECT_EQ(Ux_StringToKeysym("BackTab"), KEY_BTAB);
    EXPECT_EQ(Ux_StringToKeysym("Menu"), KEY_OPTIONS);
    EXPECT_EQ(Ux_StringToKeysym("L1"), KEY_F(11));
    EXPECT_EQ(Ux_StringToKeysym("F11"), KEY_F(11));
    EXPECT_EQ(Ux_StringToKeysym("R15"), KEY_F(35));
    EXPECT_EQ(Ux_StringToKeysym("quoteleft"), '`');
    EXPECT_EQ(Ux_StringToKeysym("end"), UX_NO_KEYSYM);
    // The way back gives one name per code, here the F name and not L1 or R15. With a nonzero
    // second argument control codes get names too, 1 being Control-A, and a code without a name
    // yields "NoSymbol"; with zero such a code yields null.
    EXPECT_STREQ(Ux_KeysymToString(KEY_F(11), 0), "F11");
    EXPECT_STREQ(Ux_KeysymToString(KEY_F(35), 0), "F35");
    EXPECT_STREQ(Ux_KeysymToString(KEY_BACKSPACE, 0), "BackSpace");
    EXPECT_STREQ(Ux_KeysymToString(1, 1), "Control-A");
    EXPECT_STREQ(Ux_KeysymToString(0, 1), "Control-@");
    EXPECT_STREQ(Ux_KeysymToString(9, 1), "Tab");
    EXPECT_STREQ(Ux_KeysymToString(200, 1), "NoSymbol");
    EXPECT_EQ(Ux_KeysymToString(200, 0), nullptr);
    EXPECT_EQ(Ux_KeysymToString(1, 0), nullptr);
}

TEST(Keysyms, KeyNameList) {
    Tcl_Interp *interp = Tcl_CreateInterp();
    int count;
    const char **names;

    UxListKeyNames(interp);
    ASSERT_EQ(Tcl_SplitList(NULL, Tcl_GetStringResult(interp), &count,
	    &names), TCL_OK);
    // The first 31 names are control keys, 26 letters at 0 to 25 and five signs from "[" to "_" at
    // 26 to 30. The 183 keysym names follow, so the offsets below are written as 31 plus the place
    // in that second part.
    ASSERT_EQ(count, 31 + 183);
    EXPECT_STREQ(names[0], "Control-a");
    EXPECT_STREQ(names[25], "Control-z");
    EXPECT_STREQ(names[26], "Control-[");
    EXPECT_STREQ(names[27], "Control-\\");
    EXPECT_STREQ(names[30], "Control-_");
    EXPECT_STREQ(names[31], "BackSpace");
    // Both spellings of one key code are listed, each under its own name.
    EXPECT_STREQ(names[31 + 37], "L1");
    EXPECT_STREQ(names[31 + 38], "F11");
    EXPECT_STREQ(names[31 + 88], "space");
    EXPECT_STREQ(names[count - 1], "asciitilde");
    // Tcl_SplitList puts the array and its strings into one block, so this single call frees both,
    // and no name may be used after it.
    Tcl_Free((char *) names);
    Tcl_DeleteInterp(interp);
}

/*
 * Dispatch through the real main record: windows, bind and bindtags
 * commands, events handed to Ux_HandleEvent as the input code would.
 */
class BindDispatch : public uxtest::CursesScreen {
public:
    // The records belong to the toolkit. Once a test has destroyed a window, its pointer here is
    // stale and must not be passed to send or key again.
    UxWindowRecord *b = nullptr, *top = nullptr, *topB = nullptr;

    void SetUp() override {
	// The base class has to run first: it provides the interpreter, mainPtr and mainWin used
	// below. The parent .f is then made before its child .f.b.
	CursesScreen::SetUp();
	b = Ux_CreateWindowByPath(interp, mainWin, ".b", 0);
	top = Ux_CreateWindowByPath(interp, mainWin, ".f", 1);
	topB = Ux_CreateWindowByPath(interp, mainWin, ".f.b", 0);
	ASSERT_TRUE(b && top && topB);
	// The class name becomes the second default binding tag, so .b and .f.b both run what is bound
	// to Button.
	Ux_SetWindowClass(b, "Button");
	Ux_SetWindowClass(top, "Toplevel");
	Ux_SetWindowClass(topB, "Button");
	// Errors in binding scripts go to bgerror, not to the caller, so they are written to the same
	// log as the scripts' own entries. The proc needs ::log because a plain name would be local to
	// it.
	eval("set log {}; proc bgerror {m} {lappend ::log \"bgerror $m\"}");
    }

    std::string eval(const std::string &script) {
	int code = Tcl_Eval(interp, script.c_str());
	// Copied into a string at once, because the interpreter's result changes with the next
	// command. The prefix on failure lets one comparison check the return code and the message
	// together.
	std::string text = Tcl_GetStringResult(interp);

	return code == TCL_OK ? text : "ERROR: " + text;
    }

    /* Serves the log variable after background errors were reported. */
    std::string log() {
	settle();
	return Tcl_GetVar(interp, "log", TCL_GLOBAL_ONLY);
    }

    /* An event as the input code makes it, dispatched at once. */
    void send(UxWindowRecord *w, unsigned int type, int detail, int word3 = 0,
	    int word4 = 0, int word5 = 0, int word6 = 0) {
	// The meaning of the words depends on the type. For a key word3 tells whether a character
	// comes with it and word4 is that character; for a button word3 to word6 are what %x, %y, %X
	// and %Y give.
	UxEventRecord e = {type, w, detail, word3, word4, word5, word6};
	Ux_HandleEvent(mainPtr, &e);
    }
    /* A key; with ch it carries that character. */
    void key(UxWindowRecord *w, int code, int ch = -1) {
	// The default of -1 means no character, which keeps a character with code 0 possible.
	send(w, UX_KEY, code, ch >= 0, ch >= 0 ? ch : 0);
    }
    void keys(UxWindowRecord *w, const char *text) {
	for (const char *p = text; *p; p++) {
	    // The casts keep bytes above 127 positive; as negative numbers they would be taken for a
	    // key without a character.
	    key(w, (unsigned char) *p, (unsigned char) *p);
	}
    }
};

TEST_F(BindDispatch, DefaultTagsAndBindtags) {
    // The default order is path, class, nearest toplevel, all. A toplevel is not listed a second
    // time as its own toplevel, so .f and "." have three tags.
    EXPECT_EQ(eval("bindtags .f.b"), ".f.b Button .f all");
    EXPECT_EQ(eval("bindtags .f"), ".f Toplevel all");
    EXPECT_EQ(eval("bindtags ."), ". Test all");
    EXPECT_EQ(eval("bindtags .b"), ".b Button . all");
    // No window .later exists, yet the name is accepted: window tags are looked up when an event
    // arrives, not here.
    EXPECT_EQ(eval("bindtags .b {all .later {a b}}"), "");
    EXPECT_EQ(eval("bindtags .b"), "all .later {a b}");
    EXPECT_EQ(eval("bindtags .b {}"), "");
    EXPECT_EQ(eval("bindtags .b"), ".b Button . all");
    // The first command gives .b tags of its own, so the next check can tell that the malformed
    // list dropped them and did not merely leave things as they were.
    EXPECT_EQ(eval("bindtags .b {x y}; bindtags .b {a {b}c}"),
	    "ERROR: list element in braces followed by \"c\" instead of space");
    EXPECT_EQ(eval("bindtags .b"), ".b Button . all")
	    << "a malformed list leaves the default tags";
    EXPECT_EQ(eval("bindtags"),
	    "ERROR: wrong # args: should be \"bindtags window ?tags?\"");
    EXPECT_EQ(eval("bindtags .b a b"),
	    "ERROR: wrong # args: should be \"bindtags window ?tags?\"");
    EXPECT_EQ(eval("bindtags .nosuch"),
	    "ERROR: bad window path name \".nosuch\"");
}

TEST_F(BindDispatch, BindCommandForms) {
    EXPECT_EQ(eval("bind"), "ERROR: wrong # args: should be "
	    "\"bind window ?pattern? ?command?\"");
    EXPECT_EQ(eval("bind .b a b c"), "ERROR: wrong # args: should be "
	    "\"bind window ?pattern? ?command?\"");
    EXPECT_EQ(eval("bind .nosuch a {}"),
	    "ERROR: bad window path name \".nosuch\"");
    EXPECT_EQ(eval("bind .b <Foo> x"),
	    "ERROR: bad event type or keysym \"Foo\"");
    // A name without a leading dot is a plain tag and needs no window, while .nosuch above is
    // refused.
    EXPECT_EQ(eval("bind MyTag a {puts x}"), "");
    EXPECT_EQ(eval("bind MyTag"), "a");
    EXPECT_EQ(eval("bind .b a first"), "");
    // A leading "+" appends the rest of the script on a new line, or simply sets it if the pattern
    // is unbound.
    EXPECT_EQ(eval("bind .b a +second"), "");
    EXPECT_EQ(eval("bind .b a"), "first\nsecond");
    EXPECT_EQ(eval("bind .b <Control-q> +only"), "");
    EXPECT_EQ(eval("bind .b <Control-q>"), "only");
    EXPECT_EQ(eval("bind .b z"), "") << "unbound pattern";
    EXPECT_EQ(eval("bind .b <Key-a"), "") << "malformed pattern";
    EXPECT_EQ(eval("bind .b"), "<Control-Q> a");
    // An empty script deletes the binding. For an unbound or malformed pattern this is no error,
    // although binding a real script to <Foo> is one.
    EXPECT_EQ(eval("bind .b a {}; bind .b z {}; bind .b <Foo> {}"), "");
    EXPECT_EQ(eval("bind .b"), "<Control-Q>");
}

TEST_F(BindDispatch, WindowBindingsGoWithTheWindow) {
    eval("bind .b a {lappend log old}");
    Ux_DeleteWindow(b);
    // The new window has the same path and hence the same tag, so the old script would run for it
    // if deleting the window had not removed its bindings.
    b = Ux_CreateWindowByPath(interp, mainWin, ".b", 0);
    EXPECT_EQ(eval("bind .b"), "") << "a new .b starts without bindings";
}

TEST_F(BindDispatch, BestMatchSequencesAndFallbacks) {
    eval("bind .b b {lappend log b}; bind .b ab {lappend log ab};"
	    "bind .b <Key> {lappend log key}; bind .b <Control> "
	    "{lappend log control}; bind .b <Control-a> {lappend log ctl-a}");
    // The a completes no sequence and falls back to <Key>. At the b both "b" and "ab" match, and
    // the longer one wins.
    keys(b, "ab");
    EXPECT_EQ(log(), "key ab");
    eval("set log {}");
    keys(b, "cb");
    EXPECT_EQ(log(), "key b");

    /* Another event of the window between the keys does not matter. */
    eval("set log {}");
    keys(b, "a");
    UxSendEvent(b, UX_MAP);
    keys(b, "b");
    EXPECT_EQ(log(), "key ab");

    /* A key of another window between them does. */
    eval("set log {}");
    keys(b, "a");
    keys(topB, "x");
    keys(b, "b");
    EXPECT_EQ(log(), "key b");

    eval("set log {}");
    // Code 1 has a binding of its own, code 2 falls back to <Control> and KEY_LEFT to <Key>. The
    // last event has code 0, which alone would be Control-@, but since it carries a character it
    // counts as an ordinary key.
    key(b, 1);
    key(b, 2);
    key(b, KEY_LEFT);
    key(b, 0, 0xe9);		/* A character assembled from UTF-8. */
    EXPECT_EQ(log(), "ctl-a control key key");
}

TEST_F(BindDispatch, SpecificityDecidesAmongEqualLengths) {
    // There are only patterns of two elements here, so the first a logs nothing. Then ab beats
    // <Key>b; code 1 after b matches only <Key><Key>; q after that control key takes
    // <Control><Key>; x after q is any-any again, and b after x takes <Key>b. Six keys thus give
    // five entries.
    eval("bind .b <Key>b {lappend log any-b}; bind .b ab {lappend log ab};"
	    "bind .b <Control><Key> {lappend log ctl-any};"
	    "bind .b <Key><Key> {lappend log any-any}");
    keys(b, "ab");
    key(b, 1);
    key(b, 'q', 'q');
    keys(b, "xb");
    EXPECT_EQ(log(), "ab any-any ctl-any any-any any-b");
}

TEST_F(BindDispatch, ButtonsAndOtherEvents) {
    eval("bind .b <1> {lappend log p%b}; bind .b <Button> {lappend log any};"
	    "bind .b <ButtonRelease-1> {lappend log r%b};"
	    "bind .b <1><1> {lappend log double};"
	    "bind .b <FocusIn> {lappend log in}; bind .b <Map> {lappend log map}");
    send(b, UX_BUTTON_PRESS, 1, 0, 0, 0, 0);
    send(b, UX_BUTTON_RELEASE, 1, 0, 0, 0, 0);
    // The press of button 2 stands between the first click and the next, so the press of button 1
    // that follows is a new single press. The one after that has only a release before it and
    // becomes the double press.
    send(b, UX_BUTTON_PRESS, 2, 0, 0, 0, 0);
    send(b, UX_BUTTON_PRESS, 1, 0, 0, 0, 0);
    send(b, UX_BUTTON_RELEASE, 1, 0, 0, 0, 0);
    send(b, UX_BUTTON_PRESS, 1, 0, 0, 0, 0);
    UxSendEvent(b, UX_FOCUS_IN);
    UxSendEvent(b, UX_MAP);
    EXPECT_EQ(log(), "p1 r1 any p1 r1 double in map")
	    << "a release between two presses belongs to the double press";
}

TEST_F(BindDispatch, TagOrderBreakContinueAndErrors) {
    struct Case { const char *classScript, *log; };
    // The tags run in the order .f.b, Button, .f, all. "continue" ends just its own script, while
    // "break" and an error also keep the tags after Button from running; the error reaches the log
    // later, through bgerror.
    const Case cases[] = {
	{"lappend log class", "path class top all"},
	{"lappend log class; continue", "path class top all"},
	{"lappend log class; break", "path class"},
	{"lappend log class; error oops", "path class {bgerror oops}"},
    };
    eval("bind .f.b x {lappend log path}; bind .f x {lappend log top};"
	    "bind all x {lappend log all}");
    for (const Case &c : cases) {
	eval(std::string("set log {}; bind Button x {") + c.classScript + "}");
	keys(topB, "x");
	EXPECT_EQ(log(), c.log) << c.classScript;
    }
    // This reads the trace left by the last case, the failing one, so it has to stay directly
    // after the loop.
    EXPECT_EQ(eval("set errorInfo"), "oops\n    while executing\n"
	    "\"error oops\"\n    (command bound to event)");

    eval("set log {}; bindtags .f.b {all .f.b}; bind all x {lappend log all;"
	    " break}");
    keys(topB, "x");
    EXPECT_EQ(log(), "all");
}

TEST_F(BindDispatch, ReturnEndsOnlyItsOwnScriptAtAnyDepth) {
    /* "return" ends the script as if it ran to its end: the next tag's
     * binding runs, whether the event is served by the top level or by a
     * script's "update".  "return -code break" stops like break. */
    eval("bind .b r {lappend log first; return; lappend log never};"
	    "bind Button r {lappend log second};"
	    "bind .b s {lappend log first; return -code break};"
	    "bind Button s {lappend log never}");
    keys(b, "r");
    keys(b, "s");
    EXPECT_EQ(log(), "first second first");

    eval("set log {}");
    // The lambda captures nothing, which lets it convert to a plain C function pointer; the
    // fixture reaches it as client data instead.
    Tcl_CreateCommand(interp, "typeKey", [](ClientData cd, Tcl_Interp *,
	    int, const char **argv) -> int {
	BindDispatch *self = (BindDispatch *) cd;
	self->key(self->b, argv[1][0], argv[1][0]);
	return TCL_OK;
    }, this, NULL);
    // The keys are dispatched while the proc is running. If a binding's return or break code
    // leaked out, the proc would end early and "after" would be missing.
    EXPECT_EQ(eval("proc nested {} {typeKey r; typeKey s; lappend ::log "
	    "after}; nested; set log"), "first second first after");
    EXPECT_EQ(log(), "first second first after") << "no background error";
}

TEST_F(BindDispatch, PercentSubstitution) {
    eval("bind .b <Key> {lappend log [list %A %K %N %k %W %x %y %X %Y %b]};"
	    "bind .b <Button> {lappend log [list %A %K %N %k %W %x %y %X %Y %b]};"
	    "bind .b <Map> {lappend log [list %A %K %N %k %W %b %% %q] %};"
	    "bind .b <space> {lappend log [list %A] {%A}}");
    key(b, 'a', 'a');
    key(b, 0, 0xe9);
    key(b, 1);
    key(b, KEY_F(1));
    // <space> is preferred to <Key>. The blank is inserted quoted, as a backslash and a blank, so
    // it stays one word for list; inside braces Tcl leaves the backslash in place, which the
    // second element shows.
    key(b, ' ', ' ');
    send(b, UX_BUTTON_PRESS, 2, 3, 4, 13, 14);
    // In this script %% becomes a single percent sign, the unknown %q becomes q, and the lone % at
    // the very end vanishes.
    UxSendEvent(b, UX_MAP);
    EXPECT_EQ(log(), "{a a 97 97 .b 0 0 0 0 0} "
	    "{\xc3\xa9 Control-@ 0 0 .b 0 0 0 0 0} "
	    "{\001 Control-A 1 1 .b 0 0 0 0 0} "
	    "{{} F1 265 265 .b 0 0 0 0 0} "
	    "{{ }} {\\ } "
	    "{?? ?? 2 2 .b 3 4 13 14 2} "
	    "{?? ?? 0 0 .b 0 % q}");
}

TEST_F(BindDispatch, PercentAThroughATerminalEncoding) {
    // The encoding belongs to the main record and is only borrowed here; it is put back before the
    // test ends.
    Tcl_Encoding saved = mainPtr->encoding;

    mainPtr->encoding = Tcl_GetEncoding(NULL, "cp850");
    ASSERT_NE(mainPtr->encoding, nullptr);
    eval("bind .b <Key> {lappend log %A}");
    // No character is passed, so %A has to be made from the key code through the encoding: 0x82
    // becomes the UTF-8 bytes c3 a9.
    key(b, 0x82);		/* e acute in code page 850. */
    key(b, 'z');
    // Gives up the reference obtained above, then clears the field so that nothing uses the freed
    // encoding.
    Tcl_FreeEncoding(mainPtr->encoding);
    mainPtr->encoding = NULL;
    key(b, 0xe9);		/* No encoding: the byte is the character. */
    mainPtr->encoding = saved;
    EXPECT_EQ(log(), "\xc3\xa9 z \xc3\xa9");
}

TEST_F(BindDispatch, ScriptsSeeTheStateOfTheEventsArrival) {
    /* The window binding destroys the window and rebinds the class: the
     * class binding still runs as it was, with %W as it was. */
    eval("bind .b d {lappend log [list %W gone]; destroy .b;"
	    " bind Button d {lappend log changed}};"
	    "bind Button d {lappend log [list class %W]}");
    keys(b, "d");
    b = nullptr;
    EXPECT_EQ(log(), "{.b gone} {class .b}");

    /* An event whose window has left the window table. */
    eval("set log {}; bind Tag <Key> {lappend log [list %W]}");
    UxWindowRecord dead = {};
    dead.mainRecord = mainPtr;
    UxEventRecord e = {};
    e.type = UX_KEY;
    e.window = &dead;
    e.detail = 'k';
    ClientData tags[] = {(ClientData) Ux_GetUid("Tag")};
    // Called directly with an explicit tag list, since this record has no binding tags of its own
    // to take them from.
    Ux_BindEvent(mainPtr->bindingTable, &e, &dead, 1, tags);
    EXPECT_EQ(log(), "??");
}

TEST_F(BindDispatch, ManyOwnTagsAndWindowTagsResolvedLate) {
    std::string tags, script;
    for (int i = 0; i < 25; i++) {
	tags += " t" + std::to_string(i);
	script += "bind t" + std::to_string(i) + " k {lappend log "
		+ std::to_string(i) + "};";
    }
    eval(script);
    eval("bindtags .b {" + tags + " .later}");
    // At this point .later is still missing; its tag is passed over without an error and the 25
    // others run in list order.
    keys(b, "k");
    EXPECT_EQ(log(), "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 "
	    "21 22 23 24");

    eval("set log {}");
    // The window is created after bindtags was called and the list is not set again, yet the next
    // key reaches its binding.
    ASSERT_NE(Ux_CreateWindowByPath(interp, mainWin, ".later", 0), nullptr);
    eval("bind .later k {lappend log later}");
    keys(b, "k");
    EXPECT_EQ(log(), "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 "
	    "21 22 23 24 later");
}

TEST_F(BindDispatch, DestroyingTheToplevelOrMainWindowFromABinding) {
    eval("bind .f.b t {lappend log path; destroy .f};"
	    "bind Button t {lappend log class}; bind .f t {lappend log top};"
	    "bind all t {lappend log all}");
    // The first script destroys .f and with it the window of the event. The scripts for the
    // remaining tags still run, since they were gathered before the first one started.
    keys(topB, "t");
    top = topB = nullptr;
    EXPECT_EQ(log(), "path class top all");

    /* "." goes, and with it the binding table, while its scripts run. */
    eval("set log {}; bind .b q {lappend log path; destroy .};"
	    "bind Button q {lappend log class}; bind all q {lappend log all}");
    keys(b, "q");
    // The main record is gone but the interpreter lives on, so the log can still be read, while
    // bind answers with an error instead of touching the deleted table.
    EXPECT_EQ(uxMainPtr, nullptr);
    EXPECT_EQ(eval("set log"), "path class all");
    EXPECT_EQ(eval("bind .b"), "ERROR: toolkit uninstalled");
}

TEST_F(BindDispatch, HasKey) {
    struct Case { const char *name, *answer; };
    // A valid name that the terminal has no key for gives 0, an unknown name gives an error.
    // Control- takes a single character that has a control code, so both a digit and two letters
    // are refused; the raw control character \005 is accepted as it stands.
    const Case cases[] = {
	{"Return", "1"}, {"a", "1"}, {"space", "1"}, {"Control-a", "1"},
	{"Control-z", "1"}, {"\005", "1"}, {"!", "1"},
	{"F1", "1"},		/* TERM=screen has kf1. */
	{"Execute", "0"},	/* ... and no kcmd. */
	{"Control-1", "ERROR: invalid key symbol \"Control-1\""},
	{"Control-ab", "ERROR: invalid key symbol \"Control-ab\""},
	{"nosuch", "ERROR: invalid key symbol \"nosuch\""},
	{"\303\251", "ERROR: invalid key symbol \"\303\251\""},
	{"", "ERROR: invalid key symbol \"\""},
    };
    for (const Case &c : cases) {
	int code = UxHasKey(interp, c.name);
	std::string text = Tcl_GetStringResult(interp);

	EXPECT_EQ(code == TCL_OK ? text : "ERROR: " + text, c.answer)
		<< c.name;
    }
}

} // namespace
