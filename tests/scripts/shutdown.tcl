# shutdown.tcl --
#
#	After "." is destroyed every toolkit command but exit answers
#	"toolkit uninstalled"; exit, puts and the other redirected commands
#	still work (testDone's report and exit use them).

source [file join [file dirname [info script]] testlib.tcl]

# The toolkit's commands; those not built yet do not exist (the
# interpreter's own update stands until the toolkit's replaces it: that
# one knows "update screen").
set toolkitCommands {bell bind bindtags curses destroy focus grid lower
    option pack place raise recorder tkwait update winfo button checkbutton
    entry frame label listbox menu menubutton message radiobutton scrollbar
    text toplevel tree}
set present {}
foreach cmd $toolkitCommands {
    if {[info commands $cmd] eq ""
	    || ($cmd eq "update" && [catch {update screen}])} {
	continue
    }
    lappend present $cmd
}

test shutdown-destroy {destroy .} {}

foreach cmd $present {
    testError shutdown-$cmd "$cmd .x -y z" {toolkit uninstalled}
    testError shutdown-$cmd-noargs $cmd {toolkit uninstalled}
}
test shutdown-exit-remains {llength [info commands exit]} 1
testError shutdown-exit-usage {exit a b c} \
    {wrong # args: should be "exit ?-noclear? ?returnCode?"}
testError shutdown-exit-number {exit foo} {expected integer but got "foo"}
testError shutdown-close {close stdout} \
    {may not close fileId "stdout" while in toolkit}
test shutdown-exec {exec echo still} still
test shutdown-exec-endwin {exec -endwin echo still} still

testDone
