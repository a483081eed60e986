# geom-huge.tcl --
#
#	Sizes, pads and positions near 2^31 in the geometry managers and the
#	mapping code: every one they keep or compute is held within a
#	million cells (far more than any screen) with one rule, so sums never
#	overflow, requests stay stable and update returns.  A window's own
#	request is kept as asked.

source [file join [file dirname [info script]] testlib.tcl]
source [file join [file dirname [info script]] fixtures geometry.tcl]

set big 2147483647
set half 1073741824

# Each row: a layout with huge values, then what the managers answer
# once idle work has run.
testTable geom-huge-pack {
    {{fresh; kids {b 2 1}; pack .m.b -padx $half
	list [pack info .m.b] [req .m] [winfo ismapped .m.b]}
	{{-anchor center -expand 0 -fill none -ipadx 0 -ipady 0 -padx 1000000 -pady 0 -side top} {1000000 1} 0}}
    {{fresh; kids {b 2 1}; pack .m.b -ipady $half -ipadx $big
	list [lrange [pack info .m.b] 6 9] [req .m]}
	{{-ipadx 1000000 -ipady 1000000} {1000000 1000000}}}
    {{fresh -height $big -width $big; list [req .m] [geoms .m]}
	{{2147483647 2147483647} 80x24+0+0}}
    {{fresh; frame .m.a -height $big; frame .m.b -height $big
	pack .m.a .m.b; list [req .m.a] [req .m]}
	{{1 2147483647} {1 1000000}}}
    {{fresh; frame .m.a -width $big; frame .m.b -width $big
	pack .m.a .m.b -side left -expand 1 -fill both -padx $half
	list [req .m] [winfo ismapped .m.a]}
	{{1000000 1} 0}}
    {{fresh; kids {a 2 1} {b 2 1} {c 2 1}
	pack .m.a .m.b -side left -expand 1 -pady $half -ipadx $half
	pack .m.c -side top -padx $half -expand 1
	req .m} {1000000 1000000}}
    {{fresh; pack propagate .m 0; .m configure -width 6 -height 3
	kids {a 2 1} {b 2 1}
	pack .m.a .m.b -side left -expand 1 -padx $half
	geoms .m}
	{6x3+37+0}}
}

testTable geom-huge-place {
    {{fresh -width 8 -height 4; kids {a 2 1}
	place .m.a -width $big -height $big -x $big -y $big
	update; list [place info .m.a] [winfo ismapped .m.a]}
	{{-x 1000000 -y 1000000 -width 1000000 -height 1000000 -anchor nw} 1}}
    {{fresh -width 8 -height 4; kids {a 2 1}
	place .m.a -width $big -height $big -anchor se
	geoms .m.a} {8x4+0+0}}
    {{fresh -width 8 -height 4; kids {a 2 1}
	place .m.a -relx 1e300 -rely -1e300 -relwidth 1e300 -relheight inf
	update; winfo ismapped .m.a} 1}
    {{toplevel .t -width 3 -height 2
	place .t -x $big -y $big -width $big -height $big
	update; set r [winfo ismapped .t]; destroy .t; set r} 1}
}

testTable geom-huge-grid {
    {{fresh; kids {a 2 1} {b 2 1}
	grid .m.a .m.b -padx $half -ipadx $big -ipady $half
	list [lrange [grid info .m.a] 8 15] [req .m]}
	{{-ipadx 1000000 -ipady 1000000 -padx 1000000 -pady 0} {1000000 1000000}}}
    {{fresh; frame .m.a -width $big -height $big
	grid .m.a; grid columnconfigure .m 1 -minsize $big -weight 1
	list [req .m] [grid bbox .m 1 0] [grid location .m 5 5]}
	{{1000000 1000000} {500040 -499988 0 1000000} {0 0}}}
}

# Two huge slaves in one master used to make the master's request change
# on every pass, so update never returned; it returns, and a master of
# ordinary slaves afterwards is laid out as usual.
test geom-huge-update-returns {
    fresh
    frame .m.a -height $big -width $big
    frame .m.b -height $big -width $big
    pack .m.a .m.b
    update
    destroy .m.a .m.b
    kids {c 3 1}
    pack .m.c
    list [req .m] [geoms .m.c]
} {{3 1} 3x1+0+0}

destroy .m
testDone
