# destroy-reentry.tcl --
#
#	Scripts run while a window is being destroyed: no event reaches a
#	window after its Destroy event, a widget command whose window is
#	going (deleted by rename, or renamed and called later) refuses the
#	call, and a wait on a window whose destruction has begun returns at
#	once.  The last case makes exit itself wait on every window.
# uxrun: --timeout 40

source [file join [file dirname [info script]] testlib.tcl]

# Class bindings that call a widget a case took away fail as they should;
# their reports are collected, not shown.
proc bgerror {message} {
    lappend ::bgErrors $message
}

# The widget kinds that can live in a toplevel and be packed there.
set kinds {button checkbutton radiobutton label entry frame listbox menubutton
    message scrollbar text tree}

# What is left of a case: no window without its command and no command
# without its window.
proc leftovers {} {
    set bad {}
    foreach cmd [info commands .*] {
	if {![winfo exists $cmd]} {lappend bad "command $cmd"}
    }
    foreach w [winfo children .] {
	if {[info commands $w] eq ""} {lappend bad "window $w"}
    }
    return $bad
}

# The focus widget of a toplevel dies, and its Destroy (or FocusOut)
# binding destroys the toplevel: the toplevel's going moves the focus,
# which must not send the dying widget a FocusOut after its Destroy event.
foreach event {Destroy FocusOut} {
    foreach kind $kinds {
	test destroy-focus-toplevel-$event-$kind {
	    set ::seen {}
	    toplevel .t
	    $kind .t.w
	    pack .t.w
	    update
	    focus .t.w
	    update
	    bind .t.w <Destroy> {+lappend ::seen D}
	    bind .t.w <FocusOut> {+lappend ::seen FO}
	    bind .t.w <$event> {+destroy .t}
	    destroy .t.w
	    update
	    list $::seen [winfo exists .t] [focus] [leftovers]
	} {{FO D} 0 . {}}
    }
}

# A Destroy binding that maps, unmaps or focuses its own window sends it
# nothing more.
test destroy-no-events-after {
    set ::seen {}
    frame .f -width 3 -height 1
    place .f -x 0 -y 0
    update
    bind .f <Map> {lappend ::seen Map}
    bind .f <Unmap> {lappend ::seen Unmap}
    bind .f <FocusIn> {lappend ::seen FocusIn}
    bind .f <Destroy> {lappend ::seen Destroy; focus .f; place forget .f}
    destroy .f
    update
    list $::seen [leftovers]
} {Destroy {}}

# rename .w {} deletes the command, which destroys the window (that has
# the focus): a Destroy or FocusOut binding that calls the command meets a
# refusal.  A command renamed away goes with its window's Destroy event.
# Rows: the binding's event, the call it makes, how the window goes.
set renameCases {
    deleted-Destroy Destroy {.w configure} {rename .w {}}
	{invalid command name ".w"}
    deleted-FocusOut FocusOut {.w configure -bg red} {rename .w {}}
	{invalid command name ".w"}
    renamed-Destroy Destroy {.x cget -bg} {rename .w .x; destroy .w}
	{invalid command name ".x"}
}
foreach kind $kinds {
    foreach {name event call death message} $renameCases {
	test destroy-rename-$name-$kind {
	    $kind .w
	    pack .w
	    update
	    focus .w
	    update
	    bind .w <$event> [string map [list CALL [list $call]] \
		    {set ::got [list [catch CALL m] $m]}]
	    set ::got {}
	    eval $death
	    update
	    list $::got [info commands .w] [info commands .x] [leftovers]
	} [list [list 1 $message] {} {} {}]
    }
}

# A window whose destruction has begun takes no new child: from its own
# Destroy binding, from a dying child's FocusOut, or "." while it goes.
testTable destroy-no-new-child {
    {{
	frame .w
	bind .w <Destroy> {set ::got [list [catch {frame .w.x} m] $m]}
	destroy .w
	list $::got [winfo exists .w.x] [leftovers]
    } {{1 {can't make window "x": ".w" is being destroyed}} 0 {}}}
    {{
	frame .w
	entry .w.e
	pack .w .w.e
	update
	focus .w.e
	update
	bind .w.e <FocusOut> {set ::got [list [catch {toplevel .w.t} m] $m]}
	destroy .w
	list $::got [winfo exists .w.t] [leftovers]
    } {{1 {can't make window "t": ".w" is being destroyed}} 0 {}}}
}

# Waits on a window whose destruction has begun return at once: from its
# own Destroy or FocusOut binding, or on a sibling from a child's Destroy
# binding while their parent is being destroyed.
testTable destroy-tkwait {
    {{
	frame .w
	bind .w <Destroy> {tkwait window .w; set ::got done}
	destroy .w
	set ::got
    } done}
    {{
	frame .w
	place .w -x 0 -y 0
	update
	bind .w <Destroy> {tkwait visibility .w; set ::got done}
	destroy .w
	set ::got
    } done}
    {{
	entry .w
	pack .w
	update
	focus .w
	update
	bind .w <FocusOut> {tkwait window .w; set ::got done}
	destroy .w
	set ::got
    } done}
    {{
	frame .p
	frame .p.a
	frame .p.b
	bind .p.a <Destroy> {tkwait window .p.b; set ::got done}
	destroy .p
	list $::got [winfo exists .p]
    } {done 0}}
    {{
	toplevel .t
	frame .t.a
	bind .t.a <Destroy> {tkwait visibility .t; set ::got done}
	destroy .t
	list $::got [leftovers]
    } {done {}}}
}

# Every window waits for itself as it dies, and "." tries to make a child
# as it goes: exit (which testDone calls) must still end the process, and
# leave no widget command behind.
frame .last
frame .last.child
bind all <Destroy> {tkwait window %W}
bind . <Destroy> {+catch {frame .late}}

testDone
