# tree.tcl -- the tree command and widget command: creation and options,
# sub-command matching and word counts, node ids and insert's parent word,
# node options and tags (hidechildren, active), the search commands of
# find and addtag, select, delete, the vertical view and its reports
# (also reports that fail or destroy the tree), and the Tree class
# bindings' procedures.
source [file join [file dirname [info script]] testlib.tcl]

proc bgerror {message} {
    lappend ::bgErrors $message $::errorInfo
}

# A new tree .t placed at 0,0 with the given rows; nodes are given as
# {parent text ...} pairs ("" for a top-level node) and get ids 0, 1 ...
proc makeTree {rows nodes args} {
    if {[winfo exists .t]} {
	destroy .t
    }
    tree .t {*}$args
    foreach {parent text} $nodes {
	.t insert $parent -text $text
    }
    place .t -x 0 -y 0 -width 20 -height $rows
    update
}

# The texts of the rows shown, from the top node down.
proc shownTexts {} {
    set texts {}
    for {set y 0} {$y < [winfo height .t]} {incr y} {
	set id [.t find nearest 0 $y]
	if {$id eq "" || ($y > 0 && $id eq $last)} {
	    break
	}
	lappend texts [.t nodecget $id -text]
	set last $id
    }
    return $texts
}

testTable tree-create {
    {{tree} -error {wrong # args:  should be "tree pathName ?options?"}}
    {{list [tree .e] [winfo class .e]} {.e Tree}}
    {{list [winfo reqwidth .e] [winfo reqheight .e]} {40 10}}
    {{tree .e} -error {window name "e" already exists in parent}}
    {{tree .x -bogus 1} -error {unknown option "-bogus"}}
    {{tree .x -height -1} -error {coordinate may not be negative}}
    {{list [winfo exists .x] [info commands .x]} {0 {}}}
    {{tree .x -width 0 -height 0; list [winfo reqwidth .x] [winfo reqheight .x]} {1 1}}
    {{.x configure -width 7 -height 3; list [winfo reqwidth .x] [winfo reqheight .x]} {7 3}}
    {{rename .x {}; winfo exists .x} 0}
    {{.e insert -text a; destroy .e; info commands .e} {}}
}

testTable tree-options {
    {{tree .o; .o cget -takefocus} 1}
    {{.o cget -yscrollcommand} {}}
    {{.o configure -bg red; .o cget -background} red}
    {{lsearch -inline -index 0 [.o configure] -fg} {-fg foreground}}
    {{lmap o {-activeattributes -activebackground -activeforeground -selectattributes} {lindex [.o configure $o] 3}} {normal white black bold}}
    {{lmap o {-activebackground -activeforeground -selectbackground -selectforeground} {lindex [.o configure $o] 2}} {Foreground Background Foreground Background}}
    {{.o cget -a} -error {ambiguous option "-a"}}
    {{.o configure -width 5 -height bad} -error {expected integer but got "bad"}}
    {{.o cget -width} 5}
    {{.o xview moveto 0.5} {}}
    {{.o xview} {}}
    {{.o xview scroll x units} -error {expected integer but got "x"}}
}
destroy .o

# Sub-command names, their shortest forms and the word counts.
tree .w
testTable tree-subcommands {
    {{.w} -error {wrong # args: should be ".w option ?arg arg ...?"}}
    {{.w bogus} -error {bad option "bogus":  must be cget or configure}}
    {{.w c} -error {bad option "c":  must be cget or configure}}
    {{.w d} -error {bad option "d":  must be cget or configure}}
    {{.w nodec 0 -text} -error {bad option "nodec":  must be cget or configure}}
    {{.w cg -width} 40}
    {{.w i -text a} 0}
    {{.w ch} 0}
    {{.w nodecg 0 -text} a}
    {{.w nodeco 0 -text} {-text {} {} {} a}}
    {{.w a x} -error {wrong # args: should be ".w addtags tag searchCommand ?arg arg ...?"}}
    {{.w cget} -error {wrong # args: should be ".w cget option"}}
    {{.w children 0 1} -error {wrong # args: should be ".w children ?tagOrId?"}}
    {{.w dtag} -error {wrong # args: should be ".w dtag tagOrId ?tagToDelete?"}}
    {{.w find} -error {wrong # args: should be ".w find searchCommand ?arg arg ...?"}}
    {{.w gettags} -error {wrong # args: should be ".w gettags tagOrId"}}
    {{.w insert} -error {wrong # args: should be ".w insert ?id? ?option value ...?"}}
    {{.w nodecget 0} -error {wrong # args: should be ".w nodecget tagOrId option"}}
    {{.w nodeconfigure} -error {wrong # args: should be ".w nodeconfigure tagOrId ?option value ...?"}}
    {{.w parent} -error {wrong # args: should be ".w parent tagOrId"}}
    {{.w select set} -error {wrong # args: should be ".w select option tagOrId"}}
}
destroy .w

# Ids are never reused; insert's first word names the parent when strtoul
# reads it whole.
tree .t
testTable tree-insert {
    {{list [.t insert -text p] [.t insert "" -text q]} {0 1}}
    {{.t insert -text x -bogus 1} -error {unknown option "-bogus"}}
    {{.t insert 0x1 -text c} 3}
    {{.t insert 01 -text d} 4}
    {{list [.t children] [.t children 1] [.t parent 4] [.t parent 0]} {{0 1} {3 4} 1 {}}}
    {{.t insert 12abc -text e} -error {unknown option "12abc"}}
    {{.t insert 9 -text e} -error {no node with id "9"}}
    {{.t insert 4} 6}
    {{.t insert 6 -tags active -text} -error {value for "-text" missing}}
    {{.t find withtag active} {}}
    {{.t insert -text} -error {value for "-text" missing}}
    {{lsort -integer [.t find all]} {0 1 3 4 6}}
    {{.t children 99} -error {}}
    {{.t parent nosuch} -error {}}
    {{list [.t gettags nosuch] [.t nodecget nosuch -text] [.t nodeconfigure nosuch -text z]} {{} {} {}}}
}

# Node options; -bg and -fg name no row of the node table.
testTable tree-node-options {
    {{.t nodecget 0 -foreground} {}}
    {{.t nodecget 0 -attributes} normal}
    {{.t nodeconfigure 0 -foreground red -attributes {bold underline}; list [.t nodecget 0 -foreground] [.t nodecget 0 -attributes]} {red {bold underline}}}
    {{.t nodeconfigure 0 -bg red} -error {couldn't find synonym for option "-bg"}}
    {{.t nodecget 0 -fg} -error {couldn't find synonym for option "-fg"}}
    {{.t nodecget 0 -tex} p}
    {{.t nodeconfigure 0 -text {}; .t nodecget 0 -text} {}}
    {{.t nodeconfigure all -tags {x y}; lsort -integer [.t find withtag x]} {0 1 3 4 6}}
    {{.t nodeconfigure 0 -tags {a b a}; list [.t gettags 0] [.t nodecget 0 -tags]} {{a b} {a b}}}
    {{.t nodeconfigure 0 -tags one; .t nodecget 0 -tags} one}
    {{.t nodeconfigure 0 -tags "a \{"} -error {unmatched open brace in list}}
    {{.t nodeconfigure 0 -tags {1 2 3 4 5 6 7}; .t gettags 0} {1 2 3 4 5 6 7}}
    {{.t nodeconfigure 1 -foreground blue -attributes bogus} -error {bad attribute "bogus"}}
    {{.t nodecget 1 -foreground} blue}
}
destroy .t

# Tags: duplicates are not stored, "active" marks one node, dtag removes
# every occurrence.
makeTree 5 {{} a {} b 0 c 0 d}
testTable tree-tags {
    {{.t addtag x withtag 0; .t addtag x withtag 0; .t gettags 0} x}
    {{.t addtag active withtag 1; .t addtag active withtag 2; list [.t find withtag active] [.t gettags 1] [.t gettags 2]} {2 {} active}}
    {{.t nodeconfigure 3 -tags {active z}; list [.t find withtag active] [.t gettags 2]} {3 {}}}
    {{.t nodeconfigure 3 -tags z; .t find withtag active} {}}
    {{.t addtag active withtag 0; .t dtag active; list [.t find withtag active] [.t gettags 0]} {{} x}}
    {{for {set i 0} {$i < 7} {incr i} {.t addtag t$i withtag 1}; .t gettags 1} {t0 t1 t2 t3 t4 t5 t6}}
    {{.t dtag 1 t3; .t gettags 1} {t0 t1 t2 t6 t4 t5}}
    {{.t dtag all t0; .t gettags 1} {t5 t1 t2 t6 t4}}
    {{.t dtag nosuch; .t dtag 99} {}}
}

# hidechildren collapses a node: its children leave the rows and the
# search for the next row skips them.
testTable tree-collapse {
    {{.t yview} {0 1}}
    {{list [.t find next 0] [.t find next 2] [.t find next 3] [.t find next 1]} {2 3 1 {}}}
    {{.t addtag hidechildren withtag 0; update; list [.t find next 0] [.t yview] [shownTexts]} {1 {0 1} {a b}}}
    {{list [.t find prev 1] [.t find prev 0] [.t find prev 3]} {0 0 2}}
    {{.t dtag 0 hidechildren; update; shownTexts} {a c d b}}
    {{.t nodeconfigure 0 -tags hidechildren; update; shownTexts} {a b}}
    {{.t nodeconfigure 0 -tags {}; update; list [.t find prev 1] [shownTexts]} {3 {a c d b}}}
    {{.t find next nosuch} 2}
}

# The search commands and their messages.
testTable tree-find {
    {{lsort -integer [.t find all]} {0 1 2 3}}
    {{.t find withtag t1} 1}
    {{.t find w 3} 3}
    {{list [.t find nearest 0 0] [.t find nearest 5 2] [.t find nearest 0 99] [.t find nearest 0 3]} {0 3 {} 1}}
    {{.t find nearest 0 -1} -error {coordinate may not be negative}}
    {{.t find nearest a 0} -error {expected integer but got "a"}}
    {{.t find bogus} -error {bad search command "bogus": must be all, nearest, or withtag}}
    {{.t find n 1} -error {bad search command "n": must be all, nearest, or withtag}}
    {{.t find a} -error {bad search command "a": must be all, nearest, or withtag}}
    {{.t find all x} -error {wrong # args:  must be ".t find all}}
    {{.t find next} -error {wrong # args:  must be ".t find next tagOrId}}
    {{.t find nearest 1} -error {wrong # args:  must be ".t find nearest x y}}
    {{.t find prev} -error {wrong # args:  must be ".t find prev tagOrId}}
    {{.t addtag q withtag} -error {wrong # args:  must be ".t addtag tag withtag tagOrId}}
    {{.t addtag n next 0; .t find withtag n} 2}
    {{.t addtag p prev 0; .t find withtag p} 0}
    {{list [.t addtag near nearest 0 1] [.t find withtag near]} {2 2}}
    {{.t addtag every all; lsort -integer [.t find withtag every]} {0 1 2 3}}
}

# select: the nodes are looked up before the option is read.
testTable tree-select {
    {{.t select set 2; list [.t select includes 2] [.t select includes 3]} {1 0}}
    {{.t select set all; .t select clear 2; lmap i {0 1 2 3} {.t select i $i}} {1 1 0 1}}
    {{.t select c all; .t select includes all} 0}
    {{.t select set nosuch} -error {can't find a selectable node "nosuch"}}
    {{.t select bogus nosuch} -error {can't find a selectable node "nosuch"}}
    {{.t select bogus 0} -error {bad select option "bogus": must be clear, includes, or set}}
}

# delete takes the subtrees; ids stay used; a deleted top node gives way.
testTable tree-delete {
    {{.t delete 2 nosuch; list [.t children 0] [shownTexts]} {3 {a d b}}}
    {{.t insert 0 -text e} 4}
    {{.t delete 0; list [.t find all] [shownTexts]} {1 b}}
    {{.t delete all; list [.t find all] [.t yview] [.t find nearest 0 0]} {{} {0 1} {}}}
    {{.t find next 0} {}}
    {{.t delete} {}}
}

# The vertical view: 11 rows of nodes in a 4-row window.
makeTree 4 {{} n0 {} n1 {} n2 {} n3 {} n4 {} n5 {} n6 {} n7 {} n8 {} n9 {} n10}
testTable tree-yview {
    {{.t yview} {0 0.363636}}
    {{.t yview moveto 0.5; list [.t find nearest 0 0] [.t yview]} {6 {0.545455 0.909091}}}
    {{.t yview moveto 1; .t find nearest 0 0} 7}
    {{.t yview moveto -1; .t find nearest 0 0} 0}
    {{.t yview scroll 1 pages; .t find nearest 0 0} 2}
    {{.t yview scroll 3 units; .t find nearest 0 0} 5}
    {{.t yview scroll -9 units; .t find nearest 0 0} 0}
    {{.t yview moveto 1e300; .t find nearest 0 0} 7}
    {{.t yview scroll -2147483647 pages; .t find nearest 0 0} 0}
    {{.t yview scroll 2147483647 pages; .t find nearest 0 0} 7}
    {{.t yview 9; .t find nearest 0 0} 7}
    {{.t yview 8; .t find nearest 0 0} 7}
    {{.t yview 2; .t find nearest 0 0} 0}
    {{.t yview nosuch} -error {can't find a selectable node "nosuch"}}
    {{.t yview moveto} -error {can't find a selectable node "moveto"}}
    {{.t yview moveto 1 2} -error {wrong # args: should be ".t yview moveto fraction"}}
    {{.t yview scroll 1 bogus} -error {bad argument "bogus": must be units or pages}}
    {{.t yview moveto 1; .t delete 7; list [.t find nearest 0 0] [.t yview]} {0 {0 0.4}}}
}

# Scroll reports after a change of the view, at idle time.
set reports {}
makeTree 4 {{} a {} b {} c {} d {} e} -yscrollcommand {lappend reports}
testTable tree-reports {
    {{set reports} {0 0.8}}
    {{set reports {}; .t yview scroll 1 units; update; set reports} {0.2 1}}
    {{set reports {}; .t insert -text f; update; set reports} {0.166667 0.833333}}
    {{set reports {}; .t nodeconfigure 0 -text z; update; set reports} {}}
    {{set ::bgErrors {}; .t configure -yscrollcommand {error oops}; .t yview scroll 1 units; update; lindex $::bgErrors 0} oops}
    {{string match "*\n    (vertical scrolling command executed by tree)" [lindex $::bgErrors 1]} 1}
    {{.t configure -yscrollcommand {destroy .t;#}; .t yview moveto 0; update; winfo exists .t} 0}
}

# The class bindings' procedures, driven as the keys and clicks would.
makeTree 3 {{} a 0 a1 0 a2 {} b 3 b1 {} c}
focus .t
update
# Taking the focus made the top row's node active, so that the focus
# shows; the walks below start without an active node.
test tree-focus-shown {.t find withtag active} 0
.t dtag active
testTable tree-bindings {
    {{::ux::TreeMove .t next; list [.t find withtag active] [.t select includes 0]} {0 1}}
    {{::ux::TreeMove .t next; ::ux::TreeMove .t next; ::ux::TreeMove .t next; list [.t find withtag active] [.t find nearest 0 0]} {3 1}}
    {{::ux::TreeMove .t prev; list [.t find withtag active] [.t select includes 3] [.t select includes 2]} {2 0 1}}
    {{::ux::TreeLeft .t; .t find withtag active} 0}
    {{::ux::TreeLeft .t; list [.t gettags 0] [shownTexts]} {{active hidechildren} {a b b1}}}
    {{::ux::TreeRight .t; shownTexts} {a a1 a2}}
    {{::ux::TreeRight .t; .t find withtag active} 1}
    {{::ux::TreeRight .t; .t find withtag active} 1}
    {{::ux::TreeGo .t [::ux::TreeLast .t]; list [.t find withtag active] [shownTexts]} {5 {b b1 c}}}
    {{::ux::TreeMove .t prev 10; .t find withtag active} 0}
    {{::ux::TreeToggle .t 0; shownTexts} {a b b1}}
    {{::ux::TreeClick .t 2 0; shownTexts} {a a1 a2}}
    {{::ux::TreeClick .t 9 2; list [.t find withtag active] [.t select includes 2] [shownTexts]} {2 1 {a a1 a2}}}
}

testDone
