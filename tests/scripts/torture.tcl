# torture.tcl --
# uxrun: --timeout 110
#
#	Every callback that can run a script, and from each, every hostile
#	thing a script can do to the window it serves: one table of
#	(callback, action) cases.  Each callback's cases run in a pelmo of
#	their own (this script again, as a worker, on a terminal of its own),
#	the case that destroys "." last, so that a crash or a hang is caught
#	and named; a worker checks after each case that its callback ran and
#	that no window is left without its command or a command without its
#	window.
#
#	torture.tcl                      runs every callback's worker
#	torture.tcl worker CALLBACK ?ACTION ...?
#	                                 runs one callback's cases (all, or
#	                                 those of the actions named)

source [file join [file dirname [info script]] testlib.tcl]

# ----------------------------------------------------------------------
# The table.
#
# Every case makes a toplevel .t (placed on the screen) holding the window
# under test .t.w (made by "kind" with "options"), shown (packed, or a menu
# posted) unless "mapped" is 0, then runs "setup" and "trigger".  The
# setup puts the command "hostile" where the callback runs it; hostile runs
# the action once (the variables W and T name the window and the toplevel
# .t).  Callbacks that are a variable's trace or get words appended get
# "hostile ;#" so that those words are ignored.
# ----------------------------------------------------------------------

set kinds {button checkbutton radiobutton label entry frame listbox menu
    menubutton message scrollbar text tree}

# Actions, in the order they run; the last one destroys the toolkit.
set actions {
    destroy-self	{destroy $W}
    destroy-toplevel	{destroy $T}
    rename-delete	{rename $W {}}
    rename-call		{rename $W ::renamed; ::renamed configure}
    pack		{pack $W}
    place		{place $W -x 1 -y 1}
    grid		{grid $W}
    update		{update}
    wait-window		{after 5 [list destroy $W]; tkwait window $W}
    wait-visibility	{after 5 [list destroy $W]; tkwait visibility $W}
    new-child		{frame $W.child; toplevel $W.top}
    destroy-dot		{destroy .}
}

# Events of bindings: the pattern, whether the window starts mapped, and
# the trigger.  The window has the focus when it is destroyed (by destroy,
# or by deleting its command).
set bindEvents {
    Destroy	<Destroy>	1	{focus $W; update; destroy $W}
    Rename	<Destroy>	1	{focus $W; update; rename $W {}}
    FocusIn	<FocusIn>	1	{focus $W}
    FocusOut	<FocusOut>	1	{focus $W; update; focus .}
    Map		<Map>		0	{show $W; update}
    Unmap	<Unmap>		1	{hide $W; update}
    Expose	<Expose>	0	{show $W; update}
    Key		<Key-a>		1	{replay "<Key> $W a"}
    Button	<Button-1>	1	{replay "<ButtonPress> $W 1 0 0 0 0"}
    BarCode	<BarCode>	1	{curses barcode 2 3; replay "<BarCode> $W 12"}
}

# Callbacks of widgets and of the event loop: name, then the rest of the
# case as a dictionary (kind, options, mapped, setup, trigger).
set callbacks {
    button-command {kind button options {-command hostile}
	trigger {$W invoke}}
    checkbutton-command {kind checkbutton options {-command hostile}
	trigger {$W invoke}}
    radiobutton-command {kind radiobutton options {-command hostile}
	trigger {$W invoke}}
    checkbutton-variable-set {kind checkbutton options {-variable ::v}
	setup {trace add variable ::v write {hostile ;#}}
	trigger {set ::v 1}}
    checkbutton-variable-invoke {kind checkbutton options {-variable ::v}
	setup {trace add variable ::v write {hostile ;#}}
	trigger {$W invoke}}
    checkbutton-variable-unset {kind checkbutton options {-variable ::v}
	setup {trace add variable ::v unset {hostile ;#}}
	trigger {unset ::v}}
    radiobutton-variable-invoke {kind radiobutton
	options {-variable ::v -value x}
	setup {trace add variable ::v write {hostile ;#}}
	trigger {$W invoke}}
    radiobutton-variable-unset {kind radiobutton
	options {-variable ::v -value x}
	setup {trace add variable ::v unset {hostile ;#}}
	trigger {unset ::v}}
    label-textvariable-set {kind label options {-textvariable ::v}
	setup {trace add variable ::v write {hostile ;#}}
	trigger {set ::v text}}
    label-textvariable-unset {kind label options {-textvariable ::v}
	setup {set ::v a; trace add variable ::v unset {hostile ;#}}
	trigger {unset ::v}}
    button-textvariable-set {kind button options {-textvariable ::v}
	setup {trace add variable ::v write {hostile ;#}}
	trigger {set ::v text}}
    menubutton-textvariable-set {kind menubutton options {-textvariable ::v}
	setup {trace add variable ::v write {hostile ;#}}
	trigger {set ::v text}}
    message-textvariable-set {kind message options {-textvariable ::v}
	setup {trace add variable ::v write {hostile ;#}}
	trigger {set ::v text}}
    message-textvariable-unset {kind message options {-textvariable ::v}
	setup {set ::v a; trace add variable ::v unset {hostile ;#}}
	trigger {unset ::v}}
    entry-textvariable-set {kind entry options {-textvariable ::v}
	setup {trace add variable ::v write {hostile ;#}}
	trigger {set ::v text}}
    entry-textvariable-insert {kind entry options {-textvariable ::v}
	setup {trace add variable ::v write {hostile ;#}}
	trigger {$W insert end abc}}
    entry-textvariable-unset {kind entry options {-textvariable ::v}
	setup {set ::v a; trace add variable ::v unset {hostile ;#}}
	trigger {unset ::v}}
    entry-xscrollcommand {kind entry
	options {-width 4 -xscrollcommand {hostile ;#}}
	trigger {$W insert end [string repeat x 40]; update}}
    listbox-yscrollcommand {kind listbox
	options {-height 2 -yscrollcommand {hostile ;#}}
	trigger {$W insert end a b c d e; update}}
    listbox-xscrollcommand {kind listbox
	options {-width 3 -xscrollcommand {hostile ;#}}
	trigger {$W insert end [string repeat y 30]; update}}
    text-yscrollcommand {kind text
	options {-height 2 -yscrollcommand {hostile ;#}}
	trigger {$W insert end "a\nb\nc\nd\ne"; update}}
    text-xscrollcommand {kind text
	options {-width 4 -wrap none -xscrollcommand {hostile ;#}}
	trigger {$W insert end [string repeat z 30]; update}}
    tree-yscrollcommand {kind tree
	options {-height 2 -yscrollcommand {hostile ;#}}
	trigger {
	    foreach text {a b c d e} {$W insert -text $text}
	    update
	}}
    scrollbar-command {kind scrollbar options {-command {hostile ;#}}
	setup {$W set 0.2 0.4}
	trigger {replay "<ButtonPress> $W 1 0 0 0 0"}}
    menu-postcommand {kind menu mapped 0 options {-postcommand hostile}
	setup {$W add command -label a}
	trigger {$W post 0 0; update}}
    menu-entry-command {kind menu mapped 0
	setup {$W add command -label a -command hostile}
	trigger {$W invoke 0}}
    menu-entry-variable {kind menu mapped 0
	setup {
	    $W add checkbutton -label c -variable ::v
	    trace add variable ::v write {hostile ;#}
	}
	trigger {$W invoke 0}}
    menu-entry-variable-unset {kind menu mapped 0
	setup {
	    $W add radiobutton -label r -variable ::v -value r
	    trace add variable ::v unset {hostile ;#}
	}
	trigger {unset ::v}}
    menu-cascade-postcommand {kind menu mapped 0
	setup {
	    menu $W.sub -postcommand hostile
	    $W.sub add command -label s
	    $W add cascade -label c -menu $W.sub
	}
	trigger {$W post 0 0; $W postcascade 0; update}}
    menubutton-post {kind menubutton
	setup {
	    menu $W.m -postcommand hostile
	    $W.m add command -label m
	    $W configure -menu $W.m
	}
	trigger {replay "<ButtonPress> $W 1 0 0 0 0"}}
    after-timer {kind frame trigger {after 0 hostile; update}}
    after-idle {kind frame trigger {after idle hostile; update idletasks}}
    tkwait-variable {kind frame
	trigger {after 0 {hostile; set ::wake 1}; tkwait variable ::wake}}
    tkwait-window {kind frame
	trigger {
	    after 0 hostile
	    after 20 {catch {destroy $W}}
	    tkwait window $W
	}}
    tkwait-visibility {kind frame mapped 0
	trigger {
	    after 0 hostile
	    after 20 {catch {pack $W}}
	    tkwait visibility $W
	}}
    replay-script {kind frame trigger {replay hostile}}
}

# A binding callback for each event: by path on every kind of widget, by
# class, toplevel and "all" on one kind each (taken in turn).
set i 0
foreach {event pattern mapped trigger} $bindEvents {
    foreach kind $kinds {
	lappend callbacks bind-$event-path-$kind [list kind $kind \
		mapped $mapped tag path pattern $pattern trigger $trigger]
    }
    foreach tag {class toplevel all} {
	set kind [lindex $kinds [expr {[incr i] % [llength $kinds]}]]
	lappend callbacks bind-$event-$tag-$kind [list kind $kind \
		mapped $mapped tag $tag pattern $pattern trigger $trigger]
    }
}

# ----------------------------------------------------------------------
# The worker: one callback's cases in this process.
# ----------------------------------------------------------------------

# Collected, not shown: scripts that call a window a hostile action took
# away fail, which is what they should do.
proc bgerror {message} {
    lappend ::bgErrors $message
}

# The action runs once per case, in the global scope with W and T set.
proc hostile {args} {
    if {!$::armed} {
	return
    }
    set ::armed 0
    set ::fired 1
    catch {uplevel #0 $::action}
}

# Replays recorder lines and waits until they are through (or the toolkit
# is gone, which ends a replay).
proc replay {lines} {
    set file replay-[pid].txt
    set f [open $file w]
    puts $f "# UX-RECORDER\n$lines\nset ::replayDone 1"
    close $f
    set ::replayDone 0
    recorder replay $file
    set deadline [expr {[clock milliseconds] + 5000}]
    while {!$::replayDone && [clock milliseconds] < $deadline
	    && ![catch {winfo exists .}]} {
	after 5 {set ::tick 1}
	vwait ::tick
    }
}

# Maps and unmaps the window under test: a menu by posting it, any other
# window by packing it.
proc show {w} {
    if {[winfo class $w] eq "Menu"} {
	# An empty menu is never shown.
	if {[$w index end] eq "none"} {
	    $w add command -label entry
	}
	$w post 0 0
    } else {
	pack $w
    }
}
proc hide {w} {
    if {[winfo class $w] eq "Menu"} {
	$w unpost
    } else {
	pack forget $w
    }
}

# Every window below (and with) w.
proc windows {w} {
    set all [list $w]
    foreach child [winfo children $w] {
	lappend all {*}[windows $child]
    }
    return $all
}

# Windows of the tree without their command (a window whose command the
# case renamed to ::renamed excepted) and commands without a window in the
# tree.
proc leftovers {} {
    set bad {}
    if {[catch {windows .} all]} {
	# The toolkit is gone: no widget command may be left.
	foreach cmd [info commands .*] {
	    lappend bad "command $cmd"
	}
	return $bad
    }
    foreach w $all {
	if {$w ne "." && [info commands $w] eq ""
		&& !($w eq $::W && [info commands ::renamed] ne "")} {
	    lappend bad "window $w"
	}
    }
    foreach cmd [info commands .*] {
	if {$cmd ni $all} {
	    lappend bad "command $cmd"
	}
    }
    return $bad
}

# Puts back what a case changed beyond its windows.
proc cleanup {} {
    set ::armed 0
    foreach id [after info] {
	after cancel $id
    }
    catch {recorder stop replay}
    catch {curses barcode off}
    foreach {tag pattern script} $::savedBindings {
	catch {bind $tag $pattern $script}
    }
    set ::savedBindings {}
    foreach t [trace info variable ::v] {
	trace remove variable ::v {*}$t
    }
    unset -nocomplain ::v ::wake
    catch {focus .}
}

# Runs one case; answers the problems found (empty when sound).
proc runCase {spec action} {
    global W T
    set W .t.w
    set T .t
    set ::action $action
    set ::fired 0
    set ::armed 0
    set ::savedBindings {}
    set kind [dict get $spec kind]
    set options {}
    if {[dict exists $spec options]} {
	set options [dict get $spec options]
    }

    toplevel .t -width 20 -height 6
    place .t -x 0 -y 0
    update
    $kind $W {*}$options
    if {![dict exists $spec mapped] || [dict get $spec mapped]} {
	show $W
    }
    update
    if {[dict exists $spec tag]} {
	switch [dict get $spec tag] {
	    path {set tag $W}
	    class {set tag [winfo class $W]}
	    toplevel {set tag [winfo toplevel $W]}
	    all {set tag all}
	}
	set pattern [dict get $spec pattern]
	lappend ::savedBindings $tag $pattern [bind $tag $pattern]
	bind $tag $pattern +hostile
    }
    if {[dict exists $spec setup]} {
	uplevel #0 [dict get $spec setup]
    }
    set ::armed 1
    catch {uplevel #0 [dict get $spec trigger]}
    catch {update}

    set problems {}
    if {!$::fired} {
	lappend problems "callback did not run"
    }
    lappend problems {*}[leftovers]
    cleanup
    if {![catch {winfo children .} children]} {
	foreach child $children {
	    catch {destroy $child}
	}
	catch {update}
    }
    if {[info commands ::renamed] ne ""} {
	lappend problems "::renamed outlived its window"
	rename ::renamed {}
    }
    lappend problems {*}[leftovers]
    return $problems
}

proc worker {callback only} {
    set spec [dict get $::callbacks $callback]
    foreach {action script} $::actions {
	if {[llength $only] > 0 && $action ni $only} {
	    continue
	}
	set name $callback/$action
	puts stderr "case $name"
	test torture-$name [list runCase $spec $script] {}
	if {$action eq "destroy-dot"} {
	    testError torture-$name-uninstalled {frame .x} {toolkit uninstalled}
	}
    }
    testDone
}

# ----------------------------------------------------------------------
# The driver: every callback's worker, a few at a time.
# ----------------------------------------------------------------------

# The harness that runs this script runs the workers too: it is built in
# the build tree beside pelmo.
set uxrun [file join [file dirname [info nameofexecutable]] \
	tests harness uxrun]

# Starts the worker of a callback; its output is gathered in ::output.
proc startWorker {callback} {
    set pipe [open |[list $::uxrun --timeout 15 [info script] \
	    worker $callback 2>@1]]
    fconfigure $pipe -blocking 0
    set ::output($callback) {}
    incr ::running
    fileevent $pipe readable [list workerOutput $pipe $callback]
}

proc workerOutput {pipe callback} {
    append ::output($callback) [read $pipe]
    if {![eof $pipe]} {
	return
    }
    fconfigure $pipe -blocking 1
    if {[catch {close $pipe} message]} {
	append ::output($callback) "\nworker: $message"
    }
    incr ::running -1
    set ::workerDone 1
}

# What a worker's output says: "ok", or what went wrong: the cases that
# failed with what they found, or the case that was running when the
# worker ended and the reports of its end.
proc verdict {callback} {
    set text $::output($callback)
    if {[regexp {\.tcl: \d+ passed, 0 failed} $text]
	    && ![string match "*\nworker: *" $text]} {
	return ok
    }
    set lines {}
    set running {}
    foreach line [split $text \n] {
	if {[regexp {^case (.*)} $line -> running]} {
	    continue
	}
	if {[regexp {^==== (.*) FAILED} $line -> name]} {
	    lappend lines $name
	} elseif {[regexp {^actual:|SUMMARY|runtime error|^uxrun|^worker} $line]} {
	    lappend lines "    $line"
	} elseif {[regexp {passed,} $line]} {
	    set running {}
	}
    }
    if {$running ne {}} {
	set lines [linsert $lines 0 "ended during $running"]
    }
    return [join $lines \n]
}

proc driver {} {
    if {![file executable $::uxrun]} {
	error "torture: no uxrun at $::uxrun"
    }
    set pending [dict keys $::callbacks]
    set ::running 0
    while {[llength $pending] > 0 || $::running > 0} {
	while {$::running < 3 && [llength $pending] > 0} {
	    startWorker [lindex $pending 0]
	    set pending [lrange $pending 1 end]
	}
	vwait ::workerDone
    }
    foreach callback [dict keys $::callbacks] {
	test torture-$callback [list verdict $callback] ok
    }
    testDone
}

if {[lindex $argv 0] eq "worker"} {
    worker [lindex $argv 1] [lrange $argv 2 end]
} else {
    driver
}
