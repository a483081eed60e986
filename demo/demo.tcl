# demo.tcl --
#
#	A small pelmo application: a goods-received log.  A grid-laid form
#	stores one record per delivery in an SQLite database file; the list
#	below shows the stored records, the text beside it the notes of the
#	selected record, the tree beside the form the records grouped by
#	article or by day.  A menu bar (F10) holds the commands, a
#	bar-code scanner can fill the bar code field, and a message at the
#	bottom explains the keys.
#
#	    pelmo demo/demo.tcl ?database-file?
#
#	Without an argument the database is ~/pelmo-demo.db, created on the
#	first run.

namespace eval demo {
    # The form's fields, linked to its widgets.
    variable barcode ""
    variable article ""
    variable quantity ""
    variable unit pieces
    variable checked 1
    variable urgent 0
    variable status ""

    # View menu settings.
    variable groupBy article
    variable newestFirst 1
    variable showHelp 1

    # The ids of the records in the list, in list order, and the record
    # whose notes the text shows ("" for none).
    variable listIds {}
    variable notesId ""
}

# ----------------------------------------------------------------------
# The database.
# ----------------------------------------------------------------------

proc demo::OpenDatabase {path} {
    sqlite3 ::demo::db $path
    db eval {
	CREATE TABLE IF NOT EXISTS deliveries (
	    id       INTEGER PRIMARY KEY,
	    barcode  TEXT NOT NULL,
	    article  TEXT NOT NULL,
	    quantity INTEGER NOT NULL,
	    unit     TEXT NOT NULL,
	    checked  INTEGER NOT NULL,
	    urgent   INTEGER NOT NULL,
	    received TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
	    notes    TEXT NOT NULL DEFAULT ''
	)
    }
    # A database of an earlier demo has no notes yet.
    set columns {}
    db eval {PRAGMA table_info(deliveries)} column {
	lappend columns $column(name)
    }
    if {"notes" ni $columns} {
	db eval {ALTER TABLE deliveries ADD COLUMN notes TEXT NOT NULL DEFAULT ''}
    }
}

# ----------------------------------------------------------------------
# The screen.
# ----------------------------------------------------------------------

proc demo::BuildScreen {path} {
    BuildMenuBar
    BuildForm
    BuildLists

    message .help -width 78 -anchor w -justify left -fg cyan \
	    -text [HelpText keys]
    label .status -anchor w -fg yellow -textvariable demo::status
    label .where -anchor w -text " database: $path"
    grid .menubar -row 0 -column 0 -columnspan 2 -sticky ew
    grid .form -row 1 -column 0 -sticky nw
    grid .groups -row 1 -column 1 -sticky nsew
    grid .records -row 2 -column 0 -sticky nsew
    grid .notes -row 2 -column 1 -sticky nsew
    grid .help -row 3 -column 0 -columnspan 2 -sticky w -padx 1
    grid .status -row 4 -column 0 -columnspan 2 -sticky ew
    grid .where -row 5 -column 0 -columnspan 2 -sticky ew
    grid columnconfigure . 1 -weight 1
    grid rowconfigure . 2 -weight 1
}

# The menu bar: File, Edit, View and Help, each with its letter
# underlined (F10, then the letter or Left and Right).
proc demo::BuildMenuBar {} {
    frame .menubar -bg blue
    foreach {name text} {file File edit Edit view View help Help} {
	menubutton .menubar.$name -text " $text " -underline 1 \
		-menu .menubar.$name.m -bg blue -fg white
	pack .menubar.$name -side left
	menu .menubar.$name.m -border {ulcorner hline urcorner vline
	    lrcorner hline llcorner vline}
    }
    label .menubar.title -text "goods received " -bg blue -fg white \
	    -attributes bold -anchor e
    pack .menubar.title -side right

    # A menu puts an entry's accelerator right after the widest label:
    # the leading blank keeps them apart.
    set m .menubar.file.m
    $m add command -label "Save record" -underline 0 -accelerator " Return" \
	    -command demo::Save
    $m add command -label "Save notes" -underline 5 -command demo::SaveNotes
    $m add command -label "Clear form" -underline 0 -command demo::Clear
    $m add separator
    $m add cascade -label "Export" -underline 0 -menu $m.export
    menu $m.export -border [$m cget -border]
    $m.export add command -label "Records as CSV" -underline 8 \
	    -command {demo::Export csv}
    $m.export add command -label "Notes as text" -underline 9 \
	    -command {demo::Export notes}
    $m add separator
    $m add command -label "Quit" -underline 0 -accelerator " ^Q" \
	    -command demo::Quit

    set m .menubar.edit.m
    $m configure -postcommand demo::EditMenuState
    $m add command -label "Cut" -underline 2 -accelerator " ^X" \
	    -command {demo::Clipboard Cut}
    $m add command -label "Copy" -underline 0 -accelerator " ^W" \
	    -command {demo::Clipboard Copy}
    $m add command -label "Paste" -underline 0 -accelerator " ^V" \
	    -command {demo::Clipboard Paste}
    $m add separator
    $m add command -label "Delete record" -underline 0 \
	    -command demo::DeleteRecord

    set m .menubar.view.m
    $m add cascade -label "Group tree by" -underline 0 -menu $m.group
    menu $m.group -border [$m cget -border]
    $m.group add radiobutton -label "Article" -underline 0 \
	    -variable demo::groupBy -value article -command demo::FillTree
    $m.group add radiobutton -label "Day" -underline 0 \
	    -variable demo::groupBy -value day -command demo::FillTree
    $m add checkbutton -label "Newest first" -underline 0 \
	    -variable demo::newestFirst -command demo::ShowList
    $m add checkbutton -label "Show help" -underline 5 \
	    -variable demo::showHelp -command demo::ShowHelp

    set m .menubar.help.m
    $m add command -label "Keys" -underline 0 \
	    -command {.help configure -text [demo::HelpText keys]}
    $m add command -label "About" -underline 0 -command demo::About
}

# The form, laid out by the grid: labels in column 0, fields beside.
proc demo::BuildForm {} {
    frame .form
    set row 0
    foreach {name text width variable} {
	code "Bar code" 20 demo::barcode
	article "Article" 30 demo::article
	qty "Quantity" 8 demo::quantity
    } {
	label .form.${name}L -text $text -anchor w
	entry .form.$name -width $width -textvariable $variable -bg blue \
		-attributes underline
	grid .form.${name}L -row $row -column 0 -sticky w -padx 1
	grid .form.$name -row $row -column 1 -columnspan 3 -sticky w
	# Return in a field moves on, as Tab does; in the last one it saves.
	bind .form.$name <Return> {::ux::FocusNext %W}
	incr row
    }
    bind .form.qty <Return> {demo::Save; break}

    label .form.unitL -text "Unit" -anchor w
    grid .form.unitL -row $row -column 0 -sticky w -padx 1
    set column 1
    foreach name {pieces boxes kg} {
	radiobutton .form.$name -text $name -value $name \
		-variable demo::unit -anchor w
	grid .form.$name -row $row -column $column -sticky w -padx 1
	incr column
    }
    incr row

    checkbutton .form.checked -text "Checked" -variable demo::checked \
	    -anchor w
    checkbutton .form.urgent -text "Urgent" -variable demo::urgent -anchor w
    grid .form.checked -row $row -column 1 -sticky w -padx 1
    grid .form.urgent -row $row -column 2 -columnspan 2 -sticky w -padx 1
    incr row

    button .form.save -text "\[ Save \]" -command demo::Save
    button .form.clear -text "\[ Clear \]" -command demo::Clear
    grid .form.save -row $row -column 1 -sticky w -padx 1
    grid .form.clear -row $row -column 2 -columnspan 2 -sticky w -padx 1
    grid columnconfigure .form 0 -minsize 10

    # The tree of records beside the form.
    Scrolled .groups tree -height 5 -width 30
    # Space on a record's node shows that record.
    bind .groups.view <space> {demo::TreePick}
}

# The list of records and the notes of the selected one, each with its
# scrollbar.
proc demo::BuildLists {} {
    Scrolled .records listbox -height 7 -width 46
    label .records.head -anchor w -attributes underline \
	    -text [ListLine No "Bar code" Article Qty Unit]
    grid .records.head -row 1 -column 0 -columnspan 2 -sticky ew
    # The class bindings first, so that the record shown is the one they
    # selected.
    bindtags .records.view {Listbox .records.view . all}
    foreach event {<Key> <Button-1>} {
	bind .records.view $event {demo::ShowNotes}
    }

    Scrolled .notes text -width 30 -height 8 -wrap word
    .notes.title configure -text " Notes"
}

# A frame w with a title label on top, a widget of the kind (made with the
# options) below and its scrollbar beside it; the widget is w.view.
proc demo::Scrolled {w kind args} {
    frame $w
    label $w.title -anchor w -attributes bold
    $kind $w.view {*}$args -yscrollcommand [list $w.scroll set]
    scrollbar $w.scroll -command [list $w.view yview]
    grid $w.title -row 0 -column 0 -columnspan 2 -sticky ew
    grid $w.view -row 2 -column 0 -sticky nsew
    grid $w.scroll -row 2 -column 1 -sticky ns
    grid columnconfigure $w 0 -weight 1
    grid rowconfigure $w 2 -weight 1
}

proc demo::HelpText {which} {
    if {$which eq "about"} {
	return "pelmo demo: a goods-received log kept in an SQLite file.\
		It uses every widget kind of the toolkit: menu buttons and\
		menus, a grid-laid form of labels, entries, radio buttons,\
		check buttons and buttons, a listbox, a text, a tree,\
		scrollbars, frames, messages and this toplevel."
    }
    return "F10: menus (letters, arrows, Return; Escape leaves).  Tab,\
	    Shift-Tab: next, previous field; Control-n leaves the notes.\
	    Return in a field: the next one (Quantity: Save).  Control-space\
	    marks; Control-x, -w, -v: cut, copy, paste.  A scanner sends\
	    Ctrl-B, the code, Ctrl-C (by hand: in 10 s).  Control-q quits."
}

# ----------------------------------------------------------------------
# What the form does.
# ----------------------------------------------------------------------

proc demo::Save {} {
    variable barcode
    variable article
    variable quantity
    variable unit
    variable checked
    variable urgent

    set code [string trim $barcode]
    set name [string trim $article]
    set amount [string trim $quantity]
    if {$code eq ""} {
	return [Problem "Scan or type the bar code first." .form.code]
    }
    if {$name eq ""} {
	return [Problem "The article needs a name." .form.article]
    }
    if {![string is digit -strict $amount] || $amount == 0} {
	return [Problem "The quantity must be a whole number above 0." \
		.form.qty]
    }
    set amount [scan $amount %d]
    db eval {
	INSERT INTO deliveries (barcode, article, quantity, unit, checked, urgent)
	VALUES ($code, $name, $amount, $unit, $checked, $urgent)
    }
    set id [db last_insert_rowid]
    # The message is made before Clear puts the unit back to pieces.
    set message " Saved record $id: $amount $unit of $name."
    Clear
    ShowList $id
    set demo::status $message
}

proc demo::Problem {message field} {
    set demo::status " $message"
    focus $field
}

proc demo::Clear {} {
    set demo::barcode ""
    set demo::article ""
    set demo::quantity ""
    set demo::unit pieces
    set demo::checked 1
    set demo::urgent 0
    set demo::status ""
    focus .form.code
}

proc demo::Quit {} {
    SaveNotes
    db close
    exit
}

# One line of the record list, in columns.
proc demo::ListLine {id barcode article quantity unit} {
    format "%4s %-14s %-14s %4s %s" $id $barcode \
	    [string range $article 0 13] $quantity $unit
}

# Fills the list with the stored records and selects the record select
# (by default the one selected before); refills the tree.
proc demo::ShowList {{select ""}} {
    variable listIds
    variable newestFirst
    variable notesId
    if {$select eq ""} {
	set select $notesId
    }
    set order [expr {$newestFirst ? "DESC" : "ASC"}]
    set list .records.view
    $list delete 0 end
    set listIds {}
    db eval "SELECT id, barcode, article, quantity, unit
	    FROM deliveries ORDER BY id $order" row {
	$list insert end [ListLine $row(id) $row(barcode) $row(article) \
		$row(quantity) $row(unit)]
	lappend listIds $row(id)
    }
    set total [llength $listIds]
    if {$total == 0} {
	.records.title configure -text \
		" Stored records: nothing stored yet (fill in the form)"
    } else {
	.records.title configure -text \
		" Stored records, [expr {$newestFirst ? "newest" : "oldest"}]\
		first ($total in all)"
    }
    set index [lsearch -exact $listIds $select]
    if {$index >= 0} {
	$list selection clear 0 end
	$list selection set $index
	$list activate $index
	$list see $index
    }
    ShowNotes
    FillTree
}

# The record selected in the list: its notes go into the text (after the
# notes of the record shown before were saved).
proc demo::ShowNotes {} {
    variable listIds
    variable notesId
    set index [lindex [.records.view curselection] 0]
    set id [expr {$index eq "" ? "" : [lindex $listIds $index]}]
    if {$id eq $notesId} {
	return
    }
    SaveNotes
    set notesId $id
    .notes.view delete 1.0 end
    if {$id eq ""} {
	.notes.title configure -text " Notes (select a record)"
	return
    }
    .notes.view insert end [db onecolumn {
	SELECT notes FROM deliveries WHERE id = $id
    }]
    .notes.view mark set insert 1.0
    .notes.title configure -text " Notes of record $id"
}

# Stores the text's notes with the record they belong to.
proc demo::SaveNotes {} {
    variable notesId
    if {$notesId eq ""} {
	return
    }
    set notes [.notes.view get 1.0 end-1c]
    db eval {UPDATE deliveries SET notes = $notes WHERE id = $notesId}
    set demo::status " Notes of record $notesId saved."
}

# The tree: one node per article (or day), the records below it.
proc demo::FillTree {} {
    variable groupBy
    set tree .groups.view
    $tree delete all
    if {$groupBy eq "day"} {
	set key {substr(received, 1, 10)}
	.groups.title configure -text " Records by day"
    } else {
	set key article
	.groups.title configure -text " Records by article"
    }
    set parent ""
    set group ""
    db eval "SELECT $key AS grp, id, quantity, unit, substr(received, 6, 11)
	    AS day FROM deliveries ORDER BY grp, id" row {
	if {$parent eq "" || $row(grp) ne $group} {
	    set group $row(grp)
	    set parent [$tree insert -text $group]
	}
	$tree insert $parent -text "#$row(id) $row(quantity) $row(unit)\
		$row(day)" -tags [list record$row(id)]
    }
}

# Space on a record's node in the tree selects that record in the list.
proc demo::TreePick {} {
    variable listIds
    set tree .groups.view
    set node [$tree find withtag active]
    if {$node eq ""} {
	return
    }
    set tag [lsearch -inline -glob [$tree gettags $node] record*]
    set index [lsearch -exact $listIds [string range $tag 6 end]]
    if {$index >= 0} {
	.records.view selection clear 0 end
	.records.view selection set $index
	.records.view activate $index
	.records.view see $index
	ShowNotes
    }
}

# Help > About: a toplevel in the middle of the screen; its Close button
# (or Escape) gives the focus back.
proc demo::About {} {
    if {[winfo exists .about]} {
	focus .about.close
	return
    }
    set back [focus]
    toplevel .about -border [.menubar.file.m cget -border]
    message .about.text -width 44 -text [HelpText about]
    button .about.close -text "\[ Close \]" \
	    -command [list demo::CloseAbout $back]
    pack .about.text -side top -padx 1
    pack .about.close -side top
    place .about -relx 0.5 -rely 0.5 -anchor center
    bind .about.close <Escape> {.about.close invoke}
    focus .about.close
}

proc demo::CloseAbout {back} {
    destroy .about
    if {[winfo exists $back]} {
	focus $back
    }
}

proc demo::ShowHelp {} {
    variable showHelp
    if {$showHelp} {
	grid .help -row 3 -column 0 -columnspan 2 -sticky w -padx 1
    } else {
	grid forget .help
    }
}

# Edit menu: the clipboard commands act on the window that had the focus
# before the menu was posted (the menu gives it back before a command
# runs); "Delete record" needs a selected record.
proc demo::Clipboard {what} {
    set w [focus]
    if {$w ne "" && [winfo class $w] in {Entry Text}} {
	::ux::$what $w
    }
}

proc demo::EditMenuState {} {
    set state [expr {[.records.view curselection] eq "" ? "disabled"
	    : "normal"}]
    .menubar.edit.m entryconfigure "Delete record" -state $state
}

proc demo::DeleteRecord {} {
    variable notesId
    set id $notesId
    if {$id eq ""} {
	return
    }
    set notesId ""
    db eval {DELETE FROM deliveries WHERE id = $id}
    ShowList
    set demo::status " Deleted record $id."
}

# Writes the records (CSV) or the notes (text) to a file beside the
# database.
proc demo::Export {what} {
    variable path
    set file [file rootname $path].[expr {$what eq "csv" ? "csv" : "txt"}]
    set out [open $file w]
    if {$what eq "csv"} {
	puts $out "id,barcode,article,quantity,unit,received"
	db eval {SELECT id, barcode, article, quantity, unit, received
		FROM deliveries ORDER BY id} row {
	    set fields {}
	    foreach field {id barcode article quantity unit received} {
		lappend fields "\"[string map {\" \"\"} $row($field)]\""
	    }
	    puts $out [join $fields ,]
	}
    } else {
	db eval {SELECT id, article, notes FROM deliveries
		WHERE notes != '' ORDER BY id} row {
	    puts $out "Record $row(id) ($row(article)):\n$row(notes)\n"
	}
    }
    close $out
    set demo::status " Written: $file"
}

# A scanned bar code: into the focused entry, else into the bar code
# field.  A code scanned into the bar code field names the article it was
# last stored with, and the form moves on to the quantity.
proc demo::Scanned {w code} {
    if {$w eq "" || ![winfo exists $w] || [winfo class $w] ne "Entry"} {
	set w .form.code
	focus $w
    }
    $w delete 0 end
    $w insert 0 $code
    if {$w ne ".form.code"} {
	return
    }
    set known [db onecolumn {
	SELECT article FROM deliveries WHERE barcode = $code
	ORDER BY id DESC LIMIT 1
    }]
    if {$known ne ""} {
	set demo::article $known
	set demo::status " Scanned $code: $known (known article)."
	focus .form.qty
    } else {
	set demo::status " Scanned $code: a new article; type its name."
	focus .form.article
    }
}

# ----------------------------------------------------------------------
# Start.
# ----------------------------------------------------------------------

if {[llength $argv] > 0} {
    set demo::path [file normalize [lindex $argv 0]]
} else {
    set home [expr {[info exists env(HOME)] ? $env(HOME) : [pwd]}]
    set demo::path [file join $home pelmo-demo.db]
}
demo::OpenDatabase $demo::path
demo::BuildScreen $demo::path

# Scanners type their code between STX (Ctrl-B) and ETX (Ctrl-C); the
# long time-out lets a person try it by hand.
curses barcode 2 3 10000
bind all <BarCode> {demo::Scanned %W %A}
bind all <Control-q> demo::Quit

demo::ShowList
focus .form.code
