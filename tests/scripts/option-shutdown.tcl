# option-shutdown.tcl --
#
#	The option database goes with the main window.  Windows destroyed
#	before "." still read and add to it; what "."'s own Destroy binding
#	adds is dropped (it would make a database that nothing frees), and
#	its lookups answer nothing.

source [file join [file dirname [info script]] testlib.tcl]

option add *Label.background blue
label .l
set got {}
bind .l <Destroy> {
    option add *Label.foreground red
    lappend got [option get .l foreground Foreground]
}
bind . <Destroy> {
    if {"%W" eq "."} {
	option add *Label.foreground green
	option add *x y
	lappend got [option get . x X] [option get . foreground Foreground]
    }
}
destroy .
test option-shutdown-destroy-bindings {set got} {red {} {}}

testDone
