# menu.tcl -- the menu widget: creation, entries and their kinds, index
# forms, entry variables, sub-command matching and messages.
source [file join [file dirname [info script]] testlib.tcl]

testTable menu-create {
    {{menu} -error {wrong # args: should be "menu pathName ?options?"}}
    {{menu .m0} .m0}
    {{winfo class .m0} Menu}
    {{winfo ismapped .m0} 0}
    {{.m0 cget -foreground} white}
    {{.m0 cget -takefocus} 0}
    {{.m0 cget -postcommand} {}}
    {{menu .m1 -bogus 1} -error {unknown option "-bogus"}}
    {{winfo exists .m1} 0}
    {{.m0} -error {wrong # args: should be ".m0 option ?arg arg ...?"}}
}

# Sub-commands match by first letter and a minimum length, in table order.
set badSub {: must be activate, add, cget, configure, delete, entrycget,\
	entryconfigure, index, insert, invoke, post, postcascade, type,\
	unpost, or yposition}
testTable menu-subcommands [list \
    [list {.m0 a x} -error "bad option \"a\"$badSub"] \
    [list {.m0 c} -error "bad option \"c\"$badSub"] \
    [list {.m0 entryc 0} -error "bad option \"entryc\"$badSub"] \
    [list {.m0 in 0} -error "bad option \"in\"$badSub"] \
    [list {.m0 p 1 2} -error "bad option \"p\"$badSub"] \
    [list {.m0 pos 1 2} -error "bad option \"pos\"$badSub"] \
    {{.m0 postc none} {}} \
    {{.m0 ty none} {}} \
    {{.m0 y none} 0} \
    {{.m0 activate} -error {wrong # args: should be ".m0 activate index"}} \
    {{.m0 add} -error {wrong # args: should be ".m0 add type ?options?"}} \
    {{.m0 delete} -error {wrong # args: should be ".m0 delete first ?last?"}} \
    {{.m0 entrycget 0} -error {wrong # args: should be ".m0 entrycget index option"}} \
    {{.m0 index} -error {wrong # args: should be ".m0 index string"}} \
    {{.m0 insert 0} -error {wrong # args: should be ".m0 insert index type ?options?"}} \
    {{.m0 post 1} -error {wrong # args: should be ".m0 post x y"}} \
    {{.m0 unpost x} -error {wrong # args: should be ".m0 unpost"}} \
]

# Kind words: "c" alone is ambiguous and refused.
menu .k
testTable menu-kinds {
    {{.k add c} -error {bad menu entry type "c":  must be cascade, checkbutton, command, radiobutton, or separator}}
    {{.k add ca -label A; .k type last} cascade}
    {{.k add ch -label B; .k type last} checkbutton}
    {{.k add co -label C; .k type last} command}
    {{.k add r -label D; .k type last} radiobutton}
    {{.k add s; .k type last} separator}
    {{.k index last} 4}
    {{.k entryconfigure 4 -label x} -error {unknown option "-label"}}
    {{.k entrycget 2 -menu} -error {unknown option "-menu"}}
    {{.k entrycget 1 -onvalue} 1}
    {{.k entrycget 1 -indicatoron} 1}
    {{.k entrycget none -label} {}}
    {{.k add command -bogus 1} -error {unknown option "-bogus"}}
    {{.k index last} 4}
}

# Index forms.
menu .i -border {*}
foreach label {Open Openall Close} {
    .i add command -label $label
}
testTable menu-index {
    {{.i index active} none}
    {{.i index none} none}
    {{.i index last} 2}
    {{.i index end} 2}
    {{.i index 99} 2}
    {{.i index 1} 1}
    {{.i index @0} none}
    {{.i index @1} 0}
    {{.i index @3} 2}
    {{.i index @4} none}
    {{.i index @-2147483648} none}
    {{.i index Open*} 0}
    {{.i index Clo*} 2}
    {{.i index act} -error {bad menu entry index "act"}}
    {{.i index @x} -error {bad menu entry index "@x"}}
    {{.i insert none command} -error {bad index "none"}}
    {{.i insert active command} -error {bad index "active"}}
    {{.i insert 99 command -label Last; .i index last} 3}
    {{.i entrycget 3 -label} Last}
    {{menu .empty; .empty index last} none}
}

# The active entry follows insertions and deletions.
testTable menu-active {
    {{.i activate 2; .i index active} 2}
    {{.i entrycget active -state} active}
    {{.i insert 0 command -label New; .i index active} 3}
    {{.i entrycget 3 -label} Close}
    {{.i delete 0; .i index active} 2}
    {{.i delete 1 2; .i index active} none}
    {{.i entrycget 1 -state} normal}
    {{.i add separator; .i activate last; .i index active} none}
    {{.i add command -label Off -state disabled; .i activate Off; .i index active} none}
    {{.i activate 0; .i activate Off; .i index active} none}
    {{.i entrycget 0 -state} normal}
    {{.i entryconfigure 0 -state active; .i index active} 0}
    {{.i entryconfigure 0 -label Renamed; .i index active} 0}
    {{.i entryconfigure 0 -state bogus} -error {bad state value "bogus":  must be normal, active, or disabled}}
    {{list [.i index active] [.i entrycget 0 -state] [.i entrycget 0 -label]} {none normal Renamed}}
}

# Check and radio entries and their variables.
catch {unset selectedButton}
menu .v
.v add checkbutton -label Bold
.v add radiobutton -label Left
.v add radiobutton -label Right
.v add checkbutton -label Wrap -variable wrap -onvalue yes -offvalue no
set mode keep
.v add radiobutton -label Keep -variable mode -value keep
testTable menu-variables {
    {{set Bold} 0}
    {{set selectedButton} {}}
    {{.v entrycget Left -variable} selectedButton}
    {{.v entrycget Left -value} Left}
    {{set wrap} no}
    {{set mode} keep}
    {{.v invoke Bold; set Bold} 1}
    {{.v invoke Bold; set Bold} 0}
    {{set Bold 1; .v invoke Bold; set Bold} 0}
    {{.v invoke Right; set selectedButton} Right}
    {{.v invoke Left; set selectedButton} Left}
    {{.v invoke Wrap; set wrap} yes}
    {{unset wrap; .v invoke Wrap; set wrap} yes}
    {{.v entryconfigure Wrap -bogus 1} -error {unknown option "-bogus"}}
    {{set wrap no; .v invoke Wrap; set wrap} yes}
    {{.v entryconfigure Keep -state disabled; .v invoke Keep; set mode} keep}
    {{.v invoke none} {}}
}

# invoke: variable first, then the command, then the cascade.
menu .c
menu .c.sub -postcommand {incr subPosts}
.c.sub add command -label Inner
menu .other
set subPosts 0
.c add cascade -label Sub -menu .c.sub -command {lappend log cmd}
.c add cascade -label Bad -menu .c.sub -command {error oops}
.c add cascade -label Stranger -menu .other
.c add command -label Plain -command {lappend log plain; set done 1}
.c post 10 5
update
testTable menu-cascade {
    {{winfo ismapped .c} 1}
    {{set log {}; .c invoke Plain; set log} plain}
    {{.c invoke Bad} -error oops}
    {{list [winfo ismapped .c.sub] $subPosts} {0 0}}
    {{.c invoke Sub; list $log [winfo ismapped .c.sub] $subPosts} {{plain cmd} 1 1}}
    {{.c postcascade Sub; set subPosts} 1}
    {{expr {[winfo x .c.sub] - [winfo width .c]}} 10}
    {{winfo y .c.sub} 5}
    {{.c postcascade Plain; winfo ismapped .c.sub} 0}
    {{.c postcascade Sub; .c postcascade none; winfo ismapped .c.sub} 0}
    {{.c postcascade Stranger} -error {cascaded sub-menu .other must be a child of .c}}
    {{.c entryconfigure Sub -menu .nosuch; .c postcascade Sub} -error {bad window path name ".nosuch"}}
    {{.c entryconfigure Sub -menu .c.sub; .c postcascade Sub; .c unpost; list [winfo ismapped .c] [winfo ismapped .c.sub]} {0 0}}
}

# Posting: kept on the screen, a border takes one column to the left; the
# requested size is taken at the post.
menu .p
foreach label {aaaaaaaaaa b c d e} {
    .p add command -label $label
}
update
menu .pb -border {*}
.pb add command -label x
update
testTable menu-post {
    {{list [winfo reqwidth .p] [winfo reqheight .p]} {10 5}}
    {{.p post 200 200; list [winfo x .p] [winfo y .p] [winfo width .p] [winfo height .p]} {70 19 10 5}}
    {{.p post -5 -7; list [winfo x .p] [winfo y .p]} {0 0}}
    {{.pb post -2147483648 0; winfo x .pb} 0}
    {{.pb post 30 4; list [winfo x .pb] [winfo y .pb] [winfo width .pb]} {29 4 3}}
    {{.p post x 1} -error {expected integer but got "x"}}
    {{.p add command -label f; .p post 0 0; winfo height .p} 5}
    {{update; .p post 0 0; winfo height .p} 6}
    {{.p yposition f} 5}
    {{.p add command -label g; .p yposition g} 0}
    {{.p configure -postcommand {.p add command -label h}; .p post 0 0; list [winfo height .p] [.p yposition h]} {8 7}}
    {{.p configure -postcommand {error nopost}; .p unpost; .p post 0 0} -error nopost}
    {{winfo ismapped .p} 0}
}

# Scripts that destroy the menu or delete entries while they run.
menu .d
.d add command -label Kill -command {destroy .d}
.d add command -label Drop -command {.d delete 0 last; set x dropped}
testTable menu-reentrant {
    {{.d invoke Drop} dropped}
    {{.d index last} none}
    {{.d add command -label Kill -command {destroy .d}; .d invoke Kill; winfo exists .d} 0}
    {{menu .d2 -postcommand {destroy .d2}; .d2 post 1 1} {}}
    {{winfo exists .d2} 0}
    {{menu .d3; .d3 add checkbutton -label T -variable t -command {destroy .d3}; .d3 invoke 0; list [winfo exists .d3] $t} {0 1}}
    {{set t 0} 0}
    {{.c post 0 0; .c postcascade Sub; .c delete Sub; list [winfo ismapped .c.sub] [.c index last]} {0 2}}
    {{.c add cascade -label Sub2 -menu .c.sub; .c postcascade Sub2; destroy .c} {}}
    {{list [winfo exists .c] [winfo exists .c.sub]} {0 0}}
    {{destroy .v; set Bold 1; set selectedButton Right} Right}
    {{menu .d4; .d4 add checkbutton -label a -variable u; .d4 add checkbutton -label b -variable u; trace add variable u unset {apply {args {.d4 delete 0 end}}}; unset u; update; list [.d4 index last] [info exists u]} {none 0}}
}

# A variable trace that deletes the entry being added; an unpost script
# that deletes the cascade about to be posted.
menu .x
trace add variable tv write {apply {args {.x delete last}}}
menu .y
menu .y.s1
menu .y.s2
.y add cascade -label One -menu .y.s1
.y add cascade -label Two -menu .y.s2
rename .y.s1 .y.s1real
proc .y.s1 {args} {
    if {$args eq "unpost"} {
	.y delete Two
    }
    .y.s1real {*}$args
}
testTable menu-deleted-while-used {
    {{.x add checkbutton -label T -variable tv; .x index last} none}
    {{.x add checkbutton -label U -variable tv -bogus 1} -error {unknown option "-bogus"}}
    {{.y post 0 0; .y postcascade One; winfo ismapped .y.s1} 1}
    {{.y postcascade Two; list [winfo ismapped .y.s1] [winfo ismapped .y.s2] [.y index last]} {0 0 0}}
}

# The trace follows the global through aliases and survives an unset.
menu .w
.w add checkbutton -label Flag
proc setFlag {value} {
    upvar #0 Flag f
    set f $value
}
testTable menu-trace {
    {{setFlag 1; .w invoke Flag; set Flag} 0}
    {{unset Flag; set Flag 1; .w invoke Flag; set Flag} 0}
    {{.w configure -border {*}; .w invoke Flag; set Flag} 1}
}

testDone
