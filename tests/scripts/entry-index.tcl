# entry-index.tcl -- entry index arithmetic as tables: index forms,
# how insert and delete move the cursor, the selection and the anchor,
# the selection sub-commands, and the view fractions of xview.
source [file join [file dirname [info script]] testlib.tcl]

# The state of an entry: text, insert cursor, selection ("none" or the
# two ends) and anchor.
proc state {w} {
    if {[$w selection present]} {
	set sel [list [$w index sel.first] [$w index sel.last]]
    } else {
	set sel none
    }
    list [$w get] [$w index insert] $sel [$w index anchor]
}

# "abcdef", selection 2..4 from the anchor 2, cursor at 3.
proc fresh {} {
    .t delete 0 end
    .t insert 0 abcdef
    .t selection from 2
    .t selection to 4
    .t icursor 3
}

pack [entry .t]
update

testTable entry-insert-adjusts {
    {{fresh; state .t} {abcdef 3 {2 4} 2}}
    {{fresh; .t insert 0 XY; state .t} {XYabcdef 5 {4 6} 4}}
    {{fresh; .t insert 2 XY; state .t} {abXYcdef 5 {4 6} 4}}
    {{fresh; .t insert 3 XY; state .t} {abcXYdef 5 {2 6} 2}}
    {{fresh; .t insert 4 XY; state .t} {abcdXYef 3 {2 4} 2}}
    {{fresh; .t insert end XY; state .t} {abcdefXY 3 {2 4} 2}}
    {{fresh; .t insert 99 XY; state .t} {abcdefXY 3 {2 4} 2}}
    {{fresh; .t insert 2 {}; state .t} {abcdef 3 {2 4} 2}}
    {{fresh; .t insert 1 \u00e9\u4e2d
      expr {[state .t] eq [list a\u00e9\u4e2dbcdef 5 {4 6} 4]}} 1}
}

testTable entry-delete-adjusts {
    {{fresh; .t delete 0; state .t} {bcdef 2 {1 3} 1}}
    {{fresh; .t delete 1 3; state .t} {adef 1 {1 2} 1}}
    {{fresh; .t delete 2 4; state .t} {abef 2 none 2}}
    {{fresh; .t delete 3 1; state .t} {abcdef 3 {2 4} 2}}
    {{fresh; .t delete 1 end; state .t} {a 1 none 1}}
    {{fresh; .t delete 5 99; state .t} {abcde 3 {2 4} 2}}
    {{fresh; .t delete end; state .t} {abcdef 3 {2 4} 2}}
    {{fresh; .t delete 4 end; state .t} {abcd 3 {2 4} 2}}
    {{.t delete 0 end; .t insert 0 a\u00e9\u4e2db; .t delete 1 3; state .t} {ab 2 none 0}}
}

testTable entry-selection {
    {{fresh; .t selection range 2 2; .t selection present} 0}
    {{fresh; .t selection range 4 1; .t selection present} 0}
    {{fresh; .t selection range 1 end; state .t} {abcdef 3 {1 6} 2}}
    {{fresh; .t selection from 3; .t selection to 3; list [.t selection present] [state .t]} {1 {abcdef 3 {3 3} 3}}}
    {{fresh; .t selection from 1; .t selection to 4; .t selection to 0; state .t} {abcdef 3 {0 1} 1}}
    {{fresh; .t selection range 1 5; .t selection adjust 0; state .t} {abcdef 3 {0 5} 5}}
    {{fresh; .t selection range 1 5; .t selection adjust 6; state .t} {abcdef 3 {1 6} 1}}
    {{fresh; .t selection range 1 5; .t selection adjust 3; state .t} {abcdef 3 {2 3} 2}}
    {{fresh; .t selection clear; state .t} {abcdef 3 none 2}}
    {{fresh; .t selection clear; .t selection adjust 5; state .t} {abcdef 3 {2 5} 2}}
    {{fresh; .t sel c; .t sel p} 0}
    {{.t selection clear x} -error {wrong # args: should be ".t selection clear"}}
    {{.t selection present x} -error {wrong # args: should be ".t selection present"}}
    {{.t selection adjust} -error {wrong # args: should be ".t selection adjust index"}}
    {{.t selection adjust 1 2} -error {wrong # args: should be ".t selection adjust index"}}
    {{.t selection from} -error {wrong # args: should be ".t selection from index"}}
    {{.t selection range 1} -error {wrong # args: should be ".t selection range start end"}}
    {{.t selection to 1 2} -error {wrong # args: should be ".t selection to index"}}
    {{.t selection bogus} -error {bad selection option "bogus": must be adjust, clear, from, present, range, or to}}
    {{.t selection bogus foo} -error {bad entry index "foo"}}
    {{.t selection range 1 foo} -error {bad entry index "foo"}}
    {{fresh; .t selection range foo 1} -error {bad entry index "foo"}}
    {{state .t} {abcdef 3 {2 4} 2}}
}

# Index forms on "hello" (16 columns, left justified), selection 1..3,
# anchor 1, cursor 2.
.t delete 0 end
.t insert 0 hello
.t selection from 1
.t selection to 3
.t icursor 2
testTable entry-index-forms {
    {{.t index a} 1}
    {{.t index anchor} 1}
    {{.t index ab} -error {bad entry index "ab"}}
    {{.t index e} 5}
    {{.t index endx} -error {bad entry index "endx"}}
    {{.t index i} 2}
    {{.t index insert} 2}
    {{.t index sel.first} 1}
    {{.t index sel.f} 1}
    {{.t index sel.last} 3}
    {{.t index sel.l} 3}
    {{.t index sel} -error {bad entry index "sel"}}
    {{.t index s} -error {bad entry index "s"}}
    {{.t index 3} 3}
    {{.t index 99} 5}
    {{.t index -3} 0}
    {{.t index 08} -error {bad entry index "08"}}
    {{.t index {}} -error {bad entry index ""}}
    {{.t index foo} -error {bad entry index "foo"}}
    {{.t index @0} 1}
    {{.t index @2} 3}
    {{.t index @-5} 1}
    {{.t index @4} 5}
    {{.t index @100} 5}
    {{.t index @x} -error {bad entry index "@x"}}
    {{.t selection clear; .t index sel.first} -error {selection isn't in entry}}
    {{.t index s} -error {selection isn't in entry}}
    {{.t configure -justify right; update; list [.t index @0] [.t index @11] [.t index @12] [.t index @15]} {1 1 2 5}}
    {{.t configure -justify left; .t delete 0 end; .t index @3} 0}
    {{.t configure -textvariable tv; set tv hello; .t selection from 5; set tv ab
      .t icursor anchor; list [.t index anchor] [.t index insert]} {2 2}}
    {{.t configure -textvariable {}; .t insert anchor X; .t get} abX}
}

# The view of a 10-column entry holding 30 one-column characters.
pack [entry .x -width 10]
update
.x insert 0 [string repeat abcdefghij 3]
testTable entry-xview {
    {{.x xview} {0 0.366667}}
    {{.x xview moveto 1; list [.x xview] [.x index @0]} {{0.733333 1} 23}}
    {{.x xview moveto 0; .x xview} {0 0.366667}}
    {{.x xview 5; .x xview} {0.166667 0.533333}}
    {{.x xview scroll 1 units; .x xview} {0.2 0.566667}}
    {{.x xview scroll 1 pages; .x xview} {0.466667 0.833333}}
    {{.x xview scroll 2 pages; .x xview} {0.733333 1}}
    {{.x xview scroll -100 units; .x xview} {0 0.366667}}
    {{.x xview moveto 1e300; .x xview} {0.733333 1}}
    {{.x xview moveto -inf; .x xview} {0 0.366667}}
    {{.x xview scroll 2147483647 pages; .x xview} {0.733333 1}}
    {{.x xview scroll -2147483648 pages; .x xview} {0 0.366667}}
    {{.x xview end; .x xview} {0.733333 1}}
    {{.x xview moveto 0.5; .x xview} {0.5 0.866667}}
    {{.x icursor 0; .x xview moveto 1; .x xview} {0.7 1}}
    {{.x icursor end; .x xview} {0.7 1}}
    {{.x configure -width 40; update; .x xview} {0 1}}
    {{.x configure -width 10; update; .x configure -show *; .x xview moveto 1; .x xview} {0.733333 1}}
    {{.x configure -show {}; .x delete 0 end; .x xview} {0 1}}
    {{.x xview moveto} -error {bad entry index "moveto"}}
    {{.x xview moveto 1 2} -error {wrong # args: should be ".x xview moveto fraction"}}
    {{.x xview scroll 1} -error {wrong # args: should be ".x xview scroll number units|pages"}}
    {{.x xview scroll 1 foo} -error {bad argument "foo": must be units or pages}}
    {{.x xview scroll x units} -error {expected integer but got "x"}}
    {{.x xview foo bar} -error {unknown option "foo": must be moveto or scroll}}
    {{.x xview foo} -error {bad entry index "foo"}}
}

testDone
