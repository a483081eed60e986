# wincmd-tree.tcl --
#
#	The window commands on frames arranged by the placer and the packer:
#	winfo against the geometry they were given, destroy of several
#	windows, stacking, and tkwait on windows that a timer or a binding
#	maps, unmaps or destroys.

source [file join [file dirname [info script]] testlib.tcl]

frame .a -width 20 -height 6
frame .a.in -width 4 -height 2
frame .b -width 10 -height 3
frame .hidden -width 7 -height 2
place .a -x 10 -y 4
place .a.in -x 3 -y 2
place .b -x 50 -y 15
update

testTable winfo-placed {
    {{winfo children .} {.a .b .hidden}}
    {{winfo children .a} .a.in}
    {{winfo manager .a} place}
    {{winfo manager .hidden} {}}
    {{winfo geometry .a} 20x6+10+4}
    {{winfo geometry .a.in} 4x2+3+2}
    {{list [winfo x .a.in] [winfo y .a.in]} {3 2}}
    {{list [winfo width .a.in] [winfo height .a.in]} {4 2}}
    {{list [winfo rootx .a.in] [winfo rooty .a.in]} {13 6}}
    {{list [winfo reqwidth .hidden] [winfo reqheight .hidden]} {7 2}}
    {{list [winfo ismapped .a.in] [winfo ismapped .hidden]} {1 0}}
    {{list [winfo name .a.in] [winfo parent .a.in] [winfo toplevel .a.in]}
	{in .a .}}
    {{winfo class .a} Frame}
    {{winfo containing 13 6} .a.in}
    {{winfo containing 16 7} .a.in}
    {{winfo containing 17 7} .a}
    {{winfo containing 10 4} .a}
    {{winfo containing 9 4} .}
    {{winfo containing 59 17} .b}
}

# The packer's slaves answer "pack"; a slave given to another manager
# answers that one.
frame .p -width 30 -height 4
place .p -x 0 -y 18
frame .p.x -width 5 -height 1
pack .p.x
update
testTable winfo-managers {
    {{winfo manager .p.x} pack}
    {{place .p.x -x 1 -y 1; winfo manager .p.x} place}
    {{place forget .p.x; winfo manager .p.x} {}}
}

testTable restack {
    {{lower .a; winfo children .} {.b .hidden .p .a}}
    {{raise .a .b; winfo children .} {.a .b .hidden .p}}
    {{lower .b .p.x; winfo children .} {.a .hidden .p .b}}
    {{raise .a.in .b} -error {can't raise ".a.in" above ".b"}}
    {{lower .b .a.in} {}}
    {{winfo children .} {.a .b .hidden .p}}
}

# destroy works through its names in order and stops at a bad one.
frame .d1
frame .d1.c
frame .d2
testTable destroy {
    {{destroy .d1 .nosuch .d2} -error {bad window path name ".nosuch"}}
    {{list [winfo exists .d1] [winfo exists .d1.c] [winfo exists .d2]}
	{0 0 1}}
    {{destroy .d2; winfo exists .d2} 0}
}

# tkwait window: the window is destroyed by a timer, or by a binding that
# another window's mapping runs.
frame .w1
frame .w2
frame .trigger -width 2 -height 1
bind .trigger <Map> {destroy .w2}
testTable tkwait-window {
    {{after 10 {destroy .w1}; tkwait window .w1; winfo exists .w1} 0}
    {{after 10 {place .trigger -x 0 -y 0}; tkwait w .w2; winfo exists .w2}
	0}
}

# tkwait visibility: mapped, unmapped, destroyed, or mapped and destroyed
# in one pass of the event loop.
frame .v -width 3 -height 1
frame .v2 -width 3 -height 1
testTable tkwait-visibility {
    {{after 10 {place .v -x 70 -y 0}; tkwait visibility .v; winfo ismapped .v}
	1}
    {{after 10 {place forget .v}; tkwait visibility .v; winfo ismapped .v} 0}
    {{after 10 {place .v2 -x 70 -y 1; update idletasks; destroy .v2}
      tkwait visibility .v2
      winfo exists .v2} 0}
    {{after 10 {destroy .v}; tkwait vis .v; winfo exists .v} 0}
}

testDone
