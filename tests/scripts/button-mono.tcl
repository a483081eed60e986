# uxrun: --term vt100
#
# button-mono.tcl --
#
#	The monochrome rows of the button widgets' option table: on a screen
#	without colours the active and mark colours have their own defaults.

source [file join [file dirname [info script]] testlib.tcl]

checkbutton .c
testTable button-mono-defaults {
    {{winfo depth .} 1}
    {{lrange [.c configure -activeattributes] 3 4} {reverse reverse}}
    {{lrange [.c configure -activebackground] 3 4} {black black}}
    {{lrange [.c configure -activeforeground] 3 4} {white white}}
    {{lrange [.c configure -selectcolor] 3 4} {white white}}
    {{lrange [.c configure -background] 3 4} {black black}}
    {{lrange [.c configure -disabledforeground] 3 4} {white white}}
    {{.c configure -bg blue; .c cget -background} blue}
}

testDone
