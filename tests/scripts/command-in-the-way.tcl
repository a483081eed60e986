# command-in-the-way.tcl --
#
#	A new widget whose path is already the name of a command: the command
#	goes before the window is made.  When that command is a renamed
#	widget command, deleting it destroys its window, which may be the new
#	widget's parent or "."; creation then fails as for any window whose
#	parent is gone, and nothing reads a freed window.

source [file join [file dirname [info script]] testlib.tcl]

testTable command-in-the-way {
    {{proc .p {} {return proc}; label .p; list [winfo class .p] [.p cget -text]}
	{Label {}}}
    {{frame .a; rename .a .a.b; label .a.b} -error {bad window path name ".a"}}
    {{list [winfo exists .a] [info commands .a*]} {0 {}}}
    {{frame .f; label .f.l; rename .f.l .f.m; button .f.m -text B;
      list [winfo class .f.m] [winfo exists .f.l] [lsort [info commands .f.*]]}
	{Button 0 .f.m}}
    {{frame .g; bind .g <Destroy> {frame .g}; rename .g .h; entry .h;
      list [winfo class .h] [winfo exists .g]} {Entry 0}}
    {{frame .k; label .k} -error {window name "k" already exists in parent}}
    {{list [winfo class .k] [info commands .k]} {Frame .k}}
}

# The renamed command of "." itself: deleting it ends the toolkit.
rename . .m
testError command-in-the-way-main {label .m} {toolkit uninstalled}

testDone
