# text.tcl -- benchmarks of the text widget, run inside pelmo on a
# terminal.  Each measurement compares two sizes of the same work, so
# that the ratio shows how the cost grows:
#
#   - deleting the first half of 100,000 lines that carry 20,000 tagged
#     ranges, against 2,000 ranges (the toggles of the deleted ranges all
#     gather at the deletion point and must be paired off);
#   - "get 1.0 end" of 100,000 lines, against loading the same lines;
#   - BackSpace, "see insert" and "update" at the end of a word-wrapped
#     line of 100 KB, against the same on a short line.
#
# Every row is a list {what size seconds ratio goal}, appended as one line
# to the file named by the environment variable BENCH_OUT (standard error
# without it); bench/run-bench.sh runs it.  The script exits when done.

# The least wall time of a script over some runs, in seconds; setup runs
# untimed before each.
proc bestOf {runs setup script} {
    set best {}
    for {set i 0} {$i < $runs} {incr i} {
	uplevel 1 $setup
	set t [lindex [uplevel 1 [list time $script 1]] 0]
	if {$best eq {} || $t < $best} {
	    set best $t
	}
    }
    return [expr {$best / 1e6}]
}

proc row {what size seconds {ratio -} {goal -}} {
    set line [list $what $size [format %.4f $seconds] $ratio $goal]
    if {[info exists ::env(BENCH_OUT)]} {
	set f [open $::env(BENCH_OUT) a]
	puts $f $line
	close $f
    } else {
	puts stderr $line
    }
}

proc ratio {a b} {
    return [format %.2fx [expr {$a / double($b)}]]
}

# 100,000 lines of a few words each, as one string.
set lines {}
for {set i 1} {$i <= 100000} {incr i} {
    append lines "line $i of the text with some words\n"
}

text .t -width 78 -height 20 -wrap none
place .t -x 0 -y 0
update

# Deleting tagged lines: the ranges, of ten tags in turn, are spread
# evenly over the text.
proc loadTagged {ranges} {
    .t delete 1.0 end
    .t insert end $::lines
    set step [expr {100000 / $ranges}]
    for {set i 0} {$i < $ranges} {incr i} {
	set l [expr {$i * $step + 1}]
	.t tag add t[expr {$i % 10}] $l.2 $l.9
    }
}
set small [bestOf 2 {loadTagged 2000} {.t delete 1.0 50001.0}]
set large [bestOf 2 {loadTagged 20000} {.t delete 1.0 50001.0}]
row "text: delete first half of 100000 lines, tagged ranges (s)" 2000 $small
row "text: delete first half of 100000 lines, tagged ranges (s)" 20000 $large \
	[ratio $large $small] "<= 12x"
.t tag delete {*}[.t tag names]

# Reading the text back against loading it, in turn, so that both see
# the same state of the machine.
set load {}
set get {}
for {set i 0} {$i < 10} {incr i} {
    lappend load [bestOf 1 {.t delete 1.0 end} {.t insert end $lines}]
    lappend get [bestOf 1 {} {.t get 1.0 end}]
}
set load [tcl::mathfunc::min {*}$load]
set get [tcl::mathfunc::min {*}$get]
row "text: load 100000 lines (s)" 100000 $load
row "text: get 1.0 end of 100000 lines (s)" 100000 $get [ratio $get $load] \
	"<= 0.5x"

# BackSpace at the end of a long word-wrapped line and of a short one.
proc backspaces {n} {
    for {set i 0} {$i < $n} {incr i} {
	::ux::TextBackspace .t
	update
    }
}
proc loadLine {text} {
    .t delete 1.0 end
    .t insert end $text
    .t mark set insert 1.end
    .t see insert
    update
}
.t configure -wrap word
set long [string repeat "some words " 9310]
set short [string repeat "some words " 5]
set n 40
set longTime [bestOf 5 {loadLine $long} {backspaces $n}]
set shortTime [bestOf 5 {loadLine $short} {backspaces $n}]
row "text: BackSpace+see+update, short wrapped line (s per key)" \
	[string length $short] [expr {$shortTime / $n}]
row "text: BackSpace+see+update, 100 KB wrapped line (s per key)" \
	[string length $long] [expr {$longTime / $n}] \
	[ratio $longTime $shortTime] "<= 5x"

exit
