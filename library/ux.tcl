# ux.tcl --
#
#	The Ux toolkit's script library: class bindings and procedures that
#	give the widgets their keyboard and mouse behaviour through their
#	sub-commands.  Loaded at start-up by the library search of Ux_Init.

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

# ----------------------------------------------------------------------
# Tree
#
#	Up and Down make the previous and the next shown node active, Prior
#	and Next move by the rows in view, Home and End go to the first and
#	the last shown node; the view follows the active node and the
#	selection follows it too (one node selected).  Right expands a
#	collapsed node or steps into its first child, Left collapses an
#	expanded node or steps out to its parent, Return toggles the active
#	node's children.  A click of mouse button 1 gives the tree the focus
#	and makes the clicked node active and selected; a click on the
#	node's expander (the glyph before its text) also toggles it.
# ----------------------------------------------------------------------

bind Tree <Up> {::ux::TreeMove %W prev}
bind Tree <Down> {::ux::TreeMove %W next}
bind Tree <Prior> {::ux::TreeMove %W prev [winfo height %W]}
bind Tree <Next> {::ux::TreeMove %W next [winfo height %W]}
bind Tree <Home> {::ux::TreeGo %W [lindex [%W children] 0]}
bind Tree <End> {::ux::TreeGo %W [::ux::TreeLast %W]}
bind Tree <Left> {::ux::TreeLeft %W}
bind Tree <Right> {::ux::TreeRight %W}
bind Tree <Return> {::ux::TreeToggle %W [%W find withtag active]}
bind Tree <Button-1> {::ux::TreeClick %W %x %y}

# Non-zero when the node has children and shows them.
proc ::ux::TreeExpanded {w id} {
    expr {[llength [$w children $id]] > 0
	    && "hidechildren" ni [$w gettags $id]}
}

# The last node of the rows: the last top-level node's last shown
# descendant.
proc ::ux::TreeLast {w} {
    set id [lindex [$w children] end]
    while {$id ne "" && [TreeExpanded $w $id]} {
	set id [lindex [$w children $id] end]
    }
    return $id
}

# Makes the node active and the one selected node, and shows it: a step
# off the top or the bottom row scrolls by one row, a longer jump brings
# the node to the middle row.
proc ::ux::TreeGo {w id} {
    if {$id eq ""} {
	return
    }
    set old [$w find withtag active]
    set rows [expr {max([winfo height $w], 1)}]
    set top [$w find nearest 0 0]
    set bottom [$w find nearest 0 [expr {$rows - 1}]]
    $w addtag active withtag $id
    $w select clear all
    $w select set $id
    if {$old ne "" && $old eq $bottom && $id ne $bottom
	    && $id eq [$w find next $old]} {
	$w yview scroll 1 units
    } elseif {$old ne "" && $old eq $top && $id ne $top
	    && $id eq [$w find prev $old]} {
	$w yview scroll -1 units
    } else {
	$w yview $id
    }
}

# Steps count rows (default 1) in direction "next" or "prev" from the
# active node; without one the top row's node becomes active.
proc ::ux::TreeMove {w direction {count 1}} {
    set id [$w find withtag active]
    if {$id eq ""} {
	TreeGo $w [$w find nearest 0 0]
	return
    }
    for {set i 0} {$i < $count} {incr i} {
	set step [$w find $direction $id]
	if {$step eq "" || $step eq $id} {
	    break
	}
	set id $step
    }
    TreeGo $w $id
}

proc ::ux::TreeLeft {w} {
    set id [$w find withtag active]
    if {$id eq ""} {
	return
    }
    if {[TreeExpanded $w $id]} {
	$w addtag hidechildren withtag $id
    } else {
	TreeGo $w [$w parent $id]
    }
}

proc ::ux::TreeRight {w} {
    set id [$w find withtag active]
    if {$id eq "" || [llength [$w children $id]] == 0} {
	return
    }
    if {[TreeExpanded $w $id]} {
	TreeGo $w [lindex [$w children $id] 0]
    } else {
	$w dtag $id hidechildren
    }
}

# Shows or hides the children of a node that has some.
proc ::ux::TreeToggle {w id} {
    if {$id eq "" || [llength [$w children $id]] == 0} {
	return
    }
    if {"hidechildren" in [$w gettags $id]} {
	$w dtag $id hidechildren
    } else {
	$w addtag hidechildren withtag $id
    }
}

# The expander of a node at level L stands in column 2 * L + 2.
proc ::ux::TreeClick {w x y} {
    focus $w
    if {![winfo exists $w]} {
	return
    }
    set id [$w find nearest 0 $y]
    if {$id eq ""} {
	return
    }
    set level 0
    for {set p [$w parent $id]} {$p ne ""} {set p [$w parent $p]} {
	incr level
    }
    if {$x == 2 * $level + 2} {
	TreeToggle $w $id
    }
    TreeGo $w $id
}

# ----------------------------------------------------------------------
# Menu
#
#	A menu posted by these bindings takes the keyboard focus (which
#	raises it above the other toplevels: "post" alone leaves it in its
#	place in the stacking order) and gives the focus back when it is
#	unposted.  Up and Down move the active entry
#	(past separators and disabled entries, round the ends); Return and
#	space invoke it; on a cascade they, and Right, post the submenu and
#	move into it; Left and Escape leave a submenu for its parent menu,
#	or unpost a top menu.  Mouse button 1 pressed over an entry makes
#	it active, released over the same entry invokes it.  Invoking an
#	entry that is no cascade unposts the menus first.  A press outside
#	the menu on top unposts the menus (such presses reach the topmost
#	toplevel, the menu).
# ----------------------------------------------------------------------

namespace eval ::ux {
    # The menu these bindings posted last, and the focus before it.
    variable menuTop ""
    variable menuFocus ""
}

bind Menu <Up> {::ux::MenuStep %W -1}
bind Menu <Down> {::ux::MenuStep %W 1}
bind Menu <Return> {::ux::MenuInvoke %W}
bind Menu <space> {::ux::MenuInvoke %W}
bind Menu <Right> {::ux::MenuEnterCascade %W}
bind Menu <Left> {::ux::MenuBack %W}
bind Menu <Escape> {::ux::MenuBack %W}
bind Menu <Button-1> {::ux::MenuPress %W %x %y}
bind Menu <ButtonRelease-1> {::ux::MenuRelease %W %y}

# Posts menu at the screen position, gives it the focus and makes its
# first entry that can be invoked active.  A menu posted before is
# unposted first.
proc ::ux::MenuPost {menu x y} {
    variable menuTop
    variable menuFocus
    if {$menuTop ne ""} {
	MenuUnpostAll
    }
    set menuFocus [focus]
    set menuTop $menu
    $menu post $x $y
    if {[winfo exists $menu] && [winfo ismapped $menu]} {
	focus $menu
	MenuFirst $menu
    }
}

# Unposts the menu posted by MenuPost (its cascades with it) and gives
# the focus back, unless a click has already put it elsewhere.
proc ::ux::MenuUnpostAll {} {
    variable menuTop
    variable menuFocus
    set top $menuTop
    set old $menuFocus
    set menuTop ""
    set menuFocus ""
    set now [focus]
    set restore [expr {$now eq "" || [winfo class $now] eq "Menu"}]
    if {$top ne "" && [winfo exists $top]} {
	$top unpost
    }
    if {$restore && $old ne "" && [winfo exists $old]} {
	focus $old
    }
}

# Whether the entry at index can be made active.
proc ::ux::MenuSelectable {menu index} {
    expr {[$menu type $index] ne "separator"
	    && [$menu entrycget $index -state] ne "disabled"}
}

# Makes the next entry that can be made active the active one, walking
# from the active entry by step (1 down, -1 up) round the ends.
proc ::ux::MenuStep {menu step} {
    set last [$menu index last]
    if {$last eq "none"} {
	return
    }
    set count [expr {$last + 1}]
    set start [$menu index active]
    if {$start eq "none"} {
	set start [expr {$step > 0 ? -1 : $count}]
    }
    for {set i 1} {$i <= $count} {incr i} {
	set index [expr {($start + $i * $step) % $count}]
	if {[MenuSelectable $menu $index]} {
	    $menu activate $index
	    return
	}
    }
}

proc ::ux::MenuFirst {menu} {
    $menu activate none
    MenuStep $menu 1
}

# Invokes the active entry: a cascade posts its submenu and the focus
# moves into it; any other entry unposts the menus, then runs.
proc ::ux::MenuInvoke {menu} {
    set index [$menu index active]
    if {$index eq "none"} {
	return
    }
    if {[$menu type $index] eq "cascade"} {
	MenuEnterCascade $menu
	return
    }
    MenuUnpostAll
    if {[winfo exists $menu]} {
	$menu invoke $index
    }
}

proc ::ux::MenuEnterCascade {menu} {
    set index [$menu index active]
    if {$index eq "none" || [$menu type $index] ne "cascade"} {
	return
    }
    $menu invoke $index
    if {![winfo exists $menu]} {
	return
    }
    set sub [$menu entrycget $index -menu]
    if {$sub ne "" && [winfo exists $sub] && [winfo ismapped $sub]} {
	focus $sub
	MenuFirst $sub
    }
}

# Leaves a posted submenu for the menu that posted it; unposts a top
# menu.
proc ::ux::MenuBack {menu} {
    variable menuTop
    set parent [winfo parent $menu]
    if {$menu ne $menuTop && $parent ne "" && [winfo exists $parent]
	    && [winfo class $parent] eq "Menu" && [winfo ismapped $parent]} {
	$parent postcascade none
	if {[winfo exists $parent]} {
	    focus $parent
	}
    } else {
	MenuUnpostAll
    }
}

# The topmost toplevel receives every press, one outside it at -1 -1: a
# press on an entry makes it active, one outside the menu unposts.
proc ::ux::MenuPress {menu x y} {
    if {$x < 0 || $y < 0} {
	MenuUnpostAll
    } else {
	$menu activate @$y
    }
}

# A release over the entry that the press made active invokes it.
proc ::ux::MenuRelease {menu y} {
    set index [$menu index @$y]
    if {$index ne "none" && $index eq [$menu index active]} {
	MenuInvoke $menu
    }
}

# ----------------------------------------------------------------------
# Menubutton
#
#	Mouse button 1, and Return, space or Down while the menu button has
#	the focus, post its -menu just below it (a second press, outside
#	the menu, unposts it).  The menu button with the focus shows active.  A disabled menu
#	button does nothing.
# ----------------------------------------------------------------------

bind Menubutton <Button-1> {::ux::MenubuttonPost %W}
bind Menubutton <Return> {::ux::MenubuttonPost %W}
bind Menubutton <space> {::ux::MenubuttonPost %W}
bind Menubutton <Down> {::ux::MenubuttonPost %W}
bind Menubutton <FocusIn> {::ux::MenubuttonState %W active}
bind Menubutton <FocusOut> {::ux::MenubuttonState %W normal}

proc ::ux::MenubuttonPost {w} {
    variable menuTop
    if {[$w cget -state] eq "disabled"} {
	return
    }
    set menu [$w cget -menu]
    if {$menu eq "" || ![winfo exists $menu]} {
	return
    }
    if {$menuTop eq $menu && [winfo ismapped $menu]} {
	MenuUnpostAll
	return
    }
    MenuPost $menu [winfo rootx $w] [expr {[winfo rooty $w] + [winfo height $w]}]
}

proc ::ux::MenubuttonState {w state} {
    if {[winfo exists $w] && [$w cget -state] ne "disabled"} {
	$w configure -state $state
    }
}

# ----------------------------------------------------------------------
# Text
#
#	Printable keys insert at the insert mark and Return inserts a
#	newline; the arrow keys move the insert mark by a character or a
#	line, Home and End to the start and end of its line; BackSpace
#	deletes the character before it, Delete the one after it.  The view
#	follows the insert mark.  A click of mouse button 1 gives the text
#	the focus and puts the insert mark at the clicked character.  A
#	disabled text lets the mark move but ignores edits (its own insert
#	and delete do).
# ----------------------------------------------------------------------

bind Text <Key> {::ux::TextInsert %W %A}
bind Text <Return> {::ux::TextEdit %W insert insert \n}
bind Text <Left> {::ux::TextMove %W insert-1c}
bind Text <Right> {::ux::TextMove %W insert+1c}
bind Text <Up> {::ux::TextMove %W insert-1l}
bind Text <Down> {::ux::TextMove %W insert+1l}
bind Text <Home> {::ux::TextMove %W {insert linestart}}
bind Text <End> {::ux::TextMove %W {insert lineend}}
bind Text <BackSpace> {::ux::TextBackspace %W}
bind Text <ASCIIDelete> {::ux::TextBackspace %W}
bind Text <Delete> {::ux::TextEdit %W delete insert}
bind Text <Button-1> {::ux::TextClick %W %x %y}

proc ::ux::TextInsert {w text} {
    if {$text ne "" && [string is print $text]} {
	TextEdit $w insert insert $text
    }
}

proc ::ux::TextBackspace {w} {
    if {[$w compare insert != 1.0]} {
	TextEdit $w delete insert-1c
    }
}

# Runs an editing sub-command, then shows the insert mark.
proc ::ux::TextEdit {w args} {
    $w {*}$args
    $w see insert
}

proc ::ux::TextMove {w index} {
    $w mark set insert $index
    $w see insert
}

proc ::ux::TextClick {w x y} {
    focus $w
    if {[winfo exists $w]} {
	$w mark set insert @$x,$y
    }
}
