# table.tcl --
#
#	Prints the rows that the benchmark scripts wrote (one Tcl list a
#	line: {what size value ratio goal}) as one Markdown table, in the
#	order they were written.  Run by run-bench.sh with the file's name.

set f [open [lindex $argv 0]]
set rows {}
while {[gets $f line] >= 0} {
    if {[string trim $line] eq ""} {
	continue
    }
    if {[catch {llength $line} n] || $n != 5} {
	puts stderr "table.tcl: not a row of five: $line"
	continue
    }
    lappend rows $line
}
close $f

set header {what size value ratio goal}
set widths {}
foreach column $header {
    lappend widths [string length $column]
}
foreach row $rows {
    set i 0
    foreach cell $row {
	if {[string length $cell] > [lindex $widths $i]} {
	    lset widths $i [string length $cell]
	}
	incr i
    }
}

proc line {cells} {
    global widths
    set text "|"
    foreach cell $cells width $widths {
	append text " " [format %-*s $width $cell] " |"
    }
    puts $text
}

line $header
set rule {}
foreach width $widths {
    lappend rule [string repeat - $width]
}
line $rule
foreach row $rows {
    line $row
}
