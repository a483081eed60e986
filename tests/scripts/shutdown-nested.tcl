# shutdown-nested.tcl --
#
#	A Destroy binding shuts the toolkit down while an ancestor of its
#	window is itself being destroyed: that ancestor still finishes its
#	destruction, and its widget command goes with it.

source [file join [file dirname [info script]] testlib.tcl]

frame .x
frame .x.y
frame .x.y.z
bind .x.y.z <Destroy> {destroy .}
test shutdown-nested-destroy {destroy .x} {}
test shutdown-nested-no-widget-left {info commands .x*} {}
testError shutdown-nested-uninstalled {frame .a} {toolkit uninstalled}

testDone
