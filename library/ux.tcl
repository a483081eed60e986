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

# A scrollbar is driven by the mouse only: Tab passes over it unless the
# script sets its -takefocus (labels, messages and frames say "0"
# themselves).
option add *Scrollbar.takeFocus 0 widgetDefault

# ----------------------------------------------------------------------
# Showing the focus
#
#	Buttons and menu buttons show active, entries and texts the
#	hardware cursor, listboxes and trees their active row (an empty one
#	the hardware cursor on its first row; a tree that gets the focus
#	without an active node makes the top row's node active).  Windows
#	that have no way of their own (labels, messages, frames, toplevels
#	and scrollbars that a script let take the focus) show it in reverse
#	video: their -attributes swap "reverse" while they have the focus.
# ----------------------------------------------------------------------

namespace eval ::ux {
    # Window -> its -attributes before it got the focus.
    variable focusAttributes
    array set focusAttributes {}
}

bind all <FocusIn> {::ux::FocusShow %W 1}
bind all <FocusOut> {::ux::FocusShow %W 0}

proc ::ux::FocusShow {w in} {
    variable focusAttributes
    if {![winfo exists $w] || [winfo class $w] ni
	    {Label Message Frame Toplevel Scrollbar}} {
	return
    }
    if {$in} {
	if {[catch {$w cget -takefocus} take]
		|| ![string is true -strict $take]} {
	    return
	}
	if {[info exists focusAttributes($w)]} {
	    return
	}
	set old [$w cget -attributes]
	set focusAttributes($w) $old
	if {"reverse" in $old} {
	    set new [lsearch -all -inline -not -exact $old reverse]
	} else {
	    set new [linsert [lsearch -all -inline -not -exact $old normal] \
		    end reverse]
	}
	$w configure -attributes $new
    } elseif {[info exists focusAttributes($w)]} {
	$w configure -attributes $focusAttributes($w)
	unset focusAttributes($w)
    }
}

bind all <Destroy> {::ux::Forget %W}

# Drops what the library remembers of a window that is destroyed.
proc ::ux::Forget {w} {
    variable focusAttributes
    variable markSet
    variable textGoal
    unset -nocomplain focusAttributes($w) markSet($w) textGoal($w)
}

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
    bind $::ux::class <Return> {::ux::ButtonDo %W invoke}
    bind $::ux::class <space> {::ux::ButtonDo %W invoke}
    bind $::ux::class <Button-1> {::ux::ButtonPress %W}
    bind $::ux::class <ButtonRelease-1> {::ux::ButtonRelease %W}
    bind $::ux::class <FocusIn> {::ux::ButtonDo %W activate}
    bind $::ux::class <FocusOut> {::ux::ButtonDo %W deactivate}
}
unset ::ux::class

# A release of button 1 over any window ends a press on a button (only
# over the pressed widget does it invoke) and a drag in an entry, a text
# or a listbox.
bind all <ButtonRelease-1> {::ux::Release %W %X %Y}

proc ::ux::Release {w rootX rootY} {
    ButtonRelease $w
    DragEnd $rootX $rootY
}

# Runs a button's sub-command (invoke, activate, deactivate) from a
# binding: not when a binding before it destroyed the button.
proc ::ux::ButtonDo {w command} {
    if {[winfo exists $w]} {
	$w $command
    }
}

proc ::ux::ButtonPress {w} {
    variable pressedButton $w
    if {![winfo exists $w]} {
	return
    }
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
# Editing in entries and texts
#
#	Both classes share one set of procedures for the selection, the
#	keyboard mark and the clipboard:
#	- Mouse button 1 pressed and released at two places selects the
#	  characters from the one under the press to the one under the
#	  release (both included); a click without moving clears the
#	  selection and places the insert cursor.
#	- Control-space sets the mark at the insert cursor; while it is
#	  set, every motion key selects from the mark to the cursor.  A
#	  click or an edit drops the mark.
#	- Typing replaces the selection; BackSpace and Delete remove it.
#	- Control-x cuts the selection into the clipboard, Control-w
#	  copies it, Control-v pastes the clipboard at the insert cursor
#	  (replacing the selection).  The clipboard is one text shared by
#	  all entries and texts of the application; an entry with -show
#	  (a password) copies nothing.  (Control-b and
#	  Control-c stay free: bar-code scanners frame their codes with
#	  them.)
# ----------------------------------------------------------------------

namespace eval ::ux {
    # The clipboard's text.
    variable clipboard ""
    # Widget -> 1 while its keyboard mark is set.
    variable markSet
    array set markSet {}
    # The press of a drag: {widget column row}, or "".
    variable drag ""
}

foreach ::ux::class {Entry Text} {
    bind $::ux::class <Control-x> {::ux::Cut %W}
    bind $::ux::class <Control-w> {::ux::Copy %W}
    bind $::ux::class <Control-v> {::ux::Paste %W}
}
unset ::ux::class

# The first and last index of w's selection, or {} when it has none (or
# an empty one).
proc ::ux::SelectionRange {w} {
    if {[winfo class $w] eq "Entry"} {
	if {![$w selection present]} {
	    return {}
	}
	set first [$w index sel.first]
	set last [$w index sel.last]
	if {$first >= $last} {
	    return {}
	}
	return [list $first $last]
    }
    set ranges [$w tag ranges sel]
    if {[llength $ranges] == 0} {
	return {}
    }
    return [list [lindex $ranges 0] [lindex $ranges end]]
}

proc ::ux::SelectionClear {w} {
    if {[winfo class $w] eq "Entry"} {
	$w selection clear
    } else {
	$w tag remove sel 1.0 end
    }
}

# The selected text, or "" without a selection.
proc ::ux::SelectionGet {w} {
    set range [SelectionRange $w]
    if {$range eq ""} {
	return ""
    }
    lassign $range first last
    if {[winfo class $w] eq "Entry"} {
	# A masked entry (a password) gives nothing away.
	if {[$w cget -show] ne ""} {
	    return ""
	}
	return [string range [$w get] $first [expr {$last - 1}]]
    }
    return [$w get $first $last]
}

# Deletes the selection (the insert cursor goes to where it was) and
# drops the mark.  Returns 1 when there was a selection to delete; a
# disabled widget keeps its selection and text.
proc ::ux::SelectionDelete {w} {
    set range [SelectionRange $w]
    MarkClear $w
    if {$range eq "" || [$w cget -state] eq "disabled"} {
	return 0
    }
    lassign $range first last
    if {[winfo class $w] eq "Entry"} {
	$w icursor $first
	$w delete $first $last
	$w selection clear
    } else {
	$w mark set insert $first
	$w delete $first $last
	$w tag remove sel 1.0 end
    }
    return 1
}

proc ::ux::MarkSet {w} {
    variable markSet
    set markSet($w) 1
    SelectionClear $w
    if {[winfo class $w] eq "Entry"} {
	$w selection from insert
    } else {
	$w mark set uxMark insert
    }
}

proc ::ux::MarkClear {w} {
    variable markSet
    unset -nocomplain markSet($w)
}

# After the insert cursor moved: with the mark set, selects from the mark
# to the cursor; without it, clears the selection.
proc ::ux::SelectionFollow {w} {
    variable markSet
    if {![info exists markSet($w)]} {
	SelectionClear $w
    } elseif {[winfo class $w] eq "Entry"} {
	$w selection to insert
    } else {
	$w tag remove sel 1.0 end
	if {[$w compare uxMark < insert]} {
	    $w tag add sel uxMark insert
	} else {
	    $w tag add sel insert uxMark
	}
    }
}

# Shows the insert cursor.
proc ::ux::SeeInsert {w} {
    if {![winfo exists $w]} {
	return
    }
    if {[winfo class $w] eq "Entry"} {
	EntrySeeInsert $w
    } else {
	$w see insert
    }
}

# Moves the insert cursor to index, selects as the mark says and shows
# the cursor.
proc ::ux::MoveTo {w index} {
    if {![winfo exists $w]} {
	return
    }
    if {[winfo class $w] eq "Entry"} {
	$w icursor $index
    } else {
	$w mark set insert $index
    }
    SelectionFollow $w
    SeeInsert $w
}

# Inserts text at the insert cursor in place of the selection.
proc ::ux::Type {w text} {
    if {![winfo exists $w]} {
	return
    }
    SelectionDelete $w
    $w insert insert $text
    SeeInsert $w
}

# The keys that no binding of their own catches: printable text is
# typed, Control-space (a key without a character, code 0) sets the mark.
proc ::ux::Key {w text keysym} {
    if {![winfo exists $w]} {
	return
    }
    if {$text ne "" && [string is print $text]} {
	Type $w $text
    } elseif {$text eq "" && $keysym eq "Control-@"} {
	MarkSet $w
    }
}

# Deletes the selection, or else the characters from first to last
# (entry indices or text indices; last "" is one character).
proc ::ux::Delete {w first {last ""}} {
    if {![winfo exists $w]} {
	return
    }
    if {[SelectionDelete $w]} {
	SeeInsert $w
	return
    }
    if {$last eq ""} {
	$w delete $first
    } else {
	$w delete $first $last
    }
    SeeInsert $w
}

proc ::ux::Copy {w} {
    variable clipboard
    if {![winfo exists $w]} {
	return
    }
    set text [SelectionGet $w]
    if {$text ne ""} {
	set clipboard $text
    }
}

proc ::ux::Cut {w} {
    if {![winfo exists $w]} {
	return
    }
    Copy $w
    if {[SelectionDelete $w]} {
	SeeInsert $w
    }
}

# An entry holds one line: there the clipboard's line breaks become
# blanks.
proc ::ux::Paste {w} {
    variable clipboard
    if {![winfo exists $w]} {
	return
    }
    set text $clipboard
    if {[winfo class $w] eq "Entry"} {
	set text [string map {\n " "} $text]
    }
    if {$text ne ""} {
	Type $w $text
    }
}

# A press of button 1 in an entry or a text: the focus (not for a
# disabled entry), the insert cursor at the press, no selection, no mark;
# the release (DragEnd) selects.
proc ::ux::DragStart {w x y} {
    variable drag
    if {![winfo exists $w]} {
	return
    }
    # A disabled entry would not show the focus (it hides its cursor).
    if {[winfo class $w] ne "Entry" || [$w cget -state] ne "disabled"} {
	focus $w
	if {![winfo exists $w]} {
	    return
	}
    }
    MarkClear $w
    SelectionClear $w
    if {[winfo class $w] eq "Entry"} {
	$w icursor @$x
	EntrySeeInsert $w
    } else {
	$w mark set insert @$x,$y
    }
    set drag [list $w $x $y]
}

# The release of button 1 (over any window, at a screen position) ends
# the drag that a press in an entry, a text or a listbox began.
proc ::ux::DragEnd {rootX rootY} {
    variable drag
    if {$drag eq ""} {
	return
    }
    lassign $drag w px py
    set drag ""
    if {![winfo exists $w]} {
	return
    }
    set x [expr {$rootX - [winfo rootx $w]}]
    set y [expr {$rootY - [winfo rooty $w]}]
    switch -- [winfo class $w] {
	Entry {
	    if {$x != $px} {
		EntryDragSelect $w $px $x
	    }
	}
	Text {
	    if {$x != $px || $y != $py} {
		TextDragSelect $w $px $py $x $y
	    }
	}
	Listbox {
	    ListboxDragSelect $w $py $y
	}
    }
}
# ----------------------------------------------------------------------
# Entry
#
#	Printable keys insert at the insert cursor; Left and Right move it
#	by a character, Home and Control-a to the start, End and Control-e
#	to the end; BackSpace (and Control-h) deletes the character before
#	it, Delete the one after it, Control-k everything after it.  The
#	view scrolls to keep the cursor visible.  A click of mouse button 1
#	gives the entry the focus (unless it is disabled) and puts the
#	cursor after the clicked character.  Selection, mark and clipboard: see "Editing" above.  A
#	disabled entry lets the cursor move but ignores edits (its own
#	insert and delete do).
# ----------------------------------------------------------------------

bind Entry <Key> {::ux::Key %W %A %K}
bind Entry <Left> {::ux::EntryStep %W -1}
bind Entry <Right> {::ux::EntryStep %W 1}
bind Entry <Home> {::ux::MoveTo %W 0}
bind Entry <Control-a> {::ux::MoveTo %W 0}
bind Entry <End> {::ux::MoveTo %W end}
bind Entry <Control-e> {::ux::MoveTo %W end}
bind Entry <BackSpace> {::ux::EntryBackspace %W}
bind Entry <ASCIIDelete> {::ux::EntryBackspace %W}
bind Entry <Control-h> {::ux::EntryBackspace %W}
bind Entry <Delete> {::ux::Delete %W insert}
bind Entry <Control-k> {::ux::Delete %W insert end}
bind Entry <Button-1> {::ux::DragStart %W %x 0}

proc ::ux::EntryStep {w step} {
    if {[winfo exists $w]} {
	MoveTo $w [expr {[$w index insert] + $step}]
    }
}

proc ::ux::EntryBackspace {w} {
    if {![winfo exists $w]} {
	return
    }
    set insert [$w index insert]
    if {[SelectionRange $w] ne "" || $insert > 0} {
	Delete $w [expr {$insert - 1}]
    }
}

# Selects from the character under column from to the one under column
# to, both included, and puts the cursor at the end where the drag
# stopped.  "@x" names the position after the character at column x, so
# the position before it is the one after column x - 1.
proc ::ux::EntryDragSelect {w from to} {
    set low [expr {min($from, $to)}]
    set high [expr {max($from, $to)}]
    if {$low <= 0} {
	set first [expr {round([lindex [$w xview] 0]
		* [string length [$w get]])}]
    } else {
	set first [$w index @[expr {$low - 1}]]
    }
    set last [$w index @$high]
    if {$first >= $last} {
	return
    }
    $w selection range $first $last
    if {$to > $from} {
	$w selection from $first
	$w icursor $last
    } else {
	$w selection from $last
	$w icursor $first
    }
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
    if {![winfo exists $w]} {
	return
    }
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
#	follows the active item.  A press of mouse button 1 gives the
#	listbox the focus and makes the item under it active.  What the
#	selection does depends on -selectmode:
#	- browse (the default): the selection follows the active item (one
#	  item selected), from the keys and the mouse;
#	- single: at most one item is selected, and only a click, Return
#	  or space selects it: the keys move the active item alone;
#	- multiple: the keys move the active item alone, space and a click
#	  toggle an item's selection, Return selects it;
#	- extended: as browse, and a range: Control-space sets the anchor
#	  at the active item, after which the keys select from the anchor
#	  to the active item; a drag with the mouse selects from the item
#	  pressed to the item released; space selects the active item
#	  alone, Return adds it to the selection (and keeps the range).
#	Return and space act on the active item in every mode (the
#	listbox's own bindings run first and see the selection as it was).
# ----------------------------------------------------------------------

bind Listbox <Up> {::ux::ListboxStep %W -1}
bind Listbox <Down> {::ux::ListboxStep %W 1}
bind Listbox <Prior> {::ux::ListboxStep %W -1 pages}
bind Listbox <Next> {::ux::ListboxStep %W 1 pages}
bind Listbox <Home> {::ux::ListboxMove %W 0}
bind Listbox <End> {::ux::ListboxMove %W end}
bind Listbox <space> {::ux::ListboxSpace %W}
bind Listbox <Return> {::ux::ListboxReturn %W}
bind Listbox <Key> {::ux::ListboxKey %W %A %K}
bind Listbox <Button-1> {::ux::ListboxClick %W %y}

# Moves the active item by count items, or by count pages of the rows in
# view.
proc ::ux::ListboxStep {w count {unit items}} {
    if {![winfo exists $w]} {
	return
    }
    if {$unit eq "pages"} {
	set count [expr {$count * max([winfo height $w], 1)}]
    }
    ListboxMove $w [expr {[$w index active] + $count}]
}

# Makes index active (the listbox clamps it) and shows it; the selection
# follows as the mode says.
proc ::ux::ListboxMove {w index} {
    variable markSet
    if {![winfo exists $w]} {
	return
    }
    if {[$w size] == 0} {
	return
    }
    $w activate $index
    $w see active
    switch -- [$w cget -selectmode] {
	single - multiple {}
	extended {
	    if {[info exists markSet($w)]} {
		$w selection clear 0 end
		$w selection set anchor active
	    } else {
		ListboxSelectActive $w
	    }
	}
	default {
	    ListboxSelectActive $w
	}
    }
}

proc ::ux::ListboxSelectActive {w} {
    $w selection clear 0 end
    $w selection set active
    $w selection anchor active
}

proc ::ux::ListboxToggleActive {w} {
    if {[$w selection includes active]} {
	$w selection clear active
    } else {
	$w selection set active
    }
    $w selection anchor active
}

proc ::ux::ListboxSpace {w} {
    if {![winfo exists $w]} {
	return
    }
    if {[$w size] == 0} {
	return
    }
    MarkClear $w
    if {[$w cget -selectmode] eq "multiple"} {
	ListboxToggleActive $w
    } else {
	ListboxSelectActive $w
    }
}

proc ::ux::ListboxReturn {w} {
    if {![winfo exists $w]} {
	return
    }
    if {[$w size] == 0} {
	return
    }
    MarkClear $w
    if {[$w cget -selectmode] in {multiple extended}} {
	$w selection set active
	$w selection anchor active
    } else {
	ListboxSelectActive $w
    }
}

# Control-space (a key without a character, code 0) in extended mode
# sets the anchor of a range at the active item.
proc ::ux::ListboxKey {w text keysym} {
    variable markSet
    if {![winfo exists $w]} {
	return
    }
    if {$text eq "" && $keysym eq "Control-@" && [$w size] > 0
	    && [$w cget -selectmode] eq "extended"} {
	set markSet($w) 1
	ListboxSelectActive $w
    }
}

# A press of button 1 on row y.
proc ::ux::ListboxClick {w y} {
    variable drag
    if {![winfo exists $w]} {
	return
    }
    focus $w
    if {![winfo exists $w] || [$w size] == 0} {
	return
    }
    MarkClear $w
    $w activate @0,$y
    switch -- [$w cget -selectmode] {
	multiple {
	    ListboxToggleActive $w
	}
	extended {
	    ListboxSelectActive $w
	    set drag [list $w 0 $y]
	}
	default {
	    ListboxSelectActive $w
	}
    }
}

# The release of an extended listbox's drag on window row y (off the
# window: the first or last row in view) selects from the anchor to the
# item there, which becomes active.
proc ::ux::ListboxDragSelect {w from y} {
    if {[$w size] == 0 || $y == $from} {
	return
    }
    $w activate @0,$y
    $w selection clear 0 end
    $w selection set anchor active
    $w see active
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
bind Tree <Prior> {::ux::TreeMove %W prev page}
bind Tree <Next> {::ux::TreeMove %W next page}
bind Tree <Home> {::ux::TreeEnd %W first}
bind Tree <End> {::ux::TreeEnd %W last}
bind Tree <Left> {::ux::TreeLeft %W}
bind Tree <Right> {::ux::TreeRight %W}
bind Tree <Return> {::ux::TreeToggleActive %W}
bind Tree <Button-1> {::ux::TreeClick %W %x %y}
bind Tree <FocusIn> {::ux::TreeFocus %W}

# A tree with the focus shows it on its active row: a tree that has no
# active node makes the node on its top row active.
proc ::ux::TreeFocus {w} {
    if {[winfo exists $w] && [$w find withtag active] eq ""} {
	set id [$w find nearest 0 0]
	if {$id ne ""} {
	    $w addtag active withtag $id
	}
    }
}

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
    if {![winfo exists $w]} {
	return
    }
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

# Steps count rows (default 1, "page" for the rows in view) in direction
# "next" or "prev" from the active node; without one the top row's node
# becomes active.
proc ::ux::TreeMove {w direction {count 1}} {
    if {![winfo exists $w]} {
	return
    }
    if {$count eq "page"} {
	set count [winfo height $w]
    }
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
    if {![winfo exists $w]} {
	return
    }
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
    if {![winfo exists $w]} {
	return
    }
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

# Home and End: the first or the last shown node.
proc ::ux::TreeEnd {w which} {
    if {[winfo exists $w]} {
	TreeGo $w [expr {$which eq "first" ? [lindex [$w children] 0]
		: [TreeLast $w]}]
    }
}

proc ::ux::TreeToggleActive {w} {
    if {[winfo exists $w]} {
	TreeToggle $w [$w find withtag active]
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
    if {![winfo exists $w]} {
	return
    }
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
#	unposted.  Up and Down move the active entry (past separators and
#	disabled entries, round the ends); Return and space invoke it; on a
#	cascade they, and Right, post the submenu and move into it; Left
#	and Escape leave a submenu for its parent menu; Escape unposts a
#	top menu.  A letter typed in a menu invokes the entry whose
#	-underline character it is.  Mouse button 1 pressed over an entry
#	makes it active, released over the same entry invokes it.  Invoking
#	an entry that is no cascade unposts the menus first.  A press
#	outside the menu on top unposts the menus (such presses reach the
#	topmost toplevel, the menu).
#
#	The menu bar: the menu buttons of a toplevel, left to right (top
#	to bottom between rows), form its menu bar.  F10 posts the first
#	one's menu (F10 again unposts it).  While a menu of the bar is
#	posted the bar is active: Left and Right (where they do not move
#	between a menu and its submenu) post the menu of the neighbouring
#	menu button, round the ends, and a letter that is no entry's
#	underlined character posts the menu of the menu button whose
#	-underline character it is.  The menu button of the posted menu
#	shows active.
# ----------------------------------------------------------------------

namespace eval ::ux {
    # The menu these bindings posted last, the focus before it, and the
    # menu button it belongs to ("" for a menu posted otherwise).
    variable menuTop ""
    variable menuFocus ""
    variable menuButton ""
}

bind Menu <Up> {::ux::MenuStep %W -1}
bind Menu <Down> {::ux::MenuStep %W 1}
bind Menu <Return> {::ux::MenuInvoke %W}
bind Menu <space> {::ux::MenuInvoke %W}
bind Menu <Right> {::ux::MenuRight %W}
bind Menu <Left> {::ux::MenuLeft %W}
bind Menu <Escape> {::ux::MenuBack %W}
bind Menu <Key> {::ux::MenuKey %W %A}
bind Menu <Button-1> {::ux::MenuPress %W %x %y}
bind Menu <ButtonRelease-1> {::ux::MenuRelease %W %y}
bind all <F10> {::ux::MenuBarStart %W}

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
    variable menuButton
    set top $menuTop
    set old $menuFocus
    set button $menuButton
    set menuTop ""
    set menuFocus ""
    set menuButton ""
    set now [focus]
    set restore [expr {$now eq "" || [winfo class $now] eq "Menu"}]
    if {$top ne "" && [winfo exists $top]} {
	$top unpost
    }
    if {$restore && $old ne "" && [winfo exists $old]} {
	focus $old
    }
    if {$button ne "" && [winfo exists $button] && [focus] ne $button} {
	MenubuttonState $button normal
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
    if {![winfo exists $menu]} {
	return
    }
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
    if {![winfo exists $menu]} {
	return
    }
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

# Posts the active cascade's submenu and moves into it; returns 0 when the
# active entry is no cascade.
proc ::ux::MenuEnterCascade {menu} {
    set index [$menu index active]
    if {$index eq "none" || [$menu type $index] ne "cascade"} {
	return 0
    }
    $menu invoke $index
    if {![winfo exists $menu]} {
	return 1
    }
    set sub [$menu entrycget $index -menu]
    if {$sub ne "" && [winfo exists $sub] && [winfo ismapped $sub]} {
	focus $sub
	MenuFirst $sub
    }
    return 1
}

# Whether menu is a submenu posted by the menu it belongs to.
proc ::ux::MenuIsSub {menu} {
    variable menuTop
    set parent [winfo parent $menu]
    expr {$menu ne $menuTop && $parent ne "" && [winfo exists $parent]
	    && [winfo class $parent] eq "Menu" && [winfo ismapped $parent]}
}

# Leaves a posted submenu for the menu that posted it; unposts a top
# menu.
proc ::ux::MenuBack {menu} {
    if {![winfo exists $menu]} {
	return
    }
    if {[MenuIsSub $menu]} {
	set parent [winfo parent $menu]
	$parent postcascade none
	if {[winfo exists $parent]} {
	    focus $parent
	}
    } else {
	MenuUnpostAll
    }
}

proc ::ux::MenuRight {menu} {
    variable menuButton
    if {![winfo exists $menu]} {
	return
    }
    if {![MenuEnterCascade $menu] && $menuButton ne ""} {
	MenuBarStep 1
    }
}

proc ::ux::MenuLeft {menu} {
    variable menuButton
    if {![winfo exists $menu]} {
	return
    }
    if {[MenuIsSub $menu]} {
	MenuBack $menu
    } elseif {$menuButton ne ""} {
	MenuBarStep -1
    } else {
	MenuUnpostAll
    }
}

# The character that -underline marks in text, lower-cased; "" for none.
proc ::ux::UnderlinedChar {text underline} {
    if {![string is integer -strict $underline] || $underline < 0} {
	return ""
    }
    string tolower [string index $text $underline]
}

# A letter typed in a menu: the entry it underlines is made active and
# invoked; else, while the bar is active, the menu button it underlines
# posts its menu.
proc ::ux::MenuKey {menu text} {
    variable menuButton
    if {![winfo exists $menu]} {
	return
    }
    if {$text eq "" || ![string is print $text] || $text eq " "} {
	return
    }
    set char [string tolower $text]
    set last [$menu index last]
    if {$last ne "none"} {
	for {set i 0} {$i <= $last} {incr i} {
	    if {[$menu type $i] ne "separator" && [MenuSelectable $menu $i]
		    && [UnderlinedChar [$menu entrycget $i -label] \
			[$menu entrycget $i -underline]] eq $char} {
		$menu activate $i
		MenuInvoke $menu
		return
	    }
	}
    }
    if {$menuButton eq "" || ![winfo exists $menuButton]} {
	return
    }
    foreach button [MenuBar $menuButton] {
	if {[UnderlinedChar [$button cget -text] [$button cget -underline]]
		eq $char} {
	    MenubuttonPost $button
	    return
	}
    }
}

# The topmost toplevel receives every press, one outside it at -1 -1: a
# press on an entry makes it active, one outside the menu unposts.
proc ::ux::MenuPress {menu x y} {
    if {![winfo exists $menu]} {
	return
    }
    if {$x < 0 || $y < 0} {
	MenuUnpostAll
    } else {
	$menu activate @$y
    }
}

# A release over the entry that the press made active invokes it.
proc ::ux::MenuRelease {menu y} {
    if {![winfo exists $menu]} {
	return
    }
    set index [$menu index @$y]
    if {$index ne "none" && $index eq [$menu index active]} {
	MenuInvoke $menu
    }
}

# The menu bar of w's toplevel: its mapped menu buttons that are not
# disabled and name a menu, left to right, row by row.
proc ::ux::MenuBar {w} {
    set found {}
    foreach button [TraversalOrder [winfo toplevel $w]] {
	if {[winfo class $button] eq "Menubutton" && [winfo ismapped $button]
		&& [$button cget -state] ne "disabled"
		&& [winfo exists [$button cget -menu]]} {
	    lappend found [list [winfo rooty $button] [winfo rootx $button] \
		    $button]
	}
    }
    set bar {}
    foreach item [lsort -integer -index 0 [lsort -integer -index 1 $found]] {
	lappend bar [lindex $item 2]
    }
    return $bar
}

# F10: posts the menu of the first menu button of the focus window's
# toplevel; with a menu posted, unposts it.
proc ::ux::MenuBarStart {w} {
    variable menuTop
    if {$menuTop ne ""} {
	MenuUnpostAll
	return
    }
    if {![winfo exists $w]} {
	set w .
    }
    set button [lindex [MenuBar $w] 0]
    if {$button ne ""} {
	MenubuttonPost $button
    }
}

# Posts the menu of the menu button step places (1 right, -1 left) from
# the one whose menu is posted, round the ends of the bar.
proc ::ux::MenuBarStep {step} {
    variable menuButton
    set bar [MenuBar $menuButton]
    set index [lsearch -exact $bar $menuButton]
    if {$index < 0 || [llength $bar] < 2} {
	return
    }
    MenubuttonPost [lindex $bar [expr {($index + $step) % [llength $bar]}]]
}

# ----------------------------------------------------------------------
# Menubutton
#
#	Mouse button 1, and Return, space or Down while the menu button has
#	the focus, post its -menu just below it (a second press, outside
#	the menu, unposts it); the menu bar is then active.  The menu
#	button with the focus or with its menu posted shows active.  A
#	disabled menu button does nothing.
# ----------------------------------------------------------------------

bind Menubutton <Button-1> {::ux::MenubuttonPost %W}
bind Menubutton <Return> {::ux::MenubuttonPost %W}
bind Menubutton <space> {::ux::MenubuttonPost %W}
bind Menubutton <Down> {::ux::MenubuttonPost %W}
bind Menubutton <FocusIn> {::ux::MenubuttonState %W active}
bind Menubutton <FocusOut> {::ux::MenubuttonState %W normal}

proc ::ux::MenubuttonPost {w} {
    variable menuTop
    variable menuButton
    if {![winfo exists $w]} {
	return
    }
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
    if {[winfo exists $w] && $menuTop eq $menu} {
	set menuButton $w
	MenubuttonState $w active
    }
}

proc ::ux::MenubuttonState {w state} {
    if {[winfo exists $w] && [$w cget -state] ne "disabled"} {
	$w configure -state $state
    }
}

# ----------------------------------------------------------------------
# Text
#
#	Printable keys insert at the insert mark, Return a newline and Tab
#	a tab character; Control-n moves the focus on to the next window
#	(Shift-Tab back to the previous one), since Tab stays in the text.
#	Left and Right move the insert mark by a character; Up and Down by
#	a display line, keeping the column that the first of a row of Up
#	and Down presses started from; Home and Control-a go to the start
#	of the line, End and Control-e to its end; Prior and Next
#	(PageUp, PageDown) scroll the view by a page and take the insert
#	mark along on its screen row, or, when the view cannot move, to the
#	start or the end of the text.  BackSpace and Control-h delete the
#	character before the mark, Delete the one after it, Control-k the
#	rest of the line (at its end, the line break).  The view follows
#	the insert mark.  A click of mouse button 1 gives the text the
#	focus and puts the insert mark at the clicked character.
#	Selection (the "sel" tag), mark and clipboard: see "Editing" above.
#	A disabled text lets the mark move but ignores edits (its own
#	insert and delete do).
# ----------------------------------------------------------------------

namespace eval ::ux {
    # Text -> {column index}: the column that Up and Down keep, and the
    # index they left the insert mark at (another index: a new column).
    variable textGoal
    array set textGoal {}
}

bind Text <Key> {::ux::Key %W %A %K}
bind Text <Return> {::ux::Type %W \n}
bind Text <Tab> {::ux::Type %W \t; break}
bind Text <Control-n> {::ux::FocusNext %W; break}
bind Text <Left> {::ux::MoveTo %W insert-1c}
bind Text <Right> {::ux::MoveTo %W insert+1c}
bind Text <Up> {::ux::TextLine %W -1}
bind Text <Down> {::ux::TextLine %W 1}
bind Text <Home> {::ux::MoveTo %W {insert linestart}}
bind Text <Control-a> {::ux::MoveTo %W {insert linestart}}
bind Text <End> {::ux::MoveTo %W {insert lineend}}
bind Text <Control-e> {::ux::MoveTo %W {insert lineend}}
bind Text <Prior> {::ux::TextPage %W -1}
bind Text <Next> {::ux::TextPage %W 1}
bind Text <BackSpace> {::ux::TextBackspace %W}
bind Text <ASCIIDelete> {::ux::TextBackspace %W}
bind Text <Control-h> {::ux::TextBackspace %W}
bind Text <Delete> {::ux::Delete %W insert}
bind Text <Control-k> {::ux::TextKill %W}
bind Text <Button-1> {::ux::DragStart %W %x %y}

proc ::ux::TextBackspace {w} {
    if {![winfo exists $w]} {
	return
    }
    if {[SelectionRange $w] ne "" || [$w compare insert != 1.0]} {
	Delete $w insert-1c
    }
}

proc ::ux::TextKill {w} {
    if {![winfo exists $w]} {
	return
    }
    if {[$w compare insert == {insert lineend}]} {
	Delete $w insert
    } else {
	Delete $w insert {insert lineend}
    }
}

# The window row of the display line that holds index, or "" when it is
# not shown.
proc ::ux::TextRow {w index} {
    lindex [$w dlineinfo $index] 1
}

# Moves the insert mark one display line up (step -1) or down (1), to
# the character at the kept column; scrolls by a line at the window's
# edge.  On the first (last) line of the text nothing happens.
proc ::ux::TextLine {w step} {
    variable textGoal
    if {![winfo exists $w]} {
	return
    }
    $w see insert
    set lines "insert [expr {$step < 0 ? "-" : "+"}]1l"
    set box [$w bbox insert]
    if {$box eq ""} {
	MoveTo $w $lines
	return
    }
    lassign $box x y
    set edge [expr {$step < 0 ? "1.0" : "end-1c"}]
    if {[TextRow $w $edge] eq $y} {
	return
    }
    if {[info exists textGoal($w)]
	    && [lindex $textGoal($w) 1] eq [$w index insert]} {
	set x [lindex $textGoal($w) 0]
    }
    set row [expr {$y + $step}]
    if {$row < 0 || $row >= [winfo height $w]} {
	$w yview scroll $step units
	set row [TextRow $w insert]
	if {$row eq ""} {
	    MoveTo $w $lines
	    return
	}
	incr row $step
    }
    MoveTo $w @$x,$row
    set textGoal($w) [list $x [$w index insert]]
}

# Scrolls by a page (step -1 up, 1 down) and keeps the insert mark on its
# row; when the view does not move, the mark goes to the start (end).
proc ::ux::TextPage {w step} {
    if {![winfo exists $w]} {
	return
    }
    $w see insert
    set box [$w bbox insert]
    set before [$w yview]
    $w yview scroll $step pages
    if {[$w yview] eq $before} {
	MoveTo $w [expr {$step < 0 ? "1.0" : "end-1c"}]
    } elseif {$box eq ""} {
	MoveTo $w @0,0
    } else {
	MoveTo $w @[lindex $box 0],[lindex $box 1]
    }
}

# Selects from the character at (fromX, fromY) to the one at (x, y),
# both included, and puts the insert mark at the end where the drag
# stopped.
proc ::ux::TextDragSelect {w fromX fromY x y} {
    set from [$w index @$fromX,$fromY]
    set to [$w index @$x,$y]
    if {[$w compare $from <= $to]} {
	set first $from
	set last [$w index "$to +1c"]
	set insert $last
    } else {
	set first $to
	set last [$w index "$from +1c"]
	set insert $first
    }
    $w tag remove sel 1.0 end
    $w tag add sel $first $last
    $w mark set insert $insert
    $w see insert
}

# ----------------------------------------------------------------------
# Started alone
#
#	pelmo started without a script while there is no rc file calls
#	::ux::Hint: a few lines on how to give it something to run, and
#	Control-q (or Control-c) ends it.
# ----------------------------------------------------------------------

proc ::ux::Hint {} {
    global tcl_rcFileName
    set rc [expr {[info exists tcl_rcFileName] ? $tcl_rcFileName
	    : "~/.pelmorc"}]
    set lines [list \
	    "pelmo: a Tcl shell for character terminals, with windows and SQLite." \
	    "" \
	    "It was started without a script and there is no $rc." \
	    "" \
	    "Run a script:          pelmo script.tcl ?arg ...?" \
	    "Run one at every start: put it in the file $rc" \
	    "Reference pages:       man pelmo" \
	    "" \
	    "Press Control-q to leave."]
    frame .uxHint
    set i 0
    foreach line $lines {
	label .uxHint.l[incr i] -text $line -anchor w
	pack .uxHint.l$i -side top -fill x
    }
    .uxHint.l1 configure -attributes bold
    .uxHint.l$i configure -attributes bold
    pack .uxHint -side top -padx 2 -pady 1 -anchor w
    bind all <Control-q> exit
    bind all <Control-c> exit
}
