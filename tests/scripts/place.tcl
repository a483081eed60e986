# place.tcl --
#
#	The placer: absolute and relative positions and sizes with the
#	rounding rule, anchors, border modes, toplevels on the screen, fixed
#	sizes that ignore requests, failed configurations that still place,
#	place info and slaves, every message, huge and infinite relative
#	values, and scripts bound to Map that destroy windows during a pass.

source [file join [file dirname [info script]] testlib.tcl]
source [file join [file dirname [info script]] fixtures geometry.tcl]

# A master .m of w x h placed at (10, 2) of ".", so that slaves may stick
# out to the left and above without leaving the screen.
proc master {w h args} {
    if {[winfo exists .m]} {destroy .m}
    frame .m {*}$args
    place .m -x 10 -y 2 -width $w -height $h
    return .m
}


testTable place-absolute {
    {{master 30 10; frame .m.a -width 4 -height 2; place .m.a -x 2 -y 1
	list [geoms .m.a] [place info .m.a] [winfo manager .m.a]}
	{4x2+2+1 {-x 2 -y 1 -anchor nw} place}}
    {{place configure .m.a -x 5 -width 7; list [geoms .m.a] [place info .m.a]}
	{7x2+5+1 {-x 5 -y 1 -width 7 -anchor nw}}}
    {{place .m.a -width 0 -height 0; geoms .m.a} 1x1+5+1}
    {{place .m.a -width {} -height {}; list [geoms .m.a] [place info .m.a]}
	{4x2+5+1 {-x 5 -y 1 -anchor nw}}}
    {{place .m.a -relx 0.3 -x 4; list [geoms .m.a] [place info .m.a]}
	{4x2+4+1 {-x 4 -y 1 -anchor nw}}}
}

# Relative values: halves go away from zero for positions, sizes round
# halves up.
testTable place-relative {
    {{master 21 11; frame .m.a -width 5 -height 3
	place .m.a -relx 0.5 -rely 0.5 -anchor center
	list [geoms .m.a] [place info .m.a]}
	{5x3+9+5 {-relx 0.5 -rely 0.5 -anchor center}}}
    {{master 10 4; frame .m.a -width 2 -height 1; place .m.a -x 0; update
	place .m.a -relx -0.25; update; winfo x .m.a} -3}
    {{place .m.a -relx 0.25; update; winfo x .m.a} 3}
    {{place .m.a -relx 0 -rely -0.5; update; list [winfo x .m.a] [winfo y .m.a]}
	{0 -2}}
    {{master 9 4; frame .m.a; place .m.a -relwidth 0.5 -relheight 0.25
	list [geoms .m.a] [place info .m.a]}
	{5x1+0+0 {-x 0 -y 0 -relwidth 0.5 -relheight 0.25 -anchor nw}}}
    {{place .m.a -relwidth 1 -relheight 1; geoms .m.a} 9x4+0+0}
    {{place .m.a -relwidth 0.0001 -relheight -1; geoms .m.a} 1x1+0+0}
    {{place .m.a -relwidth 0.33333333 -relheight 0.123456; place info .m.a}
	{-x 0 -y 0 -relwidth 0.3333 -relheight 0.1235 -anchor nw}}
    {{place .m.a -width 3; list [geoms .m.a] [place info .m.a]}
	{3x1+0+0 {-x 0 -y 0 -width 3 -relheight 0.1235 -anchor nw}}}
}

# Each anchor puts that point of a 4 x 2 slave at (10, 5).
master 30 10
frame .m.a -width 4 -height 2
set rows {}
foreach {anchor where} {n 4x2+8+5 ne 4x2+6+5 e 4x2+6+4 se 4x2+6+3 s 4x2+8+3
	sw 4x2+10+3 w 4x2+10+4 nw 4x2+10+5 center 4x2+8+4} {
    lappend rows [list "place .m.a -x 10 -y 5 -anchor $anchor; geoms .m.a" \
	    $where]
}
testTable place-anchors $rows

# Border modes: inside (the default) keeps off the master's internal
# border, and relative values refer to the inside; ignore uses the whole
# window.
testTable place-bordermode {
    {{master 12 6 -border {+ - |}; frame .m.a -width 2 -height 1
	place .m.a -x 0 -y 0; geoms .m.a} 2x1+1+1}
    {{place .m.a -relx 1 -rely 1 -anchor se; geoms .m.a} 2x1+9+4}
    {{place .m.a -relwidth 1 -relx 0 -rely 0 -anchor nw; geoms .m.a}
	10x1+1+1}
    {{place .m.a -b ignore; list [geoms .m.a] [place info .m.a]}
	{12x1+0+0 {-relx 0 -rely 0 -relwidth 1 -anchor nw -bordermode ignore}}}
    {{place .m.a -bordermode in; place info .m.a}
	{-relx 0 -rely 0 -relwidth 1 -anchor nw}}
    {{place .m.a -b ig -x 0 -y 0 -width 2; geoms .m.a} 2x1+0+0}
}

# A toplevel's master is the screen: absolute cells and fractions of it.
testTable place-toplevel {
    {{toplevel .top -width 6 -height 3; place .top -x 5 -y 3
	list [geoms .top] [winfo ismapped .top] [winfo rootx .top]}
	{6x3+5+3 1 5}}
    {{place .top -relx 0.5 -rely 1 -anchor s; geoms .top} 6x3+37+21}
    {{place slaves .top} {}}
    {{place forget .top; winfo ismapped .top} 0}
}
destroy .top

# A slave whose size the options fix ignores its own requests; with only
# the width fixed the height follows the request.
testTable place-fixed-size {
    {{master 30 10; frame .m.a -width 4 -height 2
	place .m.a -width 3 -height 2; .m.a configure -width 9 -height 5
	geoms .m.a} 3x2+0+0}
    {{place .m.a -height {}; geoms .m.a} 3x5+0+0}
    {{.m.a configure -height 4; geoms .m.a} 3x4+0+0}
}

# A fixed slave ignores the change of its master's internal border too,
# until another pass runs.
test place-fixed-ignores-border {
    master 30 10
    frame .m.a
    place .m.a -width 3 -height 2
    update
    .m configure -border {+ - |}
    set r [geoms .m.a]
    place .m.a -y 0
    lappend r {*}[geoms .m.a]
} {3x2+0+0 3x2+1+1}

# A failing configuration still places the window with the options that
# were good.
testTable place-failed-configure {
    {{master 30 10; frame .m.a -width 2 -height 1
	list [catch {place .m.a -bogus 1}] [winfo manager .m.a] \
	    [geoms .m.a] [place info .m.a]}
	{1 place 2x1+0+0 {-x 0 -y 0 -anchor nw}}}
    {{frame .m.b -width 2 -height 1
	list [catch {place .m.b -x 3 -y -1 -width 5}] [geoms .m.b]}
	{1 2x1+3+0}}
    {{place slaves .m} {.m.b .m.a}}
}

frame .m.q
set optionList "-anchor, -bordermode, -height, -relheight, -relwidth,\
	-relx, -rely, -width, -x, or -y"
testTable place-messages [subst -nocommands -nobackslashes {
    {{place} -error {wrong # args: should be "place option|pathName args"}}
    {{place .m.q} -error {wrong # args: should be "place option|pathName args"}}
    {{place forget} -error {wrong # args: should be "place option|pathName args"}}
    {{place .nosuch -x 1} -error {bad window path name ".nosuch"}}
    {{place bogus .nosuch} -error {bad window path name ".nosuch"}}
    {{place bogus .m.q} -error {unknown or ambiguous option "bogus": must be configure, forget, info, or slaves}}
    {{place configure .m.q} -error {wrong # args: should be "place configure pathName option value ?option value ...?"}}
    {{place c .m.q -x} -error {wrong # args: should be "place configure pathName option value ?option value ...?"}}
    {{place forget .m.q x} -error {wrong # args: should be "place forget pathName"}}
    {{place info .m.q x} -error {wrong # args: should be "place info pathName"}}
    {{place slaves .m.q x} -error {wrong # args: should be "place slaves pathName"}}
    {{place .m.q -x} -error {extra option "-x" (option with no value?)}}
    {{place .m.q -rel 1} -error {unknown or ambiguous option "-rel": must be $optionList}}
    {{place .m.q -r 1} -error {unknown or ambiguous option "-r": must be $optionList}}
    {{place .m.q - 1} -error {unknown or ambiguous option "-": must be $optionList}}
    {{place .m.q -relxx 1} -error {unknown or ambiguous option "-relxx": must be $optionList}}
    {{place .m.q -bordermode i} -error {bad border mode "i": must be ignore or inside}}
    {{place .m.q -bordermode outside} -error {bad border mode "outside": must be ignore or inside}}
    {{place .m.q -anchor x} -error {bad anchor position "x": must be n, ne, e, se, s, sw, w, nw, or center}}
    {{place .m.q -x -1} -error {coordinate may not be negative}}
    {{place .m.q -width 1.5} -error {expected integer but got "1.5"}}
    {{place .m.q -relx abc} -error {expected floating-point number but got "abc"}}
    {{place .m.q -relw 0.5 -relh 0.5; place info .m.q} {-x 0 -y 0 -relwidth 0.5 -relheight 0.5 -anchor nw}}
    {{place forget .nosuch} -error {bad window path name ".nosuch"}}
    {{frame .m.np; place forget .m.np} {}}
    {{place info .m.np} {}}
    {{place slaves .m.np} {}}
    {{place f .m.q; place info .m.q} {}}
    {{place i .m.q} {}}
}]

# forget unmaps the window and releases it; a later place starts from the
# initial values.
test place-forget {
    master 30 10
    frame .m.a -width 2 -height 1
    place .m.a -x 3 -y 2 -anchor center
    update
    place forget .m.a
    set r [list [winfo ismapped .m.a] [winfo manager .m.a] [place slaves .m]]
    place .m.a -y 1
    lappend r [place info .m.a]
} {0 {} {} {-x 0 -y 1 -anchor nw}}

# Packing a placed window removes its place record.
test place-then-pack {
    master 30 10
    frame .m.a -width 2 -height 1
    place .m.a -x 3
    pack .m.a
    list [place info .m.a] [place slaves .m] [winfo manager .m.a]
} {{} {} pack}

# Relative values that the number parser accepts but no cell count holds
# are clamped before they become integers; place info reports them as
# given.
testTable place-huge-relative {
    {{master 20 5; frame .m.a -width 2 -height 1
	place .m.a -relx inf -rely -inf; place info .m.a}
	{-relx inf -rely -inf -anchor nw}}
    {{update; list [winfo ismapped .m.a] [winfo x .m.a] [winfo y .m.a]}
	{1 19 0}}
    {{place .m.a -relx 1e300 -rely 1e300 -relwidth inf -relheight 1e300
	update; winfo ismapped .m.a} 1}
    {{place .m.a -relx -1e300 -relwidth -inf -anchor se; update
	winfo ismapped .m.a} 1}
    {{master 0 0; frame .m.b; place .m.b -relx inf -relwidth inf
	update; winfo exists .m.b} 1}
}

# Destroying the slave removes it from its master; destroying the master
# takes its slaves with it.
test place-destroy {
    master 30 10
    frame .m.a
    frame .m.b
    place .m.a -x 1
    place .m.b -x 2
    destroy .m.a
    set r [place slaves .m]
    destroy .m
    lappend r [winfo exists .m.b]
} {.m.b 0}

# Scripts run inside a pass: Map bindings that destroy the slave being
# placed, another slave, or the master, or that forget a slave.  The pass
# stops on records that are still held and the slaves it did not reach are
# placed by a new pass.
testTable place-map-destroys {
    {{master 30 10; frame .m.a; frame .m.b; frame .m.c
	bind .m.b <Map> {destroy .m.b}
	place .m.a -x 1; place .m.b -x 2; place .m.c -x 3; update
	list [place slaves .m] [geoms .m.a .m.c]}
	{{.m.c .m.a} {1x1+1+0 1x1+3+0}}}
    {{master 30 10; frame .m.a; frame .m.b; frame .m.c
	bind .m.c <Map> {destroy .m.b}
	place .m.a -x 1; place .m.b -x 2; place .m.c -x 3; update
	list [place slaves .m] [geoms .m.a .m.c] [winfo ismapped .m.a]}
	{{.m.c .m.a} {1x1+1+0 1x1+3+0} 1}}
    {{master 30 10; frame .m.a; frame .m.b
	bind .m.b <Expose> {destroy .m}
	place .m.a -x 1; place .m.b -x 2; update
	winfo exists .m} 0}
    {{master 30 10; frame .m.a; frame .m.b
	bind .m.b <Map> {place forget .m.a}
	place .m.a -x 1; place .m.b -x 2; update
	list [place slaves .m] [winfo ismapped .m.a] [winfo ismapped .m.b]}
	{.m.b 0 1}}
    {{master 30 10; frame .m.a; frame .m.b
	bind .m.b <Map> {update}
	place .m.a -x 1; place .m.b -x 2; update
	geoms .m.a .m.b} {1x1+1+0 1x1+2+0}}
    {{master 30 10; frame .m.a; frame .m.b
	bind .m.b <Map> {pack .m.a}
	place .m.a -x 1 -y 3; place .m.b -x 2; update
	list [place slaves .m] [winfo manager .m.a]} {.m.b pack}}
}

# The same while the slave is resized: the new curses window dispatches
# Map and Expose again.
test place-resize-destroys {
    master 30 10
    frame .m.a
    frame .m.b
    place .m.a -x 1
    place .m.b -x 2
    update
    bind .m.b <Expose> {destroy .m.b}
    place .m.b -width 5
    place .m.a -width 4
    update
    list [winfo exists .m.b] [place slaves .m] [geoms .m.a]
} {0 .m.a 4x1+1+0}

# Taking a window from another manager unmaps it, and its Unmap script
# may forget or place it again: the window must never keep naming a
# record that is gone (a size request afterwards would reach it).
testTable place-unmap-scripts {
    {{master 30 10; frame .m.a; pack .m.a; update
	bind .m.a <Unmap> {place forget .m.a}
	place .m.a -x 1
	.m.a configure -width 5; update
	list [winfo manager .m.a] [place info .m.a] [place slaves .m]}
	{{} {} {}}}
    {{master 30 10; frame .m.b; place .m.b -x 1; update
	bind .m.b <Unmap> {bind .m.b <Unmap> {}; place .m.b -x 3}
	pack .m.b
	.m.b configure -width 5; update
	destroy .m.b; update; place slaves .m} {}}
}

destroy .m
testDone
