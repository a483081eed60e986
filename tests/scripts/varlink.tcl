# varlink.tcl --
#
#	Linked variables (-variable, -textvariable, the variables of menu
#	check and radio entries) whose own traces turn hostile: a user's
#	trace on the variable destroys the widget, deletes its command,
#	links it to another variable or deletes the menu entry, while the
#	widget's own trace on that variable is still to be called.  Every
#	widget kind that links a variable is a row of one table.

source [file join [file dirname [info script]] testlib.tcl]

# Each kind: the script that makes widget $w linked to variable $v (the
# variable holds 1 first), and the option that names its variable.
set kinds {
    checkbutton {{checkbutton $w -variable $v} -variable}
    radiobutton {{radiobutton $w -variable $v -value 1} -variable}
    entry {{entry $w -textvariable $v} -textvariable}
    label {{label $w -textvariable $v} -textvariable}
    button {{button $w -textvariable $v} -textvariable}
    message {{message $w -textvariable $v} -textvariable}
    menubutton {{menubutton $w -textvariable $v} -textvariable}
    menucheck {{menu $w; $w add checkbutton -label x -variable $v} {}}
    menuradio {{menu $w; $w add radiobutton -label x -variable $v -value 1}
	{}}
}

# Makes widget $w of a kind, linked to variable $v.
proc make {kind w v} {
    global kinds
    uplevel #0 [subst -nocommands [lindex [dict get $kinds $kind] 0]]
}

# Makes the widget of a kind, adds the hostile trace for the operation
# (unset or write), then performs the operation.  The answer: does the
# window still exist, does its command, and does the variable.
proc hostile {kind op action} {
    global kinds
    set w .hostile
    set v hostileVar
    global $v
    catch {unset $v}
    set $v 1
    make $kind $w $v
    trace add variable $v $op [list apply [list args $action] ]
    if {$op eq "unset"} {
	unset $v
    } else {
	set $v 2
    }
    set result [list [winfo exists $w] [llength [info commands $w]] \
	    [info exists $v]]
    catch {destroy $w}
    catch {unset $v}
    foreach name [trace info variable $v] {
	trace remove variable $v {*}$name
    }
    return $result
}

set rows {}
foreach kind [dict keys $kinds] {
    # The widget goes away inside a trace that runs before its own.
    lappend rows [list [list hostile $kind unset {destroy .hostile}] {0 0 0}]
    lappend rows [list [list hostile $kind unset {rename .hostile {}}] {0 0 0}]
    lappend rows [list [list hostile $kind write {destroy .hostile}] {0 0 1}]
    lappend rows [list [list hostile $kind write {rename .hostile {}}] {0 0 1}]
}
testTable varlink-hostile-trace $rows

# The widget inside a toplevel that the trace destroys, or a trace that
# waits for the widget's destruction by a timer.
proc hostileInToplevel {kind op action} {
    global kinds
    toplevel .top
    set w .top.hostile
    set v hostileVar
    global $v
    catch {unset $v}
    set $v 1
    make $kind $w $v
    trace add variable $v $op [list apply [list args $action]]
    if {$op eq "unset"} {
	unset $v
    } else {
	set $v 2
    }
    set result [list [winfo exists .top] [winfo exists $w] \
	    [llength [info commands $w]]]
    catch {destroy .top}
    catch {unset $v}
    return $result
}

set rows {}
foreach kind [dict keys $kinds] {
    lappend rows [list [list hostileInToplevel $kind unset {destroy .top}] \
	    {0 0 0}]
    lappend rows [list [list hostileInToplevel $kind write {destroy .top}] \
	    {0 0 0}]
    lappend rows [list [list hostileInToplevel $kind unset \
	    {after 0 {destroy .top.hostile}; tkwait window .top.hostile}] \
	    {1 0 0}]
}
testTable varlink-hostile-toplevel $rows

# Menu entries: the trace deletes the entry or the whole menu.
testTable varlink-hostile-menu-entry {
    {{hostile menucheck unset {.hostile delete 0}} {1 1 0}}
    {{hostile menuradio unset {.hostile delete 0}} {1 1 0}}
    {{hostile menucheck write {.hostile delete 0}} {1 1 1}}
    {{hostile menucheck unset {.hostile delete 0; .hostile add command}}
	{1 1 0}}
}

# What the widget shows of variable $v after it is given a new value
# (check and radio buttons: what their toggle or deselect writes, which
# depends on the mark).
set observe {
    checkbutton {set $v 1; $w toggle; set $v}
    radiobutton {set $v 1; $w deselect; set $v}
    entry {set $v abc; $w get}
    label {set $v abc; $w cget -text}
    button {set $v abc; $w cget -text}
    message {set $v abc; $w cget -text}
    menubutton {set $v abc; $w cget -text}
}
set following {
    checkbutton 0 radiobutton {} entry abc label abc button abc
    message abc menubutton abc
}

proc observe {kind w v} {
    global observe
    uplevel #0 [subst -nocommands [dict get $observe $kind]]
}

# The trace links the widget to another variable while the unset of the
# first one is under way: the widget follows the new variable, and the
# first one, set again, is left alone.
proc relink {kind} {
    global kinds hostileVar other
    set w .relink
    set v hostileVar
    catch {unset other}
    set hostileVar 1
    make $kind $w $v
    set option [lindex [dict get $kinds $kind] 1]
    trace add variable hostileVar unset \
	    [list apply [list args "$w configure $option other"]]
    unset hostileVar
    set result [list [observe $kind $w other]]
    set hostileVar 1
    lappend result [expr {[observe $kind $w other] eq [observe $kind $w other]}]
    destroy $w
    catch {unset other}
    catch {unset hostileVar}
    return $result
}

# Without a hostile trace, an unset keeps the link: the widget follows
# the variable when it is set again.
proc followAfterUnset {kind} {
    global kinds hostileVar
    set w .follow
    set v hostileVar
    set hostileVar 1
    make $kind $w $v
    unset hostileVar
    set result [observe $kind $w hostileVar]
    destroy $w
    catch {unset hostileVar}
    return $result
}

set rows {}
foreach {kind value} $following {
    lappend rows [list [list relink $kind] [list $value 1]]
    lappend rows [list [list followAfterUnset $kind] $value]
}
testTable varlink-relink-and-follow $rows

# The same for the entries of a menu, observed through invoke.
testTable varlink-menu-entry-follows {
    {{menu .m; .m add checkbutton -label x -variable mv; unset mv
      set mv 1; .m invoke 0; set mv} 0}
    {{.m entryconfigure 0 -variable mw; set mv 1; set mw 1; .m invoke 0
      list $mv $mw} {1 0}}
}
destroy .m
unset mv mw

# Reading the variable while the widget links to it (the configure step
# of a check or radio button or menu entry) runs the variable's read
# traces: one that destroys the widget, or one that gives it another
# variable and on value, must leave nothing used after it is freed.  The
# answer: the configure's code, and whether the window still exists.
proc hostileRead {kind action} {
    global kinds hostileVar
    set w .read
    catch {unset hostileVar}
    set hostileVar 1
    make $kind $w hostileVar
    trace add variable hostileVar read [list apply [list args $action]]
    if {[string match menu* $kind]} {
	set code [catch {$w entryconfigure 0 -variable hostileVar}]
    } else {
	set code [catch {$w configure -variable hostileVar}]
    }
    set result [list $code [winfo exists $w]]
    catch {destroy $w}
    catch {unset hostileVar}
    catch {unset otherVar}
    return $result
}

set rows {}
foreach kind {checkbutton radiobutton menucheck menuradio} {
    set again [expr {[string match menu* $kind]
	    ? {.read entryconfigure 0 -variable otherVar -onvalue 2}
	    : [string equal $kind checkbutton]
	    ? {.read configure -variable otherVar -onvalue 2}
	    : {.read configure -variable otherVar -value 2}}]
    lappend rows [list [list hostileRead $kind {destroy .read}] {0 0}]
    lappend rows [list [list hostileRead $kind {rename .read {}}] {0 0}]
    lappend rows [list [list hostileRead $kind $again] {0 1}]
}
testTable varlink-hostile-read $rows

testDone
