# testlib.tcl --
#
#	The one helper of the Tcl test scripts that run inside pelmo on a
#	pseudo-terminal (see tests/harness/README.md).  Results go to stderr:
#	inside pelmo standard output belongs to curses.
#
#	test name script expected        the script's result must be expected
#	testError name script message    the script must fail with message
#	testTable name rows              rows of {script expected} or
#	                                 {script -error message}
#	testDone                         summary line; exit 0 when all passed
#
#	Scripts run in the caller's scope (usually global).  A script file
#	begins with
#	    source [file join [file dirname [info script]] testlib.tcl]
#	and ends with testDone.

namespace eval ::testlib {
    variable passed 0
    variable failed 0
}

# Counts one result; on a failure shows what was run, wanted and got.
proc ::testlib::Check {name script wantError expected code actual} {
    variable passed
    variable failed
    if {$wantError} {
	set ok [expr {$code == 1 && $actual eq $expected}]
    } else {
	set ok [expr {$code == 0 && $actual eq $expected}]
    }
    if {$ok} {
	incr passed
	return
    }
    incr failed
    switch -- $code {
	0 {set got $actual}
	1 {set got "error: $actual"}
	default {set got "return code $code: $actual"}
    }
    puts stderr "==== $name FAILED"
    puts stderr "script:   [string trim $script]"
    puts stderr "expected: [expr {$wantError ? "error: " : ""}]$expected"
    puts stderr "actual:   $got"
    puts stderr "===="
}

proc test {name script expected} {
    set code [catch {uplevel 1 $script} actual]
    ::testlib::Check $name $script 0 $expected $code $actual
}

proc testError {name script message} {
    set code [catch {uplevel 1 $script} actual]
    ::testlib::Check $name $script 1 $message $code $actual
}

proc testTable {name rows} {
    set i 0
    foreach row $rows {
	incr i
	if {[llength $row] == 3 && [lindex $row 1] eq "-error"} {
	    lassign $row script - expected
	    set wantError 1
	} elseif {[llength $row] == 2} {
	    lassign $row script expected
	    set wantError 0
	} else {
	    error "testTable $name: row $i must be {script expected} or\
		    {script -error message}"
	}
	set code [catch {uplevel 1 $script} actual]
	::testlib::Check "$name #$i" $script $wantError $expected $code $actual
    }
}

# Prints "<file>: N passed, M failed" and ends pelmo: status 0 when every
# test passed and at least one did, 1 otherwise (a file whose tests were
# all left out, or that has none, tests nothing and must not pass).
proc testDone {} {
    set passed $::testlib::passed
    set failed $::testlib::failed
    puts stderr "[file tail $::argv0]: $passed passed, $failed failed"
    if {$passed == 0 && $failed == 0} {
	puts stderr "[file tail $::argv0]: no test ran"
    }
    exit [expr {($failed == 0 && $passed > 0) ? 0 : 1}]
}
