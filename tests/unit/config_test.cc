/*
 * config_test.cc --
 *
 *	The configuration-spec engine on a test table of its own: every
 *	option type, prefixes and ambiguity, synonyms, colour and monochrome
 *	rows, kind masks, continuation rows, the database and default paths,
 *	and the messages and errorInfo lines of each failure.
 */

#include "cursesScreen.h"

#include <string.h>

#include <string>

namespace {

// The option table reaches each field through UX_OFFSET, so the order of fields is free, but the
// struct must stay plain data because SetUp clears it with memset.
struct TestRecord {
    int boolean;
    int integer;
    double real;
    char *string;
    Ux_Uid uid;
    int bg;
    int fg;
    UxBorder *border;
    int justify;
    int anchor;
    UxWindowRecord *window;
    int width;
    int attributes;
    int custom;
    int copied;
    // Has no option name of its own. The nameless row that follows "-copied" in the table writes
    // the same number here, so "-copied 5" must leave 5 in both fields.
    int copy;
    char *kind;
    // Stays NULL until an argument or the database supplies a value, because the flag on its row
    // holds back the default "never".
    char *noDefault;
};

/* A custom option: a word starting with "c", stored as its length. */

int
ParseCustom(ClientData, Tcl_Interp *interp, UxWindowRecord *,
	const char *value, char *widgRec, int offset)
{
    // An empty value is refused as well, since its first character is the terminating zero. The
    // record is left untouched on this path.
    if (value[0] != 'c') {
	Tcl_AppendResult(interp, "bad custom \"", value, "\"", (char *) NULL);
	return TCL_ERROR;
    }
    *(int *) (widgRec + offset) = (int) strlen(value);
    return TCL_OK;
}

// The std::string built here dies with the return statement, so the text leaves as a Ux_StrDup
// copy, and Ux_FreeProc goes back through freeProcPtr to tell the caller how to release it. A
// stored 2 reads back as "length 2", not as the word that was given.
const char *
PrintCustom(ClientData, UxWindowRecord *, char *widgRec, int offset,
	Tcl_FreeProc **freeProcPtr)
{
    *freeProcPtr = Ux_FreeProc;
    return Ux_StrDup(("length " + std::to_string(
	    *(int *) (widgRec + offset))).c_str());
}

// The third member stays NULL; the parse and print procedures are what a custom row must have, as
// the last case of MalformedTablesPanic shows.
UxCustomOption customOption = {ParseCustom, PrintCustom, NULL};

// Marks the "-kind" row. A call with this bit in its flags sees just the rows that carry it, while
// a call with flags 0 sees "-kind" along with the rest.
#define KIND_BIT UX_CONFIG_USER_BIT

// Not const, because the engine rewrites the names as uids on first use and flags the rows; the
// tests share that prepared state within a process. Row order matters: a nameless row continues
// the row above it, the full listing follows table order, and the first test looks at rows 1 and
// 18 by index. The two "-background" rows share one field and differ in default and in the screen
// that sees them.
UxConfigSpec testSpecs[] = {
    {UX_CONFIG_BOOLEAN, "-boolean", "boolean", "Boolean", "yes",
	UX_OFFSET(TestRecord, boolean), 0, NULL},
    {UX_CONFIG_INT, "-integer", "integer", "Integer", "7",
	UX_OFFSET(TestRecord, integer), 0, NULL},
    {UX_CONFIG_DOUBLE, "-real", "real", "Real", "1.5",
	UX_OFFSET(TestRecord, real), 0, NULL},
    {UX_CONFIG_STRING, "-string", "string", "String", "text",
	UX_OFFSET(TestRecord, string), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_UID, "-uid", "uid", "Uid", "normal",
	UX_OFFSET(TestRecord, uid), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background", "blue",
	UX_OFFSET(TestRecord, bg), UX_CONFIG_COLOR_ONLY, NULL},
    {UX_CONFIG_COLOR, "-background", "background", "Background", "black",
	UX_OFFSET(TestRecord, bg), UX_CONFIG_MONO_ONLY, NULL},
    {UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_COLOR, "-foreground", "foreground", "Foreground", "white",
	UX_OFFSET(TestRecord, fg), 0, NULL},
    {UX_CONFIG_SYNONYM, "-fg", "foreground", NULL, NULL, 0, 0, NULL},
    {UX_CONFIG_BORDER, "-border", "border", "Border", NULL,
	UX_OFFSET(TestRecord, border), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_JUSTIFY, "-justify", "justify", "Justify", "left",
	UX_OFFSET(TestRecord, justify), 0, NULL},
    {UX_CONFIG_ANCHOR, "-anchor", "anchor", "Anchor", "center",
	UX_OFFSET(TestRecord, anchor), 0, NULL},
    {UX_CONFIG_WINDOW, "-window", "window", "Window", NULL,
	UX_OFFSET(TestRecord, window), UX_CONFIG_NULL_OK, NULL},
    {UX_CONFIG_COORD, "-width", "width", "Width", "0",
	UX_OFFSET(TestRecord, width), 0, NULL},
    {UX_CONFIG_ATTRIBUTES, "-attributes", "attributes", "Attributes",
	"normal", UX_OFFSET(TestRecord, attributes), 0, NULL},
    {UX_CONFIG_CUSTOM, "-custom", "custom", "Custom", "cc",
	UX_OFFSET(TestRecord, custom), 0, &customOption},
    {UX_CONFIG_INT, "-copied", NULL, NULL, "3",
	UX_OFFSET(TestRecord, copied), 0, NULL},
    {UX_CONFIG_INT, NULL, NULL, NULL, NULL,
	UX_OFFSET(TestRecord, copy), 0, NULL},
    {UX_CONFIG_STRING, "-kind", "kind", "Kind", "k",
	UX_OFFSET(TestRecord, kind), KIND_BIT, NULL},
    {UX_CONFIG_STRING, "-nodefault", "noDefault", "NoDefault", "never",
	UX_OFFSET(TestRecord, noDefault), UX_CONFIG_DONT_SET_DEFAULT, NULL},
    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
};

class ConfigTest : public uxtest::CursesScreen {
protected:
    // Stands in for a widget's own record; the engine writes into it by offset.
    TestRecord rec;
    UxWindowRecord *win = nullptr;

    // The base class goes first, since interp and mainWin are used right after it. Expected
    // messages contain the path ".w", and the class "Test" is what the database pattern
    // "*Test.Real" matches.
    void SetUp() override {
	CursesScreen::SetUp();
	// Pointer fields have to start as NULL for the later configure and free calls, and
	// KindMasksHideOtherRows counts on integer still being 0 when its row was skipped.
	memset(&rec, 0, sizeof(rec));
	win = Ux_CreateWindowByPath(interp, mainWin, ".w", 0);
	ASSERT_NE(win, nullptr);
	Ux_SetWindowClass(win, "Test");
    }

    // The values are released before the base class takes down what SetUp built on. Mask 0 does
    // not limit the call to one kind. A test that has already freed its values leaves NULL in
    // those fields, so this second call finds nothing there.
    void TearDown() override {
	Ux_FreeOptions(testSpecs, (char *) &rec, 0);
	CursesScreen::TearDown();
    }

    // Changes the flag that decides between the UX_CONFIG_COLOR_ONLY and UX_CONFIG_MONO_ONLY rows.
    // Call it before configuring, because values already stored in rec are not revisited.
    void setColor(bool color) {
	if (color) {
	    mainPtr->flags |= UX_MAIN_COLOR;
	} else {
	    mainPtr->flags &= ~UX_MAIN_COLOR;
	}
    }

    /* Runs Ux_ConfigureWidget on the words of a list. */
    int configure(const char *words, int flags = 0,
	    UxConfigSpec *specs = testSpecs) {
	int argc;
	const char **argv;

	// A list that does not split is a mistake in the test itself, so it is recorded as a failure
	// here and not mistaken for an error of the engine.
	if (Tcl_SplitList(interp, words, &argc, &argv) != TCL_OK) {
	    ADD_FAILURE() << "bad list " << words;
	    return TCL_ERROR;
	}
	// Clearing the result also ends any error Tcl still has in progress, so the errorInfo of a new
	// failure starts with its own message instead of growing the previous one.
	Tcl_ResetResult(interp);
	// Leaves the variable set but empty. errorInfo() builds a std::string from it, which must not
	// be given the NULL that Tcl_GetVar returns for an unset variable.
	Tcl_SetVar(interp, "errorInfo", "", TCL_GLOBAL_ONLY);
	int code = Ux_ConfigureWidget(interp, win, specs, argc, argv,
		(char *) &rec, flags);
	// Array and words are one block from Tcl_SplitList and go together. The tests read values
	// after this point, so a stored string must not point into argv.
	Tcl_Free((char *) argv);
	return code;
    }

    // A failure comes back as text with "error: " in front, so one string comparison covers both
    // outcomes. It reads through testSpecs, even if the record was configured with another table.
    std::string cget(const char *name, int flags = 0) {
	Tcl_ResetResult(interp);
	if (Ux_ConfigureValue(interp, win, testSpecs, (char *) &rec, name,
		flags) != TCL_OK) {
	    return std::string("error: ") + Tcl_GetStringResult(interp);
	}
	return Tcl_GetStringResult(interp);
    }

    // A name gives the description of one option, and NULL gives the list for the whole table. The
    // code is taken before the result is read, as the prefix depends on it.
    std::string info(const char *name) {
	int code = Ux_ConfigureInfo(interp, win, testSpecs, (char *) &rec,
		name, 0);
	return (code == TCL_OK ? "" : "error: ")
		+ std::string(Tcl_GetStringResult(interp));
    }

    std::string result() { return Tcl_GetStringResult(interp); }
    std::string errorInfo() {
	return Tcl_GetVar(interp, "errorInfo", TCL_GLOBAL_ONLY);
    }
};

struct Value {
    const char *option;
    const char *expected;
};

// Colour is switched on first so that "-background" takes "blue" from the colour row. "-border"
// and "-window" have NULL defaults and read back empty, and "-custom" turns its default "cc" into
// length 2.
TEST_F(ConfigTest, DefaultsFillEveryOptionOnAColourScreen) {
    setColor(true);
    ASSERT_EQ(configure(""), TCL_OK) << result();
    const Value values[] = {
	{"-boolean", "1"}, {"-integer", "7"}, {"-real", "1.5"},
	{"-string", "text"}, {"-uid", "normal"}, {"-background", "blue"},
	{"-bg", "blue"}, {"-fg", "white"}, {"-border", ""},
	{"-justify", "left"}, {"-anchor", "center"}, {"-window", ""},
	{"-width", "0"}, {"-attributes", "normal"}, {"-custom", "length 2"},
	{"-copied", "3"}, {"-kind", "k"}, {"-nodefault", ""},
    };
    for (const Value &v : values) {
	EXPECT_EQ(cget(v.option), v.expected) << v.option;
    }
    EXPECT_EQ(rec.copy, 3);
    // Compares pointers, not text: a uid option must hold the shared unique string.
    EXPECT_EQ(rec.uid, uxNormalUid);
    EXPECT_EQ(rec.bg, COLOR_BLUE);

    /* The names became uids once, for the life of the table. */
    EXPECT_EQ(testSpecs[1].dbName, Ux_GetUid("integer"));
    // Row 18 is the nameless continuation row, so the preparation has to cover rows without names
    // too. Inserting a row above it shifts this index.
    EXPECT_TRUE(testSpecs[18].specFlags & UX_CONFIG_UIDS_MADE);
}

// The synonym "-bg" has to lead to the monochrome row here. That row supplies the default "black"
// but does not restrict later values, so red is stored as given.
TEST_F(ConfigTest, MonochromeScreensSeeOnlyTheMonoRow) {
    setColor(false);
    ASSERT_EQ(configure(""), TCL_OK) << result();
    EXPECT_EQ(cget("-background"), "black");
    ASSERT_EQ(configure("-bg red", UX_CONFIG_ARGV_ONLY), TCL_OK) << result();
    EXPECT_EQ(rec.bg, COLOR_RED);
    EXPECT_EQ(info("-background"),
	    "-background background Background black red");
}

/*
 * Option words as given: prefixes, ambiguity, synonyms, the missing
 * value and unknown names, left-to-right application.
 */

TEST_F(ConfigTest, ArgumentsAndTheirMessages) {
    // An empty message means the words must be accepted; an empty errorInfoLine means that
    // errorInfo is not checked for that case.
    struct Case { const char *words, *message, *errorInfoLine; };
    // The cases run in order on one record, and the checks after the loop read what they leave
    // behind. "-b" fits "-boolean", "-background", "-bg" and "-border", and "-bo" still fits two
    // of them, while "-inte" fits one. An error reached through "-bg" is reported under
    // "-background", the row that did the work.
    const Case cases[] = {
	{"-fore red -inte 4", "", ""},
	{"-b red", "ambiguous option \"-b\"", ""},
	{"-bo 1", "ambiguous option \"-bo\"", ""},
	{"-nosuch", "unknown option \"-nosuch\"", ""},
	{"{}", "unknown option \"\"", ""},
	{"-integer", "value for \"-integer\" missing", ""},
	{"-bg purple", "bad color \"purple\"",
	    "\n    (processing \"-background\" option)"},
	{"-background {}", "bad color \"\"",
	    "\n    (processing \"-background\" option)"},
	{"-integer 9 -width -1", "coordinate may not be negative",
	    "\n    (processing \"-width\" option)"},
	{"-custom x", "bad custom \"x\"", "\n    (processing \"-custom\" option)"},
	{"-kind x", "", ""},
    };
    for (const Case &c : cases) {
	int code = configure(c.words, UX_CONFIG_ARGV_ONLY);
	if (c.message[0] == '\0') {
	    EXPECT_EQ(code, TCL_OK) << c.words << ": " << result();
	    continue;
	}
	EXPECT_EQ(code, TCL_ERROR) << c.words;
	EXPECT_EQ(result(), c.message) << c.words;
	// Just the tail is compared, since the message in front of it has been checked through the
	// result.
	if (c.errorInfoLine[0] != '\0') {
	    std::string ei = errorInfo();
	    EXPECT_EQ(ei.substr(ei.size() - strlen(c.errorInfoLine)),
		    c.errorInfoLine) << c.words;
	}
    }
    // Red comes from the first case; no later case stores a foreground, and "-bg purple" fails on
    // another field.
    EXPECT_EQ(rec.fg, COLOR_RED);
    EXPECT_EQ(rec.integer, 9);		/* applied before the failure */
}

TEST_F(ConfigTest, ValuesOfEveryTypeReadBack) {
    ASSERT_EQ(configure(""), TCL_OK) << result();
    // "-boolean" is given twice to show that the later word wins: no, then yes, reads back as 1.
    // "0x10" is read as hexadecimal and printed as 16, so values come back in the engine's form,
    // not the caller's.
    ASSERT_EQ(configure("-boolean no -boolean yes -integer 0x10 -real 2.25"
	    " -string {a b} -uid disabled -bg red -border {+ - |}"
	    " -justify fill -anchor nw -window .w -width 12"
	    " -attributes {bold underline} -custom cxyz -copied 5",
	    UX_CONFIG_ARGV_ONLY), TCL_OK) << result();
    const Value values[] = {
	{"-boolean", "1"}, {"-integer", "16"}, {"-real", "2.25"},
	{"-string", "a b"}, {"-uid", "disabled"}, {"-bg", "red"},
	{"-border", "+ - |"}, {"-justify", "fill"}, {"-anchor", "nw"},
	{"-window", ".w"}, {"-width", "12"},
	{"-attributes", "bold underline"}, {"-custom", "length 4"},
	{"-copied", "5"},
    };
    for (const Value &v : values) {
	EXPECT_EQ(cget(v.option), v.expected) << v.option;
    }
    EXPECT_EQ(rec.copy, 5);
    EXPECT_EQ(rec.uid, uxDisabledUid);
    EXPECT_EQ(rec.window, win);
    ASSERT_NE(rec.border, nullptr);
    // The first word of the border list lands in ul.
    EXPECT_EQ(rec.border->ul, (Ux_Chtype) '+');

    /* Empty values store none where the row allows it. */
    ASSERT_EQ(configure("-string {} -uid {} -border {} -window {}",
	    UX_CONFIG_ARGV_ONLY), TCL_OK) << result();
    // These four rows carry UX_CONFIG_NULL_OK, which is what turns an empty value into NULL.
    // Reading such a field back gives an empty string, not an error.
    EXPECT_EQ(rec.string, nullptr);
    EXPECT_EQ(rec.uid, nullptr);
    EXPECT_EQ(rec.border, nullptr);
    EXPECT_EQ(rec.window, nullptr);
    EXPECT_EQ(cget("-string"), "");
    EXPECT_EQ(cget("-uid"), "");
}

TEST_F(ConfigTest, DatabaseValuesComeBeforeDefaults) {
    // Entries must be in place before configure runs, as that is when they are looked up. The
    // first matches by name and the second by the window's class plus the option's class.
    Ux_AddOption(mainWin, "*integer", "42", 80);
    Ux_AddOption(mainWin, "*Test.Real", "0.5", 80);
    Ux_AddOption(mainWin, "*noDefault", "fromdb", 80);
    ASSERT_EQ(configure("-integer 1"), TCL_OK) << result();
    EXPECT_EQ(rec.integer, 1);			/* argument wins */
    EXPECT_EQ(rec.real, 0.5);			/* by class */
    EXPECT_STREQ(rec.noDefault, "fromdb");	/* database still applies */

    /* configure with pairs changes only what it names. */
    ASSERT_EQ(configure("-string s", UX_CONFIG_ARGV_ONLY), TCL_OK);
    EXPECT_EQ(rec.integer, 1);
}

TEST_F(ConfigTest, BadDatabaseValueAndBadDefault) {
    Ux_AddOption(mainWin, "*justify", "sideways", 80);
    EXPECT_EQ(configure(""), TCL_ERROR);
    EXPECT_EQ(result(), "bad justification \"sideways\": must be left, "
	    "right, center, or fill");
    // Here the whole of errorInfo is compared. The added line names the option by its database
    // name, "justify" without the dash, and gives the widget's path, since no argument was
    // involved.
    EXPECT_EQ(errorInfo(), "bad justification \"sideways\": must be left, "
	    "right, center, or fill\n"
	    "    (database entry for \"justify\" in widget \".w\")");

    // A table of its own, because testSpecs has only good defaults. No database entry matches
    // "color", so the lookup falls through to "purple" and the error line blames the default.
    UxConfigSpec badDefault[] = {
	{UX_CONFIG_COLOR, "-color", "color", "Color", "purple",
	    UX_OFFSET(TestRecord, fg), 0, NULL},
	{UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
    };
    EXPECT_EQ(configure("", 0, badDefault), TCL_ERROR);
    EXPECT_EQ(errorInfo(), "bad color \"purple\"\n"
	    "    (default value for \"color\" in widget \".w\")");
}

TEST_F(ConfigTest, KindMasksHideOtherRows) {
    ASSERT_EQ(configure("-kind mine", KIND_BIT), TCL_OK) << result();
    EXPECT_STREQ(rec.kind, "mine");
    // Zero from SetUp, not the default 7: a hidden row gets no default either.
    EXPECT_EQ(rec.integer, 0);			/* not this kind's row */
    // Naming a hidden row is an error, not something passed over in silence.
    EXPECT_EQ(configure("-integer 1", KIND_BIT), TCL_ERROR);
    EXPECT_EQ(result(), "unknown option \"-integer\"");
    EXPECT_EQ(cget("-kind", KIND_BIT), "mine");
    EXPECT_EQ(cget("-string", KIND_BIT), "error: unknown option \"-string\"");
}

TEST_F(ConfigTest, ConfigureInfoLists) {
    setColor(true);
    ASSERT_EQ(configure(""), TCL_OK) << result();
    /* A synonym asked for by name answers for the row it stands for. */
    EXPECT_EQ(info("-bg"), "-background background Background blue blue");
    EXPECT_EQ(info("-str"), "-string string String text text");
    EXPECT_EQ(info("-b"), "error: ambiguous option \"-b\"");
    // A value of two words makes the listing below show nested braces.
    ASSERT_EQ(configure("-string {a b}", UX_CONFIG_ARGV_ONLY), TCL_OK);
    // Rows come in table order, without the monochrome "-background" row and the nameless row. A
    // synonym has two elements, its name and the database name it stands for, and the others have
    // five. Missing names show as {}, and "-nodefault" lists "never" as its default although its
    // current value is empty.
    EXPECT_EQ(info(NULL),
	    "{-boolean boolean Boolean yes 1}"
	    " {-integer integer Integer 7 7}"
	    " {-real real Real 1.5 1.5}"
	    " {-string string String text {a b}}"
	    " {-uid uid Uid normal normal}"
	    " {-background background Background blue blue}"
	    " {-bg background}"
	    " {-foreground foreground Foreground white white}"
	    " {-fg foreground}"
	    " {-border border Border {} {}}"
	    " {-justify justify Justify left left}"
	    " {-anchor anchor Anchor center center}"
	    " {-window window Window {} {}}"
	    " {-width width Width 0 0}"
	    " {-attributes attributes Attributes normal normal}"
	    " {-custom custom Custom cc {length 2}}"
	    " {-copied {} {} 3 3}"
	    " {-kind kind Kind k k}"
	    " {-nodefault noDefault NoDefault never {}}");
}

TEST_F(ConfigTest, SynonymWithoutVisibleTarget) {
    UxConfigSpec specs[] = {
	{UX_CONFIG_COLOR, "-background", "background", "Background", "black",
	    UX_OFFSET(TestRecord, bg), UX_CONFIG_MONO_ONLY, NULL},
	{UX_CONFIG_SYNONYM, "-bg", "background", NULL, NULL, 0, 0, NULL},
	{UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
    };
    // Colour hides the one row that "-bg" could stand for, so the synonym itself is found but
    // leads nowhere.
    setColor(true);
    EXPECT_EQ(configure("-bg red", 0, specs), TCL_ERROR);
    EXPECT_EQ(result(), "couldn't find synonym for option \"-bg\"");
}

/*
 * A table the engine could only misread is the program's fault: its first
 * use panics, naming the row, whichever entry point comes first.
 */
TEST_F(ConfigTest, MalformedTablesPanic) {
    static UxCustomOption noProcs = {NULL, NULL, NULL};
    // The message is a regular expression, hence the escaped parentheses. The type numbers in it
    // are the values of the UX_CONFIG constants and change if those are renumbered.
    struct Case {
	UxConfigSpec row;
	const char *message;
    } cases[] = {
	{{99, "-odd", NULL, NULL, NULL, UX_OFFSET(TestRecord, integer), 0,
	    NULL}, "row 1 \\(\"-odd\", type 99\\) has an unknown type"},
	{{UX_CONFIG_INT, "odd", NULL, NULL, NULL,
	    UX_OFFSET(TestRecord, integer), 0, NULL},
	    "row 1 \\(\"odd\", type 2\\) has a name that is no option"},
	{{UX_CONFIG_SYNONYM, "-o", NULL, NULL, NULL, 0, 0, NULL},
	    "row 1 \\(\"-o\", type 10\\) is a synonym without a database name"},
	{{UX_CONFIG_CUSTOM, "-c", "c", "C", NULL, 0, 0, &noProcs},
	    "row 1 \\(\"-c\", type 14\\) is a custom row without its "
	    "procedures"},
    };
    for (const Case &c : cases) {
	// A good row comes first, so the bad one is row 1. The calls below name just the good
	// "-integer", which shows that the whole table is checked and not only the row asked for.
	UxConfigSpec specs[] = {
	    {UX_CONFIG_INT, "-integer", "integer", "Integer", "7",
		UX_OFFSET(TestRecord, integer), 0, NULL},
	    c.row,
	    {UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
	};
	std::string want = std::string("malformed option table: ") + c.message;

	SCOPED_TRACE(c.message);
	// The statement runs in a child process, so the table in this process stays unprepared and the
	// next call is again a first use.
	EXPECT_DEATH(configure("-integer 1", 0, specs), want);
	EXPECT_DEATH(Ux_ConfigureValue(interp, win, specs, (char *) &rec,
		"-integer", 0), want);
    }

    /* A continuation row needs an option row before it. */
    UxConfigSpec orphan[] = {
	{UX_CONFIG_INT, NULL, NULL, NULL, NULL,
	    UX_OFFSET(TestRecord, integer), 0, NULL},
	{UX_CONFIG_END, NULL, NULL, NULL, NULL, 0, 0, NULL}
    };
    // With no row before it the nameless row is row 0, and its missing name is printed as
    // "(none)".
    EXPECT_DEATH(Ux_ConfigureInfo(interp, win, orphan, (char *) &rec, NULL,
	    0), "row 0 \\(\"\\(none\\)\", type 2\\) continues no option row");
}

TEST_F(ConfigTest, FreeOptionsReleasesOwnedValues) {
    ASSERT_EQ(configure("-string abc -border {+ - |} -kind z"), TCL_OK)
	    << result();
    // The mask limits the release to rows with KIND_BIT, so "-string" and "-border" keep their
    // values until the call with mask 0. Freed fields must become NULL, because TearDown frees the
    // same record again.
    Ux_FreeOptions(testSpecs, (char *) &rec, KIND_BIT);
    EXPECT_EQ(rec.kind, nullptr);
    EXPECT_NE(rec.string, nullptr);		/* not of that kind */
    Ux_FreeOptions(testSpecs, (char *) &rec, 0);
    EXPECT_EQ(rec.string, nullptr);
    EXPECT_EQ(rec.border, nullptr);
}

} // namespace
