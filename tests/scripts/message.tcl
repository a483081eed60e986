# message.tcl --
#
#	The message widget driven from a script: creation and its errors,
#	the option table, sub-command matching, the size the layout asks
#	for (fixed width, the aspect search and its tolerance, newlines,
#	cut words) and the linked text variable.

source [file join [file dirname [info script]] testlib.tcl]

# The size the widget asks its geometry manager for, "width height".
proc req {w} {
    list [winfo reqwidth $w] [winfo reqheight $w]
}

# n copies of "abcd" separated by blanks.
proc words {n} {
    string trim [string repeat "abcd " $n]
}

# ----------------------------------------------------------------------
# Creation and the widget command.

testTable message-create {
    {{message} -error {wrong # args:  should be "message pathName ?options?"}}
    {{message .nosuch.m} -error {bad window path name ".nosuch"}}
    {{list [message .m] [winfo class .m]} {.m Message}}
    {{message .m} -error {window name "m" already exists in parent}}
    {{message .x -aspect abc} -error {expected integer but got "abc"}}
    {{winfo exists .x} 0}
    {{message .x -width -1} -error {coordinate may not be negative}}
    {{message .x -bogus 1} -error {unknown option "-bogus"}}
    {{winfo exists .x} 0}
}

testTable message-subcommands {
    {{.m} -error {wrong # args: should be ".m option ?arg arg ...?"}}
    {{.m c} -error {bad option "c":  must be cget or configure}}
    {{.m bogus} -error {bad option "bogus":  must be cget or configure}}
    {{.m cg -aspect} 320}
    {{.m cget} -error {wrong # args: should be ".m cget option"}}
    {{.m cget -aspect extra} -error {wrong # args: should be ".m cget option"}}
    {{.m cget -nosuch} -error {unknown option "-nosuch"}}
    {{llength [.m co]} 12}
    {{.m configure -bg} {-background background Background black black}}
    {{.m configure -text} {-text text Text {} {}}}
}

# Names, database names and defaults, in table order.
set rows {}
foreach row [.m configure] {
    lappend rows [lrange $row 0 3]
}
test message-options {join $rows \n} [join {
    {-anchor anchor Anchor center}
    {-aspect aspect Aspect 320}
    {-attributes attributes Attributes normal}
    {-background background Background black}
    {-bg background}
    {-fg foreground}
    {-foreground foreground Foreground white}
    {-justify justify Justify left}
    {-takefocus takeFocus TakeFocus 0}
    {-text text Text {}}
    {-textvariable textVariable Variable {}}
    {-width width Width 0}
} \n]

# Options before a bad one stay applied.
testTable message-configure-error {
    {{.m configure -anchor ne -justify bogus}
	    -error {bad justification "bogus": must be left, right, center, or fill}}
    {{.m cget -anchor} ne}
    {{.m configure -anchor e; .m cget -anchor} e}
}

# Deleting the command destroys the window, and the reverse.
testTable message-destroy {
    {{rename .m {}; winfo exists .m} 0}
    {{message .m; destroy .m; info commands .m} {}}
}

# ----------------------------------------------------------------------
# The layout: the size asked for.

set fox "the quick brown fox jumps over the lazy dog while five boxing\
	wizards jump quickly and a sphinx of black quartz judges my vow"
testTable message-layout {
    {{message .m; req .m} {1 1}}
    {{.m configure -width 20 -text $fox; req .m} {20 7}}
    {{.m configure -width 10 -text abcdefghijklmnopqrstuvwxyz; req .m} {10 3}}
    {{.m configure -width 0 -text "a\n\nb"; req .m} {1 3}}
    {{.m configure -text "abc\n"; req .m} {3 2}}
    {{.m configure -text "\n"; req .m} {1 2}}
    {{.m configure -width 40 -text "ab\tc"; req .m} {9 1}}
}

# A last character wider than the wrap width is taken whole; taking none
# of it would leave the layout walk standing still.
testTable message-layout-wide-last {
    {{.m configure -width 1 -text "\u4e2d"; req .m} {2 1}}
    {{.m configure -width 1 -text "\t"; req .m} {8 1}}
}

# A last word whose last character does not fit goes to the next line
# whole; it is never split before that character.
test message-layout-last-char {
    .m configure -width 12 -text "version of it"
    req .m
} {10 2}

# The aspect search from the 80-column screen; 30 and 100 show the band
# (a tenth of the aspect, at least 5): with a narrower band both texts
# would be shaped differently (4 x 51 and 14 x 7).
testTable message-aspect {
    {{.m configure -width 0 -text $fox; req .m} {25 6}}
    {{.m configure -aspect 150; req .m} {15 9}}
    {{.m configure -aspect 1000; req .m} {39 4}}
    {{.m configure -aspect 30 -text [words 51]; req .m} {9 26}}
    {{.m configure -aspect 100 -text [words 19]; req .m} {9 10}}
    {{.m configure -aspect -2147483648; req .m} {4 19}}
    {{.m configure -aspect 2147483647; req .m} {94 1}}
    {{.m configure -aspect 100; req .m} {9 10}}
}

# The search never depends on the window's own size.
pack .m
update
test message-aspect-packed {
    .m configure -aspect 320 -text $fox
    update
    list [req .m] [winfo width .m] [winfo height .m]
} {{25 6} 25 6}
destroy .m

# ----------------------------------------------------------------------
# The text variable.

testTable message-textvariable {
    {{set tv hello; message .m -textvariable tv; list [.m cget -text] [req .m]}
	    {hello {5 1}}}
    {{set tv "one two three four five six seven"; .m cget -text}
	    {one two three four five six seven}}
    {{req .m} {13 3}}
    {{unset tv; set tv} {one two three four five six seven}}
    {{set tv again; .m cget -text} again}
    {{.m configure -textvariable fresh -text made; set fresh} made}
    {{.m configure -textvariable tv -text ignored; .m cget -text} again}
}

# A missing variable without a text is made empty; the class is set
# before the options are read from the database.
option add *Message.aspect 200
testTable message-create-defaults {
    {{message .q -textvariable none1; list [set none1] [.q cget -text]}
	    {{} {}}}
    {{.q cget -aspect} 200}
}
destroy .q

# A variable written through a local alias updates the widget.
proc viaAlias {} {
    upvar #0 tv local
    set local aliased
}
test message-textvariable-alias {viaAlias; .m cget -text} aliased

# A failed configure keeps following the variable.
testTable message-textvariable-failed {
    {{.m configure -aspect bogus} -error {expected integer but got "bogus"}}
    {{set tv after; .m cget -text} after}
}

# A trace that destroys the widget while its configure step runs.
destroy .m
unset -nocomplain killer
trace add variable killer write {apply {args {destroy .k}}}
test message-textvariable-destroyed {
    list [catch {message .k -textvariable killer}] [winfo exists .k] \
	    [info commands .k]
} {0 0 {}}
trace remove variable killer write {apply {args {destroy .k}}}
test message-textvariable-after-destroy {set killer x} x

testDone
