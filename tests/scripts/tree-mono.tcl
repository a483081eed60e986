# uxrun: --term vt100
#
# tree-mono.tcl --
#
#	The monochrome rows of the tree's option table: on a screen without
#	colours the active colours and attributes have their own defaults;
#	the others are those of a colour screen.

source [file join [file dirname [info script]] testlib.tcl]

tree .t
testTable tree-mono-defaults {
    {{lmap o {-activeattributes -activebackground -activeforeground} {lindex [.t configure $o] 3}} {reverse black white}}
    {{lmap o {-activeattributes -activebackground -activeforeground} {.t cget $o}} {reverse black white}}
    {{lmap o {-attributes -background -foreground -selectattributes -selectbackground -selectforeground} {.t cget $o}} {normal black white bold black white}}
    {{llength [.t configure]} 16}
}

testDone
