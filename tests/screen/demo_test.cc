/*
 * demo_test.cc --
 *
 *	The demo as a user meets it: started on a database path, a record is
 *	typed into the form and saved, a scanned bar code fills the form,
 *	and what was stored is read back from the database file with the
 *	sqlite3 command; without a path the database is made in the home
 *	directory.  A record is found in the list by the mouse, its notes
 *	edited in the text and saved from the menu bar, the tree regrouped
 *	through a cascade's radio entry, the About toplevel opened and
 *	closed, a check entry clicked, and the demo left by a menu letter
 *	(saving the notes).
 */

#include "ready.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

ux::TermOptions
DemoOptions(const std::string &home)
{
    ux::TermOptions options = ScriptLibraryOptions();

    options.env["HOME"] = home;
    options.env["ESCDELAY"] = "50";
    return options;
}

const std::string kDemo = std::string(UX_SOURCE_DIR) + "/demo/demo.tcl";

/* The rows of the deliveries table (the given columns), read in another
 * pelmo. */

std::string
StoredRows(const std::string &dbPath,
	const std::string &columns = "barcode, article, quantity, unit,"
	    " checked, urgent")
{
    ux::Terminal query({ux::scriptFile(
	    "sqlite3 db {" + dbPath + "}\n"
	    "puts stderr \"rows=[db eval {SELECT " + columns
	    + " FROM deliveries ORDER BY id}]\n=end=\"\n"
	    "db close; exit\n")}, DemoOptions("/nonexistent"));

    EXPECT_EQ(query.waitExit(), 0) << query.errorText();
    std::string text = query.errorText();
    size_t at = text.find("rows=");
    size_t end = text.find("\n=end=", at);
    return at == std::string::npos || end == std::string::npos
	    ? "(none: " + text + ")" : text.substr(at + 5, end - at - 5);
}

/* Types a record into the form from the bar code field: code, Tab,
 * article, Tab, quantity. */
void
TypeRecord(ux::Terminal &t, const std::string &code,
	const std::string &article, const std::string &quantity)
{
    t.type(code);
    t.key(VTERM_KEY_TAB);
    t.type(article);
    t.key(VTERM_KEY_TAB);
    t.type(quantity);
}

TEST(Demo, StoresTypedAndScannedRecords)
{
    ux::TempDir dir;
    std::string dbPath = dir.path() + "/goods.db";
    ux::Terminal t({kDemo, dbPath}, DemoOptions(dir.path()));

    ASSERT_TRUE(t.waitForText("nothing stored yet")) << t.dump()
	    << t.errorText();
    ASSERT_TRUE(t.waitForText("Ctrl-B")) << t.dump();
    t.waitQuiet();

    /* Typed: bar code, Tab, article, Tab, quantity, Return saves. */
    TypeRecord(t, "4006381333931", "Pencils HB", "12");
    t.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t.waitForText("Saved record 1: 12 pieces of Pencils HB"))
	    << t.dump() << t.errorText();
    ASSERT_TRUE(t.waitForText("(1 in all)")) << t.dump();
    int row, col;
    ASSERT_TRUE(t.waitForText("4006381333931  Pencils HB")) << t.dump();
    ASSERT_TRUE(t.find("4006381333931  Pencils HB", &row, &col)) << t.dump();

    /* Scanned: the known code brings its article; the quantity follows. */
    t.burst("\x02" "4006381333931" "\x03");
    ASSERT_TRUE(t.waitForText("(known article)")) << t.dump();
    t.waitQuiet();
    /* The unit chosen with the keys is the one stored and reported. */
    t.type("5");
    t.key(VTERM_KEY_TAB);
    t.key(VTERM_KEY_TAB);
    t.type(" ");			/* boxes */
    t.key(VTERM_KEY_TAB, VTERM_MOD_SHIFT);
    t.key(VTERM_KEY_TAB, VTERM_MOD_SHIFT);
    t.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t.waitForText("Saved record 2: 5 boxes of Pencils HB"))
	    << t.dump() << t.errorText();

    /* An empty form is refused with a word on what is missing. */
    t.key(VTERM_KEY_TAB);
    t.key(VTERM_KEY_TAB);
    t.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t.waitForText("Scan or type the bar code first.")) << t.dump();

    t.type("\x11");			/* Control-q */
    EXPECT_EQ(t.waitExit(), 0) << t.errorText();

    EXPECT_EQ(StoredRows(dbPath),
	    "4006381333931 {Pencils HB} 12 pieces 1 0 "
	    "4006381333931 {Pencils HB} 5 boxes 1 0");
}

TEST(Demo, MakesItsDatabaseInTheHomeDirectory)
{
    ux::TempDir dir;
    ux::Terminal t({kDemo}, DemoOptions(dir.path()));

    ASSERT_TRUE(t.waitForText("pelmo-demo.db")) << t.dump() << t.errorText();
    t.waitQuiet();
    t.type("\x11");
    EXPECT_EQ(t.waitExit(), 0) << t.errorText();

    struct stat st;
    EXPECT_EQ(stat((dir.path() + "/pelmo-demo.db").c_str(), &st), 0);
    EXPECT_EQ(StoredRows(dir.path() + "/pelmo-demo.db"), "");
}

TEST(Demo, NotesMenusAndTree)
{
    ux::TempDir dir;
    std::string dbPath = dir.path() + "/goods.db";
    ux::Terminal t({kDemo, dbPath}, DemoOptions(dir.path()));

    ASSERT_TRUE(t.waitForText("nothing stored yet")) << t.dump()
	    << t.errorText();
    t.waitQuiet();

    /* Two records: one saved by Return, one by a click on Save. */
    TypeRecord(t, "4006381333931", "Pencils HB", "12");
    t.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t.waitForText("Saved record 1")) << t.dump();
    TypeRecord(t, "111", "Paper A4", "3");
    int row, col;
    ASSERT_TRUE(t.waitForText("[ Save ]")) << t.dump();
    ASSERT_TRUE(t.find("[ Save ]", &row, &col)) << t.dump();
    t.click(1, col + 2, row);
    ASSERT_TRUE(t.waitForText("Saved record 2: 3 pieces of Paper A4"))
	    << t.dump() << t.errorText();
    ASSERT_TRUE(t.waitForText("(2 in all)")) << t.dump();
    ASSERT_TRUE(t.waitForText("Notes of record 2")) << t.dump();

    /* The tree groups them by article. */
    ASSERT_TRUE(t.waitForText("Records by article")) << t.dump();
    /* The title is drawn before the rows below it. */
    EXPECT_TRUE(t.waitUntil([&] {
	return t.find("Paper A4     ") && t.find("#1 12 pieces");
    })) << t.dump();

    /* Found in the list, by a click on its row: its notes come up. */
    ASSERT_TRUE(t.waitForText("4006381333931  Pencils HB")) << t.dump();
    ASSERT_TRUE(t.find("4006381333931  Pencils HB", &row, &col)) << t.dump();
    t.click(1, col, row);
    ASSERT_TRUE(t.waitForText("Notes of record 1")) << t.dump();
    ASSERT_TRUE(t.find("Notes of record 1", &row, &col));
    t.click(1, col + 2, row + 1);
    t.type("Box 3 was wet.\rDried.");
    ASSERT_TRUE(t.waitForText("Dried.")) << t.dump();

    /* File > Save notes from the keyboard. */
    t.functionKey(10);
    ASSERT_TRUE(t.waitForText("Save notes")) << t.dump();
    t.key(VTERM_KEY_DOWN);
    t.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t.waitForText("Notes of record 1 saved.")) << t.dump();

    /* View > Group tree by > Day: a cascade and a radio entry. */
    t.functionKey(10);
    t.key(VTERM_KEY_RIGHT);
    t.key(VTERM_KEY_RIGHT);
    ASSERT_TRUE(t.waitForText("Group tree by")) << t.dump();
    t.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t.waitForText("Day")) << t.dump();
    t.key(VTERM_KEY_DOWN);
    t.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t.waitForText("Records by day")) << t.dump();

    /* Help > About (Left from File goes round to Help) opens a toplevel;
     * its Close button gives the focus back to the notes. */
    t.functionKey(10);
    t.key(VTERM_KEY_LEFT);
    ASSERT_TRUE(t.waitForText("About")) << t.dump();
    t.type("a");
    ASSERT_TRUE(t.waitForText("and this toplevel")) << t.dump();
    t.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t.waitUntil([&] { return !t.find("and this toplevel"); }))
	    << t.dump();
    t.type(" Seen.");
    ASSERT_TRUE(t.waitForText("Dried. Seen.")) << t.dump();

    /* By the mouse: View > Newest first turns the list round; the mouse
     * still works after the menu: a click on a row shows its notes. */
    ASSERT_TRUE(t.waitForText(" View ")) << t.dump();
    ASSERT_TRUE(t.find(" View ", &row, &col)) << t.dump();
    t.click(1, col + 2, row);
    ASSERT_TRUE(t.waitForText("Newest first")) << t.dump();
    ASSERT_TRUE(t.find("Newest first", &row, &col));
    t.click(1, col, row);
    ASSERT_TRUE(t.waitForText("oldest first (2 in all)")) << t.dump();
    /* The list's redraw may reach the terminal after the title's, and the
     * row was on the screen before, one row up: wait until record 2 stands
     * below record 1. */
    int pencilsRow;
    ASSERT_TRUE(t.waitUntil([&] {
	return t.find("4006381333931  Pencils HB", &pencilsRow)
		&& t.find("111            Paper A4", &row, &col)
		&& row == pencilsRow + 1;
    })) << t.dump();
    t.click(1, col, row);
    ASSERT_TRUE(t.waitForText("Notes of record 2")) << t.dump();

    /* File, then its Quit by the underlined letter. */
    t.functionKey(10);
    ASSERT_TRUE(t.waitForText("Quit")) << t.dump();
    t.type("q");
    EXPECT_EQ(t.waitExit(), 0) << t.errorText();

    EXPECT_EQ(StoredRows(dbPath, "id, article, quantity, notes"),
	    "1 {Pencils HB} 12 {Box 3 was wet.\nDried. Seen.} 2 {Paper A4} 3 {}");
}

}  // namespace
