# frame.tcl --
#
#	The frame and toplevel commands and their widget command: creation
#	and its messages, -class at creation only (also from the option
#	database), the kind by command name (namespace qualifiers stripped),
#	the sub-command matching, the configure step's size request and
#	internal border, and what destroys the record ("." included).

source [file join [file dirname [info script]] testlib.tcl]

testTable frame-create {
    {{frame .f} .f}
    {{winfo class .f} Frame}
    {{winfo toplevel .f} .}
    {{toplevel .t} .t}
    {{winfo class .t} Toplevel}
    {{winfo toplevel .t} .t}
    {{frame} -error {wrong # args: should be "frame pathName ?options?"}}
    {{toplevel} -error {wrong # args: should be "toplevel pathName ?options?"}}
    {{frame .f} -error {window name "f" already exists in parent}}
    {{frame .nosuch.f} -error {bad window path name ".nosuch"}}
    {{frame .Upper} -error {window name starts with an upper-case letter: "Upper"}}
}

# -class and its prefixes are taken out before the configure step; a later
# pair wins; a -class without a value at the end is dropped.
testTable frame-class {
    {{frame .c1 -class Box -bg blue; list [winfo class .c1] [.c1 cget -bg]}
	{Box blue}}
    {{frame .c2 -cl Box; winfo class .c2} Box}
    {{frame .c3 -c Box; winfo class .c3} Box}
    {{frame .c4 -class A -width 3 -class B; list [winfo class .c4] [.c4 cget -width]}
	{B 3}}
    {{frame .c5 -class; winfo class .c5} Frame}
    {{frame .c6 -width 2 -class; .c6 cget -width} 2}
    {{toplevel .c7 -class Box; list [winfo class .c7] [winfo toplevel .c7]}
	{Box .c7}}
    {{.c1 configure -class X} -error {unknown option "-class"}}
    {{.c1 cget -class} -error {unknown option "-class"}}
}

# The class is set before the options are read, so the database sees it;
# with no -class the database may name the class.
option add *Box.background red
option add *special.class Special
option add *Special.foreground green
testTable frame-class-database {
    {{frame .d1 -class Box; .d1 cget -bg} red}
    {{frame .special; list [winfo class .special] [.special cget -fg]}
	{Special green}}
    {{frame .d2 -class Other; .d2 cget -bg} black}
}

# The kind comes from the command's own name, without namespace qualifiers:
# "::toplevel" makes a toplevel, any name beginning with "t" does, and a
# namespace named "t" does not.
namespace eval ::t {}
rename frame tframe
testTable frame-kind-by-name {
    {{::toplevel .k1; list [winfo toplevel .k1] [winfo class .k1]}
	{.k1 Toplevel}}
    {{tframe .k2; list [winfo toplevel .k2] [winfo class .k2]}
	{.k2 Toplevel}}
    {{tframe} -error {wrong # args: should be "tframe pathName ?options?"}}
}
rename tframe ::t::f
testTable frame-kind-qualified {
    {{t::f .k3; list [winfo toplevel .k3] [winfo class .k3]} {. Frame}}
    {{::t::f .k4; winfo toplevel .k4} .}
}
rename ::t::f ::frame

testTable frame-widget-command {
    {{.f configure} {{-attributes attributes Attributes normal normal} {-background background Background black black} {-bg background} {-foreground foreground Foreground white white} {-fg foreground} {-border border Border {} {}} {-height height Height 0 0} {-takefocus takeFocus TakeFocus 0 0} {-width width Width 0 0}}}
    {{.f c -width} {-width width Width 0 0}}
    {{.f co -bg} {-background background Background black black}}
    {{.f cg -bg} black}
    {{.f cget -takefocus} 0}
    {{.f x} -error {bad option "x":  must be cget or configure}}
    {{.f} -error {wrong # args: should be ".f option ?arg arg ...?"}}
    {{.f cget} -error {wrong # args: should be ".f cget option"}}
    {{.f cget -bg -fg} -error {wrong # args: should be ".f cget option"}}
    {{.f cget -bogus} -error {unknown option "-bogus"}}
}

# A width alone asks for width x 1 (the geometry request raises the zero
# height); with both zero there is no request at all.
testTable frame-geometry-request {
    {{.f configure -width 10; list [winfo reqwidth .f] [winfo reqheight .f]}
	{10 1}}
    {{.f configure -height 4; list [winfo reqwidth .f] [winfo reqheight .f]}
	{10 4}}
    {{frame .z -width 0 -height 0; list [winfo reqwidth .z] [winfo reqheight .z]}
	{1 1}}
    {{.f configure -width -2} -error {coordinate may not be negative}}
}

# A failed configure keeps the options before the bad one and skips the
# request.
test frame-configure-partial {
    set code [catch {.f configure -width 6 -bg nosuch} msg]
    list $code $msg [.f cget -width] [winfo reqwidth .f] [.f cget -bg]
} {1 {bad color "nosuch"} 6 10 black}

# A bad value at creation destroys the new window again; errorInfo names
# the option.
test frame-create-fails {
    set code [catch {frame .bad -width 3 -bg nosuch} msg]
    list $code $msg [winfo exists .bad] [info commands .bad] \
	    [string match {*processing "-background" option*} $::errorInfo]
} {1 {bad color "nosuch"} 0 {} 1}

# A Destroy binding cannot replace the configure message or its errorInfo.
test frame-create-fails-destroy-binding {
    bind Frame <Destroy> {catch {error "from the binding"}}
    set code [catch {frame .bad2 -bg nosuch} msg]
    bind Frame <Destroy> {}
    list $code $msg [winfo exists .bad2] \
	    [string match {*processing "-background" option*} $::errorInfo]
} {1 {bad color "nosuch"} 0 1}

# The border sets the internal border: a packed child stays off it, and
# the frame asks for two more cells each way.
test frame-border-internal {
    frame .b -border {+ - |}
    frame .b.in -width 4 -height 2
    pack .b.in
    pack .b
    update
    set r [list [winfo reqwidth .b] [winfo reqheight .b] [winfo geometry .b.in]]
    .b configure -border {}
    update
    lappend r [.b cget -border] [winfo reqwidth .b] [winfo geometry .b.in]
} {6 4 4x2+1+1 {} 4 4x2+0+0}

testTable frame-border-values {
    {{.b configure -border {+ - |}; .b cget -border} {+ - |}}
    {{.b configure -border {a b}} -error {illegal number of box characters}}
    {{.b cget -border} {+ - |}}
}

# Deleting the widget command destroys the window; destroying the window
# deletes the command.
testTable frame-destroy {
    {{frame .r; rename .r {}; winfo exists .r} 0}
    {{frame .r2; destroy .r2; info commands .r2} {}}
    {{frame .r3; frame .r3.in; destroy .r3; list [info commands .r3*] [winfo exists .r3.in]}
	{{} 0}}
    {{toplevel .r4; rename .r4 {}; winfo exists .r4} 0}
}

# The main window answers as a frame.
testTable frame-main-window {
    {{. cget -bg} black}
    {{. configure -width} {-width width Width 0 0}}
    {{. x} -error {bad option "x":  must be cget or configure}}
    {{. configure -bg blue; . cget -background} blue}
    {{. configure -bg black; . cget -bg} black}
}

testDone
