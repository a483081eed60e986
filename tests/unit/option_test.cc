/*
 * option_test.cc --
 *
 *	The option database through its C interface: which patterns reach
 *	which windows, priorities, and the lookup cache kept right across
 *	siblings, children, deep trees, class changes and destroyed windows
 *	(the script tests cover the option command and option files).
 */

#include "cursesScreen.h"

#include <string>
#include <vector>

namespace {

class OptionTest : public uxtest::CursesScreen {
protected:
    UxWindowRecord *frame = nullptr;	/* .f, class Frame */
    UxWindowRecord *button = nullptr;	/* .f.b, class Button */
    UxWindowRecord *label = nullptr;	/* .l, class Label */

    void SetUp() override {
	CursesScreen::SetUp();
	frame = makeChild(".f", "Frame");
	button = makeChild(".f.b", "Button");
	label = makeChild(".l", "Label");
    }

    UxWindowRecord *makeChild(const char *path, const char *className) {
	UxWindowRecord *winPtr =
		Ux_CreateWindowByPath(interp, mainWin, path, 0);

	EXPECT_NE(winPtr, nullptr) << Tcl_GetStringResult(interp);
	Ux_SetWindowClass(winPtr, className);
	return winPtr;
    }

    std::string get(UxWindowRecord *winPtr, const char *name,
	    const char *className) {
	Ux_Uid value = Ux_GetOption(winPtr, name, className);
	return value ? value : "<none>";
    }
};

struct Lookup {
    const char *path;
    const char *name;
    const char *className;
    const char *expected;
};

/*
 * One database, queried in an order that moves the cache between
 * siblings, children and parents; each answer must be what the patterns
 * and priorities give, whatever window was looked up before.
 */

TEST_F(OptionTest, PatternsReachTheirWindows) {
    struct Entry { const char *pattern, *value; int priority; };
    const Entry entries[] = {
	{"*background", "red", 20},
	{"*background", "blue", 10},		/* lower level: ignored */
	{"*foreground", "white", 40},
	{"*foreground", "black", 40},		/* same level, later: wins */
	{"*Button.background", "green", 30},
	{"*Button.relief", "raised", 20},
	{"Test.title", "app", 20},		/* exact: "." only */
	{"Test.f.width", "5", 20},		/* exact chain to .f */
	{"Test.b.height", "7", 20},		/* .b is no child of "." */
	{"*f*Height", "3", 20},			/* anything below .f */
	{"*Frame.pad", "2", 20},
	{"Foo.bar", "dropped", 80},		/* other application */
	{"bar", "root-leaf", 80},		/* exact leaf at the root */
	{"*Label.text", "low", 20},
	{"*text", "high", 60},			/* level beats specificity */
    };
    for (const Entry &e : entries) {
	Ux_AddOption(mainWin, e.pattern, e.value, e.priority);
    }
    const Lookup lookups[] = {
	{".f.b", "background", "Background", "green"},
	{".l", "background", "Background", "red"},
	{".f.b", "foreground", "Foreground", "black"},
	{".", "title", "Title", "app"},
	{".f", "title", "Title", "<none>"},
	{".f", "width", "Width", "5"},
	{".f.b", "width", "Width", "<none>"},
	{".l", "width", "Width", "<none>"},
	{".f.b", "relief", "Relief", "raised"},
	{".l", "relief", "Relief", "<none>"},
	{".f.b", "height", "Height", "3"},	/* by class */
	{".f.b", "height", NULL, "<none>"},	/* no class given */
	{".f", "height", "Height", "3"},	/* "*" matches no window */
	{".l", "height", "Height", "<none>"},
	{".f", "pad", "Pad", "2"},
	{".f.b", "pad", "Pad", "<none>"},
	{".", "bar", "Bar", "<none>"},
	{".l", "text", "Text", "high"},
	{".", "background", "Background", "red"},
	{".f.b", "background", "Background", "green"},
    };
    for (const Lookup &l : lookups) {
	UxWindowRecord *winPtr = Ux_FindWindowByPath(interp, l.path, mainWin);
	ASSERT_NE(winPtr, nullptr);
	EXPECT_EQ(get(winPtr, l.name, l.className), l.expected)
		<< l.path << " " << l.name;
    }
}

TEST_F(OptionTest, PriorityIsClampedAndLevelsOrderEntries) {
    Ux_AddOption(mainWin, "*a", "over", 500);	/* 100 */
    Ux_AddOption(mainWin, "*a", "later100", 100);
    Ux_AddOption(mainWin, "*b", "zero", 0);
    Ux_AddOption(mainWin, "*b", "negative", -7);	/* 0, later: wins */
    Ux_AddOption(mainWin, "*c", "high", 99);
    Ux_AddOption(mainWin, "*c", "low", 98);
    EXPECT_EQ(get(label, "a", NULL), "later100");
    EXPECT_EQ(get(label, "b", NULL), "negative");
    EXPECT_EQ(get(label, "c", NULL), "high");
}

TEST_F(OptionTest, LongFieldsCountTheirFirstHundredCharacters) {
    std::string name(150, 'q');

    Ux_AddOption(mainWin, ("*" + name).c_str(), "cut", 80);
    EXPECT_EQ(get(label, name.substr(0, 100).c_str(), NULL), "cut");
    EXPECT_EQ(get(label, name.c_str(), NULL), "<none>");
}

/*
 * Enough entries and depth to make every array and the level records grow
 * past their first sizes, looked up from the deepest window and back.
 */

TEST_F(OptionTest, DeepTreesAndManyEntries) {
    std::vector<UxWindowRecord *> chain = {mainWin};
    std::string path;

    for (int i = 0; i < 12; i++) {
	path += ".w" + std::to_string(i);
	chain.push_back(makeChild(path.c_str(), "Deep"));
    }
    for (int i = 0; i < 40; i++) {
	std::string n = std::to_string(i);
	Ux_AddOption(mainWin, ("*Deep.o" + n).c_str(), ("v" + n).c_str(), 20);
	Ux_AddOption(mainWin, ("*w3*p" + n).c_str(), ("p" + n).c_str(), 20);
    }
    Ux_AddOption(mainWin, "*w11.last", "deepest", 20);
    for (int i = 0; i < 40; i++) {
	std::string n = std::to_string(i);
	EXPECT_EQ(get(chain[12], ("o" + n).c_str(), NULL), "v" + n);
	EXPECT_EQ(get(chain[12], ("p" + n).c_str(), NULL), "p" + n);
    }
    EXPECT_EQ(get(chain[12], "last", NULL), "deepest");
    EXPECT_EQ(get(chain[11], "last", NULL), "<none>");
    EXPECT_EQ(get(chain[4], "p7", NULL), "p7");
    EXPECT_EQ(get(chain[3], "p7", NULL), "<none>");
    EXPECT_EQ(get(chain[12], "p39", NULL), "p39");
    EXPECT_EQ(get(mainWin, "o1", NULL), "<none>");
    EXPECT_EQ(get(chain[1], "o1", NULL), "v1");
}

TEST_F(OptionTest, ClassChangeIsSeenByTheNextLookup) {
    Ux_AddOption(mainWin, "*Button.color", "b", 20);
    Ux_AddOption(mainWin, "*Label.color", "l", 20);
    EXPECT_EQ(get(button, "color", NULL), "b");
    Ux_SetWindowClass(button, "Label");
    EXPECT_EQ(get(button, "color", NULL), "l");
    EXPECT_EQ(frame->optionLevel, 2);
    EXPECT_EQ(button->optionLevel, 3);
}

/*
 * A class change pops the window's level; the parent's own exact entries
 * were already off the stacks, so the parent must not be taken as set up.
 * (A frame asks for its class from the database and then sets it, after
 * which a lookup for its parent came next.)
 */

TEST_F(OptionTest, ClassChangeKeepsParentLookupsRight) {
    Ux_AddOption(mainWin, "Test.f.mine", "exact", 20);
    EXPECT_EQ(get(frame, "mine", NULL), "exact");
    EXPECT_EQ(get(button, "class", "Class"), "<none>");
    Ux_SetWindowClass(button, "Other");
    EXPECT_EQ(get(frame, "mine", NULL), "exact");
}

TEST_F(OptionTest, DestroyedWindowLeavesTheCache) {
    Ux_AddOption(mainWin, "*x", "1", 20);
    EXPECT_EQ(get(button, "x", NULL), "1");
    Ux_DeleteWindow(button);
    EXPECT_EQ(frame->optionLevel, -1);
    EXPECT_EQ(get(label, "x", NULL), "1");
    EXPECT_EQ(get(frame, "x", NULL), "1");
}

/*
 * A Destroy handler that asks for the dying window's options gets its
 * answer, but the window must not stay in the cache: the next lookup would
 * write into its freed record.
 */

static void
AskOnDestroy(ClientData clientData, UxEventRecord *eventPtr)
{
    std::string *answer = (std::string *) clientData;
    Ux_Uid value = Ux_GetOption(eventPtr->window, "x", "X");

    *answer = value ? value : "<none>";
}

TEST_F(OptionTest, DestroyHandlerLookupDoesNotKeepTheWindow) {
    std::string answer;

    Ux_AddOption(mainWin, "*f*x", "dying", 20);
    Ux_CreateEventHandler(button, UX_DESTROY, AskOnDestroy, &answer);
    Tcl_Preserve(button);
    Ux_DeleteWindow(button);
    EXPECT_EQ(answer, "dying");
    EXPECT_EQ(button->optionLevel, -1);
    Tcl_Release(button);
    EXPECT_EQ(get(label, "x", NULL), "<none>");
    EXPECT_EQ(get(frame, "x", NULL), "dying");
}

TEST_F(OptionTest, DestroyingTheMainWindowFreesTheDatabase) {
    std::string answer;

    Ux_AddOption(mainWin, "*x", "1", 20);
    EXPECT_EQ(get(button, "x", NULL), "1");
    Ux_CreateEventHandler(mainWin, UX_DESTROY, AskOnDestroy, &answer);
    Ux_DeleteWindow(mainWin);
    EXPECT_EQ(answer, "<none>");
}

} // namespace
