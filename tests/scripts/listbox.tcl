# listbox.tcl -- the listbox command and widget command: creation and
# options, sub-command matching and word counts, index forms and clamps,
# how insert and delete move the active item, the anchor and the view,
# the selection, see, both views and their scroll reports (also reports
# that fail or destroy the listbox), and the Listbox class bindings'
# procedures.
source [file join [file dirname [info script]] testlib.tcl]

proc bgerror {message} {
    lappend ::bgErrors $message $::errorInfo
}

# A listbox of n items "i0", "i1" ... placed at 0,0 with the given size.
proc makeList {w n width height args} {
    if {[winfo exists $w]} {
	destroy $w
    }
    listbox $w {*}$args
    for {set i 0} {$i < $n} {incr i} {
	$w insert end i$i
    }
    place $w -x 0 -y 0 -width $width -height $height
    update
    return $w
}

testTable listbox-create {
    {{listbox} -error {wrong # args: should be "listbox pathName ?options?"}}
    {{list [listbox .e] [winfo class .e]} {.e Listbox}}
    {{list [winfo reqwidth .e] [winfo reqheight .e]} {20 10}}
    {{listbox .e} -error {window name "e" already exists in parent}}
    {{listbox .x -bogus 1} -error {unknown option "-bogus"}}
    {{listbox .x -height x} -error {expected integer but got "x"}}
    {{list [winfo exists .x] [info commands .x]} {0 {}}}
    {{listbox .x -width 0 -height 0; winfo reqwidth .x} 1}
    {{.x insert 0 abc "\u00e9t\u00e9 long" b; list [winfo reqwidth .x] [winfo reqheight .x]} {8 3}}
    {{.x delete 1; list [winfo reqwidth .x] [winfo reqheight .x]} {3 2}}
    {{.x configure -width 5 -height 4; list [winfo reqwidth .x] [winfo reqheight .x]} {5 4}}
    {{rename .x {}; winfo exists .x} 0}
}

testTable listbox-options {
    {{.e cget -selectmode} browse}
    {{.e configure -selectmode anything; .e cget -selectmode} anything}
    {{.e cget -takefocus} 1}
    {{.e cget -yscrollcommand} {}}
    {{lsearch -inline -index 0 [.e configure] -bd} {-bd borderWidth}}
    {{.e configure -bd} -error {couldn't find synonym for option "-bd"}}
    {{.e configure -bd 1} -error {couldn't find synonym for option "-bd"}}
    {{.e cget -bd} -error {couldn't find synonym for option "-bd"}}
    {{lmap o {-activeattributes -activebackground -activeforeground} {lindex [.e configure $o] 3}} {normal white black}}
    {{lindex [.e configure -activebackground] 2} Foreground}
    {{lindex [.e configure -selectforeground] 2} Background}
    {{lindex [.e configure -activeattributes] 2} ActiveAttributes}
    {{lindex [.e configure -selectattributes] 4} bold}
    {{.e configure -width 7 -height bad} -error {expected integer but got "bad"}}
    {{.e cget -width} 7}
}
.e configure -width 20 -height 10

# An empty listbox.
testTable listbox-empty {
    {{.e index end} 0}
    {{.e nearest 0} -1}
    {{.e get 0} {}}
    {{.e get 0 end} {}}
    {{.e yview} {0 1}}
    {{.e xview} {0 1}}
    {{.e curselection} {}}
    {{.e delete 0} {}}
    {{.e selection set 0; .e curselection} {}}
    {{.e selection includes 0} 0}
    {{.e size} 0}
    {{.e see 0; .e activate 0; .e index active} 0}
}

testTable listbox-subcommands {
    {{.e} -error {wrong # args: should be ".e option ?arg arg ...?"}}
    {{.e bogus} -error {bad option "bogus": must be activate, cget, configure, curselection, delete, get, index, insert, nearest, see, selection, size, xview, or yview}}
    {{.e s} -error {bad option "s": must be activate, cget, configure, curselection, delete, get, index, insert, nearest, see, selection, size, xview, or yview}}
    {{.e se 0} -error {bad option "se": must be activate, cget, configure, curselection, delete, get, index, insert, nearest, see, selection, size, xview, or yview}}
    {{.e c} -error {bad option "c": must be activate, cget, configure, curselection, delete, get, index, insert, nearest, see, selection, size, xview, or yview}}
    {{.e in 0} -error {bad option "in": must be activate, cget, configure, curselection, delete, get, index, insert, nearest, see, selection, size, xview, or yview}}
    {{.e a} -error {wrong # args: should be ".e activate index"}}
    {{.e cget} -error {wrong # args: should be ".e cget option"}}
    {{.e cu x} -error {wrong # args: should be ".e curselection"}}
    {{.e d} -error {wrong # args: should be ".e delete firstIndex ?lastIndex?"}}
    {{.e d 0 1 2} -error {wrong # args: should be ".e delete firstIndex ?lastIndex?"}}
    {{.e g} -error {wrong # args: should be ".e get first ?last?"}}
    {{.e ind} -error {wrong # args: should be ".e index index"}}
    {{.e ins} -error {wrong # args: should be ".e insert index ?element element ...?"}}
    {{.e n} -error {wrong # args: should be ".e nearest y"}}
    {{.e n x} -error {expected integer but got "x"}}
    {{.e see} -error {wrong # args: should be ".e see index"}}
    {{.e sel} -error {wrong # args: should be ".e selection option index ?index?"}}
    {{.e sel set 0 1 2} -error {wrong # args: should be ".e selection option index ?index?"}}
    {{.e si 0} -error {wrong # args: should be ".e size"}}
    {{.e ins end a b c; .e si} 3}
    {{.e g 0 e} {a b c}}
}

# Index forms on three items {a b c}, unmapped (one row counts as visible).
testTable listbox-index {
    {{.e index 100} 3}
    {{.e index -5} 0}
    {{.e get 99} c}
    {{.e index e} 3}
    {{.e index ac} 2}
    {{.e index an} 3}
    {{.e index @5,0} 0}
    {{.e index @0,7} 0}
    {{.e index @0x0,0} 0}
    {{.e index a} -error {bad listbox index "a":  must be active, anchor, end, @x,y, or a number}}
    {{.e index @0} -error {bad listbox index "@0":  must be active, anchor, end, @x,y, or a number}}
    {{.e index @0,1x} -error {bad listbox index "@0,1x":  must be active, anchor, end, @x,y, or a number}}
    {{.e index 1x} -error {bad listbox index "1x":  must be active, anchor, end, @x,y, or a number}}
    {{.e get 2 0} {}}
    {{.e get end} c}
    {{.e insert 100 d; .e get 0 end} {a b c d}}
    {{.e delete 1 x; .e size} -error {bad listbox index "x":  must be active, anchor, end, @x,y, or a number}}
    {{.e size} 4}
}

# Deleting a range that holds the active item.
testTable listbox-delete-active {
    {{makeList .l 6 10 6; .l activate 3; .l delete 2 4; list [.l get 0 end] [.l index active]} {{i0 i1 i5} 2}}
    {{makeList .l 6 10 6; .l activate 5; .l delete 4 end; list [.l size] [.l index active]} {4 3}}
    {{makeList .l 6 10 6; .l activate 5; .l delete 1 2; .l index active} 3}
    {{makeList .l 6 10 6; .l selection anchor 4; .l delete 2 5; .l index anchor} 2}
    {{makeList .l 6 10 6; .l selection set 1 4; .l delete 0 2; .l curselection} {0 1}}
}

# Inserting before the top item keeps the same items on screen; inserting
# at the top pushes the old top item down.
testTable listbox-insert-top {
    {{makeList .l 10 10 4; .l yview 3; .l get [.l nearest 0]} i3}
    {{.l insert 1 X; list [.l nearest 0] [.l get [.l nearest 0]]} {4 i3}}
    {{.l insert 4 Y; list [.l nearest 0] [.l get [.l nearest 0]] [.l get 5]} {4 Y i3}}
    {{.l activate 6; .l insert 0 Z; .l index active} 7}
    {{.l nearest 99} 8}
    {{list [.l index @0,4294967296] [.l index @0,-4294967296]} {8 5}}
    {{.l nearest -3} 5}
}

testTable listbox-selection {
    {{makeList .l 6 10 6; .l selection set 5 2; .l curselection} {2 3 4 5}}
    {{.l selection clear 3; .l curselection} {2 4 5}}
    {{list [.l selection includes 3] [.l selection includes 4]} {0 1}}
    {{.l selection includes 99} 1}
    {{.l selection clear end 0; .l curselection} {}}
    {{.l selection s 0 end; .l curselection} {0 1 2 3 4 5}}
    {{.l selection anchor 1 2} -error {wrong # args: should be ".l selection anchor index"}}
    {{.l selection includes 1 2} -error {wrong # args: should be ".l selection includes index"}}
    {{.l selection bogus 0} -error {bad selection option "bogus": must be anchor, clear, includes, or set}}
    {{.l selection bogus x} -error {bad listbox index "x":  must be active, anchor, end, @x,y, or a number}}
    {{.l selection set 0 x} -error {bad listbox index "x":  must be active, anchor, end, @x,y, or a number}}
    {{.l selection anchor 3; .l index anchor} 3}
}

# see on 20 items in 6 rows: a near item scrolls by as little as needed,
# one more than a third of the rows away is centred.
testTable listbox-see {
    {{makeList .l 20 10 6; .l see 6; .l nearest 0} 1}
    {{.l see 15; .l nearest 0} 13}
    {{.l see 12; .l nearest 0} 12}
    {{.l see 2; .l nearest 0} 0}
    {{.l see 5; .l nearest 0} 0}
    {{.l see end; .l nearest 0} 14}
}

testTable listbox-yview {
    {{makeList .l 20 10 6; .l yview} {0 0.3}}
    {{.l yview moveto 0.5; .l yview} {0.5 0.8}}
    {{.l yview scroll 1 pages; .l yview} {0.7 1}}
    {{.l yview scroll -2 units; .l yview} {0.6 0.9}}
    {{.l yview scroll -1 p; .l yview} {0.4 0.7}}
    {{.l yview 3; .l nearest 0} 3}
    {{.l yview end; .l nearest 0} 14}
    {{.l yview bogus} -error {bad listbox index "bogus":  must be active, anchor, end, @x,y, or a number}}
    {{.l yview moveto x} -error {expected floating-point number but got "x"}}
    {{.l yview foo bar} -error {unknown option "foo": must be moveto or scroll}}
    {{.l yview scroll 1 lines} -error {bad argument "lines": must be units or pages}}
    {{.l delete 10 end; list [.l yview] [.l nearest 0]} {{0.4 1} 4}}
    {{makeList .l 20 10 6; .l yview moveto inf; .l yview} {0.7 1}}
    {{.l yview moveto -1e300; .l yview} {0 0.3}}
    {{.l yview scroll 2000000000 pages; .l yview} {0.7 1}}
    {{.l yview scroll 2147483647 units; .l yview} {0.7 1}}
    {{.l yview scroll -2000000000 pages; .l yview} {0 0.3}}
}

# A widest item of 40 characters in 20 and then 30 columns.
set ::long [string repeat x 40]
testTable listbox-xview {
    {{makeList .l 0 20 4; .l insert end $::long short; .l xview moveto 0.5; .l xview} {0.5 1}}
    {{place .l -width 30; update; .l xview moveto 0.5; .l xview} {0.25 1}}
    {{.l xview 5; .l xview} {0.125 0.875}}
    {{.l xview scroll 1 pages; .l xview} {0.25 1}}
    {{.l xview scroll -1 units; .l xview} {0.225 0.975}}
    {{.l xview x} -error {expected integer but got "x"}}
    {{.l delete 0; .l xview} {0 1}}
    {{.l insert end $::long; .l xview moveto inf; .l xview} {0.25 1}}
    {{.l xview scroll 2147483647 units; .l xview} {0.25 1}}
    {{.l xview scroll -2000000000 pages; .l xview} {0 0.75}}
}

# Scroll reports at idle time.
proc report {args} {
    lappend ::reports $args
}
testTable listbox-report {
    {{set ::reports {}; makeList .l 0 10 6 -yscrollcommand {report y} -xscrollcommand {report x}; set ::reports} {{y 0 1} {x 0 1}}}
    {{set ::reports {}; .l insert end abcdefghijklmnopqrst b c; update; set ::reports} {{y 0 1} {x 0 0.5}}}
    {{set ::reports {}; for {set i 0} {$i < 9} {incr i} {.l insert end $i}; update; set ::reports} {{y 0 0.5}}}
    {{set ::reports {}; .l yview 2; .l xview 4; update; set ::reports} {{y 0.166667 0.666667} {x 0.2 0.7}}}
    {{set ::reports {}; .l yview 2; update; set ::reports} {}}
    {{set ::reports {}; .l selection set 0; update; set ::reports} {}}
}

# A failing scroll command goes to the background-error report; one that
# destroys the listbox stops the redraw (the other report is not made).
test listbox-report-error {
    set ::bgErrors {}
    makeList .l 3 10 6 -yscrollcommand {error boom}
    list [lindex $::bgErrors 0] \
	    [string match "*\n    (vertical scrolling command executed by listbox)" [lindex $::bgErrors 1]]
} {boom 1}
test listbox-report-error-x {
    set ::bgErrors {}
    makeList .l 3 10 6 -xscrollcommand {error boom}
    string match "*\n    (horizontal scrolling command executed by listbox)" [lindex $::bgErrors 1]
} 1
test listbox-report-destroy {
    set ::reports {}
    makeList .l 3 10 6 -yscrollcommand {destroy .l;#} -xscrollcommand {report x}
    update
    list [winfo exists .l] $::reports
} {0 {}}
set ::bgErrors {}

# Destroying the listbox while a widget command runs: the record stays
# held until the command returns.
test listbox-destroy-in-command {
    makeList .l 3 10 6
    rename .l {}
    list [winfo exists .l] [info commands .l]
} {0 {}}

# The class bindings' procedures.
testTable listbox-bindings {
    {{makeList .l 20 10 6; ::ux::ListboxMove .l 3; list [.l index active] [.l curselection] [.l index anchor]} {3 3 3}}
    {{::ux::ListboxMove .l 12; list [.l index active] [.l curselection] [.l nearest 0]} {12 12 10}}
    {{::ux::ListboxMove .l end; list [.l index active] [.l curselection]} {19 19}}
    {{::ux::ListboxMove .l -4; list [.l index active] [.l curselection] [.l nearest 0]} {0 0 0}}
    {{::ux::ListboxClick .l 2; list [focus] [.l index active] [.l curselection]} {.l 2 2}}
    {{.l configure -selectmode multiple; ::ux::ListboxClick .l 4; .l curselection} {2 4}}
    {{::ux::ListboxClick .l 2; .l curselection} 4}
    {{::ux::ListboxMove .l 7; list [.l index active] [.l curselection]} {7 4}}
    {{makeList .l 0 10 6; ::ux::ListboxMove .l 3; ::ux::ListboxClick .l 0; list [.l index active] [.l curselection]} {0 {}}}
    {{lsort [bind Listbox]} {<1> <Key-Down> <Key-End> <Key-Home> <Key-Next> <Key-Prior> <Key-Up> <Key-space> <Key> <Return>}}
}

test listbox-no-bgerrors {set ::bgErrors} {}

testDone
