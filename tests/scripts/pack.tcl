# pack.tcl --
#
#	The packer: the cavity algorithm read back through winfo geometry,
#	winfo reqwidth/reqheight and pack info (sides, expansion, fill, pads,
#	anchors, internal borders, a cavity that runs out), propagation,
#	packing order, forget, every message, and scripts bound to Map that
#	destroy windows in the middle of an arrangement.

source [file join [file dirname [info script]] testlib.tcl]
source [file join [file dirname [info script]] fixtures geometry.tcl]

# A master of a fixed size: propagation off.
proc fixed {w h} {
    fresh -width $w -height $h
    pack propagate .m 0
}

testTable pack-defaults {
    {{frame .a -width 5 -height 2; pack .a; pack info .a}
	{-anchor center -expand 0 -fill none -ipadx 0 -ipady 0 -padx 0 -pady 0 -side top}}
    {{geoms .a} 5x2+37+0}
    {{pack .a; pack slaves .} .a}
    {{geoms .a} 5x2+37+0}
    {{list [winfo manager .a] [winfo ismapped .a]} {pack 1}}
    {{pack forget .a; list [pack slaves .] [winfo ismapped .a] [winfo manager .a]}
	{{} 0 {}}}
}
destroy .a

# Parcels cut from each side in turn; the master asks for what they need.
test pack-sides {
    fresh
    kids {a 3 1} {b 2 2} {c 4 1} {d 5 1}
    pack .m.a -side top
    pack .m.b -side left
    pack .m.c -side right
    pack .m.d -side bottom
    list [req .m] [geoms .m.a .m.b .m.c .m.d]
} {{11 3} {3x1+4+0 2x2+0+1 4x1+7+1 5x1+2+2}}

# Spare width shared by expanding slaves: 10 spare cells give 5 each; with
# 11 the first gets 5 and the second the 6 left in the cavity.
testTable pack-expand-shared {
    {{fixed 14 3; kids {a 2 1} {b 2 1}
	pack .m.a .m.b -side left -expand 1 -fill x; geoms .m.a .m.b}
	{7x1+0+1 7x1+7+1}}
    {{fixed 15 3; kids {a 2 1} {b 2 1}
	pack .m.a .m.b -side left -expand 1 -fill x; geoms .m.a .m.b}
	{7x1+0+1 8x1+7+1}}
    {{fixed 3 14; kids {a 1 2} {b 1 2}
	pack .m.a .m.b -expand 1 -fill y; geoms .m.a .m.b}
	{1x7+1+0 1x7+1+7}}
    {{fixed 14 3; kids {a 2 1} {b 2 1}
	pack .m.a -side left -expand 1 -fill x; pack .m.b -side left
	geoms .m.a .m.b}
	{12x1+0+1 2x1+12+1}}
}

# An expanding left slave never takes what a later top slave needs.
test pack-expand-bounded {
    fixed 12 4
    kids {a 2 1} {b 6 1}
    pack .m.a -side left -expand 1 -fill x
    pack .m.b -side top
    geoms .m.a .m.b
} {6x1+0+1 6x1+6+0}

# Pads: external pads stay free on both sides and count twice in the
# request; internal pads enlarge the slave.
test pack-pads {
    fresh
    kids {a 3 1}
    pack .m.a -padx 2 -pady 1 -ipadx 1
    list [pack info .m.a] [req .m] [geoms .m.a]
} {{-anchor center -expand 0 -fill none -ipadx 1 -ipady 0 -padx 2 -pady 1 -side top} {9 3} 5x1+2+1}

test pack-fill {
    fixed 10 5
    kids {a 2 1} {b 2 1} {c 2 1}
    pack .m.a -fill x -padx 1
    pack .m.b -side left -fill y -pady 1
    pack .m.c -side left -fill both -expand 1
    list [geoms .m.a .m.b .m.c] [pack info .m.c]
} {{8x1+1+0 2x2+0+2 8x4+2+1} {-anchor center -expand 1 -fill both -ipadx 0 -ipady 0 -padx 0 -pady 0 -side left}}

# Every anchor in a parcel of 10 x 5 (pads 1) with a 2 x 1 slave.
fixed 10 5
kids {a 2 1}
set rows {}
foreach {anchor where} {nw 2x1+1+1 n 2x1+4+1 ne 2x1+7+1 e 2x1+7+2 se 2x1+7+3
	s 2x1+4+3 sw 2x1+1+3 w 2x1+1+2 center 2x1+4+2 c 2x1+4+2} {
    lappend rows [list "pack .m.a -anchor $anchor -expand 1 -padx 1 -pady 1
	    list \[geoms .m.a\] \[lindex \[pack info .m.a\] 1\]" \
	    [list $where [expr {$anchor eq "c" ? "center" : $anchor}]]]
}
testTable pack-anchors $rows

# An internal border: the request grows by two each way and the cavity
# starts at (1, 1); switching it off re-arranges.
test pack-internal-border {
    fresh -border {+ - |}
    kids {a 3 1} {b 2 1}
    pack .m.a .m.b -side left
    set r [list [req .m] [geoms .m.a .m.b]]
    .m configure -border {}
    lappend r [req .m] [geoms .m.a .m.b]
} {{7 3} {3x1+1+1 2x1+4+1} {5 1} {3x1+0+0 2x1+3+0}}

# When the cavity runs out the later slaves get nothing and are unmapped;
# they come back when the master grows.
test pack-cavity-runs-out {
    fixed 6 2
    kids {a 3 1} {b 3 1} {c 3 1}
    pack .m.a .m.b .m.c
    update
    set r [lmap w {.m.a .m.b .m.c} {winfo ismapped $w}]
    .m configure -height 3
    update
    lappend r {*}[lmap w {.m.a .m.b .m.c} {winfo ismapped $w}] \
	    [geoms .m.c]
} {1 1 0 1 1 1 3x1+1+2}

test pack-shrinking-master {
    fixed 6 3
    kids {a 4 1} {b 4 1}
    pack .m.a .m.b -side left
    geoms .m.a .m.b
} {4x1+0+1 2x1+4+1}

# Propagation off keeps the master's request; on again recomputes it.
testTable pack-propagate {
    {{fresh; kids {a 4 2}; pack .m.a; req .m} {4 2}}
    {{pack propagate .m} 1}
    {{pack propagate .m 0; .m.a configure -width 9; req .m} {4 2}}
    {{pack propagate .m} 0}
    {{pack propagate .m yes; req .m} {9 2}}
    {{pack propagate .m maybe} -error {expected boolean value but got "maybe"}}
    {{pack propagate .nosuch} -error {bad window path name ".nosuch"}}
}

# Packing order: at the end by default, or placed with -before and -after;
# several windows follow each other.
testTable pack-order {
    {{fresh; kids {a 1 1} {b 1 1} {c 1 1} {x 1 1} {y 1 1}
	pack .m.a .m.b .m.c; pack slaves .m} {.m.a .m.b .m.c}}
    {{pack .m.c -before .m.a; pack slaves .m} {.m.c .m.a .m.b}}
    {{pack .m.a -after .m.b; pack slaves .m} {.m.c .m.b .m.a}}
    {{pack .m.x .m.y -after .m.c -side left; pack slaves .m}
	{.m.c .m.x .m.y .m.b .m.a}}
    {{lindex [pack info .m.y] end} left}
    {{pack .m.a -after .m.a; pack slaves .m} {.m.c .m.x .m.y .m.b .m.a}}
    {{pack .m.c -before .m.c; pack slaves .m} {.m.c .m.x .m.y .m.b .m.a}}
    {{pack .m.a -a .m.c; pack slaves .m} {.m.c .m.a .m.x .m.y .m.b}}
    {{pack .m.b -side right; list [pack slaves .m] [lindex [pack info .m.b] end]}
	{{.m.c .m.a .m.x .m.y .m.b} right}}
    {{pack forget .nosuch .m.a .m.x; pack slaves .m} {.m.c .m.y .m.b}}
    {{pack forget .m.a} {}}
    {{pack .m.a; lindex [pack info .m.a] end} top}
    {{destroy .m.c; pack slaves .m} {.m.y .m.b .m.a}}
}

# Re-packing keeps options not named; a window that was not packed starts
# from the defaults again.
testTable pack-options-kept {
    {{fresh; kids {a 1 1}; pack .m.a -side left -padx 3 -fill y
	pack .m.a -anchor n; pack info .m.a}
	{-anchor n -expand 0 -fill y -ipadx 0 -ipady 0 -padx 3 -pady 0 -side left}}
    {{pack forget .m.a; pack .m.a; pack info .m.a}
	{-anchor center -expand 0 -fill none -ipadx 0 -ipady 0 -padx 0 -pady 0 -side top}}
    {{pack configure .m.a -expand yes -ipady 2; pack info .m.a}
	{-anchor center -expand 1 -fill none -ipadx 0 -ipady 2 -padx 0 -pady 0 -side top}}
}

# Arguments are applied up to the first error: the options before it stay
# in the record, the windows after it are not packed.
test pack-error-keeps-earlier {
    fresh
    kids {a 1 1} {b 1 1}
    pack .m.a
    set r [catch {pack .m.a .m.b -side left -fill xy}]
    list $r [pack slaves .m] [lindex [pack info .m.a] end]
} {1 .m.a left}

frame .x
frame .x.a
frame .m.q
toplevel .top
testTable pack-messages {
    {{pack} -error {wrong # args: should be "pack option arg ?arg ...?"}}
    {{pack info} -error {wrong # args: should be "pack option arg ?arg ...?"}}
    {{pack bogus .m} -error {bad option "bogus":  must be configure, forget, info, propagate, or slaves}}
    {{pack {} .m} -error {bad option "":  must be configure, forget, info, propagate, or slaves}}
    {{pack configure x} -error {bad argument "x": must be name of window}}
    {{pack c .nosuch} -error {bad window path name ".nosuch"}}
    {{pack info .m .m} -error {wrong # args: should be "pack info window"}}
    {{pack i .nosuch} -error {bad window path name ".nosuch"}}
    {{pack info .m.q} -error {window ".m.q" isn't packed}}
    {{pack propagate .m 1 2} -error {wrong # args: should be "pack propagate window ?boolean?"}}
    {{pack slaves .m .m} -error {wrong # args: should be "pack slaves window"}}
    {{pack s .nosuch} -error {bad window path name ".nosuch"}}
    {{pack s .m.q} {}}
    {{pack .} -error {can't pack ".": it's a top-level window}}
    {{pack .top} -error {can't pack ".top": it's a top-level window}}
    {{pack .nosuch} -error {bad window path name ".nosuch"}}
    {{pack .m.q -side} -error {extra option "-side" (option with no value?)}}
    {{pack .m.q -} -error {extra option "-" (option with no value?)}}
    {{pack .m.q - 1} -error {unknown or ambiguous option "-": must be -after, -anchor, -before, -expand, -fill, -ipadx, -ipady, -padx, -pady, or -side}}
    {{pack .m.q -i 2} -error {unknown or ambiguous option "-i": must be -after, -anchor, -before, -expand, -fill, -ipadx, -ipady, -padx, -pady, or -side}}
    {{pack .m.q -ipad 2} -error {unknown or ambiguous option "-ipad": must be -after, -anchor, -before, -expand, -fill, -ipadx, -ipady, -padx, -pady, or -side}}
    {{pack .m.q -padxx 2} -error {unknown or ambiguous option "-padxx": must be -after, -anchor, -before, -expand, -fill, -ipadx, -ipady, -padx, -pady, or -side}}
    {{pack .m.q -fill xy} -error {bad fill style "xy": must be none, x, y, or both}}
    {{pack .m.q -fill X} -error {bad fill style "X": must be none, x, y, or both}}
    {{pack .m.q -side l} -error {bad side "l": must be top, bottom, left, or right}}
    {{pack .m.q -padx -1} -error {bad pad value "-1": must be positive screen distance}}
    {{pack .m.q -ipady 1.5} -error {bad pad value "1.5": must be positive screen distance}}
    {{pack .m.q -anchor x} -error {bad anchor position "x": must be n, ne, e, se, s, sw, w, nw, or center}}
    {{pack .m.q -expand maybe} -error {expected boolean value but got "maybe"}}
    {{pack .m.q -after .nosuch} -error {bad window path name ".nosuch"}}
    {{pack .m.q -before .x} -error {window ".x" isn't packed}}
    {{pack .x.a -after .m.q} -error {window ".m.q" isn't packed}}
    {{pack .m.q; pack .x.a -after .m.q} -error {can't pack .x.a inside .m}}
    {{pack .x.a -before .m.q} -error {can't pack .x.a inside .m}}
    {{pack .x.a -a .m.q -s; pack info .x.a} -error {extra option "-s" (option with no value?)}}
}
destroy .x .top

# -before places the first window; the others follow it.
test pack-before-several {
    fresh
    kids {a 1 1} {b 1 1} {c 1 1}
    pack .m.a
    pack .m.b .m.c -before .m.a
    pack slaves .m
} {.m.b .m.c .m.a}

# Packing a placed window takes it from the placer, and back.
test pack-takes-from-place {
    fixed 10 4
    kids {a 2 1}
    place .m.a -x 1 -y 1
    update
    pack .m.a
    set r [list [place info .m.a] [winfo manager .m.a] [geoms .m.a]]
    place .m.a -x 7 -y 3
    lappend r [pack slaves .m] [winfo manager .m.a] [geoms .m.a]
} {{} pack 2x1+4+0 {} place 2x1+7+3}

# Destroying a slave releases it and the master shrinks; destroying the
# master takes its slaves with it.
test pack-destroy-slave {
    fresh
    kids {a 3 1} {b 5 1}
    pack .m.a .m.b
    set r [list [req .m]]
    destroy .m.b
    lappend r [req .m] [pack slaves .m]
    if {[winfo exists .m]} {destroy .m}
    lappend r [winfo exists .m.a] [pack slaves .]
} {{5 2} {3 1} .m.a 0 {}}

# Scripts run inside an arrangement: a Map binding that destroys the slave
# being placed, the next slave, or the master.  The pass must stop on
# records that are still held and let the queued pass finish the work.
testTable pack-map-destroys {
    {{fresh; kids {a 2 1} {b 2 1} {c 2 1}
	bind .m.a <Map> {destroy .m.a}
	pack .m.a .m.b .m.c; update
	list [pack slaves .m] [winfo exists .m.a] [geoms .m.b .m.c]}
	{{.m.b .m.c} 0 {2x1+0+0 2x1+0+1}}}
    {{fresh; kids {a 2 1} {b 2 1} {c 2 1}
	bind .m.a <Map> {catch {destroy .m.b}}
	pack .m.a .m.b .m.c; update
	list [pack slaves .m] [geoms .m.a .m.c]}
	{{.m.a .m.c} {2x1+0+0 2x1+0+1}}}
    {{fresh; kids {a 2 1} {b 2 1}
	bind .m.b <Expose> {destroy .m}
	pack .m.a .m.b; update
	list [winfo exists .m] [pack slaves .]} {0 {}}}
    {{fresh; kids {a 2 1} {b 2 1}
	bind .m.a <Map> {pack forget .m.b; pack .m.b -before .m.a}
	pack .m.a .m.b; update
	list [pack slaves .m] [geoms .m.b .m.a] [winfo ismapped .m.a]}
	{{.m.b .m.a} {2x1+0+0 2x1+0+1} 1}}
    {{fresh; kids {a 2 1} {b 2 1}
	bind .m.a <Map> {update}
	pack .m.a .m.b; update
	geoms .m.a .m.b} {2x1+0+0 2x1+0+1}}
}

# Resizing a mapped slave remakes its curses window and dispatches Map and
# Expose again; a binding there that destroys the slave.
test pack-resize-destroys {
    fresh
    kids {a 2 1} {b 2 1}
    pack .m.a .m.b -side left
    update
    bind .m.a <Expose> {destroy .m.a}
    .m.a configure -width 4
    update
    list [winfo exists .m.a] [pack slaves .m] [geoms .m.b]
} {0 .m.b 2x1+0+0}

destroy .m
testDone
