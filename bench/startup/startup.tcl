# startup.tcl --
#
#	Start-up of pelmo running a script that only exits, against the plain
#	interpreter shell (plainshell) running the same script: both on a
#	pseudo-terminal of their own, started in turn by the build's
#	ux_startup_timer, which takes the medians.
#
#	Usage: TCLSHELL startup.tcl ?BUILD_DIR? ?RUNS?  (bench/startup.sh)
#	    BUILD_DIR  the build directory (default: build)
#	    RUNS       runs of each (default 200)
#
#	Appends one row {what size seconds ratio goal} to the file named by
#	$BENCH_OUT, or prints it when BENCH_OUT is unset: pelmo's start-up in
#	seconds and its ratio to plainshell's (goal: at most 1.5).  A plain
#	Tcl shell runs it (plainshell or tclsh, also from pelmo through a
#	pipe); pelmo itself would refuse to start without a terminal.

set buildDir [file normalize [expr {[llength $argv] > 0 ? [lindex $argv 0]
	: "build"}]]
set runs [expr {[llength $argv] > 1 ? [lindex $argv 1] : 200}]
set exitScript [file join [pwd] startup-exit-[pid].tcl]
set f [open $exitScript w]
puts $f exit
close $f

# The interpreter's own pipes: the same in every Tcl shell.
set timer [open |[list [file join $buildDir bench ux_startup_timer] $runs \
	$exitScript [file join $buildDir pelmo] \
	[file join $buildDir plainshell]]]
lassign [split [string trim [read $timer]] \n] pelmoTimes plainTimes
close $timer
file delete $exitScript

set pelmo [lindex $pelmoTimes 0]
set plain [lindex $plainTimes 0]
set row [list "start-up of pelmo on a script that exits, vs plainshell (s)" - \
	$pelmo [format %.2fx [expr {$pelmo / $plain}]] "<= 1.5x"]
if {[info exists env(BENCH_OUT)]} {
    set out [open $env(BENCH_OUT) a]
    puts $out $row
    close $out
} else {
    puts $row
}
