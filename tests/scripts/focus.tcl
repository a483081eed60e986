# focus.tcl --
#
#	The focus command on the main window: the focus window's name, the
#	empty word, giving the focus, and every error.  (Focus moving between
#	windows and toplevels is checked by the unit tests of the mapping
#	routines.)

source [file join [file dirname [info script]] testlib.tcl]

testTable focus-forms {
    {{focus} .}
    {{focus {}} {}}
    {{focus .} {}}
    {{focus} .}
    {{focus .nosuch} -error {bad window path name ".nosuch"}}
    {{focus nosuch} -error {wrong # args: should be "focus ?pathName?"}}
    {{focus . .} -error {wrong # args: should be "focus ?pathName?"}}
    {{focus {} {}} -error {wrong # args: should be "focus ?pathName?"}}
    {{focus} .}
}

# Giving the focus to the window that has it sends no focus events.
set events {}
bind . <FocusIn> {lappend events in}
bind . <FocusOut> {lappend events out}
test focus-same-window {focus .; set events} {}

testDone
