# option.tcl --
#
#	The option command: its sub-commands and messages, priorities by
#	name and number, which patterns reach ".", and option files (comments,
#	continued lines, errors numbered by line, CR LF line ends).  Which
#	patterns reach which windows of a tree is tested by the unit tests
#	(option_test.cc): the application's class here, "Option.tcl", cannot
#	be written as a pattern field.

source [file join [file dirname [info script]] testlib.tcl]

testTable option-usage {
    {{option} -error {wrong # args: should be "option cmd arg ?arg ...?"}}
    {{option foo} -error
	{bad option "foo": must be add, clear, get, or readfile}}
    {{option {} x} -error
	{bad option "": must be add, clear, get, or readfile}}
    {{option a *x} -error
	{wrong # args: should be "option add pattern value ?priority?"}}
    {{option add *x y 20 more} -error
	{wrong # args: should be "option add pattern value ?priority?"}}
    {{option cl x} -error {wrong # args: should be "option clear"}}
    {{option g . x} -error
	{wrong # args: should be "option get window name class"}}
    {{option r} -error
	{wrong # args:  should be "option readfile fileName ?priority?"}}
    {{option readfile a 20 b} -error
	{wrong # args:  should be "option readfile fileName ?priority?"}}
    {{option get .nosuch x X} -error {bad window path name ".nosuch"}}
    {{option add *x y} {}}
    {{option clear} {}}
}

# The priority a word gives: the lowest number whose later entry wins
# against it.
proc priorityOf {word} {
    for {set n 0} {$n <= 100} {incr n} {
	option clear
	option add *probe word $word
	option add *probe number $n
	if {[option get . probe Probe] eq "number"} {
	    return $n
	}
    }
    return none
}

set badPriority "\": must be widgetDefault, startupFile, userDefault,\
	interactive, or a number between 0 and 100"
testTable option-priority [list \
    {{priorityOf widgetDefault} 20} \
    {{priorityOf w} 20} \
    {{priorityOf startupFile} 40} \
    {{priorityOf s} 40} \
    {{priorityOf userDefault} 60} \
    {{priorityOf u} 60} \
    {{priorityOf interactive} 80} \
    {{priorityOf inter} 80} \
    {{priorityOf 0} 0} \
    {{priorityOf 100} 100} \
    {{priorityOf 0x10} 16} \
    {{priorityOf 010} 8} \
    {{priorityOf { 5}} 5} \
    {{priorityOf +7} 7} \
    {{priorityOf -0} 0} \
    [list {option add *x y 101} -error "bad priority level \"101$badPriority"] \
    [list {option add *x y -5} -error "bad priority level \"-5$badPriority"] \
    [list {option add *x y {}} -error "bad priority level \"$badPriority"] \
    [list {option add *x y 5x} -error "bad priority level \"5x$badPriority"] \
    [list {option add *x y Interactive} -error \
	"bad priority level \"Interactive$badPriority"] \
    [list {option add *x y 4294967316} -error \
	"bad priority level \"4294967316$badPriority"] \
    [list {option add *x y 18446744073709551636} -error \
	"bad priority level \"18446744073709551636$badPriority"] \
    [list {option add *x y -4294967296} -error \
	"bad priority level \"-4294967296$badPriority"] \
    [list {option readfile f x} -error "bad priority level \"x$badPriority"] \
]

# add without a priority is interactive (80).
test option-add-default {
    option clear
    option add *d first
    option add *d lower 79
    set a [option get . d D]
    option add *d same 80
    list $a [option get . d D]
} {first same}

testTable option-patterns [list \
    {{option clear; option add *background red 20;
      option add *background blue 10; option get . background Background}
	red} \
    {{option add *background blue 20; option get . background Background}
	blue} \
    {{option add *Background cls 30; option get . background Background}
	cls} \
    {{option get . background {}} blue} \
    {{option add title root; option get . title Title} {}} \
    {{option add Foo.bar x; option get . bar Bar} {}} \
    {{option clear; option get . background Background} {}} \
]

# Writes a file in binary (the bytes exactly as given).
proc writeFile {name text} {
    set f [open $name w]
    fconfigure $f -translation binary
    puts -nonewline $f $text
    close $f
    return $name
}

# Comments (one continued), an empty line, trailing blanks kept in a
# value, an empty value, a name and a value continued, tabs.
set goodFile ""
append goodFile "# a comment\n"
append goodFile "! another comment \\\n"
append goodFile "  continued inside the comment\n"
append goodFile "\n"
append goodFile "*a:   text   \n"
append goodFile "*b:\n"
append goodFile "*c\\\nd :  cont\\\ninued\n"
append goodFile "\t*e\t:\tvalue\n"

testTable option-readfile [list \
    [list "option clear; option readfile [writeFile good.txt $goodFile]" {}] \
    {{option get . a A} {text   }} \
    {{option get . b B} {}} \
    {{option get . cd Cd} continued} \
    {{option get . e E} value} \
    [list "option readfile [writeFile crlf.txt "*f: one\r\n*g: two\r\n"]" {}] \
    {{list [option get . f F] [option get . g G]} {one two}} \
    [list "option readfile [writeFile nocolon.txt "*h: 1\n\n*i\\\n\nj 2\n"]" \
	-error {missing colon on line 4}] \
    {{option get . h H} 1} \
    [list "option readfile [writeFile novalue.txt "*k: 1\n*l:  "]" \
	-error {missing value on line 2}] \
    [list "option readfile [writeFile nonewline.txt "*m: 1\n*n: \\\n2"]" \
	-error {missing newline on line 3}] \
    [list "option readfile [writeFile empty.txt {}]" {}] \
    {{option readfile nosuch.txt} -error
	{couldn't open "nosuch.txt": no such file or directory}} \
]

# A file's priority orders its entries against others.
test option-readfile-priority {
    option clear
    option add *p added 50
    option readfile [writeFile prio.txt "*p: file\n*q: file\n"] 40
    set low [list [option get . p P] [option get . q Q]]
    option readfile prio.txt userDefault
    list $low [list [option get . p P] [option get . q Q]]
} {{added file} {file file}}

# A Destroy binding that asks for the dying window's options: later
# lookups must not touch the freed windows (the sanitizer build sees it).
if {[info commands frame] eq ""} {
    puts stderr "option-destroy-binding: skipped, no frame command yet"
} else {
    test option-destroy-binding {
	option clear
	option add *x fromdb
	frame .a
	frame .a.b
	frame .c
	set seen {}
	bind all <Destroy> {lappend seen %W [option get %W x X]}
	destroy .a
	bind all <Destroy> {}
	list $seen [option get .c x X] [option get . x X]
    } {{.a.b fromdb .a fromdb} fromdb fromdb}
}

testDone
