/*
 * convert_test.cc --
 *
 *	Unique strings and the value converters: each converter as a table of
 *	texts and the value or message it gives; the colour-pair table in a
 *	process of its own (the table is made once per process).
 */

#include <gtest/gtest.h>

#include "ux.h"

#include <curses.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Each test gets an interpreter of its own, so neither results nor global variables carry over
// from one test to the next. No window is created; the converters tested here do without one.
class ConvertTest : public ::testing::Test {
protected:
    Tcl_Interp *interp = nullptr;

    void SetUp() override { interp = Tcl_CreateInterp(); }
    void TearDown() override { Tcl_DeleteInterp(interp); }
    std::string result() { return Tcl_GetStringResult(interp); }
};

TEST(UidTest, SameTextSamePointerCaseMatters)
{
    // Two strings with separate buffers, so equal uids cannot come from equal input addresses.
    std::string a = "normal", b = "normal";

    EXPECT_EQ(Ux_GetUid(a.c_str()), Ux_GetUid(b.c_str()));
    // The uid must not be the caller's own buffer, which may change or go away while the uid is in
    // use.
    EXPECT_NE(Ux_GetUid(a.c_str()), a.c_str());
    EXPECT_STREQ(Ux_GetUid(a.c_str()), "normal");
    EXPECT_NE(Ux_GetUid("Normal"), Ux_GetUid("normal"));
}

/* A text and its value, or the message when the value is -1. */
struct Case {
    const char *text;
    int value;
    const char *message;
};

// Abbreviations are not ambiguous here: the first fitting name wins, so "b" and "bl" give black
// and blue needs "blu". Empty text, text longer than a name and capitals are refused.
TEST_F(ConvertTest, Colors)
{
    const Case cases[] = {
	{"b", COLOR_BLACK, nullptr},
	{"bl", COLOR_BLACK, nullptr},
	{"blu", COLOR_BLUE, nullptr},
	{"c", COLOR_CYAN, nullptr},
	{"g", COLOR_GREEN, nullptr},
	{"m", COLOR_MAGENTA, nullptr},
	{"r", COLOR_RED, nullptr},
	{"w", COLOR_WHITE, nullptr},
	{"yellow", COLOR_YELLOW, nullptr},
	{"", -1, "bad color \"\""},
	{"blackish", -1, "bad color \"blackish\""},
	{"Red", -1, "bad color \"Red\""},
    };
    for (const Case &c : cases) {
	// A value that no colour has, so a write to the output on failure would show.
	int color = 99;
	int code = Ux_GetColor(interp, c.text, &color);

	if (c.message == nullptr) {
	    EXPECT_EQ(code, TCL_OK) << c.text;
	    EXPECT_EQ(color, c.value) << c.text;
	} else {
	    EXPECT_EQ(code, TCL_ERROR) << c.text;
	    // The interpreter is not reset between cases, so a converter has to replace the previous
	    // message and not append to it.
	    EXPECT_EQ(result(), c.message);
	    EXPECT_EQ(color, 99) << "output written on failure: " << c.text;
	}
    }
}

TEST(ConvertNames, ColorNamesReadBack)
{
    const char *names[] = {"black", "blue", "cyan", "green", "magenta", "red",
	    "white", "yellow"};
    const int colors[] = {COLOR_BLACK, COLOR_BLUE, COLOR_CYAN, COLOR_GREEN,
	    COLOR_MAGENTA, COLOR_RED, COLOR_WHITE, COLOR_YELLOW};

    // The two arrays run in parallel, and entry i of one belongs to entry i of the other. The
    // numbers just outside the eight colours, 8 and -1, give NULL.
    for (int i = 0; i < 8; i++) {
	EXPECT_STREQ(Ux_NameOfColor(colors[i]), names[i]);
    }
    EXPECT_EQ(Ux_NameOfColor(8), nullptr);
    EXPECT_EQ(Ux_NameOfColor(-1), nullptr);
}

TEST_F(ConvertTest, Attributes)
{
    // The toolkit's standout is reverse plus bold, not the A_STANDOUT bit of curses.
    const int standout = (int) (A_REVERSE | A_BOLD);
    // The text is a list whose words are combined with OR, and empty elements add nothing. "b"
    // gives blink, so bold needs "bo". "dim" and "normal" are accepted but set no bits, which is
    // why "underline blink dim" equals underline and blink. The message for a bad word quotes the
    // whole list.
    const Case cases[] = {
	{"", 0, nullptr},
	{"{} {}", 0, nullptr},
	{"bold {}", (int) A_BOLD, nullptr},
	{"b", (int) A_BLINK, nullptr},
	{"bo", (int) A_BOLD, nullptr},
	{"d", 0, nullptr},
	{"n", 0, nullptr},
	{"r", (int) A_REVERSE, nullptr},
	{"s", standout, nullptr},
	{"u", (int) A_UNDERLINE, nullptr},
	{"underline blink dim", (int) (A_UNDERLINE | A_BLINK), nullptr},
	{"bolder", -1, "bad attribute \"bolder\""},
	{"bold nonsense", -1, "bad attribute \"bold nonsense\""},
    };
    for (const Case &c : cases) {
	// Several bits are set at the start, so a converter that only added bits to the old value
	// would fail the comparison.
	int attr = 12345;
	int code = Ux_GetAttributes(interp, c.text, &attr);

	if (c.message == nullptr) {
	    EXPECT_EQ(code, TCL_OK) << c.text;
	    EXPECT_EQ(attr, c.value) << c.text;
	} else {
	    EXPECT_EQ(code, TCL_ERROR) << c.text;
	    EXPECT_EQ(result(), c.message);
	}
    }

    /* A bad element keeps the bits before it; a bad list touches nothing. */
    int attr = 0;
    // The output is built up word by word: bold is already in attr when "nonsense" stops the
    // conversion.
    EXPECT_EQ(Ux_GetAttributes(interp, "bold nonsense", &attr), TCL_ERROR);
    EXPECT_EQ(attr, (int) A_BOLD);
    attr = 777;
    // The list fails to split before any word is looked at, so 777 survives and the message is
    // Tcl's own.
    EXPECT_EQ(Ux_GetAttributes(interp, "{bold", &attr), TCL_ERROR);
    EXPECT_EQ(result(), "unmatched open brace in list");
    EXPECT_EQ(attr, 777);
}

TEST(ConvertNames, AttributeNames)
{
    // Zero and -1 both give "normal", but A_DIM alone gives an empty text, because it is not zero
    // and yet matches no name. Reverse with bold lists three words, as the two bits together also
    // satisfy standout.
    struct {
	int value;
	const char *text;
    } cases[] = {
	{0, "normal"},
	{-1, "normal"},
	{(int) A_BOLD, "bold"},
	{(int) A_REVERSE, "reverse"},
	{(int) (A_REVERSE | A_BOLD), "bold reverse standout"},
	{(int) (A_BLINK | A_UNDERLINE), "blink underline"},
	{(int) (A_BOLD | A_UNDERLINE | A_DIM), "bold underline"},
	{(int) A_DIM, ""},	/* Bits outside the table add nothing. */
	{(int) A_STANDOUT, ""},	/* Curses' own bit is not "standout". */
    };
    for (const auto &c : cases) {
	char *text = Ux_NameOfAttributes(c.value);

	EXPECT_STREQ(text, c.text) << std::hex << c.value;
	// The text belongs to the caller and is released on each round.
	Ux_Free(text);
    }
}

TEST_F(ConvertTest, AnchorsAndJustification)
{
    // Starts with the quote that closes the offered text, so the expected message is prefix, text
    // and this tail.
    const char *anchorMessage = "\": must be n, ne, e, se, s, sw, w, nw, "
	    "or center";
    // In the failing rows the third member only has to be non-null; the expected message is built
    // from the text. "c" and "ce" stand for center, while "n" means n itself although "ne" and
    // "nw" also begin with it.
    const Case anchors[] = {
	{"n", UX_ANCHOR_N, nullptr}, {"ne", UX_ANCHOR_NE, nullptr},
	{"e", UX_ANCHOR_E, nullptr}, {"se", UX_ANCHOR_SE, nullptr},
	{"s", UX_ANCHOR_S, nullptr}, {"sw", UX_ANCHOR_SW, nullptr},
	{"w", UX_ANCHOR_W, nullptr}, {"nw", UX_ANCHOR_NW, nullptr},
	{"c", UX_ANCHOR_CENTER, nullptr}, {"ce", UX_ANCHOR_CENTER, nullptr},
	{"center", UX_ANCHOR_CENTER, nullptr},
	{"nn", -1, "nn"}, {"north", -1, "north"}, {"", -1, ""},
	{"centre", -1, "centre"},
    };
    for (const Case &c : anchors) {
	int value = 99;
	int code = Ux_GetAnchor(interp, c.text, &value);

	if (c.message == nullptr) {
	    EXPECT_EQ(code, TCL_OK) << c.text;
	    EXPECT_EQ(value, c.value) << c.text;
	} else {
	    EXPECT_EQ(code, TCL_ERROR) << c.text;
	    EXPECT_EQ(result(), std::string("bad anchor position \"") + c.text
		    + anchorMessage);
	    EXPECT_EQ(value, 99);
	}
    }
    const char *anchorNames[] = {"n", "ne", "e", "se", "s", "sw", "w", "nw",
	    "center"};
    // The constants must run from 0 in the order of anchorNames, with center last at index 8. The
    // number 9 is the first one past them.
    for (int i = 0; i <= UX_ANCHOR_CENTER; i++) {
	EXPECT_STREQ(Ux_NameOfAnchor(i), anchorNames[i]);
    }
    EXPECT_STREQ(Ux_NameOfAnchor(9), "unknown anchor position");

    // Prefixes work as they do for colours, so "l" and "cent" are enough, while "lefty" runs past
    // its name and is refused.
    const Case justify[] = {
	{"l", UX_JUSTIFY_LEFT, nullptr}, {"right", UX_JUSTIFY_RIGHT, nullptr},
	{"cent", UX_JUSTIFY_CENTER, nullptr}, {"f", UX_JUSTIFY_FILL, nullptr},
	{"", -1, ""}, {"lefty", -1, "lefty"}, {"x", -1, "x"},
    };
    for (const Case &c : justify) {
	int value = 99;
	int code = Ux_GetJustify(interp, c.text, &value);

	if (c.message == nullptr) {
	    EXPECT_EQ(code, TCL_OK) << c.text;
	    EXPECT_EQ(value, c.value) << c.text;
	} else {
	    EXPECT_EQ(code, TCL_ERROR) << c.text;
	    EXPECT_EQ(result(), std::string("bad justification \"") + c.text
		    + "\": must be left, right, center, or fill");
	    EXPECT_EQ(value, 99);
	}
    }
    EXPECT_STREQ(Ux_NameOfJustify(UX_JUSTIFY_FILL), "fill");
    EXPECT_STREQ(Ux_NameOfJustify(4), "unknown justification style");
}

TEST_F(ConvertTest, Coordinates)
{
    // "0x10" is hexadecimal and gives 16. "08" fails because the leading zero makes it octal,
    // where 8 is no digit. "-1" is a sound integer, so it gets the converter's own message and not
    // Tcl's.
    const Case cases[] = {
	{"0", 0, nullptr},
	{"0x10", 16, nullptr},
	{" 5 ", 5, nullptr},
	{"-1", -1, "coordinate may not be negative"},
	{"08", -1, "expected integer but got \"08\""},
	{"", -1, "expected integer but got \"\""},
    };
    for (const Case &c : cases) {
	int value = 99;
	// A plain number needs no window, so none is passed.
	int code = Ux_GetCoord(interp, nullptr, c.text, &value);

	if (c.message == nullptr) {
	    EXPECT_EQ(code, TCL_OK) << c.text;
	    EXPECT_EQ(value, c.value) << c.text;
	} else {
	    EXPECT_EQ(code, TCL_ERROR) << c.text;
	    EXPECT_EQ(result(), c.message);
	    EXPECT_EQ(value, 99);
	}
    }
}

/* The script text a command may destroy while the script runs. */
static char *scriptBuffer;

// Overwrites the text in place and leaves its terminating zero, so anything still reading the
// original would meet a row of X in place of the next command.
static int
ClobberCmd(ClientData, Tcl_Interp *, int, const char **)
{
    memset(scriptBuffer, 'X', strlen(scriptBuffer));
    return TCL_OK;
}

// Lets a script reach Ux_EvalScriptCopy from inside a procedure. Without an argument it runs
// scriptBuffer.
static int
EvalCopyCmd(ClientData, Tcl_Interp *interp, int argc, const char **argv)
{
    return Ux_EvalScriptCopy(interp, argc > 1 ? argv[1] : scriptBuffer);
}

TEST_F(ConvertTest, EvalScriptCopySurvivesItsTextAndRunsGlobally)
{
    Tcl_CreateCommand(interp, "clobber", ClobberCmd, NULL, NULL);
    Tcl_CreateCommand(interp, "evalcopy", EvalCopyCmd, NULL, NULL);

    /* The script overwrites its own text half way. */
    std::string script = "clobber; set after ok";
    // Points into the string's own storage, so script must not be resized or destroyed while
    // clobber can still run.
    scriptBuffer = &script[0];
    // The first command wipes the text, and "set after ok" can then only come from a copy taken
    // before evaluation began.
    ASSERT_EQ(Ux_EvalScriptCopy(interp, scriptBuffer), TCL_OK) << result();
    EXPECT_STREQ(Tcl_GetVar(interp, "after", TCL_GLOBAL_ONLY), "ok");

    /* From inside a procedure the script still runs at global level. */
    ASSERT_EQ(Tcl_Eval(interp, "proc p {} {evalcopy {set g 1}}; p"), TCL_OK);
    EXPECT_STREQ(Tcl_GetVar(interp, "g", TCL_GLOBAL_ONLY), "1");

    EXPECT_EQ(Ux_EvalScriptCopy(interp, "error boom"), TCL_ERROR);
    EXPECT_EQ(result(), "boom");
}

TEST_F(ConvertTest, ScrollArguments)
{
    // Each row lists the words, the expected return code and whichever output goes with it; the
    // message counts for error rows only. Fractions are passed on without clamping, as 1.5 shows,
    // and counts may be negative. Keywords may be shortened to "m", "s" or "p", but an empty word
    // is refused although it would be a prefix of them all.
    struct {
	std::vector<const char *> words;	/* After ".w xview". */
	int expect;
	double fraction;
	int count;
	const char *message;
    } cases[] = {
	{{"moveto", "0.5"}, UX_SCROLL_MOVETO, 0.5, 0, nullptr},
	{{"m", "1.5"}, UX_SCROLL_MOVETO, 1.5, 0, nullptr},
	{{"scroll", "1", "p"}, UX_SCROLL_PAGES, 0, 1, nullptr},
	{{"s", "-3", "units"}, UX_SCROLL_UNITS, 0, -3, nullptr},
	{{"moveto"}, UX_SCROLL_ERROR, 0, 0,
		"wrong # args: should be \".w xview moveto fraction\""},
	{{"moveto", "0.1", "x"}, UX_SCROLL_ERROR, 0, 0,
		"wrong # args: should be \".w xview moveto fraction\""},
	{{"moveto", "half"}, UX_SCROLL_ERROR, 0, 0,
		"expected floating-point number but got \"half\""},
	{{"scroll", "1"}, UX_SCROLL_ERROR, 0, 0,
		"wrong # args: should be \".w xview scroll number "
		"units|pages\""},
	{{"scroll", "x", "units"}, UX_SCROLL_ERROR, 0, 0,
		"expected integer but got \"x\""},
	{{"scroll", "1", "lines"}, UX_SCROLL_ERROR, 0, 0,
		"bad argument \"lines\": must be units or pages"},
	{{"scroll", "1", ""}, UX_SCROLL_ERROR, 0, 0,
		"bad argument \"\": must be units or pages"},
	{{""}, UX_SCROLL_ERROR, 0, 0,
		"unknown option \"\": must be moveto or scroll"},
	{{"movetox", "1"}, UX_SCROLL_ERROR, 0, 0,
		"unknown option \"movetox\": must be moveto or scroll"},
    };
    for (const auto &c : cases) {
	// The converter takes the full command. The first two words are repeated in the "wrong # args"
	// messages.
	std::vector<const char *> argv = {".w", "xview"};
	// No row expects -7, so an output left unwritten on success would be noticed.
	double fraction = -7;
	int count = -7;

	argv.insert(argv.end(), c.words.begin(), c.words.end());
	int code = Ux_GetScrollInfo(interp, (int) argv.size(), argv.data(),
		&fraction, &count);

	EXPECT_EQ(code, c.expect) << c.words[0];
	// Exact comparison works because 0.5 and 1.5 have exact binary forms. Only the output that
	// belongs to the returned code is looked at.
	if (c.expect == UX_SCROLL_MOVETO) {
	    EXPECT_EQ(fraction, c.fraction);
	} else if (c.expect != UX_SCROLL_ERROR) {
	    EXPECT_EQ(count, c.count);
	} else {
	    EXPECT_EQ(result(), c.message);
	}
    }
}

/*
 * The colour-pair table is made once per process, from the COLOR_PAIRS of
 * the terminal curses runs on at that time.  Each case therefore runs in a
 * fresh process (a death test in the "threadsafe" style re-executes the
 * test program) with curses started on /dev/null for a given TERM, and
 * reports what went wrong on stderr.
 */

static std::string failures;

// Collects failures and carries on, so one run reports them all. Finish turns the collected text
// into the exit status that the parent process tests.
static void
Check(bool ok, const std::string &what)
{
    if (!ok) {
	failures += what + "\n";
    }
}

static void
StartCurses(const char *term)
{
    FILE *out = fopen("/dev/null", "w");
    FILE *in = fopen("/dev/null", "r");

    // TERM must be set before newterm, which is passed NULL and so takes the terminal type from
    // the environment. COLOR_PAIRS can be read only after start_color.
    setenv("TERM", term, 1);
    set_term(newterm(NULL, out, in));
    start_color();
}

// Ux_GetColorPair returns the pair as curses attribute bits; this recovers the slot number from
// them.
static int
PairSlot(int pairAttr)
{
    return PAIR_NUMBER(pairAttr);
}

// Leaves through _exit so that no exit handlers or static destructors run in the child. The text
// is not lost, since stderr is not held in a buffer.
static void
Finish()
{
    fputs(failures.c_str(), stderr);
    _exit(failures.empty() ? 0 : 1);
}

/*
 * 64 pairs (TERM=xterm): white on black, the toolkit's default colours, is
 * pair 0; the other 63 combinations of the 8 colours take slots 1-63 in
 * the order of first use, so all 64 fit and none is ever redefined.
 */

static void
PairReuse()
{
    // All zero means no flags, which is a monochrome main window until UX_MAIN_COLOR is set below.
    UxMainRecord mainRec = {};
    UxWindowRecord win = {};

    StartCurses("xterm");
    Check(COLOR_PAIRS == 64, "xterm offers " + std::to_string(COLOR_PAIRS));
    win.mainRecord = &mainRec;

    /* Monochrome: 0, nothing allocated (the first colour pair is slot 1). */
    Check(Ux_GetColorPair(&win, COLOR_RED, COLOR_BLUE) == 0, "mono pair");
    mainRec.flags = UX_MAIN_COLOR;

    Check(Ux_GetColorPair(&win, COLOR_WHITE, COLOR_BLACK) == 0,
	    "white on black");
    int slot = 0;
    // i packs a combination as foreground times 8 plus background. White on black is i = 56 and is
    // skipped, so i = 55 takes slot 56 and i = 57 takes slot 57.
    for (int i = 0; i < 64; i++) {
	int fg = i / 8, bg = i % 8;
	short contentFg, contentBg;

	if (fg == COLOR_WHITE && bg == COLOR_BLACK) {
	    continue;
	}
	slot++;
	int got = PairSlot(Ux_GetColorPair(&win, fg, bg));
	Check(got == slot, "combination " + std::to_string(i) + " took slot "
		+ std::to_string(got));
	// Asks curses itself what the slot holds, as a correct number alone would not show that the
	// pair was defined.
	pair_content((short) got, &contentFg, &contentBg);
	Check(contentFg == fg && contentBg == bg, "pair content of slot "
		+ std::to_string(got));
    }
    Check(slot == 63, "63 slots used");

    /* Every combination is found again in its own slot. */
    slot = 0;
    // A second pass after all slots are taken: had a later combination redefined an earlier slot,
    // the numbers would no longer agree. The counter moves only for combinations other than white
    // on black.
    for (int i = 0; i < 64; i++) {
	int fg = i / 8, bg = i % 8;
	int expected = (fg == COLOR_WHITE && bg == COLOR_BLACK) ? 0 : ++slot;

	Check(PairSlot(Ux_GetColorPair(&win, fg, bg)) == expected,
		"combination " + std::to_string(i) + " found again");
    }
    Finish();
}

TEST(ColorPairTest, AllCombinationsOfEightColoursFit)
{
    // This style starts the program afresh for the child, so no earlier test can have made the
    // pair table for another terminal.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PairReuse(), ::testing::ExitedWithCode(0), "");
}

/*
 * A 256-colour terminal offers 65536 pairs; the attribute holds 255.  The
 * 255 combinations of 16 colours beside white on black take slots 1-255;
 * a further one takes the oldest slot, the others are kept.
 */

static void
PairCap()
{
    UxMainRecord mainRec = {};
    UxWindowRecord win = {};

    StartCurses("xterm-256color");
    Check(COLOR_PAIRS > 256, "xterm-256color offers "
	    + std::to_string(COLOR_PAIRS));
    mainRec.flags = UX_MAIN_COLOR;
    win.mainRecord = &mainRec;

    int slot = 0;
    // Now i is foreground times 16 plus background, and the skipped white on black is i = 112. The
    // last combination, i = 255, therefore takes slot 255.
    for (int i = 0; i < 256; i++) {
	if (i / 16 == COLOR_WHITE && i % 16 == COLOR_BLACK) {
	    continue;
	}
	int pair = Ux_GetColorPair(&win, i / 16, i % 16);

	slot++;
	// The second half checks that the pair stays inside the colour bits; a larger slot number
	// would spill into other attributes.
	Check(PairSlot(pair) == slot && (pair & ~(int) A_COLOR) == 0,
		"combination " + std::to_string(i));
    }
    // Colour 16 on 0 is new while slots 1 to 255 are full, so it takes over slot 1, first given to
    // 0 on 0. Asking for 0 on 1, the second combination made, must still find slot 2.
    Check(PairSlot(Ux_GetColorPair(&win, 16, 0)) == 1, "256th wraps to 1");
    Check(PairSlot(Ux_GetColorPair(&win, 0, 1)) == 2, "slot 2 kept");
    Finish();
}

TEST(ColorPairTest, PairsFitTheAttributeWord)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PairCap(), ::testing::ExitedWithCode(0), "");
}

} // namespace
