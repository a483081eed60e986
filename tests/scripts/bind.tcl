# bind.tcl --
#
#	The bind and bindtags commands as a script sees them in pelmo: the
#	tags of ".", binding, appending, listing and deleting, and the usage
#	messages, which name the command as it was called.

source [file join [file dirname [info script]] testlib.tcl]

set class [winfo class .]

testTable bindtags-main {
    {{bindtags .} {. Bind.tcl all}}
    {{bindtags . {all . Other}; bindtags .} {all . Other}}
    {{bindtags . {}; bindtags .} {. Bind.tcl all}}
    {{bindtags .nosuch} -error {bad window path name ".nosuch"}}
    {{bindtags . \{} -error {unmatched open brace in list}}
    {{::bindtags} -error {wrong # args: should be "::bindtags window ?tags?"}}
}

testTable bind-forms {
    {{bind . <Control-x><Control-c> {set x 1}} {}}
    {{bind . a {set a 1}} {}}
    {{bind . <Key-a> {+set a 2}} {}}
    {{bind . <a>} "set a 1\nset a 2"}
    {{bind . <1> {set b 1}} {}}
    {{bind .} {<1> a <Control-X><Control-C>}}
    {{bind . <1> {}; bind .} {a <Control-X><Control-C>}}
    {{bind . nosuch} {}}
    {{bind . <Nosuch>} {}}
    {{bind $class <Escape> {set e 1}; bind $class} <Escape>}
    {{bind . <Nosuch> x} -error {bad event type or keysym "Nosuch"}}
    {{bind . <Button-4x> x} -error {bad mouse button "4x"}}
    {{bind .nosuch a {}} -error {bad window path name ".nosuch"}}
    {{::bind} -error
	{wrong # args: should be "::bind window ?pattern? ?command?"}}
}

testDone
