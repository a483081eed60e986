# menubutton.tcl -- the menubutton widget: creation, size requests, the
# text variable, the state check and its two sub-commands.
source [file join [file dirname [info script]] testlib.tcl]

testTable menubutton-create {
    {{menubutton} -error {wrong # args:  should be "menubutton pathName ?options?"}}
    {{menubutton .b -text File -menu .b.m} .b}
    {{winfo class .b} Menubutton}
    {{.b cget -menu} .b.m}
    {{.b cget -indicatoron} 0}
    {{.b cget -state} normal}
    {{.b cget -takefocus} 0}
    {{.b} -error {wrong # args: should be ".b option ?arg arg ...?"}}
    {{.b cget} -error {wrong # args: should be ".b cget option"}}
    {{.b c} -error {bad option "c":  must be cget or configure}}
    {{.b post} -error {bad option "post":  must be cget or configure}}
    {{.b invoke} -error {bad option "invoke":  must be cget or configure}}
    {{.b flash} -error {bad option "flash":  must be cget or configure}}
    {{menubutton .bad -width -1} -error {coordinate may not be negative}}
    {{winfo exists .bad} 0}
}

# Requested sizes: the text, two more columns for the indicator.
testTable menubutton-size {
    {{list [winfo reqwidth .b] [winfo reqheight .b]} {4 1}}
    {{.b configure -indicatoron 1; winfo reqwidth .b} 6}
    {{.b configure -width 10; winfo reqwidth .b} 12}
    {{.b configure -width 2147483647; set w [winfo reqwidth .b]; .b configure -width 10; set w} 1000000}
    {{.b configure -indicatoron 0 -height 3; list [winfo reqwidth .b] [winfo reqheight .b]} {10 3}}
    {{.b configure -width 0 -height 0 -text {}; list [winfo reqwidth .b] [winfo reqheight .b]} {1 1}}
}

# The text variable.
catch {unset label}
testTable menubutton-textvariable {
    {{menubutton .t -text Edit -textvariable label; set label} Edit}
    {{set label Options; list [.t cget -text] [winfo reqwidth .t]} {Options 7}}
    {{unset label; set label} Options}
    {{set label Go; winfo reqwidth .t} 2}
    {{set other Kept; .t configure -textvariable other; .t cget -text} Kept}
    {{set label Free; .t cget -text} Kept}
    {{.t configure -bogus 1} -error {unknown option "-bogus"}}
    {{set other After; .t cget -text} After}
}

# A state word other than the three is refused and becomes "normal".
testTable menubutton-state {
    {{.t configure -state disabled; .t cget -state} disabled}
    {{.t configure -state bogus} -error {bad state value "bogus":  must be normal, active, or disabled}}
    {{.t cget -state} normal}
    {{.t configure -state active; .t cget -state} active}
}

testDone
