# ux.tcl --
#
#	The Ux toolkit's script library: class bindings and procedures that
#	give the widgets their keyboard and mouse behaviour through their
#	sub-commands.  Loaded at start-up through tcl_findLibrary.

package require Tcl 8.5

# When curses could not start there is no toolkit, and nothing to bind.
if {[info commands bind] eq ""} {
    return
}

# ----------------------------------------------------------------------
# Focus traversal
#
#	Tab moves the keyboard focus to the next window of the focus
#	window's toplevel that takes the focus, Shift-Tab (BackTab) to the
#	previous one, round the ends.  The order is the window tree's: a
#	window, then its children in creation order, depth first; other
#	toplevels are not entered.  A window takes the focus when it is
#	mapped, its -takefocus is a true boolean and its -state (where it
#	has one) is not "disabled".  Any widget with a -takefocus option
#	joins in; a class binding that uses Tab itself should end with break.
# ----------------------------------------------------------------------

namespace eval ::ux {}

proc ::ux::TakesFocus {w} {
    if {![winfo exists $w] || ![winfo ismapped $w]} {
	return 0
    }
    if {[catch {$w cget -takefocus} take] || ![string is true -strict $take]} {
	return 0
    }
    if {![catch {$w cget -state} state] && $state eq "disabled"} {
	return 0
    }
    return 1
}

# The windows of a toplevel in traversal order, the toplevel first.
proc ::ux::TraversalOrder {w} {
    set order [list $w]
    foreach child [winfo children $w] {
	if {[winfo toplevel $child] ne $child} {
	    lappend order {*}[TraversalOrder $child]
	}
    }
    return $order
}

# Gives the focus to the first window that takes it, walking from w by
# step (1 forward, -1 backward) round its toplevel's windows.  Returns
# that window, or "" when none takes the focus.
proc ::ux::FocusStep {w step} {
    if {![winfo exists $w]} {
	set w [focus]
	if {$w eq ""} {
	    return ""
	}
    }
    set order [TraversalOrder [winfo toplevel $w]]
    set count [llength $order]
    set index [lsearch -exact $order $w]
    for {set i 1} {$i <= $count} {incr i} {
	set candidate [lindex $order [expr {($index + $i * $step) % $count}]]
	if {[TakesFocus $candidate]} {
	    focus $candidate
	    return $candidate
	}
    }
    return ""
}

proc ::ux::FocusNext {w} {
    FocusStep $w 1
}

proc ::ux::FocusPrev {w} {
    FocusStep $w -1
}

bind all <Tab> {::ux::FocusNext %W}
bind all <BackTab> {::ux::FocusPrev %W}

# ----------------------------------------------------------------------
# Buttons
#
#	Buttons, check buttons and radio buttons are invoked by Return or
#	space while they have the focus, and by a click of mouse button 1:
#	pressed over the widget it shows active, released over the same
#	widget it is invoked; released elsewhere it is not.  The widget with
#	the focus shows active, so that the user sees where Tab has gone.
#	Labels have no behaviour.
# ----------------------------------------------------------------------

namespace eval ::ux {
    # The widget that mouse button 1 was pressed over, or "".
    variable pressedButton ""
}

foreach ::ux::class {Button Checkbutton Radiobutton} {
    bind $::ux::class <Return> {%W invoke}
    bind $::ux::class <space> {%W invoke}
    bind $::ux::class <Button-1> {::ux::ButtonPress %W}
    bind $::ux::class <ButtonRelease-1> {::ux::ButtonRelease %W}
    bind $::ux::class <FocusIn> {%W activate}
    bind $::ux::class <FocusOut> {%W deactivate}
}
unset ::ux::class

# A release over any window ends a press; only over the pressed widget
# does it invoke.
bind all <ButtonRelease-1> {::ux::ButtonRelease %W}

proc ::ux::ButtonPress {w} {
    variable pressedButton $w
    $w activate
}

# w is the window under the mouse at the release.
proc ::ux::ButtonRelease {w} {
    variable pressedButton
    set pressed $pressedButton
    set pressedButton ""
    if {$pressed eq "" || ![winfo exists $pressed]} {
	return
    }
    if {[focus] ne $pressed} {
	$pressed deactivate
    }
    if {$pressed eq $w} {
	$pressed invoke
    }
}

# ----------------------------------------------------------------------
# Entry
#
#	Printable keys insert at the insert cursor; Left and Right move it
#	by a character, Home and Control-a to the start, End and Control-e
#	to the end; BackSpace deletes the character before it, Delete the
#	one after it, Control-k everything after it.  The view scrolls to
#	keep the cursor visible.  A click of mouse button 1 gives the entry
#	the focus and puts the cursor at the clicked character.  A disabled
#	entry lets the cursor move but ignores edits (its own insert and
#	delete do).
# ----------------------------------------------------------------------

bind Entry <Key> {::ux::EntryInsert %W %A}
bind Entry <Left> {::ux::EntryMove %W [expr {[%W index insert] - 1}]}
bind Entry <Right> {::ux::EntryMove %W [expr {[%W index insert] + 1}]}
bind Entry <Home> {::ux::EntryMove %W 0}
bind Entry <Control-a> {::ux::EntryMove %W 0}
bind Entry <End> {::ux::EntryMove %W end}
bind Entry <Control-e> {::ux::EntryMove %W end}
bind Entry <BackSpace> {::ux::EntryBackspace %W}
bind Entry <ASCIIDelete> {::ux::EntryBackspace %W}
bind Entry <Control-h> {::ux::EntryBackspace %W}
bind Entry <Delete> {::ux::EntryEdit %W delete insert}
bind Entry <Control-k> {::ux::EntryEdit %W delete insert end}
bind Entry <Button-1> {::ux::EntryClick %W %x}

# Inserts a typed character; keys that type no printable text (Return,
# Tab, Escape, control keys without a binding of their own) pass.
proc ::ux::EntryInsert {w text} {
    if {$text ne "" && [string is print $text]} {
	EntryEdit $w insert insert $text
    }
}

proc ::ux::EntryBackspace {w} {
    set insert [$w index insert]
    if {$insert > 0} {
	EntryEdit $w delete [expr {$insert - 1}]
    }
}

# Runs an editing sub-command, then brings the cursor into view.
proc ::ux::EntryEdit {w args} {
    $w {*}$args
    EntrySeeInsert $w
}

proc ::ux::EntryMove {w index} {
    $w icursor $index
    EntrySeeInsert $w
}

proc ::ux::EntryClick {w x} {
    focus $w
    $w icursor @$x
    EntrySeeInsert $w
}

# Scrolls the view so that the insert cursor stands inside the window.
# The entry answers the first visible character through its view
# fractions, and "@x" names the character one right of the one at
# column x, so the cursor at index i is visible while i is below the
# answer for the last column.  At the end of the text the view that
# shows the most of its end is the one "xview end" gives.
proc ::ux::EntrySeeInsert {w} {
    if {![winfo exists $w]} {
	return
    }
    set count [string length [$w get]]
    set insert [$w index insert]
    if {$count == 0} {
	return
    }
    set left [expr {round([lindex [$w xview] 0] * $count)}]
    if {$insert < $left} {
	$w xview $insert
	return
    }
    if {$insert == $count} {
	$w xview end
	return
    }
    set last [expr {[winfo width $w] - 1}]
    if {$insert < [$w index @$last]} {
	return
    }
    # Start where one-column characters would put the cursor at the right
    # edge, and step on while wider characters still hide it.
    set left [expr {max($left + 1, $insert - $last)}]
    while {$left <= $insert} {
	$w xview $left
	if {$insert < [$w index @$last]} {
	    return
	}
	incr left
    }
}

# ----------------------------------------------------------------------
# Scrollbar
#
#	A click of mouse button 1 on an arrow scrolls the attached widget
#	by one unit, on the trough beside the slider by one page, through
#	the scrollbar's -command with "scroll n units|pages" appended.  A
#	click on the slider does nothing.  The widget itself never runs its
#	-command.
# ----------------------------------------------------------------------

bind Scrollbar <Button-1> {::ux::ScrollbarClick %W %x %y}

proc ::ux::ScrollbarClick {w x y} {
    set command [$w cget -command]
    if {$command eq ""} {
	return
    }
    switch -- [$w identify $x $y] {
	arrow1 {set how {-1 units}}
	trough1 {set how {-1 pages}}
	trough2 {set how {1 pages}}
	arrow2 {set how {1 units}}
	default {return}
    }
    uplevel #0 $command scroll $how
}

# ----------------------------------------------------------------------
# Listbox
#
#	Up and Down move the active item by one, Prior and Next by the
#	rows in view, Home and End to the first and last item; the view
#	follows the active item.  A click of mouse button 1 gives the
#	listbox the focus and makes the clicked item active.  The
#	selection follows the active item (one item selected) for every
#	-selectmode but "multiple", where the keys move only the active
#	item and a click toggles the clicked item's selection.
# ----------------------------------------------------------------------

bind Listbox <Up> {::ux::ListboxMove %W [expr {[%W index active] - 1}]}
bind Listbox <Down> {::ux::ListboxMove %W [expr {[%W index active] + 1}]}
bind Listbox <Prior> {::ux::ListboxMove %W \
	[expr {[%W index active] - max([winfo height %W], 1)}]}
bind Listbox <Next> {::ux::ListboxMove %W \
	[expr {[%W index active] + max([winfo height %W], 1)}]}
bind Listbox <Home> {::ux::ListboxMove %W 0}
bind Listbox <End> {::ux::ListboxMove %W end}
bind Listbox <Button-1> {::ux::ListboxClick %W %y}

# Makes index active (the listbox clamps it), shows it and, except in
# "multiple" mode, makes it the one selected item.
proc ::ux::ListboxMove {w index} {
    if {[$w size] == 0} {
	return
    }
    $w activate $index
    $w see active
    if {[$w cget -selectmode] ne "multiple"} {
	ListboxSelectActive $w
    }
}

proc ::ux::ListboxSelectActive {w} {
    $w selection clear 0 end
    $w selection set active
    $w selection anchor active
}

proc ::ux::ListboxClick {w y} {
    focus $w
    if {![winfo exists $w] || [$w size] == 0} {
	return
    }
    $w activate @0,$y
    if {[$w cget -selectmode] eq "multiple"} {
	if {[$w selection includes active]} {
	    $w selection clear active
	} else {
	    $w selection set active
	}
	$w selection anchor active
    } else {
	ListboxSelectActive $w
    }
}
