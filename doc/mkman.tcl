# mkman.tcl --
#
#	Makes the reference pages (man pages) from the page sources in
#	doc/pages.  Run inside pelmo at build time (on a pseudo-terminal),
#	so that the option lists come from the widgets themselves: for an
#	".options" line the widget is created and its "configure" answer
#	listed with database names, classes and defaults, and the meaning of
#	each option is looked up in doc/options.txt.  The class bindings
#	come from the section comments of the script library.
#
#	    pelmo mkman.tcl docDir libraryFile outDir
#
#	Page source lines:
#	    .page NAME SECTION SUMMARY	the page's name, section, summary
#	    .also NAME ...		more names whose pages point here
#	    .synopsis			the following lines, as they stand
#	    .section TITLE		a section of text paragraphs
#	    .commands TITLE		"term" lines with indented descriptions
#	    .options KIND ?TITLE?	the options of a new widget of KIND
#	    .entryoptions		the options of each kind of menu entry
#	    .nodeoptions		the options of a tree node
#	    .bindings TITLE ...		the script library's sections of
#					those titles (prefixes)
#	    .seealso NAME ...		references to other pages
#	Other lines are text: paragraphs split at blank lines; a line
#	beginning with "- " starts a list item.  Lines starting with "#" are
#	comments.

namespace eval man {
    variable meanings
    array set meanings {}
    variable library {}
}

# Text escaped for troff: backslashes doubled, a line may not begin with a
# control character.
proc man::Quote {text} {
    set text [string map {\\ \\e} $text]
    set lines {}
    foreach line [split $text \n] {
	if {[string match {[.']*} $line]} {
	    set line "\\&$line"
	}
	lappend lines $line
    }
    join $lines \n
}

proc man::Bold {text} {
    return "\\fB[Quote $text]\\fR"
}

# Paragraphs of lines: blank lines separate them, "- " starts an item.
proc man::Paragraphs {lines} {
    set out {}
    set para {}
    set item 0
    foreach line [concat $lines [list ""]] {
	set trimmed [string trim $line]
	if {$trimmed eq "" || [string match "- *" $trimmed]} {
	    if {$para ne ""} {
		lappend out [expr {$item ? ".IP \\(bu 2" : ".PP"}]
		lappend out [Quote [join $para " "]]
	    }
	    set para {}
	    set item 0
	    if {$trimmed ne ""} {
		set item 1
		lappend para [string range $trimmed 2 end]
	    }
	    continue
	}
	lappend para $trimmed
    }
    return $out
}

# "term" lines, each followed by indented description lines.
proc man::Terms {lines} {
    set out {}
    set body {}
    set term ""
    foreach line [concat $lines [list END]] {
	if {$line eq "END" || ![string match {[ 	]*} $line]} {
	    if {$term ne ""} {
		lappend out .TP [Bold $term]
		set first 1
		foreach p [Paragraphs $body] {
		    if {$first && $p eq ".PP"} {
			set first 0
			continue
		    }
		    set first 0
		    lappend out $p
		}
	    }
	    set term $line
	    set body {}
	} else {
	    lappend body $line
	}
    }
    return $out
}

# One row per option of a configure answer.
proc man::OptionRows {answer} {
    variable meanings
    set out {}
    foreach spec $answer {
	set name [lindex $spec 0]
	if {[llength $spec] == 2} {
	    lappend out .TP [Bold $name] \
		    [Quote "Synonym of the option whose database name is\
		    [lindex $spec 1]."]
	    continue
	}
	lassign $spec name dbName dbClass default
	set line [expr {$dbName eq "" ? "No database name"
		: "Database name [Bold $dbName], class [Bold $dbClass]"}]
	append line ", default " [expr {$default eq "" ? "empty"
		: [Bold $default]}] .
	if {[info exists meanings($name)]} {
	    append line " " [Quote $meanings($name)]
	}
	lappend out .TP [Bold $name] $line
    }
    return $out
}

# The configure answer of a new widget of the kind.
proc man::WidgetOptions {kind} {
    set w .manProbe
    $kind $w
    set answer [$w configure]
    destroy $w
    return $answer
}

proc man::EntryOptions {} {
    set out {}
    menu .manMenu
    foreach kind {command checkbutton radiobutton cascade} {
	.manMenu add $kind
	lappend out .SS [Quote "Options of $kind entries"]
	lappend out {*}[OptionRows [.manMenu entryconfigure last]]
    }
    destroy .manMenu
    return $out
}

proc man::NodeOptions {} {
    tree .manTree
    set id [.manTree insert -text x]
    set out [OptionRows [.manTree nodeconfigure $id]]
    destroy .manTree
    return $out
}

# The script library's sections: title -> comment lines (without "#").
proc man::ReadLibrary {file} {
    variable library
    set in [open $file]
    set lines [split [read $in] \n]
    close $in
    set rule "# [string repeat - 70]"
    for {set i 0} {$i < [llength $lines]} {incr i} {
	if {[lindex $lines $i] ne $rule} {
	    continue
	}
	set title [string trim [string range [lindex $lines [incr i]] 1 end]]
	set body {}
	while {[incr i] < [llength $lines] && [lindex $lines $i] ne $rule} {
	    lappend body [regsub {^#\s?} [lindex $lines $i] ""]
	}
	dict set library $title $body
    }
}

# The sections of the titles: each a whole title, or else the prefix of
# titles; a section comes once.
proc man::Bindings {titles} {
    variable library
    set out {}
    set done {}
    foreach want $titles {
	if {[dict exists $library $want]} {
	    set found [list $want]
	} else {
	    set found [lsearch -all -inline -glob [dict keys $library] $want*]
	}
	foreach title $found {
	    if {$title ni $done} {
		lappend done $title
		lappend out {*}[Paragraphs [dict get $library $title]]
	    }
	}
    }
    return $out
}

proc man::ReadMeanings {file} {
    variable meanings
    set in [open $file]
    foreach line [split [read $in] \n] {
	if {[regexp {^(-\S+)\s+(.*)$} $line -> name text]} {
	    set meanings($name) $text
	}
    }
    close $in
}

# Turns one page source into its man page; returns the page's file names
# (the page first, then the pointers of its ".also" names).
proc man::MakePage {source outDir} {
    set in [open $source]
    set lines [split [read $in] \n]
    close $in
    set out {}
    set block {}
    set kind ""
    set also {}
    set name ""
    foreach line [concat $lines [list .end]] {
	if {[string match #* $line]} {
	    continue
	}
	if {![regexp {^\.(page|also|synopsis|section|commands|options|entryoptions|nodeoptions|bindings|seealso|end)(\s|$)} $line]} {
	    lappend block $line
	    continue
	}
	switch -- $kind {
	    synopsis {
		lappend out .nf {*}[lmap l $block {Quote $l}] .fi
	    }
	    section {
		lappend out {*}[Paragraphs $block]
	    }
	    commands {
		lappend out {*}[Terms $block]
	    }
	}
	set block {}
	set kind ""
	set words [regexp -inline -all {\S+} $line]
	set rest [string trim [string range $line [string length \
		[lindex $words 0]] end]]
	switch -- [lindex $words 0] {
	    .page {
		lassign $words - name section
		set summary [join [lrange $words 3 end]]
		lappend out ".TH [string toupper $name] $section \"\" pelmo\
			\"pelmo reference\"" .SH NAME \
			"[Quote $name] \\- [Quote $summary]"
	    }
	    .also {
		set also [lrange $words 1 end]
	    }
	    .synopsis {
		lappend out .SH SYNOPSIS
		set kind synopsis
	    }
	    .section {
		lappend out ".SH [string toupper [Quote $rest]]"
		set kind section
	    }
	    .commands {
		lappend out ".SH [string toupper [Quote $rest]]"
		set kind commands
	    }
	    .options {
		set title [join [lrange $words 2 end]]
		if {$title eq ""} {
		    set title OPTIONS
		}
		lappend out ".SH [string toupper [Quote $title]]"
		lappend out {*}[OptionRows [WidgetOptions [lindex $words 1]]]
	    }
	    .entryoptions {
		lappend out ".SH ENTRY OPTIONS" {*}[EntryOptions]
	    }
	    .nodeoptions {
		lappend out ".SH NODE OPTIONS" {*}[NodeOptions]
	    }
	    .bindings {
		lappend out ".SH CLASS BINDINGS" \
			{*}[Paragraphs [list "These are the class bindings of\
			the script library (ux.tcl); scripts override them\
			with bind and bindtags." ""]] \
			{*}[Bindings [lrange $words 1 end]]
	    }
	    .seealso {
		set refs {}
		foreach ref [lrange $words 1 end] {
		    lappend refs "\\fB[Quote [regsub {\(.*} $ref ""]]\\fR[regsub\
			    {^[^(]*} $ref ""]"
		}
		lappend out ".SH SEE ALSO" [join $refs ", "]
	    }
	    .end {}
	}
    }
    set dir [file join $outDir man$section]
    file mkdir $dir
    set file [file join $dir $name.$section]
    set f [open $file w]
    puts $f [join $out \n]
    close $f
    set files [list $file]
    foreach other $also {
	set pointer [file join $dir $other.$section]
	set f [open $pointer w]
	puts $f ".so man$section/$name.$section"
	close $f
	lappend files $pointer
    }
    return $files
}

lassign $argv docDir libraryFile outDir
if {[catch {
    man::ReadMeanings [file join $docDir options.txt]
    man::ReadLibrary $libraryFile
    set count 0
    foreach source [lsort [glob -directory [file join $docDir pages] *.page]] {
	incr count [llength [man::MakePage $source $outDir]]
    }
    puts "mkman: $count pages in $outDir"
} message]} {
    puts "mkman: $message"
    exit 1
}
exit
