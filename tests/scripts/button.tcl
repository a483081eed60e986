# button.tcl --
#
#	Labels, buttons, check buttons and radio buttons driven from a
#	script: creation and its errors, each kind's options and
#	sub-commands with their messages, the linked variables in both
#	directions, the invoke order and the requested sizes.

source [file join [file dirname [info script]] testlib.tcl]

# Option names and defaults of a widget, in table order.
proc optionDefaults {w} {
    set result {}
    foreach row [$w configure] {
	lappend result [lindex $row 0] [lindex $row 3]
    }
    return $result
}

# ----------------------------------------------------------------------
# Creation.

testTable button-create {
    {{label} -error {wrong # args:  should be "label pathName ?options?"}}
    {{button .nosuch.b} -error {bad window path name ".nosuch"}}
    {{list [label .l1] [winfo class .l1]} {.l1 Label}}
    {{list [button .b1] [winfo class .b1]} {.b1 Button}}
    {{list [checkbutton .c1] [winfo class .c1]} {.c1 Checkbutton}}
    {{list [radiobutton .r1] [winfo class .r1]} {.r1 Radiobutton}}
    {{list [::button .b2] [winfo class .b2]} {.b2 Button}}
    {{list [::checkbutton .c2] [winfo class .c2]} {.c2 Checkbutton}}
    {{button .b1} -error {window name "b1" already exists in parent}}
}
destroy .l1 .b1 .c1 .r1 .b2 .c2

# The kind comes from the command's own name, whatever it is called.
rename label xlabel
testError button-create-unknown {xlabel .x} \
	{unknown button-creation command "xlabel"}
rename xlabel label
test button-create-unknown-gone {winfo exists .x} 0

# Rows of another kind are unknown; a failed creation leaves no window.
testTable button-create-kind-options {
    {{button .x -variable v} -error {unknown option "-variable"}}
    {{winfo exists .x} 0}
    {{label .x -command foo} -error {unknown option "-command"}}
    {{label .x -state active} -error {unknown option "-state"}}
    {{button .x -onvalue 1} -error {unknown option "-onvalue"}}
    {{radiobutton .x -onvalue 1} -error {unknown option "-onvalue"}}
    {{checkbutton .x -value 1} -error {unknown option "-value"}}
    {{button .x -selectcolor red} -error {unknown option "-selectcolor"}}
    {{button .x -bg nocolor} -error {bad color "nocolor"}}
    {{winfo exists .x} 0}
    {{info exists x} 0}
}

# ----------------------------------------------------------------------
# Option tables: names and defaults of each kind.

label .l
button .b
checkbutton .c
radiobutton .r
test button-options-label {optionDefaults .l} [list -anchor center \
	-attributes normal -background black -bg {} -fg {} -foreground white \
	-height 0 -takefocus 0 -text {} -textvariable {} -underline -1 \
	-underlineattributes bold -underlineforeground white -width 0]
test button-options-button {optionDefaults .b} [list \
	-activeattributes normal -activebackground white \
	-activeforeground black -anchor center -attributes normal \
	-background black -bg {} -command {} -disabledattributes dim \
	-disabledbackground black -disabledforeground white -fg {} \
	-foreground white -height 0 -state normal -takefocus 1 -text {} \
	-textvariable {} -underline -1 -underlineattributes bold \
	-underlineforeground white -width 0]
test button-options-checkbutton {optionDefaults .c} [list \
	-activeattributes normal -activebackground white \
	-activeforeground black -anchor center -attributes normal \
	-background black -bg {} -command {} -disabledattributes dim \
	-disabledbackground black -disabledforeground white -fg {} \
	-foreground white -height 0 -offvalue 0 -onvalue 1 -selectcolor red \
	-state normal -takefocus 1 -text {} -textvariable {} -underline -1 \
	-underlineattributes bold -underlineforeground white -variable {} \
	-width 0]
test button-options-radiobutton {optionDefaults .r} [list \
	-activeattributes normal -activebackground white \
	-activeforeground black -anchor center -attributes normal \
	-background black -bg {} -command {} -disabledattributes dim \
	-disabledbackground black -disabledforeground white -fg {} \
	-foreground white -height 0 -selectcolor red -state normal \
	-takefocus 1 -text {} -textvariable {} -underline -1 \
	-underlineattributes bold -underlineforeground white -value {} \
	-variable {} -width 0]
testTable button-options {
    {{.c configure -activebackground}
	{-activebackground activeBackground Foreground white white}}
    {{.c configure -activeforeground}
	{-activeforeground activeForeground Background black black}}
    {{.c configure -selectcolor} {-selectcolor selectColor Background red red}}
    {{.l configure -bg} {-background background Background black black}}
    {{.b configure -fg blue -text Go; list [.b cget -foreground] [.b cget -text]}
	{blue Go}}
    {{.b cget} -error {wrong # args: should be ".b cget option"}}
    {{.b cget -text extra} -error {wrong # args: should be ".b cget option"}}
    {{.l cget -command} -error {unknown option "-command"}}
    {{.b configure -state bogus; .b cget -state} normal}
    {{.b configure -state disabled; .b cget -state} disabled}
    {{.b configure -state act; .b cget -state} normal}
    {{.b configure -text} {-text text Text {} Go}}
    {{.b configure -underline x} -error {expected integer but got "x"}}
}
# The widget's name stands in for a missing variable name and value; the
# empty value of -value is "none".
testTable button-option-fallbacks {
    {{list [.c cget -variable] [.c cget -onvalue]} {c 1}}
    {{list [.r cget -variable] [.r cget -value]} {r r}}
    {{.c configure -variable {}; .c cget -variable} c}
    {{.r configure -value {}; .r cget -value} r}
    {{.r configure -variable {}; .r cget -variable} {}}
}
destroy .l .b .c .r
unset c r

option add *Button.text fromDatabase
option add *Checkbutton.offValue no
testTable button-option-database {
    {{button .b; .b cget -text} fromDatabase}
    {{checkbutton .c; list [.c cget -offvalue] $c} {no no}}
    {{button .b2 -text given; .b2 cget -text} given}
}
destroy .b .b2 .c
unset c
option clear

# ----------------------------------------------------------------------
# Sub-commands: matching, kinds and messages.

label .l
button .b
checkbutton .c
radiobutton .r
testTable button-subcommands {
    {{.l} -error {wrong # args: should be ".l option [arg arg ...]"}}
    {{.l activate} -error {bad option "activate":  must be cget or configure}}
    {{.l invoke} -error {bad option "invoke":  must be cget or configure}}
    {{.b select} -error {bad option "select":  must be activate, cget, configure, deactivate, or invoke}}
    {{.b flash} -error {bad option "flash":  must be activate, cget, configure, deactivate, or invoke}}
    {{.b {}} -error {bad option "":  must be activate, cget, configure, deactivate, or invoke}}
    {{.r toggle} -error {bad option "toggle":  must be activate, cget, configure, deactivate, deselect, invoke, or select}}
    {{.c t} -error {bad option "t":  must be activate, cget, configure, deactivate, deselect, invoke, select, or toggle}}
    {{.c de} -error {bad option "de":  must be activate, cget, configure, deactivate, deselect, invoke, select, or toggle}}
    {{.c configurex} -error {bad option "configurex":  must be activate, cget, configure, deactivate, deselect, invoke, select, or toggle}}
    {{lindex [.b c -text] 0} -text}
    {{.b co -text x; .b cget -text} x}
    {{.b cg -text} x}
    {{.b a; .b cget -state} active}
    {{.b dea; .b cget -state} normal}
    {{.b activate x} -error {wrong # args: should be ".b activate"}}
    {{.b deactivate x} -error {wrong # args: should be ".b deactivate"}}
    {{.b i x} -error {wrong # args: should be ".b invoke"}}
    {{.c des x} -error {wrong # args: should be ".c deselect"}}
    {{.c s x} -error {wrong # args: should be ".c select"}}
    {{.c toggle x} -error {wrong # args: should be ".c toggle"}}
    {{.r deselect x y} -error {wrong # args: should be ".r deselect"}}
}
destroy .l .b .c .r
unset c r

# Long names and words are cut at 50 bytes in the messages.
set long .[string repeat x 60]
button $long
testError button-messages-cut-usage {$long} "wrong # args: should be\
	\"[string range $long 0 49] option \[arg arg ...\]\""
testError button-messages-cut-count {$long invoke x} "wrong # args: should\
	be \"[string range $long 0 49] invoke\""
testError button-messages-cut-word {$long [string repeat y 60]} "bad option\
	\"[string repeat y 50]\":  must be activate, cget, configure,\
	deactivate, or invoke"
destroy $long

# ----------------------------------------------------------------------
# Check buttons and their variable, both ways.

testTable button-check-variable {
    {{checkbutton .c; list [info exists c] $c} {1 0}}
    {{.c select; set c} 1}
    {{.c deselect; set c} 0}
    {{.c toggle; set c} 1}
    {{.c toggle; set c} 0}
    {{.c invoke; set c} 1}
    {{.c invoke; set c} 0}
    {{set c 1; .c toggle; set c} 0}
    {{.c configure -onvalue yes -offvalue no; set c on; .c toggle; set c} yes}
    {{.c toggle; set c} no}
    {{set c maybe; .c toggle; set c} yes}
}
destroy .c
unset c

# A window further down uses its own last name; an existing variable keeps
# its value and decides the mark.
frame .f
set on 1
testTable button-check-variable-existing {
    {{checkbutton .f.c; set c} 0}
    {{checkbutton .f.d -variable on; .f.d toggle; set on} 0}
    {{set on 1; .f.d toggle; set on} 0}
    {{checkbutton .f.e -variable {}; .f.e cget -variable} e}
}
destroy .f
unset c on e

# An unset clears the mark and keeps watching, without making the variable
# again.
checkbutton .c -variable v
testTable button-check-unset {
    {{.c select; unset v; info exists v} 0}
    {{.c toggle; set v} 1}
    {{unset v; set v 1; .c toggle; set v} 0}
}
destroy .c
unset v

# Writes through a local name (upvar) and array elements reach the widget.
proc setThrough {value} {
    upvar #0 v local
    set local $value
}
checkbutton .c -variable v
checkbutton .d -variable a(x)
testTable button-check-aliases {
    {{setThrough 1; .c toggle; set v} 0}
    {{set a(x) 1; .d toggle; set a(x)} 0}
    {{unset a; .d toggle; set a(x)} 1}
}
destroy .c .d
unset v a

# ----------------------------------------------------------------------
# Radio buttons sharing a variable.

radiobutton .r1 -variable v
radiobutton .r2 -variable v
radiobutton .r3 -variable v -value three
testTable button-radio {
    {{set v} {}}
    {{.r2 select; set v} r2}
    {{.r1 deselect; set v} r2}
    {{.r3 invoke; set v} three}
    {{.r3 deselect; set v} {}}
    {{set v r1; .r1 deselect; set v} {}}
    {{.r1 select; .r2 select; .r1 deselect; set v} r2}
    {{radiobutton .r4 -variable {} -value x; .r4 select; set {}} x}
}
destroy .r1 .r2 .r3 .r4
unset v {}

# ----------------------------------------------------------------------
# Text variables.

set tv hello
label .l -textvariable tv
testTable button-textvariable {
    {{.l cget -text} hello}
    {{set tv goodbye; list [.l cget -text] [winfo reqwidth .l]} {goodbye 7}}
    {{unset tv; set tv} goodbye}
    {{set tv again; .l cget -text} again}
    {{label .m -text abc -textvariable nv; set nv} abc}
    {{label .n -textvariable ev; list [set ev] [.n cget -text]} {{} {}}}
    {{set tv2 other; .l configure -text mine -textvariable tv2; .l cget -text}
	other}
    {{set tv unwatched; .l cget -text} other}
}
destroy .l .m .n
unset tv tv2 nv ev

# ----------------------------------------------------------------------
# A configure step that fails still leaves the widget following its
# variables; a failed creation makes none.

checkbutton .c -variable v -textvariable t
testTable button-failed-configure {
    {{.c configure -text x -bogus 1} -error {unknown option "-bogus"}}
    {{set v 1; .c toggle; set v} 0}
    {{set t new; .c cget -text} new}
    {{.c configure -variable w -width x} -error {expected integer but got "x"}}
    {{set w 1; .c toggle; set w} 0}
    {{set v 1; .c toggle; set v} 1}
    {{checkbutton .x -bogus 1} -error {unknown option "-bogus"}}
    {{info exists x} 0}
}
destroy .c
unset v t w

# ----------------------------------------------------------------------
# Invoke: the variable is written before the command; the command's code
# and result are the sub-command's; a disabled widget does nothing.

set log {}
checkbutton .c -variable v -command {lappend log "command $v"}
trace add variable v write {apply {args {lappend ::log "write $::v"}}}
button .b -command {expr {6 * 7}}
button .e -command {error boom}
button .k -command break
testTable button-invoke {
    {{.c invoke; set log} {{write 1} {command 1}}}
    {{.b invoke} 42}
    {{.e invoke} -error boom}
    {{catch {.k invoke}} 3}
    {{.b configure -command {}; .b invoke} {}}
    {{.b configure -state disabled -command {set hit 1}
	.b invoke; .b activate; .b deactivate
	list [info exists hit] [.b cget -state]} {0 disabled}}
    {{.b configure -state normal; .b invoke; set hit} 1}
    {{radiobutton .r -variable rv -value one -command {set seen $rv}
	.r invoke; set seen} one}
}
destroy .c .b .e .k .r
unset v log hit rv seen

# Scripts that destroy the widget in the middle of a call.
testTable button-destroyed-during-call {
    {{button .b -command {destroy .b; set done 1}; .b invoke
	list $done [winfo exists .b]} {1 0}}
    {{trace add variable dv write {destroy .d ;#}
	list [checkbutton .d -variable dv] [winfo exists .d] $dv} {.d 0 0}}
    {{trace add variable dt write {destroy .e ;#}
	list [label .e -textvariable dt] [winfo exists .e]} {.e 0}}
    {{checkbutton .f -variable fv; trace add variable fv write {destroy .f ;#}
	.f toggle; winfo exists .f} 0}
    {{label .g -text x; rename .g {}; winfo exists .g} 0}
}
unset done dv dt fv

# Variables of a destroyed widget are no longer traced.
checkbutton .c -variable v -textvariable t
destroy .c
test button-destroyed-traces {list [trace info variable v] \
	[trace info variable t]} {{} {}}
unset v t

# ----------------------------------------------------------------------
# Requested sizes: the text on one row (newline and control characters as
# escapes, tabs taking nothing), four columns more for an indicator.

testTable button-geometry {
    {{label .g1 -text abc; list [winfo reqwidth .g1] [winfo reqheight .g1]}
	{3 1}}
    {{label .g2; winfo reqwidth .g2} 1}
    {{checkbutton .g3; winfo reqwidth .g3} 4}
    {{checkbutton .g4 -width 5; winfo reqwidth .g4} 9}
    {{radiobutton .g5 -text abc; winfo reqwidth .g5} 7}
    {{label .g6 -text "a\nb"; winfo reqwidth .g6} 4}
    {{label .g7 -text "a\tb"; winfo reqwidth .g7} 2}
    {{label .g8 -text "a\x01"; winfo reqwidth .g8} 5}
    {{button .g9 -text abc -height 3 -width 0
	list [winfo reqwidth .g9] [winfo reqheight .g9]} {3 3}}
    {{.g9 configure -height -2 -width 10
	list [winfo reqwidth .g9] [winfo reqheight .g9]} {10 1}}
    {{label .g10 -text "\u4e00x"; winfo reqwidth .g10} 3}
}
destroy .g1 .g2 .g3 .g4 .g5 .g6 .g7 .g8 .g9 .g10

# Unsetting a text variable takes all its traces off before calling
# them: an earlier unset trace that destroys the widget must leave the
# widget's own (already removed) trace harmless.  The same link serves
# labels, menubuttons and messages.
testTable textvariable-unset-destroys {
    {{label .u1 -textvariable u1; trace add variable u1 unset {destroy .u1;#}
      unset u1; list [winfo exists .u1] [info exists u1]} {0 0}}
    {{menubutton .u2 -textvariable u2; trace add variable u2 unset {destroy .u2;#}
      unset u2; list [winfo exists .u2] [info exists u2]} {0 0}}
    {{message .u3 -textvariable u3; trace add variable u3 unset {destroy .u3;#}
      unset u3; list [winfo exists .u3] [info exists u3]} {0 0}}
    {{label .u4 -textvariable u4; set u4 abc; unset u4
      list [.u4 cget -text] $u4 [set u4 def; .u4 cget -text]} {abc abc def}}
}
destroy .u4

testDone
