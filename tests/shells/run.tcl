# run.tcl --
#
#	Runs one test file of this directory in the shell that runs this
#	script (netshell, plainshell, or pelmo on a terminal), in a fresh
#	working directory, and exits with status 1 when a test failed or
#	when none passed (every case skipped, or none there): a file that
#	tests nothing must not pass unseen.
#
#	Usage: SHELL run.tcl FILE.test WORKDIR ?ARG ...?
#
#	The ARGs are the test file's, in the variable testArguments.

set testFile [file normalize [lindex $argv 0]]
set workDir [file normalize [lindex $argv 1]]
set testArguments [lrange $argv 2 end]
# tcltest would take the arguments for its own options.
set argv {}
# The DOS layer's settings are the tests' to make.
unset -nocomplain env(DOSPORT_DRIVES) env(LFN)
package require tcltest 2.5
file delete -force $workDir
file mkdir $workDir
cd $workDir

# pelmo's standard output belongs to curses: reports go to stderr there.
tcltest::outputChannel stderr
tcltest::errorChannel stderr
file mkdir $workDir/tcltest
tcltest::configure -tmpdir $workDir/tcltest -testdir [file dirname $testFile]

# Runs the shell that runs this script with a script on its standard
# input and a changed environment ({NAME value ...}; a value of {} removes
# the variable), through the DOS exec itself.
proc runShell {environment script} {
    set unset {}
    set assign {}
    foreach {name value} $environment {
	if {$value eq ""} {
	    lappend unset -u $name
	} else {
	    lappend assign $name=$value
	}
    }
    exec env {*}$unset {*}$assign [info nameofexecutable] << $script
}

source $testFile

set failed $tcltest::numTests(Failed)
set passed $tcltest::numTests(Passed)
set skipped $tcltest::numTests(Skipped)
info script $testFile
tcltest::cleanupTests
if {$failed == 0 && $passed == 0} {
    puts stderr "[file tail $testFile]: no test passed ($skipped skipped)"
}
exit [expr {$failed != 0 || $passed == 0}]
