# demo.tcl --
#
#	A small pelmo application: a goods-received log.  A form with
#	labelled entries, radio buttons, check buttons and buttons stores
#	one record per delivery in an SQLite database file, the list below
#	shows the newest records, and a bar-code scanner can fill the bar
#	code field.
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

    # Rows of the record list.
    variable listRows 6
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
	    received TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
	)
    }
}

# ----------------------------------------------------------------------
# The screen.
# ----------------------------------------------------------------------

proc demo::BuildScreen {path} {
    variable listRows
    set box {ulcorner hline urcorner vline lrcorner hline llcorner vline}

    label .title -anchor w -bg blue -fg white -attributes bold \
	    -text " pelmo demo: goods received    database: $path"
    pack .title -side top -fill x

    # The form: one labelled row per field.
    frame .form -border $box
    pack .form -side top -fill x

    FieldRow .form.code "Bar code" 20 demo::barcode
    FieldRow .form.article "Article" 36 demo::article
    FieldRow .form.qty "Quantity" 8 demo::quantity

    frame .form.unit
    label .form.unit.l -text "Unit" -width 12 -anchor w
    pack .form.unit.l -side left
    foreach {name text} {pieces pieces boxes boxes kg kg} {
	radiobutton .form.unit.$name -text $text -value $name \
		-variable demo::unit -anchor w
	pack .form.unit.$name -side left -padx 1
    }
    pack .form.unit -side top -fill x -padx 1

    frame .form.checks
    label .form.checks.l -text "" -width 12
    checkbutton .form.checks.checked -text "Checked for damage" \
	    -variable demo::checked -anchor w
    checkbutton .form.checks.urgent -text "Urgent" \
	    -variable demo::urgent -anchor w
    pack .form.checks.l .form.checks.checked -side left
    pack .form.checks.urgent -side left -padx 2
    pack .form.checks -side top -fill x -padx 1

    frame .form.buttons
    label .form.buttons.l -text "" -width 12
    pack .form.buttons.l -side left
    foreach {name text command} {
	save "Save" demo::Save
	clear "Clear" demo::Clear
	quit "Quit" demo::Quit
    } {
	button .form.buttons.$name -text "\[ $text \]" -command $command
	pack .form.buttons.$name -side left -padx 1
    }
    pack .form.buttons -side top -fill x -padx 1

    # Help at the bottom, the status line above it; packed before the
    # list, so that a small screen cuts the list, not the help.
    set help {
	" Tab, Shift-Tab: next, previous field.  Return: next field (Quantity: Save)."
	" Return or space presses the focused button, as a click does.  Ctrl-Q: quit."
	" Bar codes: a scanner sending Ctrl-B, the code, Ctrl-C fills the focused field."
	" Try it by hand: Ctrl-B 4006381333931 Ctrl-C, within 10 seconds."
    }
    set i [llength $help]
    foreach line [lreverse $help] {
	label .help[incr i -1] -anchor w -fg cyan -text $line
	pack .help$i -side bottom -fill x
    }
    label .status -anchor w -fg yellow -textvariable demo::status
    pack .status -side bottom -fill x

    # The newest records.
    label .listTitle -anchor w -attributes bold \
	    -text " Stored records, newest first"
    pack .listTitle -side top -fill x
    frame .list
    label .list.head -anchor w -attributes underline -text [ListLine No \
	    "Bar code" Article Qty Unit Received Notes]
    pack .list.head -side top -fill x -padx 1
    for {set i 0} {$i < $listRows} {incr i} {
	label .list.r$i -anchor w -text ""
	pack .list.r$i -side top -fill x -padx 1
    }
    pack .list -side top -fill x
}

# A label and an entry on one row of the form.
proc demo::FieldRow {w text width variable} {
    frame $w
    label $w.l -text $text -width 12 -anchor w
    entry $w.e -width $width -textvariable $variable -bg blue \
	    -attributes underline
    pack $w.l $w.e -side left
    pack $w -side top -fill x -padx 1
    # Return in a field moves on, as Tab does; in the last one it saves.
    bind $w.e <Return> {::ux::FocusNext %W}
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
	return [Problem "Scan or type the bar code first." .form.code.e]
    }
    if {$name eq ""} {
	return [Problem "The article needs a name." .form.article.e]
    }
    if {![string is digit -strict $amount] || $amount == 0} {
	return [Problem "The quantity must be a whole number above 0." \
		.form.qty.e]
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
    ShowList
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
    focus .form.code.e
}

proc demo::Quit {} {
    db close
    exit
}

# One line of the record list, in columns.
proc demo::ListLine {id barcode article quantity unit received flags} {
    format "%4s  %-14s %-17s %5s %-6s %-11s %s" $id $barcode $article \
	    $quantity $unit $received $flags
}

# Fills the list with the newest records.
proc demo::ShowList {} {
    variable listRows
    set i 0
    db eval {
	SELECT id, barcode, article, quantity, unit, checked, urgent, received
	FROM deliveries ORDER BY id DESC LIMIT $listRows
    } row {
	set flags [expr {$row(checked) ? "checked" : ""}]
	if {$row(urgent)} {
	    lappend flags urgent
	}
	.list.r$i configure -text [ListLine $row(id) $row(barcode) \
		[string range $row(article) 0 16] $row(quantity) $row(unit) \
		[string range $row(received) 5 15] [join $flags]]
	incr i
    }
    set total [db onecolumn {SELECT count(*) FROM deliveries}]
    if {$i == 0} {
	.list.r0 configure -text "   (nothing stored yet: fill in the form and press Save)"
	incr i
    }
    for {} {$i < $listRows} {incr i} {
	.list.r$i configure -text ""
    }
    .listTitle configure -text " Stored records, newest first ($total in all)"
}

# A scanned bar code: into the focused entry, else into the bar code
# field.  A code scanned into the bar code field names the article it was
# last stored with, and the form moves on to the quantity.
proc demo::Scanned {w code} {
    if {$w eq "" || ![winfo exists $w] || [winfo class $w] ne "Entry"} {
	set w .form.code.e
	focus $w
    }
    $w delete 0 end
    $w insert 0 $code
    if {$w ne ".form.code.e"} {
	return
    }
    set known [db onecolumn {
	SELECT article FROM deliveries WHERE barcode = $code
	ORDER BY id DESC LIMIT 1
    }]
    if {$known ne ""} {
	set demo::article $known
	set demo::status " Scanned $code: $known (known article)."
	focus .form.qty.e
    } else {
	set demo::status " Scanned $code: a new article; type its name."
	focus .form.article.e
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
bind .form.qty.e <Return> {demo::Save; break}

# Scanners type their code between STX (Ctrl-B) and ETX (Ctrl-C); the
# long time-out lets a person try it by hand.
curses barcode 2 3 10000
bind all <BarCode> {demo::Scanned %W %A}
bind all <Control-q> demo::Quit

demo::ShowList
focus .form.code.e
