# wincmd.tcl --
#
#	The window commands on the main window of a 80 x 24 colour terminal:
#	every form, the matching of winfo options, tkwait and update
#	sub-commands, and every usage message.

source [file join [file dirname [info script]] testlib.tcl]

set winfoOptions "children, class, containing, depth exists, geometry,\
	height, ismapped, manager, name, parent, reqheight, reqwidth, rootx,\
	rooty, screenheight, screenwidth, toplevel, width, x, or y"

# Each option on ".", by its shortest accepted form and by its full name.
testTable winfo-main {
    {{winfo ch .} {}}
    {{winfo children .} {}}
    {{winfo co 0 0} .}
    {{winfo containing 79 23} .}
    {{winfo containing 80 0} {}}
    {{winfo containing -1 5} {}}
    {{winfo d .} 3}
    {{winfo e .} 1}
    {{winfo exists .nosuch} 0}
    {{winfo exists {}} 0}
    {{winfo g .} 80x24+0+0}
    {{winfo h .} 24}
    {{winfo is .} 1}
    {{winfo m .} {}}
    {{winfo n .} .}
    {{winfo c .} Wincmd.tcl}
    {{winfo class .} Wincmd.tcl}
    {{winfo p .} {}}
    {{winfo reqh .} 1}
    {{winfo reqw .} 1}
    {{winfo root .} 0}
    {{winfo rooty .} 0}
    {{winfo screenh .} 24}
    {{winfo screenwidth .} 80}
    {{winfo t .} .}
    {{winfo w .} 80}
    {{winfo x .} 0}
    {{winfo y .} 0}
}

# Words that match no option: too short for their row, or not a prefix.
foreach word {r req screen i xx yy ex- {} reqheightx Children} {
    testError winfo-bad-$word [list winfo $word .] \
	    "bad option \"$word\": must be $winfoOptions"
}

testTable winfo-usage {
    {winfo -error {wrong # args: should be "winfo option ?arg?"}}
    {{winfo n} -error {wrong # arguments: must be "winfo name window"}}
    {{winfo n . .} -error {wrong # arguments: must be "winfo name window"}}
    {{winfo exists} -error {wrong # arguments: must be "winfo exists window"}}
    {{winfo co 0} -error
	{wrong # arguments: must be "winfo containing window"}}
    {{winfo containing 0 0 extra} -error
	{wrong # arguments: must be "winfo containing window"}}
    {{winfo containing a 0} -error {expected integer but got "a"}}
    {{winfo containing 0 1.5} -error {expected integer but got "1.5"}}
    {{winfo width .nosuch} -error {bad window path name ".nosuch"}}
    {{winfo x x} -error {bad window path name "x"}}
}

testTable restack {
    {{lower .} {}}
    {{raise .} {}}
    {{lower . .} {}}
    {{raise . .} {}}
    {lower -error {wrong # args: should be "lower window ?belowThis?"}}
    {{lower . . .} -error {wrong # args: should be "lower window ?belowThis?"}}
    {raise -error {wrong # args: should be "raise window ?aboveThis?"}}
    {{raise . . .} -error {wrong # args: should be "raise window ?aboveThis?"}}
    {{lower .nosuch} -error {bad window path name ".nosuch"}}
    {{raise . .nosuch} -error {bad window path name ".nosuch"}}
}

testTable bell {
    {bell {}}
    {{bell any words at all} {}}
}

testTable destroy-plain {
    {destroy {}}
    {{destroy .nosuch} -error {bad window path name ".nosuch"}}
}

# update: the argument matches "screen" first, then "idletasks", as a prefix
# of any length; the result is always empty.
set ran {}
testTable update {
    {{after idle {lappend ran idle}; update idletasks; set ran} idle}
    {{after idle {lappend ran i}; update i; set ran} {idle i}}
    {{after 0 {lappend ran timer}; update i; set ran} {idle i}}
    {{after 0 {lappend ran all}; after 10; update; set ran} {idle i timer all}}
    {{update {}} {}}
    {{update s} {}}
    {{update screen} {}}
    {{set x [update]} {}}
    {{update x} -error {bad argument "x": must be idletasks or screen}}
    {{update idletasksx} -error
	{bad argument "idletasksx": must be idletasks or screen}}
    {{update a b} -error {wrong # args: should be "update ?idletasks|screen?"}}
}

# tkwait variable: a write or an unset ends the wait; nested waits end
# inside out.
set v 0
testTable tkwait-variable {
    {{after 20 {set v 1}; tkwait variable v; set v} 1}
    {{after 20 {unset v}; tkwait va v; info exists v} 0}
    {{after 10 {set ::a 1; set ::b 1}; tkwait variable ::a} {}}
    {{set order {}
      after 10 {tkwait variable inner; lappend order inner; set outer 1}
      after 30 {lappend order set-inner; set inner 1}
      tkwait variable outer
      set order} {set-inner inner}}
    {{after 10 {set arr(x) 1}; tkwait variable arr(x); set arr(x)} 1}
    {{tkwait variable nosuch::x} -error
	{can't trace "nosuch::x": parent namespace doesn't exist}}
}

testTable tkwait-usage {
    {tkwait -error {wrong # args: should be "tkwait variable|visible|window name"}}
    {{tkwait variable} -error
	{wrong # args: should be "tkwait variable|visible|window name"}}
    {{tkwait window . .} -error
	{wrong # args: should be "tkwait variable|visible|window name"}}
    {{tkwait v x} -error
	{bad option "v": must be variable, visibility, or window}}
    {{tkwait vx x} -error
	{bad option "vx": must be variable, visibility, or window}}
    {{tkwait {} x} -error
	{bad option "": must be variable, visibility, or window}}
    {{tkwait window .nosuch} -error {bad window path name ".nosuch"}}
    {{tkwait w .nosuch} -error {bad window path name ".nosuch"}}
    {{tkwait vi .nosuch} -error {bad window path name ".nosuch"}}
}

testTable exit-errors {
    {{exit a b c} -error {wrong # args: should be "exit ?-noclear? ?returnCode?"}}
    {{exit foo} -error {expected integer but got "foo"}}
    {{exit -noclear foo} -error {expected integer but got "foo"}}
    {{exit -noclea} -error {expected integer but got "-noclea"}}
}
test exit-errors-still-running {winfo exists .} 1

testDone
