/*
 * demo_test.cc --
 *
 *	The demo as a user meets it: started on a database path, a record is
 *	typed into the form and saved, a scanned bar code fills the form,
 *	and what was stored is read back from the database file with the
 *	sqlite3 command; without a path the database is made in the home
 *	directory.
 */

#include "terminal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

ux::TermOptions
DemoOptions(const std::string &home)
{
    ux::TermOptions options;

    options.env["UX_LIBRARY"] = std::string(UX_SOURCE_DIR) + "/library";
    options.env["HOME"] = home;
    return options;
}

const std::string kDemo = std::string(UX_SOURCE_DIR) + "/demo/demo.tcl";

/* The rows of the deliveries table, read in another pelmo. */

std::string
StoredRows(const std::string &dbPath)
{
    ux::Terminal query({ux::scriptFile(
	    "sqlite3 db {" + dbPath + "}\n"
	    "puts stderr \"rows=[db eval {SELECT barcode, article, quantity,"
	    " unit, checked, urgent FROM deliveries ORDER BY id}]\"\n"
	    "db close; exit\n")}, DemoOptions("/nonexistent"));

    EXPECT_EQ(query.waitExit(), 0) << query.errorText();
    std::string text = query.errorText();
    size_t at = text.find("rows=");
    return at == std::string::npos ? "(none: " + text + ")"
	    : text.substr(at + 5, text.find('\n', at) - at - 5);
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
    t.type("4006381333931");
    t.key(VTERM_KEY_TAB);
    t.type("Pencils HB");
    t.key(VTERM_KEY_TAB);
    t.type("12");
    t.key(VTERM_KEY_ENTER);
    ASSERT_TRUE(t.waitForText("Saved record 1: 12 pieces of Pencils HB"))
	    << t.dump() << t.errorText();
    ASSERT_TRUE(t.waitForText("(1 in all)")) << t.dump();
    int row, col;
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

}  // namespace
