# text.tcl -- the text widget's command: contents, indices, marks, tags,
# search, options and views.
source [file join [file dirname [info script]] testlib.tcl]

text .t -width 20 -height 5
pack .t
.t debug 1

testTable text-new {
    {{.t get 1.0 end} "\n"}
    {{.t index end} 2.0}
    {{.t mark names} {insert current}}
    {{.t tag names} sel}
    {{.t debug} 1}
    {{.t cget -width} 20}
    {{winfo class .t} Text}
}

testTable text-edit {
    {{.t insert end abc; .t get 1.0 end} "abc\n"}
    {{.t delete 1.0 end; .t get 1.0 end} "\n"}
    {{.t insert 1.0 "ab\ncd\n"; .t get 1.0 end} "ab\ncd\n\n"}
    {{.t index end} 4.0}
    {{.t insert 1.0 ""; .t get 1.0 end} "ab\ncd\n\n"}
    {{.t delete 1.1; .t get 1.0 end} "a\ncd\n\n"}
    {{.t delete 1.1 2.1; .t get 1.0 end} "ad\n\n"}
    {{.t delete 2.0 1.0; .t get 1.0 end} "ad\n\n"}
    {{.t get 1.0} a}
    {{.t get 2.0 1.0} {}}
}

# Deleting up to the end takes the newline before the range instead of
# the final one.
test text-delete-to-end {
    .t delete 1.0 end
    .t insert end "one\ntwo"
    .t delete 2.0 end
    .t get 1.0 end
} "one\n"

.t delete 1.0 end
.t insert end "abc\ndef\nghi"
testTable text-insert-tags {
    {{.t tag add t0 1.0 2.0; .t insert 1.1 xyz {t1 t2} def {}; .t get 1.0 1.end}
	axyzdefbc}
    {{.t tag names 1.2} {t1 t2}}
    {{.t tag names 1.5} {}}
    {{.t tag names 1.8} t0}
    {{.t insert 1.0 q {a b c}; .t tag ranges b} {1.0 1.1}}
    {{.t insert 1.0 w {"unbalanced}} -error {unmatched open quote in list}}
}

# Text inserted at a range's boundaries does not take its tag; inside it
# does.
test text-insert-gravity {
    .t delete 1.0 end
    .t insert end 0123456789
    .t tag add g 1.3 1.6
    .t insert 1.6 A
    .t insert 1.3 B
    .t insert 1.5 C
    list [.t get 1.0 1.end] [.t tag ranges g]
} {012B3C45A6789 {1.4 1.8}}

test text-disabled {
    .t configure -state disabled
    set r [list [catch {.t insert bogus x} msg] $msg]
    .t insert end more
    .t delete 1.0 end
    lappend r [.t get 1.0 end]
    .t configure -state normal
    set r
} [list 1 {bad text index "bogus"} "012B3C45A6789\n"]

testTable text-compare {
    {{.t compare 1.0 < 1.1} 1}
    {{.t compare 1.1 <= 1.1} 1}
    {{.t compare end == 2.0} 1}
    {{.t compare 1.1 != 1.1} 0}
    {{.t compare 1.0 >= 1.1} 0}
    {{.t compare 1.0 = 1.1} -error {bad comparison operator "=": must be <, <=, ==, >=, >, or !=}}
    {{.t compare 1.0 <> 1.1} -error {bad comparison operator "<>": must be <, <=, ==, >=, >, or !=}}
}

set badopt {:  must be bbox, cget, compare, configure, debug, delete,\
	dlineinfo, get, index, insert, mark, scan, search, see, tag, window,\
	xview, or yview}
update
testTable text-subcommands {
    {{.t g 1.0} 0}
    {{.t ind 1.0} 1.0}
    {{.t cg -height} 5}
    {{.t deb} 1}
    {{.t b 1.0} {0 0 1 1}}
    {{.t com 1.0 < 1.1} 1}
    {{.t con -height 5} {}}
    {{.t del 1.0 1.0} {}}
    {{.t dl 1.0} {0 0 13 1 0}}
    {{.t ins 1.0 {}} {}}
    {{.t m names} {insert current}}
    {{.t yv} {0 1}}
    {{.t x} {0 1}}
    {{.t} -error {wrong # args: should be ".t option ?arg arg ...?"}}
    {{.t get} -error {wrong # args: should be ".t get index1 ?index2?"}}
    {{.t insert 1.0} -error {wrong # args: should be ".t insert index chars ?tagList chars tagList ...?"}}
    {{.t debug 1 2} -error {wrong # args: should be ".t debug boolean"}}
}
set rows {}
foreach word {c co d de i in y se sea ta scan window} {
    lappend rows [list [list .t $word] -error "bad option \"$word\"$badopt"]
}
testTable text-bad-subcommands $rows

# Indices: line.char counts characters, marks win over every other form.
.t delete 1.0 end
.t insert end "a\u00e9b word_one two\nplain line\nthird"
testTable text-index {
    {{.t index 0.0} 1.0}
    {{.t index -5.3} 1.0}
    {{.t index 1.-2} 1.0}
    {{.t index 99999.0} 4.0}
    {{.t index 2.end} 2.10}
    {{.t index 2.e} -error {bad text index "2.e"}}
    {{.t index 010.0} 4.0}
    {{.t index e} 4.0}
    {{.t index en} 4.0}
    {{.t index endx} -error {bad text index "endx"}}
    {{.t index 1.3} 1.3}
    {{.t get 1.1} \u00e9}
    {{.t index "1.3 +1 lines"} 2.4}
    {{.t index "1.0 - 5 chars"} 1.0}
    {{.t index "end + 5 chars"} 4.0}
    {{.t index "end + 1 lines"} 4.0}
    {{.t index 4294967297.0} 4.0}
    {{.t index "1.1 + 4294967295 chars"} 4.0}
    {{.t index "3.0 + 2147483647 lines"} 4.0}
    {{.t index "3.0 - -2147483648 lines"} 4.0}
    {{.t mark set insert 1.1; .t index "insert +3c"} 1.4}
    {{.t index "insert+3 chars"} 1.4}
    {{.t index "insert + 3 c"} 1.4}
    {{.t index "insert -1 lines"} 1.1}
    {{.t index "insert +1l lineend"} 2.10}
    {{.t index "insert +3"} -error {bad text index "insert +3"}}
    {{.t index "insert +3x"} -error {bad text index "insert +3x"}}
    {{.t index "1.2 linee"} 1.16}
    {{.t index "1.2 lines"} 1.0}
    {{.t index "1.2 line"} -error {bad text index "1.2 line"}}
    {{.t index "1.6 wordstart"} 1.4}
    {{.t index "1.6 wordend"} 1.12}
    {{.t index "1.2 wordstart"} 1.2}
    {{.t index "1.0 wordend"} 1.1}
    {{.t index "1.1 wordend"} 1.2}
    {{.t index sel.first} -error {text doesn't contain any characters tagged with "sel"}}
    {{.t index nosuchtag.first} -error {bad text index "nosuchtag.first"}}
    {{.t tag add sel 1.4 1.8; .t index sel.first+1c} 1.5}
    {{.t index sel.last} 1.8}
    {{.t index sel.firstly} -error {bad text index "sel.firstly"}}
    {{update; .t index @0,0} 1.0}
    {{.t index @3,1} 2.3}
    {{.t index @30,1} 2.10}
    {{.t index @3,10} 3.5}
    {{.t index @1,} -error {bad text index "@1,"}}
}
test text-index-mark-names {
    .t mark set end 1.2
    .t mark set 1.0 2.3
    set r [list [.t index end] [.t index "end + 0 chars"] [.t index 1.0]]
    .t mark unset end 1.0
    set r
} {1.2 4.0 2.3}

# Marks.
.t delete 1.0 end
.t insert end 0123456789
testTable text-mark {
    {{.t mark set m 1.2; .t mark gravity m} right}
    {{.t insert 1.2 X; .t index m} 1.3}
    {{.t mark gravity m le; .t insert 1.3 Y; .t index m} 1.3}
    {{.t mark gravity m r; .t mark gravity m} right}
    {{.t mark gravity m up} -error {bad mark gravity "up": must be left or right}}
    {{.t mark gravity nosuch} -error {there is no mark named "nosuch"}}
    {{.t mark gravity} -error {wrong # args: should be ".t mark gravity markName ?gravity?"}}
    {{.t mark set insert end; .t index insert} 1.12}
    {{.t mark set other end; .t index other} 2.0}
    {{.t mark unset insert current; .t mark unset; lsort [.t mark names]} {current insert m other}}
    {{.t mark set m 1.5; .t delete 1.2 1.8; .t index m} 1.2}
    {{.t mark set m bogus} -error {bad text index "bogus"}}
    {{.t mark set m} -error {wrong # args: should be ".t mark set markName index"}}
    {{.t mark names x} -error {wrong # args: should be ".t mark names"}}
    {{.t mark bogus} -error {bad mark option "bogus":  must be gravity, names, set, or unset}}
    {{.t mark} -error {wrong # args: should be ".t mark option ?arg arg ...?"}}
}
test text-mark-join-lines {
    .t delete 1.0 end
    .t insert end "aaa\nbbb\nccc"
    .t mark set m 2.1
    .t delete 1.2 3.1
    list [.t get 1.0 1.end] [.t index m]
} {aacc 1.2}

# Marks left in a deleted range gather at its start, left-gravity ones
# first, so that text inserted there goes after them and before the rest.
test text-mark-delete-gravity {
    .t delete 1.0 end
    .t insert end "abcdef\nghij"
    .t mark set r 1.2
    .t mark set l 2.1
    .t mark gravity l left
    .t delete 1.1 2.2
    .t insert 1.1 XY
    list [.t get 1.0 1.end] [.t index l] [.t index r]
} {aXYij 1.1 1.3}

# Search.
.t delete 1.0 end
.t insert end "abc x\nab\nAx y x\nlast"
testTable text-search {
    {{.t search x 1.0} 1.4}
    {{.t search -backwards x 1.0} 3.5}
    {{.t search y 1.0 2.0} {}}
    {{.t search -count n ab 2.0; set n} 2}
    {{.t search -regexp {^a} 1.1} 2.0}
    {{.t search -nocase A 1.1} 2.0}
    {{.t search -nocase -regexp {^a.} 2.1} 3.0}
    {{.t search -- -x 1.0} {}}
    {{.t search -exact "x\n" 1.0} 1.4}
    {{.t search -regexp "x\n" 1.0} {}}
    {{.t search -backwards ab 2.0} 1.0}
    {{.t search -backwards x 3.5 3.0} 3.1}
    {{.t search -count} -error {no value given for "-count" option}}
    {{.t search -q x 1.0} -error {bad switch "-q": must be -forward, -backward, -exact, -regexp, -nocase, -count, or --}}
    {{.t search - x 1.0} -error {bad switch "-": must be -forward, -backward, -exact, -regexp, -nocase, -count, or --}}
    {{.t search x} -error {wrong # args: should be ".t search ?switches? pattern index ?stopIndex?}}
    {{.t search -regexp {(} 1.0} -error {couldn't compile regular expression pattern: parentheses () not balanced}}
}

# A trace on the -count variable that empties the text must not leave
# the search with a freed line to print.
test text-search-count-trace {
    set cmd {apply {args {.t delete 1.0 end}}}
    trace add variable n write $cmd
    set r [.t search -count n ab 1.1]
    trace remove variable n write $cmd
    list $r [.t get 1.0 end]
} [list 2.0 \n]

# One that destroys the widget: the search still answers the match, of a
# case-blind search too.
test text-search-count-destroy {
    set r {}
    foreach {switches pattern} [list {} \u212aA -nocase kab] {
	text .sd
	.sd insert end "x\u212aAB"
	set cmd {apply {args {destroy .sd}}}
	trace add variable m write $cmd
	lappend r [.sd search {*}$switches -count m $pattern 1.0] $m \
		[winfo exists .sd]
	trace remove variable m write $cmd
    }
    set r
} {1.1 2 0 1.1 3 0}

# Case-blind search: a regular expression keeps its escapes (\W is not
# lower-cased into \w), and an exact search folds character by character,
# so that a character whose lower case is shorter (U+212A KELVIN SIGN is
# "k") does not shift the index or the count.
.t delete 1.0 end
.t insert end "ab cd\n\u212a\u212aabc ABC \u212a\nD1x"
testTable text-search-nocase {
    {{.t search -nocase -regexp {\W} 1.0} 1.2}
    {{.t search -nocase -regexp {\D} 3.1} 3.2}
    {{.t search -nocase -regexp -count n {\S+\s} 1.1; set n} 2}
    {{.t search -nocase -regexp {AB} 1.0} 1.0}
    {{.t search -nocase ABC 1.0} 2.2}
    {{.t search -nocase -count n ABC 2.3; list [.t index 2.6] $n} {2.6 3}}
    {{.t search -nocase -backwards -count n ABC 3.0; set n} 3}
    {{.t search -nocase -backwards abc 3.0} 2.6}
    {{.t search -nocase -backwards abc 2.6} 2.2}
    {{.t search -nocase -count n k 2.3; set n} 1}
    {{.t search -nocase -count n "c k" 2.0} 2.8}
    {{.t search -nocase -count n "\u212aa" 2.0; set n} 2}
    {{.t search -nocase "k\n" 2.0} 2.10}
    {{.t search -nocase -backwards k 2.5 2.1} 2.1}
    {{.t search -nocase 1X 3.0 3.1} {}}
}

# A deletion gathers the toggles and marks of the deleted lines at its
# start (many of them: the pile is paired off in one step); ranges inside
# the deletion vanish, ranges across its ends are cut, marks keep their
# gravity.  The whole tree is checked after each change (debug is on).
test text-delete-many-toggles {
    .t delete 1.0 end
    for {set i 1} {$i <= 30} {incr i} {
	.t insert end "line $i\n"
	.t tag add c $i.2 $i.3
	.t tag add a $i.0 $i.2
	.t mark set m$i $i.1
	if {$i % 2} {.t mark gravity m$i left}
    }
    .t tag remove a 21.0 end
    .t tag add b 1.3 25.1
    .t tag add d 5.0 25.0
    .t tag add e 1.0 10.0
    .t delete 3.0 22.0
    .t insert 3.0 X
    set r {}
    foreach tag {a b c d e} {
	lappend r [.t tag ranges $tag]
    }
    lappend r [.t index m5] [.t index m6] [.t index m2] [.t index m22]
    eval .t mark unset [.t mark names]
    eval .t tag delete [.t tag names]
    set r
} {{1.0 1.2 2.0 2.2} {1.3 6.1} {1.2 1.3 2.2 2.3 3.3 3.4 4.2 4.3 5.2 5.3 6.2 6.3 7.2 7.3 8.2 8.3 9.2 9.3 10.2 10.3 11.2 11.3} {3.1 6.0} {1.0 3.0} 3.0 3.1 2.1 3.2}

# Tags.
.t delete 1.0 end
eval .t tag delete [.t tag names]
.t insert end "0123456789\nsecond line"
testTable text-tag {
    {{.t tag add a 1.2 1.2 1.4 1.6; .t tag ranges a} {}}
    {{.t tag add a 1.4; .t tag ranges a} {1.4 1.5}}
    {{.t tag add a 1.5 1.8; .t tag ranges a} {1.4 1.8}}
    {{.t tag remove a 1.5 1.6; .t tag ranges a} {1.4 1.5 1.6 1.8}}
    {{.t tag remove newtag 1.0 end; .t tag names} {sel a newtag}}
    {{.t tag delete sel newtag; .t tag names} {sel a}}
    {{.t tag add b 1.0; .t tag lower b; .t tag names} {b sel a}}
    {{.t tag raise b; .t tag names} {sel a b}}
    {{.t tag raise b sel; .t tag names} {sel b a}}
    {{.t tag lower a sel; .t tag names} {a sel b}}
    {{.t tag add c 1.3 2.0; .t tag nextrange c 1.0 1.5} {1.3 2.0}}
    {{.t tag nextrange c 1.5} {}}
    {{.t tag nextrange c 1.3} {1.3 2.0}}
    {{.t tag nextrange a 1.0} {1.4 1.5}}
    {{.t tag nextrange a 1.4 1.4} {}}
    {{.t tag nextrange nosuch 1.0} {}}
    {{.t tag ranges nosuch} {}}
    {{.t tag names 1.4} {a c}}
    {{.t tag cget nosuch -wrap} -error {tag "nosuch" isn't defined in text widget}}
    {{.t tag raise nosuch} -error {tag "nosuch" isn't defined in text widget}}
    {{.t tag configure a -wrap bogus} -error {bad wrap mode "bogus":  must be char, none, or word}}
    {{.t tag cget a -wrap} {}}
    {{.t tag configure a -justify middle} -error {bad justification "middle": must be left, right, center, or fill}}
    {{.t tag configure a -justify right -lmargin1 2; .t tag cget a -justify} right}
    {{.t tag configure a -tabs {4 x}} -error {bad tab alignment "x": must be left, right, center, or numeric}}
    {{.t tag configure sel -background red; .t cget -selectbackground} red}
    {{.t tag bind a <Key-q> {set hit 1}; .t tag bind a} q}
    {{.t tag bind a <Key-q>} {set hit 1}}
    {{.t tag bind a <Key-q> {+set hit 2}; .t tag bind a <Key-q>} "set hit 1\nset hit 2"}
    {{.t tag bind a <Key-q> {}; .t tag bind a} {}}
    {{.t tag delete a c b; .t tag names} sel}
    {{.t tag bogus} -error {bad tag option "bogus":  must be add, bind, cget, configure, delete, lower, names, nextrange, raise, ranges, or remove}}
    {{.t tag add x} -error {wrong # args: should be ".t tag add tagName index1 ?index2 index1 index2 ...?"}}
    {{.t tag} -error {wrong # args: should be ".t tag option ?arg arg ...?"}}
}

# Options.
testTable text-options {
    {{.t configure -state bogus} -error {bad state value "bogus":  must be normal or disabled}}
    {{.t cget -state} normal}
    {{.t configure -wrap bogus} -error {bad wrap mode "bogus":  must be char, none, or word}}
    {{.t cget -wrap} char}
    {{.t configure -tabs {10 x}} -error {bad tab alignment "x": must be left, right, center, or numeric}}
    {{.t configure -tabs {10 left 20 right 30 cen 40 num}; .t cget -tabs} {10 left 20 right 30 cen 40 num}}
    {{.t configure -tabs {10 20}; .t configure -tabs {}; .t cget -tabs} {}}
    {{text .w -width 0 -height 0; winfo reqwidth .w} 1}
    {{destroy .w; text .w -bogus 1} -error {unknown option "-bogus"}}
    {{winfo exists .w} 0}
    {{text} -error {wrong # args: should be "text pathName ?options?"}}
}
test text-tabs-errorinfo {
    catch {.t configure -tabs {10 x}}
    set r [string match "*(while processing -tabs option)*" $::errorInfo]
    .t configure -tabs {}
    set r
} 1

# Views: a 20x5 window.
.t delete 1.0 end
for {set i 1} {$i <= 30} {incr i} {
    .t insert end "line $i\n"
}
update
testTable text-view {
    {{.t yview} {0 0.16129}}
    {{.t yview 3; update; .t index @0,0} 4.0}
    {{.t yview 0; update; .t index @0,0} 1.0}
    {{.t yview scroll 1000 units; update; .t index @0,0} 27.0}
    {{.t yview moveto 0; update; .t index @0,0} 1.0}
    {{.t see 6.0; update; .t index @0,0} 5.0}
    {{.t see 5.0; update; .t index @0,0} 5.0}
    {{.t see 1.0; update; .t index @0,0} 1.0}
    {{.t see 20.0; update; .t index @0,0} 19.0}
    {{.t yview -p 5; update; .t index @0,0} 6.0}
    {{.t yview -p 5.0; update; .t index @0,0} 4.0}
    {{.t yview -pickplace} -error {wrong # args: should be ".t yview -pickplace lineNum|index"}}
    {{.t yview scroll 1 pages; update; .t index @0,0} 7.0}
    {{.t yview scroll -1 pages; update; .t index @0,0} 4.0}
    {{.t yview scroll -2 units; update; .t index @0,0} 2.0}
    {{.t yview scroll -5 units; update; .t index @0,0} 1.0}
    {{.t yview scroll 2147483647 pages; update; .t index @0,0} 27.0}
    {{.t yview scroll -2147483648 pages; update; .t index @0,0} 1.0}
    {{.t yview scroll 2147483647 units; .t yview scroll -2147483648 units;
      update; .t index @0,0} 1.0}
    {{.t yview 0; update; .t bbox 1.2} {2 0 1 1}}
    {{.t bbox 1.6} {6 0 14 1}}
    {{.t bbox 9.0} {}}
    {{.t dlineinfo 2.0} {0 1 6 1 0}}
    {{.t dlineinfo 9.0} {}}
    {{.t see bogus} -error {bad text index "bogus"}}
    {{.t see} -error {wrong # args: should be ".t see index"}}
    {{.t xview moveto} -error {wrong # args: should be ".t xview moveto fraction"}}
}

test text-xview {
    .t delete 1.0 end
    .t configure -wrap none
    .t insert end [string repeat x 30]\nshort
    .t xview moveto 1
    update
    set r [list [.t index @0,0] [.t xview]]
    .t xview moveto 0
    .t see 1.25
    update
    lappend r [.t index @0,0]
    .t xview scroll 2147483647 pages
    .t xview scroll 2147483647 units
    .t xview moveto 1e300
    update
    lappend r [.t index @0,0]
    .t delete 1.0 end
    .t insert end [string repeat z 20]
    .t xview moveto 1
    update
    lappend r [.t index @0,0] [.t xview]
    .t configure -wrap char
    set r
} {1.11 {0.366667 1} 1.7 1.11 1.0 {0 1}}

test text-scrollcommand {
    .t delete 1.0 end
    set ::ys {}
    .t configure -yscrollcommand {lappend ::ys}
    update
    .t configure -yscrollcommand {}
    set ::ys
} {0 1}

test text-unmapped-reports {
    set ::us {}
    text .u -yscrollcommand {lappend ::us}
    .u insert end "a\nb\nc"
    update
    set r [list $::us [.u yview]]
    destroy .u
    set r
} {{0 0.333333} {0 0.333333}}

# Deletions, tag changes and insertions before the top in a long
# word-wrapped line put the top of the view on the start of a display
# line, also where the change alters how the lines before the top break
# (the word that wrapped onto the top's line shrinks): after each edit the
# top is the same as when the line is laid out again from its start (a
# relayout, forced by configure).  An insertion after the top leaves the
# top where it is.
test text-top-after-edits {
    text .w -width 12 -height 3 -wrap word
    place .w -x 0 -y 10
    set words {}
    for {set i 0} {$i < 60} {incr i} {
	lappend words [string range abcdefghij 0 [expr {$i % 7}]]
    }
    .w insert end "[join $words { }]\nlast line"
    .w tag configure big -lmargin2 2
    set r {}
    foreach edit {
	{delete @0,0-1c}
	{insert @0,0-2c x}
	{delete @0,0 @0,0+3c}
	{delete @0,0+1c}
	{delete @0,0-4c @0,0-1c}
	{delete @0,0 @0,0+2c}
	{tag add big @0,0-8c @0,0}
	{delete @0,0+5c}
	{insert @0,0-1c "a b c d e f "}
	{delete 1.0 1.30}
	{mark set insert @0,0+2c}
	{delete @0,0+2c}
    } {
	.w see 1.200
	update
	.w {*}[string map [list @0,0 [.w index @0,0]] $edit]
	update
	set top [.w index @0,0]
	.w configure -wrap word
	update
	if {[.w index @0,0] ne $top} {
	    lappend r "$edit: $top, laid out again [.w index @0,0]"
	}
    }
    destroy .w
    set r
} {}

test text-debug-vars {
    .t delete 1.0 end
    update
    .t insert end abc
    update
    list $::ux_textRelayout [lindex $::ux_textRedraw 0]
} {1.0 1.0}

# Layout, read back through cells and boxes (a 20x5 window).
.t configure -yscrollcommand {}
test text-layout-word-wrap {
    .t delete 1.0 end
    .t configure -wrap word
    .t insert end "[string repeat x 25] ab cd\nthe quick brown fox jumps"
    .t tag add mid 2.6 2.12
    update
    set r [list [.t index @0,1] [.t index @0,2] [.t index @0,3]]
    .t configure -wrap char
    set r
} {1.20 2.0 2.20}
test text-layout-lmargin {
    .t delete 1.0 end
    .t insert end "abc\ndef"
    .t tag configure m -lmargin1 30 -lmargin2 2
    .t tag add m 1.0 2.0
    update
    set r [list [.t bbox 1.0] [.t index @0,1] [.t dlineinfo 1.0]]
    .t tag delete m
    set r
} {{20 0 0 1} 1.1 {30 0 1 1 0}}
test text-layout-none-right {
    .t delete 1.0 end
    .t configure -wrap none
    .t insert end "abc\n[string repeat y 30]"
    .t tag configure j -justify right
    .t tag add j 1.0 2.0
    update
    set r [list [.t bbox 1.0] [.t dlineinfo 2.0]]
    .t tag configure j -justify center
    update
    lappend r [.t bbox 1.0]
    .t tag delete j
    .t configure -wrap char
    set r
} {{17 0 1 1} {0 1 30 1 0} {8 0 1 1}}
test text-layout-tabs {
    .t delete 1.0 end
    .t insert end "a\tb\n1234567\tc\n12345678\td"
    update
    list [.t bbox 1.2] [.t bbox 2.8] [.t bbox 3.9] [.t bbox 1.1]
} {{8 0 1 1} {8 1 1 1} {16 2 1 1} {1 0 7 1}}
test text-layout-tab-stops {
    .t configure -tabs {4 10 right}
    .t delete 1.0 end
    .t insert end "a\tb\tcc\td\te"
    update
    set r [list [.t bbox 1.2] [.t bbox 1.4] [.t bbox 1.7] [.t bbox 1.9]]
    .t configure -tabs {}
    set r
} {{4 0 1 1} {8 0 1 1} {15 0 1 1} {}}
test text-display-only-tags {
    .t delete 1.0 end
    .t insert end "abc\ndef"
    update
    .t tag add plain 1.0 2.0
    update
    set r [list $::ux_textRelayout]
    .t tag configure plain -foreground red
    update
    lappend r $::ux_textRelayout
    .t tag remove plain 1.0 end
    update
    lappend r $::ux_textRelayout
} {{} 1.0 1.0}
test text-destroy-in-scrollcommand {
    proc destroyD {args} {destroy .d}
    text .d -yscrollcommand destroyD
    pack .d
    update
    winfo exists .d
} 0

# Traces on the debug variables run while the widget redraws: one that
# empties the text, one that destroys the widget.
test text-debug-var-traces {
    text .d
    pack .d
    .d insert end "a\nb\nc"
    update
    set cmd {apply {args {.d delete 1.0 end}}}
    trace add variable ::ux_textRelayout write $cmd
    .d insert end "x\ny"
    update
    trace remove variable ::ux_textRelayout write $cmd
    set r [list [.d get 1.0 end]]
    set cmd {apply {args {destroy .d}}}
    trace add variable ::ux_textRedraw write $cmd
    .d insert end z
    update
    trace remove variable ::ux_textRedraw write $cmd
    lappend r [winfo exists .d]
} [list \n 0]

test text-resize-relayout {
    text .s -width 10 -height 3
    place .s -x 0 -y 10
    .s insert end [string repeat a 25]
    update
    set r [list [.s index @0,2]]
    place .s -width 5 -height 2
    update
    lappend r [.s index @0,1] [.s yview]
    destroy .s
    set r
} {1.20 1.5 {0 0.384615}}
test text-destroy-with-redraw-queued {
    text .q
    pack .q
    .q insert end abc
    .q tag add x 1.0 1.2
    destroy .q
    update
    winfo exists .q
} 0
test text-rename-deletes {
    text .r
    rename .r {}
    winfo exists .r
} 0

testDone
