# startup.tcl --
#
#	What the application initialisation leaves in the interpreter: the
#	shell's variables for a script, SQLite, the package Ux and its script
#	library.

source [file join [file dirname [info script]] testlib.tcl]

test startup-vars {list $argv $argc [file tail $argv0] $tcl_interactive} \
    {{} 0 startup.tcl 0}

test startup-sqlite-package {
    expr {[package require Sqlite3] eq [package present sqlite3]}
} 1
test startup-sqlite-command {
    sqlite3 db :memory:
    db eval {create table t(a, b); insert into t values(1, 'one'), (2, 'two')}
    set rows [db eval {select b from t order by a}]
    db close
    set rows
} {one two}

testTable startup-ux {
    {{package require Ux} 8.5}
    {{package present Ux} 8.5}
    {{set ux_version} 8.5}
    {{file exists [file join $ux_library ux.tcl]} 1}
}

testDone
