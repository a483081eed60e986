# mapping-settle.tcl --
# uxrun: --timeout 60
#
#	A window cut by its parent (or by the screen) that is asked again for
#	the size it was cut from keeps its curses window and gets no Map or
#	Expose: a script that answers Expose by managing the window again
#	settles instead of looping for ever.  A watchdog timer ends a loop
#	(it fires inside update) so that a regression fails here instead of
#	hanging.

source [file join [file dirname [info script]] testlib.tcl]

# Runs a case's setup, lets the arrangements run, then asks the bound
# script's manager once more.  Results: "settled" or "looped", the
# window's geometry, and the Expose events that the last request sent.
proc settle {w setup bound} {
    set ::exposes 0
    set ::looped 0
    uplevel #0 $setup
    bind $w <Expose> "incr ::exposes; $bound"
    set watchdog [after 3000 [list apply {{w} {
	set ::looped 1
	bind $w <Expose> {}
    }} $w]]
    update
    after cancel $watchdog
    set ::exposes 0
    uplevel #0 $bound
    update
    set result [list [expr {$::looped ? "looped" : "settled"}] \
	    [winfo geometry $w] $::exposes]
    foreach top {.m .t} {
	catch {destroy $top}
    }
    update
    return $result
}

# Each row: the window, the setup, the script its Expose binding runs,
# and what settle answers.
foreach {name w setup bound expected} {
    place-in-master .m.w {
	frame .m -width 10 -height 5
	place .m -x 0 -y 0
	frame .m.w
	place .m.w -x 0 -y 0 -width 30 -height 20
    } {place .m.w -x 1 -y 1} {settled 9x4+1+1 0}

    grid-no-propagate .m.w {
	frame .m -width 10 -height 5
	place .m -x 0 -y 0
	frame .m.w -width 30 -height 20
	grid propagate .m 0
	grid .m.w
    } {grid .m.w -padx 0} {settled 10x5+0+0 0}

    pack-master-replaced .m.w {
	frame .m
	place .m -x 0 -y 0 -width 100 -height 5
	frame .m.w -height 3
	pack .m.w -fill x
    } {place .m -x 0 -y 0 -width 100 -height 5} {settled 80x3+0+0 0}

    toplevel-past-screen .t {
	toplevel .t -width 20 -height 5
	place .t -x 0 -y 0 -width 100 -height 30
    } {place .t -x 0 -y 0 -width 100 -height 30} {settled 80x24+0+0 0}
} {
    test mapping-settle-$name [list settle $w $setup $bound] $expected
}

# A window whose cut geometry does change still gets its Map and Expose,
# once per change.
test mapping-settle-changed {
    frame .m -width 10 -height 5
    place .m -x 0 -y 0
    frame .m.w
    place .m.w -x 0 -y 0 -width 30 -height 20
    update
    set ::exposes 0
    bind .m.w <Expose> {incr ::exposes}
    place .m.w -x 2 -y 1
    update
    set result [list [winfo geometry .m.w] $::exposes]
    destroy .m
    set result
} {8x4+2+1 1}

testDone
