# listbox.tcl --
#
#	Listbox rows of the benchmark table: get, see + update and delete
#	at random indices, and the memory an item costs, with 10,000,
#	100,000 and 1,000,000 items.  Run by run-bench.sh inside pelmo; each
#	row goes to the file named by BENCH_OUT as one Tcl list
#	{what size value ratio goal}.

set sizes {10000 100000 1000000}
set out [open $env(BENCH_OUT) a]

# Resident memory of the process in bytes.
proc resident {} {
    set f [open /proc/self/statm]
    set pages [lindex [read $f] 1]
    close $f
    return [expr {$pages * 4096}]
}

# Fills listbox .l with n items "item <i>" in batches.
proc fill {n} {
    for {set i 0} {$i < $n} {incr i 1000} {
	set batch {}
	for {set j $i} {$j < $i + 1000 && $j < $n} {incr j} {
	    lappend batch "item $j"
	}
	.l insert end {*}$batch
    }
}

# Seconds per run of body over count random indices below n - count (the
# indices are drawn before the clock starts).  body sees the index as $i.
proc perOp {n count body} {
    set indices {}
    for {set k 0} {$k < $count} {incr k} {
	lappend indices [expr {int(rand() * ($n - $count))}]
    }
    proc timed {indices} "foreach i \$indices {$body}"
    set start [clock microseconds]
    timed $indices
    return [expr {([clock microseconds] - $start) / 1e6 / $count}]
}

# The least of three runs of perOp: the machine's other work only ever
# adds time.
proc bestOf3 {n count body} {
    set best Inf
    for {set run 0} {$run < 3} {incr run} {
	set best [expr {min($best, [perOp $n $count $body])}]
    }
    return $best
}

# One row; the ratio is against the first size's value.
proc row {what size value base goal} {
    global out
    set ratio [expr {$base > 0 ? [format %.2fx [expr {$value / $base}]] : "-"}]
    puts $out [list $what $size [format %.3g $value] $ratio \
	    $goal]
    flush $out
}

# The largest size first, so that its memory is measured on fresh pages
# (the smaller ones reuse what it freed).
expr {srand(1)}
foreach n [lreverse $sizes] {
    set before [resident]
    listbox .l -height 20
    fill $n
    set perItem($n) [expr {double([resident] - $before) / $n}]
    pack .l
    update
    set value(get,$n) [bestOf3 $n 20000 {.l get $i}]
    set value(see,$n) [bestOf3 $n 200 {.l see $i; update}]
    set value(delete,$n) [bestOf3 $n 1000 {.l delete $i}]
    destroy .l
}

set small [lindex $sizes 0]
set large [lindex $sizes end]
foreach {key what} {
    get "listbox get, random index (s)"
    see "listbox see + update, random index (s)"
    delete "listbox delete, random index (s)"
} {
    foreach n $sizes {
	row $what $n $value($key,$n) $value($key,$small) \
		[expr {$n == $large ? "<= 3x" : ""}]
    }
}
row "listbox bytes per item (texts of 10.9 bytes)" $large $perItem($large) 0 \
	"near the text + a small constant"
close $out
exit
