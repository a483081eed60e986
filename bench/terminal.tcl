# terminal.tcl --
#
#	The terminal row of the benchmark table that is timed inside pelmo:
#	resizing a master that holds a 20 x 20 grid of labels, then update,
#	against giving every label a new text, then update (moved and
#	resized windows keep their curses windows).  Run by run-bench.sh
#	inside pelmo; the row goes to the file named by BENCH_OUT (standard
#	output without it) as one Tcl list {what size value ratio goal}.

if {[info exists env(BENCH_OUT)]} {
    set out [open $env(BENCH_OUT) a]
} else {
    set out stdout
}

frame .m
place .m -x 0 -y 0 -width 78 -height 22
for {set r 0} {$r < 20} {incr r} {
    grid rowconfigure .m $r -weight 1
    grid columnconfigure .m $r -weight 1
    for {set c 0} {$c < 20} {incr c} {
	label .m.l${r}_$c -text [format %02d $c]
	grid .m.l${r}_$c -row $r -column $c -sticky nsew
    }
}
update

# Seconds per run of script, the median of rounds of count runs.
proc perRun {count rounds script} {
    set times {}
    for {set i 0} {$i < $rounds} {incr i} {
	set start [clock microseconds]
	for {set j 0} {$j < $count} {incr j} {
	    uplevel #0 $script
	}
	lappend times [expr {([clock microseconds] - $start) / 1e6 / $count}]
    }
    return [lindex [lsort -real $times] [expr {$rounds / 2}]]
}

set ::big 1
set resize [perRun 20 9 {
    set ::big [expr {!$::big}]
    if {$::big} {
	place .m -width 78 -height 22
    } else {
	place .m -width 61 -height 21
    }
    update
}]
set ::n 0
set relabel [perRun 20 9 {
    incr ::n
    foreach w [winfo children .m] {
	$w configure -text [format %02d [expr {$::n % 100}]]
    }
    update
}]

puts $out [list "resize of a master with a 20x20 grid of labels + update,\
	vs a new text for every label + update" 400 [format %.3g $resize] \
	[format %.2fx [expr {$resize / $relabel}]] "at most 1x"]
if {$out ne "stdout"} {
    close $out
}
exit
