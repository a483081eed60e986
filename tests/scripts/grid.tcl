# grid.tcl --
#
#	The grid: cells from the window list ("-", "x", "^", the first free
#	row), column widths from spans, weights sharing spare and missing
#	space, minimum sizes, sticky, pads, internal borders, propagation,
#	forget, bbox, location, slaves, the 128-line limit, every message,
#	and scripts bound to Map that destroy windows during a pass.

source [file join [file dirname [info script]] testlib.tcl]
source [file join [file dirname [info script]] fixtures geometry.tcl]

# A master of a fixed size: propagation off.
proc fixed {w h} {
    fresh -width $w -height $h
    grid propagate .m 0
}

# Column and row of each slave, from grid info.
proc cells {args} {
    lmap w $args {
	array set i [grid info $w]
	list $i(-column) $i(-row) $i(-columnspan) $i(-rowspan)
    }
}

# The window list: side by side in a new row below what the master held;
# "-" widens, "x" skips a column, "^" extends the slave above.
testTable grid-window-list {
    {{fresh; kids {a 3 1} {b 3 1} {c 3 1} {d 3 1} {e 3 1}
	grid .m.a .m.b .m.c; grid .m.d .m.e
	cells .m.a .m.b .m.c .m.d .m.e}
	{{0 0 1 1} {1 0 1 1} {2 0 1 1} {0 1 1 1} {1 1 1 1}}}
    {{list [grid size .m] [req .m] [geoms .m.a .m.c .m.e]}
	{{3 2} {9 2} {3x1+0+0 3x1+6+0 3x1+3+1}}}
    {{grid slaves .m} {.m.a .m.b .m.c .m.d .m.e}}
    {{list [winfo manager .m.a] [winfo ismapped .m.a]} {grid 1}}
    {{fresh; kids {a 3 1} {b 1 1}; grid .m.a - -; cells .m.a} {{0 0 3 1}}}
    {{fresh; kids {a 3 1} {b 1 1}; grid .m.a x .m.b; cells .m.a .m.b}
	{{0 0 1 1} {2 0 1 1}}}
    {{fresh; kids {a 1 1} {b 1 1} {c 1 1}; grid .m.a .m.b; grid .m.c ^
	list [cells .m.a .m.b .m.c] [geoms .m.b]}
	{{{0 0 1 1} {1 0 1 2} {0 1 1 1}} 1x1+1+0}}
    {{fresh; kids {a 1 1} {b 1 1} {c 1 1}; grid .m.a .m.b -; grid .m.c ^ ^
	cells .m.b} {{1 0 2 2}}}
    {{fresh; kids {a 1 1} {b 1 1}; grid .m.a x -}
	-error {Invalid grid combination: "-" can't follow "x"}}
    {{grid .m.b ^ -}
	-error {Invalid grid combination: "-" can't follow "^"}}
    {{fresh; kids {a 1 1} {b 1 1}; grid .m.a; grid .m.b x ^}
	-error {can't find slave to extend with "^" after .m.b}}
    {{grid .m.b -column 3 -row 2; cells .m.b} {{3 2 1 1}}}
}

# Re-gridding keeps unnamed options; a forgotten slave keeps its cells.
testTable grid-options-kept {
    {{fresh; kids {a 1 1} {b 1 1}; grid .m.a -column 2 -row 1 -sticky ns
	grid .m.a -padx 1; grid info .m.a}
	{ -column 2 -row 1 -columnspan 1 -rowspan 1 -ipadx 0 -ipady 0 -padx 1 -pady 0 -sticky ns}}
    {{grid forget .m.a; list [grid info .m.a] [grid slaves .m] [winfo ismapped .m.a] [winfo manager .m.a]}
	{{} {} 0 {}}}
    {{grid .m.b; grid .m.a; cells .m.b .m.a} {{0 0 1 1} {2 1 1 1}}}
    {{grid configure .m.a -sticky "N,\te s\nW"; lindex [grid info .m.a] end} nesw}
    {{grid .m.a -sticky {}; lindex [grid info .m.a] end} {}}
    {{grid .m.a -sticky "n, s"; lindex [grid info .m.a] end} ns}
    {{grid forget .m.a .nosuch .m.b} -error {bad window path name ".nosuch"}}
    {{grid slaves .m} .m.b}
}

# Columns are sized span by span: narrow slaves first, then a spanning
# slave that does not fit widens only the last column it covers.
test grid-spans {
    fresh
    kids {a 4 1} {b 2 1} {c 9 2}
    grid .m.a .m.b
    grid .m.c -
    list [req .m] [grid bbox .m 0 0] [grid bbox .m 1 1] [geoms .m.b .m.c]
} {{9 3} {0 0 4 1} {4 1 5 2} {2x1+5+0 9x2+0+1}}

# Inside a column 10 wide, a slave 3 wide sits by its sticky sides.
fresh
kids {a 3 1}
grid columnconfigure .m 0 -minsize 10
set rows {}
foreach {sticky where} {{} 3x1+3+0 w 3x1+0+0 e 3x1+7+0 ew 10x1+0+0
	nsew 10x1+0+0 n 3x1+3+0 we 10x1+0+0} {
    lappend rows [list "grid .m.a -sticky {$sticky}; geoms .m.a" $where]
}
testTable grid-sticky $rows

# In rows: a row 3 high holds a slave 1 high.
testTable grid-sticky-rows {
    {{fresh; kids {a 1 1} {b 1 3}; grid .m.a .m.b; geoms .m.a} 1x1+0+1}
    {{grid .m.a -sticky s; geoms .m.a} 1x1+0+2}
    {{grid .m.a -sticky n; geoms .m.a} 1x1+0+0}
    {{grid .m.a -sticky ns; geoms .m.a} 1x3+0+0}
}

# Weights share spare space: 1 and 3 of 8 spare cells give 2 and 6; of 7
# they give 1 and 5 and the last cell is split around the grid (0 before).
testTable grid-weights {
    {{fixed 12 1; kids {a 2 1} {b 2 1}; grid .m.a .m.b -sticky ew
	grid columnconfigure .m 0 -weight 1; grid columnconfigure .m 1 -weight 3
	list [geoms .m.a .m.b] [grid bbox .m 1 0]}
	{{4x1+0+0 8x1+4+0} {4 0 8 1}}}
    {{.m configure -width 11; list [geoms .m.a .m.b] [grid bbox .m 0 0]}
	{{3x1+0+0 7x1+3+0} {0 0 3 1}}}
    {{.m configure -width 10 -height 3; grid rowconfigure .m 0 -weight 1
	grid .m.a -sticky nsew; geoms .m.a .m.b} {3x3+0+0 6x1+3+1}}
    {{grid columnconfigure .m 0 -weight} 1.00}
    {{grid columnconfigure .m 1 -weight 0.5 -minsize 1
	list [grid columnconfigure .m 1 -weight] [grid columnconfigure .m 1 -minsize]}
	{0.50 1}}
}

# Without weights spare space centres the grid; a master too small for
# its grid starts it at half the (negative) difference, truncated.
# Negative extra space shrinks weighted columns, not below nothing.
testTable grid-spare-space {
    {{fixed 10 3; kids {a 2 1} {b 2 1}; grid .m.a .m.b
	list [geoms .m.a .m.b] [grid bbox .m 0 0] [grid location .m 2 0]}
	{{2x1+3+1 2x1+5+1} {3 1 2 1} {-1 -1}}}
    {{list [grid location .m 3 1] [grid location .m 6 2] [grid location .m 7 3]}
	{{0 0} {1 1} {2 1}}}
    {{.m configure -width 1 -height 1
	list [geoms .m.a] [grid bbox .m 0 0] [grid bbox .m 1 0]}
	{2x1+-1+0 {-1 0 2 1} {1 0 2 1}}}
    {{.m configure -width 2; grid columnconfigure .m 0 -weight 1
	grid columnconfigure .m 1 -weight 1; geoms .m.a .m.b} {1x1+0+0 1x1+1+0}}
    {{fixed 1 1; kids {a 1 1} {b 10 1}; grid .m.a .m.b
	grid columnconfigure .m 0 -weight 100; grid columnconfigure .m 1 -weight 1
	update; list [grid bbox .m 0 0] [grid bbox .m 1 0] [winfo ismapped .m.a]}
	{{-4 0 0 1} {-4 0 10 1} 0}}
}

# Pads: external pads stay free on both sides and count twice in the
# request; internal pads enlarge the slave.
test grid-pads {
    fresh
    kids {a 3 1} {b 1 1}
    grid .m.a .m.b -padx 2 -pady 1
    grid .m.b -ipadx 1 -ipady 1 -padx 0 -pady 0
    list [req .m] [geoms .m.a .m.b] [lrange [grid info .m.b] 8 15]
} {{10 3} {3x1+2+1 3x3+7+0} {-ipadx 1 -ipady 1 -padx 0 -pady 0}}

# An internal border: the request grows by two each way and the grid
# starts at (1, 1).
test grid-internal-border {
    fresh -border {+ - |}
    kids {a 3 1} {b 2 1}
    grid .m.a .m.b
    set r [list [req .m] [geoms .m.a .m.b] [grid bbox .m 1 0]]
    .m configure -border {}
    lappend r [req .m] [geoms .m.a .m.b]
} {{7 3} {3x1+1+1 2x1+4+1} {4 1 2 1} {5 1} {3x1+0+0 2x1+3+0}}

# Minimum sizes and configured lines count in the size; setting them back
# to nothing trims the lines again.
testTable grid-lines {
    {{fresh; kids {a 2 1} {b 2 1}; grid .m.a .m.b; grid size .m} {2 1}}
    {{grid columnconfigure .m 5 -weight 1; grid size .m} {6 1}}
    {{grid columnconfigure .m 5 -weight 0; grid size .m} {2 1}}
    {{grid rowconfigure .m 3 -minsize 2; list [grid size .m] [req .m]} {{2 4} {4 3}}}
    {{grid rowconfigure .m 0 -minsize 3; req .m} {4 5}}
    {{grid rowconfigure .m 3 -minsize 0; list [grid size .m] [req .m]} {{2 1} {4 3}}}
    {{grid columnconfigure .m 3 -minsize} 0}
    {{grid rowconfigure .m 2 -weight} 0.00}
    {{grid rowconfigure .m 0 -m} 3}
    {{grid columnconfigure .m 127 -weight 2; grid size .m} {128 1}}
    {{grid columnconfigure .m 127 -w 0; grid size .m} {2 1}}
    {{grid columnconfigure .m 0 -weight -2; grid columnconfigure .m 0 -weight} 0.00}
    {{grid columnconfigure .m 0 -minsize 1; grid columnconfigure .m 0 -weight} -2.00}
    {{grid columnconfigure .m 0 -minsize 0; grid size .m} {2 1}}
    {{grid columnconfigure .m 0 -weight 0; grid columnconfigure .m 1 -minsize 4
	grid columnconfigure .m 1 -minsize 0; grid size .m} {2 1}}
}

# Propagation off keeps the master's request; on again recomputes it.
testTable grid-propagate {
    {{fresh; kids {a 4 2}; grid .m.a; req .m} {4 2}}
    {{grid propagate .m} 1}
    {{grid propagate .m 0; .m.a configure -width 9; req .m} {4 2}}
    {{grid propagate .m} 0}
    {{grid propagate .m yes; req .m} {9 2}}
    {{grid propagate .m maybe} -error {expected boolean value but got "maybe"}}
}

# bbox of an unmapped master measures from the start of its last pass;
# out-of-range cells answer nothing.
testTable grid-bbox {
    {{frame .f; frame .f.a -width 2 -height 1; grid .f.a; grid bbox .f 0 0} {0 0 2 1}}
    {{grid bbox .f 1 0} {}}
    {{grid bbox .f 0 -1} {}}
    {{grid bbox .f -1 0} {}}
    {{grid location .f 5 5} {1 1}}
    {{destroy .f; fixed 9 3; kids {a 1 1}; grid .m.a; update; grid bbox .m 0 0} {4 1 1 1}}
    {{list [grid location .m 3 0] [grid location .m 4 1] [grid location .m 8 2]}
	{{-1 -1} {0 0} {1 1}}}
}

test grid-slaves-filter {
    fresh
    kids {a 1 1} {b 1 1} {c 1 1} {d 1 1}
    grid .m.a .m.b -
    grid .m.c ^ ^
    grid .m.d -row 3 -column 1
    list [grid slaves .m -row 1] [grid slaves .m -column 2] \
	    [grid slaves .m -c 1 -r 0] [grid slaves .m -row 2] [grid slaves .m]
} {{.m.b .m.c} .m.b .m.b {} {.m.a .m.b .m.c .m.d}}

# Gridding a packed window takes it from the packer, and back once the
# master has no other grid slave (pack and grid never share a master); a
# window destroyed while gridded leaves the master.
test grid-takes-from-pack {
    fresh
    kids {a 2 1} {b 3 1}
    pack .m.a
    update
    grid .m.a
    grid .m.b
    set r [list [pack slaves .m] [grid slaves .m] [winfo manager .m.a] [geoms .m.a]]
    lappend r [catch {pack .m.a} msg] $msg
    grid forget .m.b
    pack .m.a
    lappend r [grid slaves .m] [winfo manager .m.a] [grid info .m.a]
    destroy .m.b
    lappend r [grid slaves .m] [req .m]
} {{} {.m.a .m.b} grid 2x1+0+0 1 {can't pack ".m.a": ".m" already has slaves managed by grid} {} pack {} {} {2 1}}

# The 128 columns and rows: cells beyond them are refused and the slave
# keeps its place; huge values stay harmless.
testTable grid-limit {
    {{fresh; kids {a 1 1} {b 1 1}; grid .m.a -column 127 -row 127; cells .m.a} {{127 127 1 1}}}
    {{grid .m.a -columnspan 2} -error {can't grid ".m.a": a grid has at most 128 columns}}
    {{grid .m.a -row 0 -rowspan 129} -error {can't grid ".m.a": a grid has at most 128 rows}}
    {{grid .m.a -rowspan 2147483647} -error {can't grid ".m.a": a grid has at most 128 rows}}
    {{list [cells .m.a] [grid size .m]} {{{127 127 1 1}} {128 128}}}
    {{grid .m.b -column 2147483647} -error {can't grid ".m.b": a grid has at most 128 columns}}
    {{list [grid info .m.b] [grid slaves .m]} {{} .m.a}}
    {{kids {d 1 1}; grid .m.d x .m.b -columnspan 64 -row 0} -error {can't grid ".m.b": a grid has at most 128 columns}}
    {{grid .m.b - -column 0 -columnspan 127 -row 0; cells .m.b} {{0 0 128 1}}}
    {{grid .m.a -column 0 -row 127 -columnspan 1; grid rowconfigure .m 127 -weight 1
	kids {c 1 1}; grid .m.c}
	-error {can't grid ".m.c": a grid has at most 128 rows}}
    {{list [grid slaves .m] [cells .m.d]} {{.m.a .m.d .m.b} {{0 0 64 1}}}}
    {{grid columnconfigure .m 0 -minsize 2147483647 -weight 1e308
	grid rowconfigure .m 3 -weight inf; update; grid size .m} {128 128}}
    {{string length [grid columnconfigure .m 0 -weight]} 312}
}

frame .x
frame .m.q
toplevel .top
testTable grid-messages {
    {{grid} -error {wrong # args: should be "grid option arg ?arg ...?"}}
    {{grid size} -error {wrong # args: should be "grid option arg ?arg ...?"}}
    {{grid bogus .m} -error {bad option "bogus":  must be bbox, columnconfigure, configure, forget, info, location, propagate, rowconfigure, size, or slaves}}
    {{grid {} .m} -error {bad option "":  must be bbox, columnconfigure, configure, forget, info, location, propagate, rowconfigure, size, or slaves}}
    {{grid c x} -error {bad argument "x": must be name of window}}
    {{grid co .nosuch} -error {bad window path name ".nosuch"}}
    {{grid .nosuch} -error {bad window path name ".nosuch"}}
    {{grid .} -error {can't manage ".": it's a top-level window}}
    {{grid .top} -error {can't manage ".top": it's a top-level window}}
    {{grid bbox .m 0} -error {Wrong number of arguments: must be "grid bbox <master> <column> <row>"}}
    {{grid b .nosuch 0 0} -error {bad window path name ".nosuch"}}
    {{grid bbox .m x 0} -error {expected integer but got "x"}}
    {{grid info .m .m} -error {wrong # args: should be "grid info window"}}
    {{grid i .nosuch} -error {bad window path name ".nosuch"}}
    {{grid info .m.q} {}}
    {{grid propagate .m 1 2} -error {wrong # args: should be "grid propagate window ?boolean?"}}
    {{grid p .nosuch} -error {bad window path name ".nosuch"}}
    {{grid size .m .m} -error {wrong # args: should be "grid size window"}}
    {{grid s .nosuch} -error {bad window path name ".nosuch"}}
    {{grid s .m.q} {0 0}}
    {{grid slaves .m -row} -error {wrong # args: should be "grid slaves window ?-option value...?"}}
    {{grid slaves .m row 1} -error {Invalid args: should be "grid slaves window ?-option value...?"}}
    {{grid slaves .m - 1} -error {Invalid args: should be "grid slaves window ?-option value...?"}}
    {{grid slaves .nosuch -row x} -error {expected integer but got "x"}}
    {{grid slaves .nosuch -row -1} -error {-row is an invalid value: should NOT be < 0}}
    {{grid slaves .nosuch -span 1} -error {-span is an invalid option: should be "-row, -column"}}
    {{grid sl .nosuch -col 1} -error {bad window path name ".nosuch"}}
    {{grid columnconfigure .m} -error {wrong # args: should be "grid columnconfigure master index ?-option value...?"}}
    {{grid col .m 0 -weight 1 -minsize} -error {wrong # args: should be "grid col master index ?-option value...?"}}
    {{grid rowconfigure .nosuch 0 -weight} -error {bad window path name ".nosuch"}}
    {{grid r .m x -weight} -error {expected integer but got "x"}}
    {{grid columnconfigure . 128 -weight 1} -error {128 is out of range}}
    {{grid rowconfigure . -1 -weight} -error {-1 is out of range}}
    {{grid columnconfigure . 0 minsize 3} -error {Invalid arg: "minsize" expecting -minsize or -weight}}
    {{grid columnconfigure . 0 - 3} -error {Invalid arg: "-" expecting -minsize or -weight}}
    {{grid columnconfigure . 0 -size 3} -error {-size is an invalid option: should be "-minsize, -weight"}}
    {{grid columnconfigure . 0 -x} -error {-x is an invalid option: should be "-minsize, -weight"}}
    {{grid rowconfigure . 0 -minsize -1} -error {coordinate may not be negative}}
    {{grid rowconfigure . 0 -weight heavy} -error {expected floating-point number but got "heavy"}}
    {{grid location .m 1} -error {wrong # args: should be "grid location master x y"}}
    {{grid l .nosuch 0 0} -error {bad window path name ".nosuch"}}
    {{grid location .m -1 0} -error {coordinate may not be negative}}
    {{grid forget .nosuch} -error {bad window path name ".nosuch"}}
    {{grid .m.q -row} -error {extra option "-row" (option with no value?)}}
    {{grid .m.q -r 1} -error {unknown or ambiguous option "-r": must be -sticky, -row, -column, -rowspan, -columnspan, -ipadx, -ipady, -padx or -pady.}}
    {{grid .m.q -rows 1} -error {unknown or ambiguous option "-rows": must be -sticky, -row, -column, -rowspan, -columnspan, -ipadx, -ipady, -padx or -pady.}}
    {{grid .m.q -column -1} -error {bad column value "-1": must be a non-negative integer}}
    {{grid .m.q -row -1} -error {bad grid value "-1": must be a non-negative integer}}
    {{grid .m.q -row x} -error {bad grid value "x": must be a non-negative integer}}
    {{grid .m.q -columnspan 0} -error {bad columnspan value "0": must be a positive integer}}
    {{grid .m.q -rowspan 0} -error {bad rowspan value "0": must be a positive integer}}
    {{grid .m.q -sticky nx} -error {bad stickyness value "nx": must be a string containing n, e, s, and/or w}}
    {{grid .m.q -ipadx -1} -error {bad ipadx value "-1": must be positive screen distance}}
    {{grid .m.q -ipady x} -error {bad ipady value "x": must be positive screen distance}}
    {{grid .m.q -padx 1.5} -error {bad padx value "1.5": must be positive screen distance}}
    {{grid .m.q -pady -2} -error {bad pady value "-2": must be positive screen distance}}
    {{grid .m.q -row 4 -column -1} -error {bad column value "-1": must be a non-negative integer}}
    {{grid info .m.q} {}}
}
destroy .x .top

# A failing option leaves the ones before it applied and the windows
# before it gridded.
test grid-error-keeps-earlier {
    fresh
    kids {a 1 1} {b 1 1}
    grid .m.a
    set r [catch {grid .m.a .m.b -sticky e -row bad}]
    list $r [grid slaves .m] [lindex [grid info .m.a] end]
} {1 .m.a e}

# Scripts run inside a pass: a Map binding that destroys the slave being
# placed, the next slave, or the master, forgets and re-grids, or runs
# nested passes.  The pass must stop on records that are still held and
# let the queued pass finish the work.
testTable grid-map-destroys {
    {{fresh; kids {a 2 1} {b 2 1} {c 2 1}
	bind .m.a <Map> {destroy .m.a}
	grid .m.a .m.b .m.c; update
	list [grid slaves .m] [winfo exists .m.a] [geoms .m.b .m.c]}
	{{.m.b .m.c} 0 {2x1+0+0 2x1+2+0}}}
    {{fresh; kids {a 2 1} {b 2 1} {c 2 1}
	bind .m.a <Map> {catch {destroy .m.b}}
	grid .m.a .m.b .m.c; update
	list [grid slaves .m] [geoms .m.a .m.c]}
	{{.m.a .m.c} {2x1+0+0 2x1+2+0}}}
    {{fresh; kids {a 2 1} {b 2 1}
	bind .m.b <Expose> {destroy .m}
	grid .m.a .m.b; update
	list [winfo exists .m] [pack slaves .]} {0 {}}}
    {{fresh; kids {a 2 1} {b 2 1}
	bind .m.a <Map> {
	    bind .m.a <Map> {}; grid forget .m.b; grid .m.b -row 1 -column 0
	}
	grid .m.a .m.b; update
	list [cells .m.b] [geoms .m.a .m.b] [winfo ismapped .m.b]}
	{{{0 1 1 1}} {2x1+0+0 2x1+0+1} 1}}
    {{fresh; kids {a 2 1} {b 2 1}
	bind .m.a <Map> {update}
	grid .m.a .m.b; update
	geoms .m.a .m.b} {2x1+0+0 2x1+2+0}}
    {{fresh; kids {a 2 1} {b 2 1}
	bind .m.a <Map> {
	    bind .m.a <Map> {}; set ::inner [grid bbox .m 1 0]; destroy .m.b
	}
	grid .m.a .m.b; update
	list $::inner [grid slaves .m] [geoms .m.a]} {{2 0 2 1} .m.a 2x1+0+0}}
    {{fresh; kids {a 2 1} {b 2 1}
	bind .m.b <Map> {destroy .m}
	grid .m.a .m.b; update; grid bbox .m 0 0} -error {bad window path name ".m"}}
    {{fresh; kids {a 2 1} {b 2 1}
	grid .m.a; update
	bind .m.a <Map> {set ::r [catch {grid bbox .m 0 0} ::m]; list}
	bind .m.b <Map> {destroy .m}
	grid .m.b; update; winfo exists .m} 0}
}

# Resizing a mapped slave dispatches Map and Expose again; a binding there
# that destroys the slave.
test grid-resize-destroys {
    fresh
    kids {a 2 1} {b 2 1}
    grid .m.a .m.b
    update
    bind .m.a <Expose> {destroy .m.a}
    .m.a configure -width 4
    update
    list [winfo exists .m.a] [grid slaves .m] [geoms .m.b]
} {0 .m.b 2x1+0+0}

# A packed window whose Unmap binding destroys it when grid takes it.
test grid-take-destroys {
    fresh
    kids {a 2 1} {b 2 1}
    pack .m.a
    update
    bind .m.a <Unmap> {destroy .m.a}
    list [catch {grid .m.a .m.b} msg] $msg [grid slaves .m] [winfo exists .m.a]
} {0 {} {} 0}

destroy .m
testDone
