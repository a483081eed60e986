# ux.tcl --
#
#	The Ux toolkit's script library: class bindings and procedures that
#	give the widgets their keyboard and mouse behaviour through their
#	sub-commands.  Loaded at start-up through tcl_findLibrary.

package require Tcl 8.5
