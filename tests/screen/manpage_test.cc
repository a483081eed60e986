/*
 * manpage_test.cc --
 *
 *	The reference pages as installed by "cmake --install": a page for
 *	each program, each toolkit command and each widget (a name whose
 *	page is shared points to it with ".so"), and on every widget's page
 *	each option that the widget's "configure" lists, with its database
 *	name, class and default, and the class bindings of the script
 *	library.
 */

#include "ready.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/* Runs in pelmo: checks the pages below the man directory argv[0] and
 * prints "missing: {...}" with every page or row not found. */
const char kCheck[] = R"(
set man [lindex $argv 0]
set missing {}
proc page {file} {
    global man
    if {![file exists $man/$file]} {
	return ""
    }
    set f [open $man/$file]
    set text [read $f]
    close $f
    if {[regexp {^\.so (\S+)} $text -> target]} {
	return [page $target]
    }
    return $text
}
foreach file {man1/pelmo.1 man1/netshell.1 man1/plainshell.1} {
    if {![string match *.SH* [page $file]]} {lappend missing $file}
}
foreach command {bell bind bindtags curses destroy exit focus grid lower
	option pack place raise recorder tkwait update winfo} {
    if {![string match *.SH* [page mann/$command.n]]} {lappend missing $command}
}
foreach kind {label button checkbutton radiobutton entry frame toplevel
	message scrollbar listbox menu menubutton text tree} {
    set text [page mann/$kind.n]
    if {$text eq ""} {
	lappend missing $kind
	continue
    }
    $kind .probe
    foreach spec [.probe configure] {
	set name [lindex $spec 0]
	set want "\\fB$name\\fR"
	if {[llength $spec] == 5} {
	    lassign $spec name db class default
	    set value [expr {$default eq "" ? "empty" : "\\fB$default\\fR"}]
	    set want "\\fB$name\\fR\nDatabase name \\fB$db\\fR, class\
		    \\fB$class\\fR, default $value."
	}
	if {[string first $want $text] < 0} {lappend missing "$kind $name"}
    }
    destroy .probe
}
# The class bindings come from the script library's own comments.
foreach {page words} {
    entry {Control-x cuts the selection}
    text {Control-n moves the focus on}
    listbox {extended: as browse}
    menubutton {F10 posts the first}
    scrollbar {on the trough beside the slider}
} {
    if {[string first $words [page mann/$page.n]] < 0} {
	lappend missing "$page bindings"
    }
}
puts stderr [list missing: $missing]
exit
)";

TEST(ManPages, InstalledWithEveryOption)
{
    ux::TempDir prefix;
    ASSERT_EQ(InstallBuild(prefix.path()), "");

    ux::Terminal t({ux::scriptFile(kCheck), prefix.path() + "/share/man"},
	    ScriptLibraryOptions());
    EXPECT_EQ(t.waitExit(), 0) << t.errorText();
    EXPECT_EQ(t.errorText(), "missing: {}\n");
}

}  // namespace
