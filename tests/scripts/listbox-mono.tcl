# uxrun: --term vt100
#
# listbox-mono.tcl --
#
#	The monochrome rows of the listbox's and the scrollbar's option
#	tables: on a screen without colours the active colours and
#	attributes have their own defaults.

source [file join [file dirname [info script]] testlib.tcl]

listbox .l
scrollbar .s
proc defaults {w options} {
    set result {}
    foreach option $options {
	lappend result [lindex [$w configure $option] 3]
    }
    return $result
}
testTable listbox-mono-defaults {
    {{winfo depth .} 1}
    {{defaults .l {-activeattributes -activebackground -activeforeground}} {reverse black white}}
    {{defaults .l {-selectattributes -selectbackground -selectforeground -background -foreground}} {bold black white black white}}
    {{defaults .s {-activeattributes -activebackground -activeforeground}} {reverse black white}}
    {{defaults .s {-attributes -background -foreground}} {normal black white}}
}

testDone
