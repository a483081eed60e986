# geom-reentry.tcl --
#
#	Geometry commands run by scripts at awkward moments: from the
#	Destroy binding of the window itself or of a window whose master is
#	being destroyed (a dying window never becomes or stays a slave, and
#	no arrangement meets it afterwards), from an Unmap binding while
#	another manager takes the window, and two managers that both size
#	one master (refused instead of fighting for ever).

source [file join [file dirname [info script]] testlib.tcl]
source [file join [file dirname [info script]] fixtures geometry.tcl]

# Errors of bound scripts are collected here instead of being reported.
proc bgerror {message} {lappend ::bgerrors $message}

# Runs a script that destroys windows, lets idle work (arrangements) run,
# and answers the background errors it left.
proc afterwards {script} {
    set ::bgerrors {}
    uplevel 1 $script
    update
    return $::bgerrors
}

# Manages a window with the named manager.
proc manage {manager w} {
    if {$manager eq "place"} {
	place $w -x 0 -y [incr ::placeRow]
    } else {
	$manager $w
    }
}

# A window's own Destroy binding asks a manager to take it, or to change
# it; its master's lists never name it afterwards and the idle passes that
# follow find nothing freed.  Each row: the manager of .m.w (or none) and
# of its siblings, the bound script, the errors reported.
foreach {setup manager bound errors} {
    pack	pack	{pack .m.w}
	{{window ".m.w" is being destroyed}}
    place	place	{place .m.w -x 2}
	{{window ".m.w" is being destroyed}}
    grid	grid	{grid .m.w}
	{{window ".m.w" is being destroyed}}
    {}		pack	{pack .m.w}
	{{window ".m.w" is being destroyed}}
    {}		place	{place .m.w -x 1}
	{{window ".m.w" is being destroyed}}
    {}		grid	{grid .m.w -row 2}
	{{window ".m.w" is being destroyed}}
    pack	pack	{place .m.w -x 1}
	{{window ".m.w" is being destroyed}}
    place	grid	{grid .m.w}
	{{window ".m.w" is being destroyed}}
    grid	grid	{pack .m.w -side left}
	{{window ".m.w" is being destroyed}}
    pack	pack	{pack forget .m.w; grid forget .m.w; place forget .m.w}
	{}
    pack	pack	{pack info .m.w}
	{{window ".m.w" is being destroyed}}
    grid	grid	{grid columnconfigure .m.w 0 -weight 1}
	{{window ".m.w" is being destroyed}}
} {
    test geom-reentry-own-destroy-[incr ownCase] {
	fresh
	kids {w 2 1} {z 1 1}
	if {$setup ne ""} {manage $setup .m.w}
	manage $manager .m.z
	update
	bind .m.w <Destroy> $bound
	set r [afterwards {destroy .m.w}]
	# A new window may reuse the freed record's memory.
	kids {n 3 1}
	manage $manager .m.n
	update
	lappend r [lsort [concat [pack slaves .m] [place slaves .m] \
	    [grid slaves .m]]] [winfo ismapped .m.n]
    } [list {*}$errors {.m.n .m.z} 1]
}

# While a master is destroyed its children go first; a class binding on
# them packs, places or grids a sibling (or the child itself) into the
# dying master.  The master is refused; nothing is left listed.
foreach {bound errors} {
    {pack .m.b}		{{window ".m" is being destroyed}}
    {place .m.b -x 1}	{{window ".m" is being destroyed}}
    {grid .m.b}		{{window ".m" is being destroyed}}
    {pack %W}		{{window ".m.a" is being destroyed}}
} {
    test geom-reentry-master-dying-[incr masterCase] {
	fresh
	frame .m.a -class Kid -width 2 -height 1
	frame .m.b -width 2 -height 1
	pack .m.a
	update
	bind Kid <Destroy> $bound
	set r [afterwards {destroy .m}]
	bind Kid <Destroy> {}
	frame .p -width 1 -height 1
	pack .p
	lappend r [winfo exists .m] [pack slaves .] [geoms .p]
	destroy .p
	set r
    } [list {*}$errors 0 .p 1x1+39+0]
}

# A binding on "." running while the whole toolkit's windows go: every
# child's Destroy packs a window into "." as it dies.
test geom-reentry-all-destroy {
    fresh
    kids {a 2 1} {b 2 1}
    pack .m.a .m.b
    update
    bind .m <Destroy> {lappend ::seen [catch {pack .m.a} msg] $msg}
    set ::seen {}
    afterwards {destroy .m}
    list $::seen [pack slaves .]
} {{1 {bad window path name ".m.a"}} {}}

# Destroy bindings that run a layout pass of the dying master at once.
test geom-reentry-force-pass {
    fresh
    kids {a 2 1} {b 2 1}
    grid .m.a .m.b
    update
    bind .m.a <Destroy> {grid bbox .m 0 0; grid location .m 1 1; update}
    set r [afterwards {destroy .m}]
    list $r [winfo exists .m]
} {{{window ".m" is being destroyed}} 0}

# Pack and grid both ask the master for their slaves' size: in one master
# they would re-arrange each other for ever.  The second is refused,
# naming the master and the manager in use; a window forgotten by the
# first holds nothing, the placer mixes with either, and a window's own
# slaves are another master.
testTable geom-reentry-mixed {
    {{fresh; kids {a 2 1} {b 2 1}; grid .m.a
	list [catch {pack .m.b} msg] $msg [geoms .m.a] [pack slaves .m]}
	{1 {can't pack ".m.b": ".m" already has slaves managed by grid} 2x1+0+0 {}}}
    {{fresh; kids {a 2 1} {b 2 1}; pack .m.a
	list [catch {grid .m.b} msg] $msg [geoms .m.a] [grid slaves .m]}
	{1 {can't grid ".m.b": ".m" already has slaves managed by pack} 2x1+0+0 {}}}
    {{fresh; kids {a 2 1} {b 2 1} {c 2 1}; pack .m.a
	list [catch {grid .m.c .m.b} msg] $msg [winfo manager .m.b]}
	{1 {can't grid ".m.c": ".m" already has slaves managed by pack} {}}}
    {{fresh; kids {a 2 1} {b 3 1}; grid .m.a; grid forget .m.a; pack .m.b
	list [pack slaves .m] [req .m]} {.m.b {3 1}}}
    {{fresh; kids {a 2 1}; pack .m.a; update; grid .m.a
	list [winfo manager .m.a] [pack slaves .m] [grid slaves .m]}
	{grid {} .m.a}}
    {{fresh; kids {a 4 2} {b 2 1}; grid .m.a; place .m.b -x 2 -y 1
	geoms .m.a .m.b} {4x2+0+0 2x1+2+1}}
    {{fresh; kids {a 4 2} {b 2 1}; place .m.b -x 2 -y 1; pack .m.a
	geoms .m.a .m.b} {4x2+0+0 2x1+2+1}}
    {{fresh; kids {a 2 1}; frame .m.a.x -width 1 -height 1; grid .m.a
	pack .m.a.x; geoms .m.a .m.a.x} {1x1+0+0 1x1+0+0}}
    {{fresh; kids {a 2 1} {b 2 1}; pack .m.a
	list [catch {pack .m.b -after .m.a} msg] [pack slaves .m]}
	{0 {.m.a .m.b}}}
}

# While a manager takes a window, the old manager's lost-slave step unmaps
# it and an Unmap binding hands it to a manager again.  The command that
# took the window wins: at the end exactly one manager holds it and only
# that manager lists it.  The same binding giving the master to the other
# sizing manager makes the taking command fail.
testTable geom-reentry-unmap-remanages {
    {{fresh; kids {w 2 1}; pack .m.w; update
	bind .m.w <Unmap> {pack .m.w}
	place .m.w -x 0 -y 0
	list [winfo manager .m.w] [pack slaves .m] [place slaves .m] \
	    [geoms .m.w]}
	{place {} .m.w 2x1+0+0}}
    {{fresh; kids {w 2 1}; pack .m.w; update
	bind .m.w <Unmap> {place .m.w -x 1}
	place .m.w -y 0
	list [winfo manager .m.w] [pack slaves .m] [place slaves .m] \
	    [place info .m.w]}
	{place {} .m.w {-x 1 -y 0 -anchor nw}}}
    {{fresh; kids {w 2 1}; place .m.w -x 1 -y 0; update
	bind .m.w <Unmap> {place .m.w -x 3}
	grid .m.w
	list [winfo manager .m.w] [place slaves .m] [grid slaves .m] \
	    [place info .m.w]}
	{grid {} .m.w {}}}
    {{fresh; kids {w 2 1}; grid .m.w; update
	bind .m.w <Unmap> {grid .m.w}
	pack .m.w
	list [winfo manager .m.w] [grid slaves .m] [pack slaves .m]}
	{pack {} .m.w}}
    {{fresh; kids {w 2 1} {b 2 1}; place .m.w -x 1 -y 0; update
	bind .m.w <Unmap> {pack .m.b}
	list [catch {grid .m.w} msg] $msg [winfo manager .m.w] \
	    [pack slaves .m] [grid slaves .m]}
	{1 {can't grid ".m.w": ".m" already has slaves managed by pack} {} .m.b {}}}
    {{fresh; kids {w 2 1} {b 2 1}; place .m.w -x 1 -y 0; update
	bind .m.w <Unmap> {grid .m.b}
	list [catch {pack .m.w} msg] $msg [winfo manager .m.w] \
	    [pack slaves .m] [grid slaves .m]}
	{1 {can't pack ".m.w": ".m" already has slaves managed by grid} {} {} .m.b}}
}

testDone
