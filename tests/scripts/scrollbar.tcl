# scrollbar.tcl -- the scrollbar command and widget command: creation,
# sub-command matching and word counts, the orientation word, set and its
# clamps, the slider cells seen through identify, fraction, and the
# Scrollbar class bindings that call -command.
source [file join [file dirname [info script]] testlib.tcl]

proc bgerror {message} {
    lappend ::bgErrors $message
}

testTable scrollbar-create {
    {{scrollbar} -error {wrong # args:  should be "scrollbar pathName ?options?"}}
    {{list [scrollbar .s] [winfo class .s]} {.s Scrollbar}}
    {{list [winfo reqwidth .s] [winfo reqheight .s]} {1 3}}
    {{.s get} {0.0 0.0}}
    {{scrollbar .s} -error {window name "s" already exists in parent}}
    {{scrollbar .x -bogus 1} -error {unknown option "-bogus"}}
    {{winfo exists .x} 0}
    {{scrollbar .x -orient diagonal} -error {bad orientation "diagonal": must be vertical or horizontal}}
    {{list [winfo exists .x] [info commands .x]} {0 {}}}
    {{scrollbar .h -orient h; list [winfo reqwidth .h] [winfo reqheight .h]} {3 1}}
    {{.h cget -orient} h}
    {{rename .h {}; winfo exists .h} 0}
}

# The option table's -takefocus default is 1; the script library's option
# database entry makes it 0, since Tab passes over scrollbars.
testTable scrollbar-options {
    {{.s cget -orient} vertical}
    {{lindex [.s configure -takefocus] 3} 1}
    {{.s cget -takefocus} 0}
    {{.s cget -command} {}}
    {{.s configure -command {foo bar}; .s cget -command} {foo bar}}
    {{.s configure -bg} {-background background Background black black}}
    {{lmap o {-activeattributes -activebackground -activeforeground} {lindex [.s configure $o] 3}} {normal white black}}
    {{lindex [.s configure -activebackground] 2} Foreground}
    {{lindex [.s configure -activeforeground] 2} Background}
    {{lindex [.s configure -activeattributes] 2} Attributes}
    {{.s configure -orient diagonal} -error {bad orientation "diagonal": must be vertical or horizontal}}
    {{.s configure -command x} -error {bad orientation "diagonal": must be vertical or horizontal}}
    {{.s configure -orient ""; .s cget -orient} {}}
    {{.s configure -orient vert; winfo reqwidth .s} 1}
}

testTable scrollbar-subcommands {
    {{.s} -error {wrong # args: should be ".s option ?arg arg ...?"}}
    {{.s c} -error {bad option "c": must be activate, cget, configure, deactivate, fraction, get, identify, or set}}
    {{.s bogus} -error {bad option "bogus": must be activate, cget, configure, deactivate, fraction, get, identify, or set}}
    {{.s a} {}}
    {{.s d} {}}
    {{.s activate x} -error {wrong # args: should be ".s activate"}}
    {{.s cget} -error {wrong # args: should be ".s cget option"}}
    {{.s deactivate x} -error {wrong # args: should be ".s deactivate"}}
    {{.s fraction 1} -error {wrong # args: should be ".s fraction x y"}}
    {{.s get 1} -error {wrong # args: should be ".s get"}}
    {{.s identify 1} -error {wrong # args: should be ".s identify x y"}}
    {{.s set 1} -error {wrong # args: should be ".s set firstFraction lastFraction"}}
    {{.s set a 1} -error {expected floating-point number but got "a"}}
    {{.s identify 0 y} -error {expected integer but got "y"}}
    {{.s fraction x 0} -error {expected integer but got "x"}}
    {{.s get} {0.0 0.0}}
}

# Clamps of set.
testTable scrollbar-set {
    {{.s set 0.25 0.75; .s get} {0.25 0.75}}
    {{.s set 2 -1; .s get} {1.0 1.0}}
    {{.s set 0.5 0.2; .s get} {0.5 0.5}}
    {{.s set -3 7; .s get} {0.0 1.0}}
}

# The slider of a vertical bar of 10 cells (8 trough cells), read back
# through identify along column 0.
place .s -x 0 -y 0 -width 1 -height 10
update
proc column {w} {
    set cells {}
    for {set y 0} {$y < [winfo height $w]} {incr y} {
	lappend cells [$w identify 0 $y]
    }
    return $cells
}
testTable scrollbar-slider {
    {{.s set 0.25 0.75; column .s} {arrow1 trough1 trough1 slider slider slider slider trough2 trough2 arrow2}}
    {{.s set 0 0; column .s} {arrow1 slider trough2 trough2 trough2 trough2 trough2 trough2 trough2 arrow2}}
    {{.s set 1 1; column .s} {arrow1 trough1 trough1 trough1 trough1 trough1 trough1 trough1 slider arrow2}}
    {{.s set 0.9 1; column .s} {arrow1 trough1 trough1 trough1 trough1 trough1 trough1 trough1 slider arrow2}}
    {{.s set 0 1; lsort -unique [lrange [column .s] 1 end-1]} slider}
    {{.s identify 0 9} arrow2}
    {{.s identify 1 5} {}}
    {{.s identify 0 10} {}}
    {{.s identify -1 0} {}}
}

# A resize moves the slider (recomputed at the expose).
test scrollbar-resize {
    .s set 0.5 1
    place .s -height 6
    update
    column .s
} {arrow1 trough1 trough1 slider slider arrow2}

testTable scrollbar-fraction {
    {{place .s -height 10; update; .s fraction 0 1} 0}
    {{.s fraction 0 5} 0.571429}
    {{.s fraction 99 8} 1}
    {{.s fraction 0 -4} 0}
    {{.s fraction 0 -2147483648} 0}
    {{place .s -height 3; update; list [.s fraction 0 0] [.s fraction 0 1] [.s fraction 0 2]} {0 0 0}}
}

scrollbar .hz -orient horizontal
place .hz -x 5 -y 0 -width 10 -height 1
update
testTable scrollbar-horizontal {
    {{.hz set 0.25 0.75; .hz identify 3 0} slider}
    {{.hz identify 2 0} trough1}
    {{.hz identify 0 0} arrow1}
    {{.hz identify 9 0} arrow2}
    {{.hz identify 3 1} {}}
    {{.hz fraction 5 99} 0.571429}
}

# The class bindings: a click on an arrow or the trough calls -command
# with the scroll words; a click on the slider calls nothing.
proc record {args} {
    lappend ::calls $args
}
.hz configure -command {record .hz}
test scrollbar-bind-script {bind Scrollbar <Button-1>} {::ux::ScrollbarClick %W %x %y}
testTable scrollbar-bind-click {
    {{set ::calls {}; ::ux::ScrollbarClick .hz 0 0; set ::calls} {{.hz scroll -1 units}}}
    {{set ::calls {}; ::ux::ScrollbarClick .hz 9 0; set ::calls} {{.hz scroll 1 units}}}
    {{set ::calls {}; ::ux::ScrollbarClick .hz 1 0; set ::calls} {{.hz scroll -1 pages}}}
    {{set ::calls {}; ::ux::ScrollbarClick .hz 8 0; set ::calls} {{.hz scroll 1 pages}}}
    {{set ::calls {}; ::ux::ScrollbarClick .hz 4 0; set ::calls} {}}
    {{.hz configure -command {}; set ::calls {}; ::ux::ScrollbarClick .hz 0 0; set ::calls} {}}
}

# A -command that destroys the scrollbar it was called from.
test scrollbar-bind-destroy {
    .hz configure -command {destroy .hz;#}
    ::ux::ScrollbarClick .hz 0 0
    update
    winfo exists .hz
} 0

test scrollbar-no-bgerrors {info exists ::bgErrors} 0

testDone
