# recorder.tcl --
#
#	The recorder command: its usage messages, the file header, replay of
#	every line form into bindings (keys, buttons, bar codes, scripts,
#	comments, continued lines, delays), the errors that end a replay
#	through the background-error report, and the recording of replayed
#	events (typed input is recorded in tests/screen/recorder_test.cc).

source [file join [file dirname [info script]] testlib.tcl]

proc writeFile {name text} {
    set f [open $name w]
    puts -nonewline $f $text
    close $f
}
proc readFile {name} {
    set f [open $name]
    set text [read $f]
    close $f
    return $text
}
# The event lines of a recorder file (the three header lines dropped).
proc eventLines {name} {
    lrange [split [string trimright [readFile $name] \n] \n] 3 end
}

# Background errors are collected, each as {message errorInfo}.
set bgErrors {}
proc bgerror {message} {
    lappend ::bgErrors [list $message $::errorInfo]
    set ::replayDone error
}

# Replays the given lines (a header is put first) and waits until the file
# has been read to the end (its last line sets replayDone) or an error
# ended the replay (or ms passed).  Answers what replayDone got.
proc replay {lines {ms 5000}} {
    writeFile replay.txt "# UX-RECORDER\n$lines\nset ::replayDone end\n"
    set ::replayDone {}
    set ::bgErrors {}
    set ::got {}
    recorder replay replay.txt
    set id [after $ms {set ::replayDone timeout}]
    vwait ::replayDone
    after cancel $id
    return $::replayDone
}

frame .f
frame .g
# Control characters of %A show as "-".
proc keyEvent {code char} {
    lappend ::got [list key $code [expr {[string is print $char] ? $char : "-"}]]
}
bind .f <Key> {keyEvent %N %A}
bind .f <Button> {lappend ::got [list press %b %x %y %X %Y]}
bind .f <ButtonRelease> {lappend ::got [list release %b %x %y %X %Y]}
bind .f <BarCode> {lappend ::got [list code %A]}
bind .g <Key> {lappend ::got [list g %N]}

writeFile blank.txt "\n# UX-RECORDER\n"
writeFile extra.txt "# UX-RECORDER extra\n"
writeFile empty.txt ""

testTable recorder-usage {
    {{recorder} -error {wrong # args: should be "recorder option ?arg?"}}
    {{recorder s f} -error {wrong # args: should be "recorder replay, start, or stop"}}
    {{recorder x} -error {wrong # args: should be "recorder replay, start, or stop"}}
    {{recorder replay} -error {wrong # args: should be "recorder replay fileName"}}
    {{recorder r a b} -error {wrong # args: should be "recorder replay fileName"}}
    {{recorder start} -error {wrong # or bad args: should be "recorder start ?-withdelay? fileName"}}
    {{recorder start -withdela f} -error {wrong # or bad args: should be "recorder start ?-withdelay? fileName"}}
    {{recorder stop x} -error {wrong # or bad args: should be "recorder stop ?replay?"}}
    {{recorder stop replay x} -error {wrong # or bad args: should be "recorder stop ?replay?"}}
    {{recorder replay nosuch.txt} -error {couldn't open "nosuch.txt": no such file or directory}}
    {{recorder start nodir/f.txt} -error {couldn't open "nodir/f.txt": no such file or directory}}
    {{recorder replay blank.txt} -error {invalid file for replay}}
    {{recorder replay empty.txt} -error {invalid file for replay}}
    {{recorder replay extra.txt; recorder stop replay} {}}
    {{recorder stop} {}}
    {{recorder stop replay} {}}
}

# "st" is start, "sto" stop; the file gets the three header lines.  The
# time is that of the start, which may be a second before the check.
set argv {a {b c}}
test recorder-header {
    set before [clock seconds]
    recorder st head.txt
    recorder sto
    set after [clock seconds]
    set lines [split [readFile head.txt] \n]
    # The time line is the start's: any second from before to after.
    set times {}
    for {set t $before} {$t <= $after} {incr t} {
	lappend times "# [clock format $t]"
    }
    list [llength $lines] [lindex $lines 0] [lindex $lines 2] \
	    [expr {[lindex $lines 1] in $times}]
} [list 4 {# UX-RECORDER} "# $argv0 a {b c}" 1]
test recorder-header-unset {
    set saved $argv
    unset argv
    recorder start head.txt
    recorder stop
    set argv $saved
    lindex [split [readFile head.txt] \n] 2
} "# $argv0 "

# Every line form, replayed into the bindings of .f and .g.
testTable recorder-replay-events {
    {{replay "<Key> .f Control-c"; set got} {{key 3 -}}}
    {{replay "<Key> .f Control-a\n<Key> .f Control-A"; set got}
	{{key 1 -} {key 1 -}}}
    {{replay "<Key> .f Control-@"; set got} {{key 0 {}}}}
    {{replay "<Key> .f a\n<Key> .f space\n<Key> .f Return"; set got}
	{{key 97 a} {key 32 { }} {key 13 -}}}
    {{replay "<Key> .f 0xe9\n<Key> .f 0x7e"; set got}
	{{key 233 é} {key 126 ~}}}
    {{replay "<Key> .f F1\n<Key> .g Up"; set got} {{key 265 {}} {g 259}}}
    {{replay "<Key> .f NoSuchKey\n<Key> .f 0xzz\n<Key> .f Control-1\n<Key> {} a\n<Key> .f b"; set got}
	{{key 98 b}}}
    {{replay "<ButtonPress> .f 1 2 3 4 5\n<ButtonRelease> .f 1 2 3 4 5"; set got}
	{{press 1 2 3 4 5} {release 1 2 3 4 5}}}
    {{replay "<ButtonPress> {} 1 2 3 4 5\n<Key> .f c"; set got} {{key 99 c}}}
    {{replay "<BarCode> .f 123"; set got} {}}
    {{replay "<Foo> .f a\n<>\n\t  <Key> .f d"; set got} {{key 100 d}}}
}

# Scripts, comments and continued lines.
testTable recorder-replay-scripts {
    {{replay "set x 1\n  # set x 2\n\t#comment\nincr x 10"; set x} 11}
    {{replay "set y \\\n{a b}\\\n"; set y} {a b}}
    {{replay "lappend got one\n<Delay> 0\nlappend got two\n<Delay> 30\nlappend got three"; set got}
	{one two three}}
    {{replay "<Key> .f a\nlappend got script\n<Key> .f b"; set got}
	{{key 97 a} script {key 98 b}}}
}

# Errors go to the background-error report and end the replay: the line
# after the bad one never runs.
testTable recorder-replay-errors {
    {{list [replay "<Key> .f\nset never 1"] [lindex $bgErrors 0 0] [info exists never]}
	{error {wrong # args for <Key>} 0}}
    {{replay "<Delay>"; lindex $bgErrors 0 0} {wrong # args for <Delay>}}
    {{replay "<Delay> 1 2"; lindex $bgErrors 0 0} {wrong # args for <Delay>}}
    {{replay "<Delay> x"; lindex $bgErrors 0 0} {expected integer but got "x"}}
    {{replay "<ButtonPress> .f 1 2 3 4"; lindex $bgErrors 0 0}
	{wrong # args for <ButtonPress>}}
    {{replay "<ButtonRelease> .f 1 2 x 4 5"; lindex $bgErrors 0 0}
	{expected integer but got "x"}}
    {{replay "<BarCode> .f"; lindex $bgErrors 0 0} {wrong # args for <BarCode>}}
    {{replay "<Key> .nosuch a"; lindex $bgErrors 0 0}
	{bad window path name ".nosuch"}}
    {{replay "<Key> \{ a"; lindex $bgErrors 0 0} {unmatched open brace in list}}
    {{list [replay "error oops\nset never 1"] [llength $bgErrors] [info exists never]}
	{error 1 0}}
    {{replay "error oops"; lindex $bgErrors 0 0} oops}
    {{replay "error oops"; string match "*\n    (script of recorder replay)" [lindex $bgErrors 0 1]} 1}
}

# A script line may stop the replay, or replace it with another.
test recorder-replay-stopped {
    writeFile other.txt "# UX-RECORDER\nlappend got other\nset ::replayDone other\n"
    set r1 [replay "recorder stop replay\nset ::replayDone after-stop" 300]
    set r2 [replay "lappend got first\nrecorder replay other.txt\nlappend got never"]
    list $r1 $r2 $got
} {timeout other {first other}}

# Replayed events are recorded like live ones; without -withdelay there
# are no delay lines, and a Latin-1 character keeps its code.
test recorder-records-replay {
    recorder start rec.txt
    replay "<Key> .f Control-c\n<Delay> 80\n<Key> .f 0xe9\n<Key> .f braceleft\n<ButtonPress> .f 1 2 3 4 5\n<ButtonRelease> .f 1 2 3 4 5"
    recorder stop
    eventLines rec.txt
} {{<Key> .f Control-C} {<Key> .f 0xe9} {<Key> .f braceleft} {<ButtonPress> .f 1 2 3 4 5} {<ButtonRelease> .f 1 2 3 4 5}}

# With -withdelay: the first event has no delay line, one of 150 ms is
# written, events close together get none.
test recorder-records-delay {
    recorder start -withdelay rec.txt
    replay "<Key> .f a\n<Delay> 150\n<Key> .f b\n<Key> .f c"
    recorder stop
    set lines [eventLines rec.txt]
    list [llength $lines] [lindex $lines 0] [regexp {^<Delay> (\d+)$} [lindex $lines 1] - ms] \
	    [expr {$ms >= 150 && $ms < 2000}] [lrange $lines 2 end]
} {4 {<Key> .f a} 1 1 {{<Key> .f b} {<Key> .f c}}}

# A second start switches files: the first event of the new file is
# measured from the last one of the old.
test recorder-records-switch {
    recorder start -withdelay rec1.txt
    replay "<Key> .f a\n<Delay> 100\nrecorder start -withdelay rec2.txt\n<Key> .f b"
    recorder stop
    list [eventLines rec1.txt] [regexp {^<Delay> \d+$} [lindex [eventLines rec2.txt] 0]] \
	    [lindex [eventLines rec2.txt] 1]
} {{{<Key> .f a}} 1 {<Key> .f b}}

# Bar codes replay only in bar-code mode, as live ones; the replayed text
# is recorded and then gone from the bar-code state.
test recorder-barcode {
    curses barcode 2 3
    recorder start rec.txt
    replay "<BarCode> .f 123\n<BarCode> .f {a b}\n<Key> .f z"
    recorder stop
    curses barcode off
    list $got [eventLines rec.txt]
} {{{code 123} {code {a b}} {key 122 z}} {{<BarCode> .f 123} {<BarCode> .f {a b}} {<Key> .f z}}}

# A window destroyed while its replayed event waits: the event reaches the
# recorder with no window, and no binding.
test recorder-window-gone {
    frame .h
    bind .h <Key> {lappend ::got h}
    recorder start rec.txt
    writeFile gone.txt "# UX-RECORDER\n<Key> .h a\n<Key> .f b\nset ::replayDone end\n"
    set got {}
    set replayDone {}
    recorder replay gone.txt
    after idle {destroy .h}
    vwait replayDone
    recorder stop
    list $got [eventLines rec.txt]
} {{{key 98 b}} {{<Key> {} a} {<Key> .f b}}}

# A replay with a waiting delay and a new replay replacing it: only the
# new one goes on.
test recorder-replace-waiting {
    writeFile slow.txt "# UX-RECORDER\n<Delay> 100\nlappend got slow\n"
    writeFile fast.txt "# UX-RECORDER\nlappend got fast\nset ::replayDone fast\n"
    set got {}
    recorder replay slow.txt
    after 20 {recorder replay fast.txt}
    vwait replayDone
    after 300 {set ::waited 1}
    vwait waited
    set got
} {fast}

testDone
