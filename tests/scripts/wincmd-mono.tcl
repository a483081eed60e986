# uxrun: --term vt100 --cols 40 --rows 12
#
# wincmd-mono.tcl --
#
#	winfo on a monochrome terminal of 40 x 12: the depth is the one answer
#	that depends on colours; the screen size comes from the terminal.

source [file join [file dirname [info script]] testlib.tcl]

testTable winfo-mono {
    {{winfo depth .} 1}
    {{winfo screenwidth .} 40}
    {{winfo screenheight .} 12}
    {{winfo geometry .} 40x12+0+0}
    {{winfo containing 39 11} .}
    {{winfo containing 40 11} {}}
}

testDone
