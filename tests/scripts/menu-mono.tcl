# menu-mono.tcl -- the monochrome defaults of menus and menu buttons.
# uxrun: --term vt100
source [file join [file dirname [info script]] testlib.tcl]

menu .m
menubutton .b
testTable menu-mono {
    {{.m cget -activeattributes} reverse}
    {{.m cget -activebackground} black}
    {{.m cget -activeforeground} white}
    {{.m cget -selectcolor} white}
    {{.b cget -activeattributes} reverse}
    {{.b cget -disabledbackground} black}
    {{.b cget -disabledforeground} white}
    {{.b cget -indicatorforeground} white}
}

testDone
