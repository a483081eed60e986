# entry.tcl -- the entry command and widget command: creation, every
# sub-command's word counts and messages, options, -state, -show, the
# linked -textvariable both ways, the scroll report and scripts that
# destroy the entry while it works.
source [file join [file dirname [info script]] testlib.tcl]

proc bgerror {message} {
    lappend ::bgErrors $message $::errorInfo
}

testTable entry-create {
    {{entry} -error {wrong # args:  should be "entry pathName ?options?"}}
    {{entry .c} .c}
    {{winfo class .c} Entry}
    {{list [winfo reqwidth .c] [winfo reqheight .c]} {16 1}}
    {{entry .c} -error {window name "c" already exists in parent}}
    {{entry .x -bogus 1} -error {unknown option "-bogus"}}
    {{winfo exists .x} 0}
    {{entry .x -textvariable xv -width bogus} -error {expected integer but got "bogus"}}
    {{list [winfo exists .x] [set xv new]} {0 new}}
    {{entry .x -state hidden} -error {bad state value "hidden":  must be normal or disabled}}
    {{list [winfo exists .x] [info commands .x]} {0 {}}}
    {{entry .x -width 0; winfo reqwidth .x} 1}
    {{destroy .x; entry .x -width 0; .x insert 0 abc; winfo reqwidth .x} 4}
    {{destroy .x; entry .x -width 0 -show \u2022; .x insert 0 abc; list [winfo reqwidth .x] [.x get]} {4 abc}}
    {{destroy .x; entry .x -width 0; .x insert 0 "a\tb"; winfo reqwidth .x} 10}
    {{.x delete 0 end; .x insert 0 "a\nb"; list [winfo reqwidth .x] [.x index end]} {5 3}}
    {{.x icursor 0; winfo reqwidth .x} 5}
    {{.x configure -width 3; winfo reqwidth .x} 3}
    {{rename .x {}; winfo exists .x} 0}
}

entry .e
testTable entry-subcommands {
    {{.e} -error {wrong # args: should be ".e option ?arg arg ...?"}}
    {{.e bogus} -error {bad option "bogus": must be cget, configure, delete, get, icursor, index, insert, selection, or xview}}
    {{.e c} -error {bad option "c": must be cget, configure, delete, get, icursor, index, insert, selection, or xview}}
    {{.e i 0} -error {bad option "i": must be cget, configure, delete, get, icursor, index, insert, selection, or xview}}
    {{.e in 0} -error {bad option "in": must be cget, configure, delete, get, icursor, index, insert, selection, or xview}}
    {{.e s} -error {bad option "s": must be cget, configure, delete, get, icursor, index, insert, selection, or xview}}
    {{.e cget} -error {wrong # args: should be ".e cget option"}}
    {{.e cget -width extra} -error {wrong # args: should be ".e cget option"}}
    {{.e delete} -error {wrong # args: should be ".e delete firstIndex ?lastIndex?"}}
    {{.e delete 0 1 2} -error {wrong # args: should be ".e delete firstIndex ?lastIndex?"}}
    {{.e get x} -error {wrong # args: should be ".e get"}}
    {{.e icursor} -error {wrong # args: should be ".e icursor pos"}}
    {{.e index} -error {wrong # args: should be ".e index string"}}
    {{.e insert 0} -error {wrong # args: should be ".e insert index text"}}
    {{.e selection} -error {wrong # args: should be ".e select option ?index?"}}
    {{.e ins 0 hello} {}}
    {{.e g} hello}
    {{.e ind e} 5}
    {{.e ic 2; .e index insert} 2}
    {{.e d 0; .e get} ello}
    {{.e delete 1 end; .e get} e}
    {{.e insert 0 x; .e delete foo} -error {bad entry index "foo"}}
    {{.e delete 0 foo} -error {bad entry index "foo"}}
    {{.e insert foo y} -error {bad entry index "foo"}}
    {{.e icursor foo} -error {bad entry index "foo"}}
    {{list [.e get] [.e index insert]} {xe 2}}
    {{.e x} {0 1}}
}

testTable entry-options {
    {{.e cget -width} 16}
    {{.e cget -bg} black}
    {{.e cget -foreground} white}
    {{.e cget -selectbackground} white}
    {{.e cget -selectforeground} black}
    {{.e cget -selectattributes} normal}
    {{.e cget -takefocus} 1}
    {{.e cget -state} normal}
    {{.e cget -justify} left}
    {{.e cget -show} {}}
    {{.e configure -width} {-width width Width 16 16}}
    {{.e configure -selectbackground} {-selectbackground selectBackground Foreground white white}}
    {{.e configure -selectforeground} {-selectforeground selectForeground Background black black}}
    {{.e configure -textvariable} {-textvariable textVariable Variable {} {}}}
    {{llength [.e configure]} 15}
    {{lindex [.e configure] 2} {-bg background}}
    {{.e configure -justify middle} -error {bad justification "middle": must be left, right, center, or fill}}
    {{.e configure -state bogus} -error {bad state value "bogus":  must be normal or disabled}}
    {{.e cget -state} normal}
    {{.e configure -width 8 -xscrollcommand {} -show {}; .e cget -width} 8}
    {{option add *Entry.width 7; entry .od; .od cget -width} 7}
    {{option add *od2.state bogus; entry .od2} -error {bad state value "bogus":  must be normal or disabled}}
}

# Disabled: insert and delete do nothing, the cursor, selection, view and
# variable still work.
testTable entry-disabled {
    {{entry .d -textvariable dv -state disabled; set dv abc; .d get} abc}
    {{.d insert 0 X; .d delete 0; .d get} abc}
    {{.d icursor 1; .d index insert} 1}
    {{.d selection range 0 2; .d selection present} 1}
    {{.d configure -state normal; .d insert 0 X; list [.d get] $dv} {Xabc Xabc}}
}

# -show: what is drawn is masked (see the screen tests), get gives the text.
testTable entry-show {
    {{entry .p -show *; .p insert 0 secret; .p get} secret}
    {{.p configure -show {}; .p get} secret}
}

# Both ways between the text and its variable.
testTable entry-textvariable {
    {{set v hello; entry .v -textvariable v; list [.v get] [.v index insert]} {hello 5}}
    {{.v insert end !; set v} hello!}
    {{.v selection range 0 2; set v abc; list [.v get] [.v index insert] [.v selection present]} {abc 3 0}}
    {{.v delete 0; set v} bc}
    {{unset v; list [info exists v] $v} {1 bc}}
    {{set v xyz; .v get} xyz}
    {{unset v; set v again; .v get} again}
    {{entry .n -textvariable nv; list [info exists nv] $nv} {1 {}}}
    {{entry .n2; .n2 insert 0 abc; .n2 configure -textvariable nv2; set nv2} abc}
    {{.n2 configure -textvariable nv; .n2 get} {}}
    {{set nv2 other; .n2 get} {}}
    {{entry .a -textvariable arr(x); set arr(x) 1; .a get} 1}
    {{unset arr; list [array names arr] [.a get]} {x 1}}
}

# A failing configure step keeps the entry following its variable.
testTable entry-failed-configure {
    {{.v configure -width bogus} -error {expected integer but got "bogus"}}
    {{set v after; .v get} after}
    {{.v configure -state bogus} -error {bad state value "bogus":  must be normal or disabled}}
    {{set v later; .v get} later}
}

# Scripts that destroy the entry from inside its own work.
testTable entry-destroyed-inside {
    {{entry .w -textvariable wv; trace add variable wv write {destroy .w ;#}
      .w insert 0 x; list [winfo exists .w] $wv} {0 x}}
    {{trace remove variable wv write {destroy .w ;#}; set wv y} y}
    {{destroy .v; set v gone; unset v; info exists v} 0}
    {{trace add variable tv write {destroy .t ;#}
      list [entry .t -textvariable tv] [winfo exists .t] [info exists tv]} {.t 0 1}}
}

# A write trace of the variable asks a masked, scrolled entry for its view
# while an edit stores the new text: the masked copy is already new.
pack [entry .m -show * -textvariable mv -width 5]
.m insert 0 abcdefghij
.m xview 9
update
trace add variable mv write {lappend mLog [.m xview] [.m index @4] ;#}
testTable entry-trace-sees-edit {
    {{set mLog {}; .m insert 0 ABCDEFGH; set mLog} {{0.833333 1} 18}}
    {{set mLog {}; .m delete 0 6; set mLog} {{0.75 1} 12}}
}

# The view report: once per change, at the next redraw, " first last"
# appended to the command.
pack [entry .s -width 10 -xscrollcommand {lappend sLog}]
update
set sLog {}
testTable entry-scroll-report {
    {{.s insert 0 [string repeat abcdefghij 3]; update; set sLog} {0 0.366667}}
    {{set sLog {}; .s xview moveto 1; update; set sLog} {0.733333 1}}
    {{set sLog {}; update; set sLog} {}}
    {{.s configure -xscrollcommand {error oops}; set bgErrors {}; update
      list [lindex $bgErrors 0] [string match "*\n    (horizontal scrolling command executed by entry)*" [lindex $bgErrors 1]]} {oops 1}}
}

pack [entry .k -xscrollcommand {destroy .k ;#}]
testTable entry-scroll-destroys {
    {{update; winfo exists .k} 0}
    {{pack [entry .k -xscrollcommand {pack forget .k ;#}]; update; winfo ismapped .k} 0}
}

testDone
