# demo.tcl --
#
#	A small pelmo application (grows with the widgets).
