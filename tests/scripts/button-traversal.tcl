# button-traversal.tcl --
#
#	Keyboard focus traversal of the script library (the Tab and BackTab
#	bindings call it): the order of the window tree, round the ends, and
#	which windows take the focus (mapped, -takefocus true, not disabled,
#	not in another toplevel).  The button classes' bindings exist and
#	can be listed and replaced with bind.

source [file join [file dirname [info script]] testlib.tcl]

frame .f
button .f.b1
button .f.b2
label .l
button .b3
button .off -takefocus 0
button .dis -state disabled
button .hidden
checkbutton .yes -takefocus yes
frame .g -takefocus 1
radiobutton .g.r
toplevel .t
button .t.b
pack .f.b1 .f.b2
pack .f .l .b3 .off .dis .yes .g
pack .g.r
pack .t.b
update

testTable traversal-forward {
    {{::ux::FocusNext .} .f.b1}
    {{focus} .f.b1}
    {{::ux::FocusNext .f.b1} .f.b2}
    {{::ux::FocusNext .f.b2} .b3}
    {{::ux::FocusNext .b3} .yes}
    {{::ux::FocusNext .yes} .g}
    {{::ux::FocusNext .g} .g.r}
    {{::ux::FocusNext .g.r} .f.b1}
    {{lsearch -glob [::ux::TraversalOrder .] .t*} -1}
    {{::ux::TraversalOrder .t} {.t .t.b}}
}
testTable traversal-backward {
    {{::ux::FocusPrev .f.b1} .g.r}
    {{::ux::FocusPrev .g.r} .g}
    {{::ux::FocusPrev .f.b2} .f.b1}
    {{::ux::FocusPrev .} .g.r}
}

# A window that does not take the focus still starts a walk; a walk from
# a window that is gone starts at the focus.
testTable traversal-start {
    {{::ux::FocusNext .l} .b3}
    {{::ux::FocusNext .dis} .yes}
    {{focus .b3; ::ux::FocusNext ??} .yes}
    {{.dis configure -state normal; ::ux::FocusNext .b3} .dis}
    {{pack forget .f.b1; update; ::ux::FocusNext .} .f.b2}
}

# Nothing to go to: the focus stays.
toplevel .empty
label .empty.l
pack .empty.l
update
testTable traversal-nothing {
    {{focus .empty.l; ::ux::FocusNext .empty.l} {}}
    {{focus} .empty.l}
}

testTable traversal-bindings {
    {{bind all <Tab>} {::ux::FocusNext %W}}
    {{bind all <BackTab>} {::ux::FocusPrev %W}}
    {{lsort [bind Button]} {<1> <ButtonRelease-1> <FocusIn> <FocusOut> <Key-space> <Return>}}
    {{lsort [bind Checkbutton]} {<1> <ButtonRelease-1> <FocusIn> <FocusOut> <Key-space> <Return>}}
    {{lsort [bind Radiobutton]} {<1> <ButtonRelease-1> <FocusIn> <FocusOut> <Key-space> <Return>}}
    {{bind Label} {}}
}

# The focus shows as the active state.
testTable traversal-active {
    {{focus .b3; .b3 cget -state} active}
    {{focus .yes; list [.b3 cget -state] [.yes cget -state]} {normal active}}
}

testDone
