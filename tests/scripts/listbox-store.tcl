# listbox-store.tcl --
#
#	A listbox holding thousands of items, changed at random places by
#	inserts and deletes of single items and of long runs, against a
#	plain list doing the same: the items, their order, the selection,
#	the widest width and the view stay the same as the list's.

source [file join [file dirname [info script]] testlib.tcl]

listbox .l -width 0 -height 5
pack .l
set model {}
set selected {}
expr {srand(7)}

proc randomIndex {n} {
    expr {int(rand() * ($n + 1))}
}

# Words of random lengths, some wide.
proc words {count} {
    set result {}
    for {set i 0} {$i < $count} {incr i} {
	lappend result [string repeat x [expr {int(rand() * 40)}]][incr ::serial]
    }
    return $result
}

# The listbox agrees with the model: items, count, selection, widest.
proc agrees {} {
    global model
    set widest 0
    foreach item $model {
	set widest [expr {max($widest, [string length $item])}]
    }
    if {[.l get 0 end] ne $model} {
	return "items differ"
    }
    if {[.l size] != [llength $model]} {
	return "size [.l size] for [llength $model]"
    }
    set want {}
    set i 0
    foreach item $model {
	if {[dict exists $::selected $item]} {
	    lappend want $i
	}
	incr i
    }
    if {[.l curselection] ne $want} {
	return "selection differs"
    }
    if {[winfo reqwidth .l] != max($widest, 1)} {
	return "width [winfo reqwidth .l] for $widest"
    }
    return ok
}

for {set round 0} {$round < 12} {incr round} {
    # A long run in the middle, then single items at random places.
    set at [randomIndex [llength $model]]
    set run [words [expr {1000 + int(rand() * 3000)}]]
    .l insert $at {*}$run
    set model [linsert $model $at {*}$run]
    for {set k 0} {$k < 200} {incr k} {
	set at [randomIndex [llength $model]]
	set word [words 1]
	.l insert $at {*}$word
	set model [linsert $model $at {*}$word]
    }
    # Select a range, then delete single items and one long run.
    set first [randomIndex [expr {[llength $model] - 1}]]
    set last [expr {min($first + 500, [llength $model] - 1)}]
    .l selection set $first $last
    foreach item [lrange $model $first $last] {
	dict set selected $item 1
    }
    for {set k 0} {$k < 300} {incr k} {
	set at [randomIndex [expr {[llength $model] - 1}]]
	.l delete $at
	set model [lreplace $model $at $at]
    }
    set first [randomIndex [expr {[llength $model] - 1}]]
    set last [expr {$first + int(rand() * 2500)}]
    .l delete $first $last
    set model [lreplace $model $first $last]
    test listbox-store-random-$round agrees ok
    set probe [randomIndex [expr {[llength $model] - 1}]]
    test listbox-store-get-$round [list .l get $probe] [lindex $model $probe]
}

# Emptying it from both ends, then filling it again one item at a time
# (the window was never exposed: "see" counts one row as visible).
testTable listbox-store-ends {
    {{.l delete 0 999; set model [lrange $model 1000 end]; agrees} ok}
    {{.l delete end-1 end} -error {bad listbox index "end-1":  must be active, anchor, end, @x,y, or a number}}
    {{.l delete [expr {[.l size] - 1500}] end
      set model [lrange $model 0 end-1500]; agrees} ok}
    {{.l delete 0 end; set model {}; set selected {}
      list [agrees] [.l xview] [.l yview]} {ok {0 1} {0 1}}}
    {{for {set i 0} {$i < 5000} {incr i} {.l insert end n$i; lappend model n$i}
      agrees} ok}
    {{for {set i 0} {$i < 3000} {incr i} {.l insert 0 a$i; set model [linsert $model 0 a$i]}
      agrees} ok}
    {{.l see 6000; update; set top [.l nearest 0]
      list [expr {$top <= 6000 && 6000 < $top + 5}] [.l get $top] \
	  [.l get [expr {$top + 4}]]} {1 n3000 n3004}}
}
destroy .l

testDone
