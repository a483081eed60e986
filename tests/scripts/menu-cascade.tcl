# menu-cascade.tcl --
#
#	Cascade entries whose submenu path holds blanks, brackets, braces,
#	quotes or dollar signs: the path is one word of the submenu's post
#	and unpost calls, never a script to be parsed.

source [file join [file dirname [info script]] testlib.tcl]

set ::hit 0

# Posts the cascade to the submenu named sub, then unposts the menu:
# the answer is whether the submenu was mapped after each step, and
# whether anything in the name ran as code.
proc cascade {sub} {
    menu .m
    menu $sub
    $sub add command -label x
    .m add cascade -label c -menu $sub
    .m post 0 0
    update
    set result [list [catch {.m postcascade 0} msg] $msg [winfo ismapped $sub]]
    lappend result [catch {.m unpost} msg] $msg [winfo ismapped $sub]
    lappend result $::hit
    destroy .m
    set ::hit 0
    return $result
}

testTable menu-cascade-path-words {
    {{cascade .m.plain} {0 {} 1 0 {} 0 0}}
    {{cascade {.m.a b}} {0 {} 1 0 {} 0 0}}
    {{cascade {.m.x[set ::hit 1]}} {0 {} 1 0 {} 0 0}}
    {{cascade {.m.$hit}} {0 {} 1 0 {} 0 0}}
    {{cascade ".m.q\"x"} {0 {} 1 0 {} 0 0}}
    {{cascade {.m.b\{}} {0 {} 1 0 {} 0 0}}
    {{cascade {.m.semi;set ::hit 2}} {0 {} 1 0 {} 0 0}}
}

# Invoking the cascade entry posts it too; posting another unposts it.
testTable menu-cascade-invoke-words {
    {{menu .m; menu {.m.a b}; menu {.m.[incr ::hit]}
      .m add cascade -label one -menu {.m.a b}
      .m add cascade -label two -menu {.m.[incr ::hit]}
      .m post 0 0; .m invoke 0
      list [winfo ismapped {.m.a b}] [winfo ismapped {.m.[incr ::hit]}] $::hit}
	{1 0 0}}
    {{.m postcascade 1
      list [winfo ismapped {.m.a b}] [winfo ismapped {.m.[incr ::hit]}] $::hit}
	{0 1 0}}
}
destroy .m

# A posted cascade entry deleted by its own command while it is invoked:
# its submenu goes away at once and the menu stays whole.
testTable menu-cascade-deleted-while-invoked {
    {{menu .m; menu .m.s; .m add cascade -label c -menu .m.s -command {.m delete 0}
      .m add command -label x
      .m post 0 0; .m postcascade 0; set mapped [winfo ismapped .m.s]
      .m invoke 0; list $mapped [winfo ismapped .m.s] [.m index last]}
	{1 0 0}}
    {{.m add cascade -label d -menu .m.s -command {destroy .m}
      .m postcascade 1; .m invoke 1; list [winfo exists .m] [winfo exists .m.s]}
	{0 0}}
}

testDone
