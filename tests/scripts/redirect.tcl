# redirect.tcl --
#
#	The redirected close, flush, read, gets, puts and exec: the standard
#	channels belong to curses; everything else reaches the interpreter's
#	own commands.  (That puts sends standard-output text to stderr is
#	checked from outside, in tests/screen/startup_test.cc.)

source [file join [file dirname [info script]] testlib.tcl]

testTable redirect-refused {
    {{close stdout} -error {may not close fileId "stdout" while in toolkit}}
    {{close file1} -error {may not close fileId "file1" while in toolkit}}
    {{close stdin} -error {may not close fileId "stdin" while in toolkit}}
    {{close file0} -error {may not close fileId "file0" while in toolkit}}
    {{close stdout write} -error {may not close fileId "stdout" while in toolkit}}
    {{close stdin r} -error {may not close fileId "stdin" while in toolkit}}
    {{flush stdout} -error {may not flush fileId "stdout" while in toolkit}}
    {{flush stdin} -error {may not flush fileId "stdin" while in toolkit}}
    {{flush file1} -error {may not flush fileId "file1" while in toolkit}}
    {{read stdin} -error {may not read from fileId "stdin" while in toolkit}}
    {{read stdin 10} -error {may not read from fileId "stdin" while in toolkit}}
    {{read -nonewline stdin} -error {may not read from fileId "stdin" while in toolkit}}
    {{read -nonewline file0} -error {may not read from fileId "file0" while in toolkit}}
    {{gets stdin} -error {may not gets from fileId "stdin" while in toolkit}}
    {{gets file0 line} -error {may not gets from fileId "file0" while in toolkit}}
}

# Other words and wrong counts reach the interpreter's own commands.
testTable redirect-passed-on {
    {{close stdout extra} -error {bad direction "extra": must be read or write}}
    {{close stdout a b} -error {wrong # args: should be "close channelId ?direction?"}}
    {{flush stdout extra} -error {wrong # args: should be "flush channelId"}}
    {{close nosuch} -error {can not find channel named "nosuch"}}
    {{gets} -error {wrong # args: should be "gets channelId ?varName?"}}
    {{puts a b c d} -error {wrong # args: should be "puts ?-nonewline? ?channelId? string"}}
    {{flush stderr} {}}
    {{exec echo hi} hi}
}

# exec alone gets the usage message of the interpreter's exec.
test redirect-exec-usage {
    catch {____exec} saved
    catch {exec} message
    expr {$message eq [string map {____exec exec} $saved]
	&& [string match "wrong # args: *" $message]}
} 1

test redirect-files {
    set f [open data.txt w]
    puts $f "line one"
    puts -nonewline $f "line two"
    flush $f
    close $f
    set f [open data.txt]
    set first [gets $f]
    set rest [read $f]
    close $f
    set f [open data.txt]
    set all [read -nonewline $f]
    close $f
    list $first $rest $all
} {{line one} {line two} {line one
line two}}

testTable redirect-saved {
    {{llength [info commands ____*]} 6}
    {{lsort [info commands ____*]} {____close ____exec ____flush ____gets ____puts ____read}}
}

# The saved command stays callable after a script deletes its "____" name.
test redirect-saved-deleted {
    rename ____gets {}
    set f [open data.txt]
    set line [gets $f]
    close $f
    set line
} {line one}

testDone
