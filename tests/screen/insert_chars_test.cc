/*
 * insert_chars_test.cc --
 *
 *	Characters typed into the middle of a line reach the terminal as an
 *	insertion (the rest of the row moved right by the terminal) where
 *	the terminal can insert characters: the screen must show exactly
 *	what a full redraw shows, also beside other windows on the same
 *	row, with wide characters, with lines that wrap, and for keys typed
 *	in one burst.
 */

#include "ready.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char *kSetUp =
    "text .t -width 40 -height 3 -wrap char\n"
    "place .t -x 0 -y 0\n"
    "label .r -text RIGHTSIDE; place .r -x 42 -y 0\n"
    "label .b -text BELOW; place .b -x 42 -y 1\n"
    "focus .t\n";

/* Cells 0-39 of a row, trailing blanks removed. */
std::string
TextCells(const ux::Terminal &t, int row)
{
    std::string text = t.cells(row, 0, 40);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

/* Whether the bytes hold xterm's insert-character sequence ESC [ n @. */
bool
HasInsertion(const std::string &bytes)
{
    for (size_t at = bytes.find("\033["); at != std::string::npos;
	    at = bytes.find("\033[", at + 1)) {
	size_t end = bytes.find_first_not_of("0123456789", at + 2);
	if (end != std::string::npos && end > at + 2 && bytes[end] == '@') {
	    return true;
	}
    }
    return false;
}

TEST(InsertChars, TypedMidLineShowsWhatARedrawShows)
{
    struct {
	const char *line;	/* The text line (UTF-8). */
	const char *index;	/* Where the keys go. */
	const char *keys;
	bool burst;		/* All keys in one write. */
	const char *row0;	/* Cells 0-39 of rows 0 and 1 afterwards. */
	const char *row1;
    } cases[] = {
	{"The quick brown fox jumps over", "1.4", "ABC", false,
	    "The ABCquick brown fox jumps over", ""},
	{"The quick brown fox jumps over", "1.10", "xyz", true,
	    "The quick xyzbrown fox jumps over", ""},
	{"0123456789012345678901234567890123456", "1.5", "abcde", false,
	    "01234abcde567890123456789012345678901234", "56"},
	{"wide \xE6\x97\xA5\xE6\x9C\xAC after it", "1.2", "QQ", false,
	    "wiQQde \xE6\x97\xA5\xE6\x9C\xAC after it", ""},
    };

    bool inserted = false;
    for (const auto &c : cases) {
	SCOPED_TRACE(c.line);
	auto t = StartReady(std::string(kSetUp) + ".t insert end {" + c.line
		+ "}\n.t mark set insert " + c.index + "\n");
	size_t before = t->output().size();
	if (c.burst) {
	    t->type(c.keys);
	} else {
	    for (const char *k = c.keys; *k != '\0'; k++) {
		t->type(std::string(1, *k));
		t->waitQuiet(30);
	    }
	}
	t->waitQuiet(150);
	EXPECT_EQ(TextCells(*t, 0), c.row0) << t->dump();
	EXPECT_EQ(TextCells(*t, 1), c.row1) << t->dump();
	EXPECT_EQ(t->cells(0, 40, 12), "  RIGHTSIDE ") << t->dump();
	EXPECT_EQ(t->cells(1, 40, 8), "  BELOW ") << t->dump();
	inserted = inserted || HasInsertion(t->output().substr(before));
    }
    EXPECT_TRUE(inserted) << "no case went through insert-character";
}

/*
 * Text inserted by a script while the hardware cursor stands elsewhere
 * (in an entry below): the insertion starts with a cursor move, which must
 * reach the terminal before it.
 */
TEST(InsertChars, InsertedWhileTheCursorIsElsewhere)
{
    auto t = StartReady(std::string(kSetUp)
	    + ".t insert end {The quick brown fox jumps over}\n"
	    "entry .e -width 20; place .e -x 5 -y 10; focus .e\n"
	    "after 300 {.t insert 1.4 {red }; puts stderr step1}\n"
	    "after 600 {.t insert 1.0 {A }; puts stderr step2}\n");
    size_t before = t->output().size();
    ASSERT_TRUE(t->waitForError("step1\n")) << t->errorText();
    t->waitQuiet(100);
    EXPECT_EQ(TextCells(*t, 0), "The red quick brown fox jumps over")
	    << t->dump();
    ASSERT_TRUE(t->waitForError("step2\n")) << t->errorText();
    t->waitQuiet(100);
    EXPECT_EQ(TextCells(*t, 0), "A The red quick brown fox jumps over")
	    << t->dump();
    EXPECT_EQ(t->cells(0, 40, 12), "  RIGHTSIDE ") << t->dump();
    EXPECT_TRUE(HasInsertion(t->output().substr(before)));
    EXPECT_EQ(t->cursorRow(), 10) << t->dump();
}

} // namespace
