# widget-sizes.tcl --
#
#	Sizes near the int range given to widgets: every -width and -height
#	beyond the cell limit (1,000,000 cells, the geometry managers' own)
#	asks for that many cells, and nothing added to it (indicators,
#	pads) can overflow.

source [file join [file dirname [info script]] testlib.tcl]

set huge 2147483647

# Each row: the widget made with a huge size, and its requested size.
proc request {script} {
    set w [uplevel #0 $script]
    set result [list [winfo reqwidth $w] [winfo reqheight $w]]
    destroy $w
    return $result
}

testTable widget-sizes-huge [subst {
    {{request {label .w -width $huge -height $huge}} {1000000 1000000}}
    {{request {button .w -width $huge}} {1000000 1}}
    {{request {checkbutton .w -width $huge}} {1000000 1}}
    {{request {radiobutton .w -width [expr {$huge - 3}]}} {1000000 1}}
    {{request {menubutton .w -width $huge -indicatoron 1}} {1000000 1}}
    {{request {menubutton .w -height $huge}} {1 1000000}}
    {{request {entry .w -width $huge}} {1000000 1}}
    {{request {listbox .w -width $huge -height $huge}} {1000000 1000000}}
    {{request {tree .w -width $huge -height $huge}} {1000000 1000000}}
    {{request {message .w -width $huge -text abc}} {3 1}}
    {{request {message .w -aspect $huge -text "a b c d e f"}} {11 1}}
    {{request {message .w -aspect -$huge -text "a b c d e f"}} {5 2}}
    {{request {checkbutton .w -width 999999}} {1000000 1}}
    {{request {checkbutton .w -width 5}} {9 1}}
}]

# Sums made with a huge configured width: deleting the widest item of a
# listbox moves the offset by the configured width.
testTable widget-sizes-listbox [subst {
    {{listbox .l -width $huge; .l insert end abc; .l delete 0; .l xview}
	{0 1}}
    {{.l insert end abcdef; .l xview moveto 1; .l xview scroll $huge pages
      .l index end} 1}
}]
destroy .l

testDone
