# fuzz-regress.tcl --
#
#	Scripts that the fuzz targets found to crash the toolkit (signed
#	overflow, a freed window managed again), each kept here as it was
#	found: they must run to their end.  The last one destroys ".".

source [file join [file dirname [info script]] testlib.tcl]

testTable fuzz-regress-huge {
    {{button .p; pack .p -padx 1073741824 -ipady 1073741824; update;
      destroy .p} {}}
    {{radiobutton .r; after idle {.r configure -width 2147483647}; update;
      destroy .r} {}}
    {{checkbutton .c -width 2147483647 -height 2147483647; pack .c; update;
      destroy .c} {}}
}

# A binding of the toplevel's tag re-manages each child while "." dies.
radiobutton .a
bind . <Destroy> {pack %W}
test fuzz-regress-pack-while-dying {destroy .; info commands .a} {}

testDone
