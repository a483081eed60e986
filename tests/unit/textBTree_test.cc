/*
 * textBTree_test.cc --
 *
 *	The text widget's B-tree of lines and segments, driven directly:
 *	line insertion and deletion with node splits and merges, tag
 *	toggles and their summaries, and the index movements over it.  The
 *	consistency check runs after every change (it panics on a fault).
 */

#include <gtest/gtest.h>

#include "../../widgets/text/text.h"

#include <string.h>
#include <string>

namespace {

/* A tag record as the tree sees it: only its name is read. */
struct FakeTag {
    UxTextTag tag;
    explicit FakeTag(const char *name) {
	memset(&tag, 0, sizeof(tag));
	tag.name = (char *) name;
    }
};

class BTree : public ::testing::Test {
protected:
    UxBTree tree;

    void SetUp() override {
	tree = UxBTreeCreate();
	uxBTreeDebug = 1;
    }
    void TearDown() override {
	uxBTreeDebug = 0;
	UxBTreeDestroy(tree);
    }
    UxTextIndex at(int line, int byte) {
	UxTextIndex index;
	UxTextMakeByteIndex(tree, line, byte, &index);
	return index;
    }
    void insert(int line, int byte, const char *s) {
	UxTextIndex index = at(line, byte);
	UxBTreeInsertChars(&index, s);
    }
    void remove(int l1, int b1, int l2, int b2) {
	UxTextIndex i1 = at(l1, b1), i2 = at(l2, b2);
	UxBTreeDeleteChars(&i1, &i2);
    }
    void tag(FakeTag &t, int l1, int b1, int l2, int b2, int add) {
	UxTextIndex i1 = at(l1, b1), i2 = at(l2, b2);
	UxBTreeTag(&i1, &i2, &t.tag, add);
    }
    std::string lineText(int n) {
	std::string s;
	UxTextLine *linePtr = UxBTreeFindLine(tree, n);
	for (UxTextSegment *seg = linePtr->segPtr; seg; seg = seg->nextPtr) {
	    if (seg->typePtr == &uxTextCharType) {
		s.append(seg->body.chars, seg->size);
	    }
	}
	return s;
    }
    /* Start indices of every toggle of a tag, as "line.byte". */
    std::string toggles(FakeTag &t) {
	UxTextIndex first = at(0, 0), last = at(UxBTreeNumLines(tree), 0);
	UxTextSearch search;
	std::string s;
	UxBTreeStartSearch(&first, &last, &t.tag, &search);
	while (UxBTreeNextTag(&search)) {
	    s += std::to_string(UxBTreeLineIndex(search.curIndex.linePtr))
		    + "." + std::to_string(search.curIndex.byteIndex) + " ";
	}
	return s;
    }
};

TEST_F(BTree, NewTreeAndLineLookup)
{
    EXPECT_EQ(UxBTreeNumLines(tree), 1);
    EXPECT_EQ(UxBTreeFindLine(tree, -1), nullptr);
    EXPECT_EQ(UxBTreeFindLine(tree, 2), nullptr);
    EXPECT_NE(UxBTreeFindLine(tree, 1), nullptr);
    insert(0, 0, "ab\ncd\n");
    EXPECT_EQ(tree->rootPtr->numLines, 4);
    EXPECT_EQ(lineText(0), "ab\n");
    EXPECT_EQ(lineText(1), "cd\n");
    EXPECT_EQ(lineText(2), "\n");
    insert(0, 1, "");
    EXPECT_EQ(lineText(0), "ab\n");
}

TEST_F(BTree, SplitsAndMergesNodes)
{
    insert(0, 0, "\n\n\n\n\n\n\n\n\n\n\n\n");
    ASSERT_EQ(tree->rootPtr->numLines, 14);
    ASSERT_EQ(tree->rootPtr->level, 1);
    ASSERT_EQ(tree->rootPtr->numChildren, 2);
    EXPECT_EQ(tree->rootPtr->children.nodePtr->numLines, 6);
    EXPECT_EQ(tree->rootPtr->children.nodePtr->nextPtr->numLines, 8);

    /* Enough lines for three levels; every line numbered by its text. */
    std::string text;
    for (int i = 0; i < 2000; i++) {
	text += "l" + std::to_string(i) + "\n";
    }
    insert(0, 0, text.c_str());
    EXPECT_GE(tree->rootPtr->level, 2);
    for (int i : {0, 7, 999, 1999}) {
	EXPECT_EQ(lineText(i), "l" + std::to_string(i) + "\n");
	EXPECT_EQ(UxBTreeLineIndex(UxBTreeFindLine(tree, i)), i);
    }
    /* Deleting most of it, across nodes, merges and collapses them. */
    remove(3, 1, 1990, 2);
    EXPECT_EQ(lineText(3), "l990\n");
    EXPECT_EQ(lineText(4), "l1991\n");
    remove(0, 0, UxBTreeNumLines(tree) - 1, 0);
    EXPECT_EQ(UxBTreeNumLines(tree), 1);
    EXPECT_EQ(tree->rootPtr->level, 0);
}

TEST_F(BTree, TagTogglesAndSummaries)
{
    FakeTag a("a"), b("b");
    std::string text;

    for (int i = 0; i < 300; i++) {
	text += "0123456789\n";
    }
    insert(0, 0, text.c_str());

    tag(a, 2, 2, 2, 2, 1);		/* Empty range: no toggle. */
    EXPECT_EQ(toggles(a), "");
    tag(a, 10, 3, 250, 5, 1);
    tag(a, 250, 5, 260, 0, 1);		/* Meets the range's end: one range. */
    EXPECT_EQ(toggles(a), "10.3 260.0 ");
    tag(a, 100, 0, 101, 0, 0);		/* A hole: two ranges. */
    EXPECT_EQ(toggles(a), "10.3 100.0 101.0 260.0 ");
    tag(b, 200, 0, 200, 4, 1);

    UxTextIndex i = at(200, 1);
    EXPECT_TRUE(UxBTreeCharTagged(&i, &a.tag));
    EXPECT_TRUE(UxBTreeCharTagged(&i, &b.tag));
    i = at(100, 5);
    EXPECT_FALSE(UxBTreeCharTagged(&i, &a.tag));
    i = at(10, 2);
    EXPECT_FALSE(UxBTreeCharTagged(&i, &a.tag));
    i = at(10, 3);
    EXPECT_TRUE(UxBTreeCharTagged(&i, &a.tag));

    int n;
    i = at(200, 2);
    UxTextTag **tags = UxBTreeGetTags(&i, &n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(tags[0], &b.tag);		/* First seen first. */
    EXPECT_EQ(tags[1], &a.tag);
    Ux_Free(tags);
    i = at(5, 0);
    EXPECT_EQ(UxBTreeGetTags(&i, &n), nullptr);
    EXPECT_EQ(n, 0);

    /* Deleting across the toggles keeps them at the deletion point and
     * moves their counts with the joined line. */
    remove(50, 0, 220, 0);
    EXPECT_EQ(toggles(a), "10.3 90.0 ");	/* The off/on pair dropped. */
    remove(0, 0, UxBTreeNumLines(tree) - 1, 0);
    UxTextIndex first = at(0, 0), end = at(UxBTreeNumLines(tree), 0);
    UxBTreeTag(&first, &end, &a.tag, 0);
    UxBTreeTag(&first, &end, &b.tag, 0);
    EXPECT_EQ(tree->rootPtr->summaryPtr, nullptr);
}

/* The sanitizer build checks the tree after every change also without
 * the debug flag; other builds check only with it. */
TEST_F(BTree, SanitizerBuildChecksAfterEveryChange)
{
    FakeTag t("t");

    insert(0, 0, "abc\n");
    tag(t, 0, 0, 0, 2, 1);
    uxBTreeDebug = 0;
    tree->rootPtr->summaryPtr->toggleCount++;	/* Odd: broken. */
    if (UX_TEXT_CHECK_ALWAYS) {
	EXPECT_DEATH(insert(0, 1, "x"), "odd toggle count for \"t\"");
    } else {
	insert(0, 1, "x");
	EXPECT_EQ(lineText(0), "axbc\n");
    }
    tree->rootPtr->summaryPtr->toggleCount--;
}

TEST_F(BTree, IndexMovementsAcrossLines)
{
    insert(0, 0, "a\xc3\xa9z\nxy\n");
    UxTextIndex i = at(0, 2), j;
    char buffer[UX_TEXT_INDEX_SIZE];

    EXPECT_EQ(i.byteIndex, 3);		/* Inside a character: the next. */
    UxTextPrintIndex(&i, buffer);
    EXPECT_STREQ(buffer, "1.2");
    UxTextIndexForwChars(&i, 3, &j);	/* z, newline, x. */
    UxTextPrintIndex(&j, buffer);
    EXPECT_STREQ(buffer, "2.1");
    UxTextIndexBackChars(&j, 4, &j);
    UxTextPrintIndex(&j, buffer);
    EXPECT_STREQ(buffer, "1.1");
    UxTextIndexBackChars(&j, 10, &j);
    EXPECT_EQ(UxTextIndexCmp(&j, &(i = at(0, 0))), 0);
    UxTextIndexForwChars(&j, 100, &j);
    UxTextPrintIndex(&j, buffer);
    EXPECT_STREQ(buffer, "4.0");	/* Stops at the end. */
    UxTextIndexForwBytes(&(i = at(0, 0)), 6, &j);
    UxTextPrintIndex(&j, buffer);
    EXPECT_STREQ(buffer, "2.1");
    UxTextIndexBackBytes(&j, 100, &j);
    UxTextPrintIndex(&j, buffer);
    EXPECT_STREQ(buffer, "1.0");
    UxTextMakeCharIndex(tree, 0, 99, &j);
    EXPECT_EQ(j.byteIndex, 4);		/* The line's newline. */
}

}  // namespace
