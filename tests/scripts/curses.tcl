# curses.tcl --
#
#	The curses command on an xterm: option matching by prefix in table
#	order, every option's forms, results and messages.

source [file join [file dirname [info script]] testlib.tcl]

testTable curses-matching {
    {{curses} -error {wrong # args: should be "curses option ?arg?"}}
    {{curses {}} -error {bad option "": must be barcode, baudrate, encoding, gchar, haskey, purgeinput, refreshdelay, reversekludge, screendump or suspend}}
    {{curses x} -error {bad option "x": must be barcode, baudrate, encoding, gchar, haskey, purgeinput, refreshdelay, reversekludge, screendump or suspend}}
    {{curses barcodes} -error {bad option "barcodes": must be barcode, baudrate, encoding, gchar, haskey, purgeinput, refreshdelay, reversekludge, screendump or suspend}}
    {{curses b} {}}
    {{curses ba} {}}
    {{curses bau extra} -error {wrong # args: must be "curses bau"}}
    {{curses s} -error {wrong # args: must be "curses s filename"}}
    {{curses re 50; curses r} 50}
}

testTable curses-barcode {
    {{curses b 2 3; curses barcode} {2 3 1000}}
    {{curses barcode 4 5 20; curses barcode} {4 5 1000}}
    {{curses barcode 4 5 51; curses barcode} {4 5 51}}
    {{curses barcode 1 x} -error {expected integer but got "x"}}
    {{curses barcode} {4 5 51}}
    {{curses barc of} -error {bad or wrong # args: should be "curses barcode ?off?" or "curses barcode startChar endChar ?timeout?"}}
    {{curses barcode off; curses barcode} {}}
    {{curses barcode off} {}}
    {{curses barcode 2 2} -error {bar-code start and end characters must differ: 2 2}}
    {{catch {curses barcode 2 2}; curses barcode} {}}
    {{curses barcode 2 3 200; catch {curses barcode 7 7 500}; curses barcode} {2 3 200}}
    {{curses barcode off} {}}
}

testTable curses-baudrate {
    {{string is integer -strict [curses baudrate]} 1}
    {{curses baudrate 9600} -error {wrong # args: must be "curses baudrate"}}
}

testTable curses-encoding {
    {{curses encoding} ISO8859}
    {{curses e IBM437; curses encoding} IBM437}
    {{curses encoding ibm437} -error {no encoding "ibm437"}}
    {{curses encoding} IBM437}
    {{curses encoding ISO8859} {}}
    {{curses enc a b} -error {wrong # args: must be "curses enc ?name?"}}
}

testTable curses-gchar {
    {{string is integer -strict [curses gchar hline]} 1}
    {{curses gchar hline 45; curses g hline} 45}
    {{curses gchar nosuch} -error {bad gchar "nosuch"}}
    {{curses gchar nosuch 1} -error {bad gchar "nosuch"}}
    {{curses gchar hline dash} -error {expected integer but got "dash"}}
    {{curses gchar hline} 45}
    {{curses gchar} -error {wrong # args: must be "curses gchar charName ?value?"}}
    {{curses gc a b c} -error {wrong # args: must be "curses gc charName ?value?"}}
}

testTable curses-haskey {
    {{lindex [curses haskey] 0} Control-a}
    {{expr {[lsearch -exact [curses haskey] Up] > 0}} 1}
    {{curses haskey Up} 1}
    {{curses h Control-x} 1}
    {{curses haskey NoSuchKey} -error {invalid key symbol "NoSuchKey"}}
    {{curses ha Up Down} -error {wrong # args: should be "curses haskey ?keySym?"}}
}

testTable curses-purgeinput {
    {{curses purgeinput} {}}
    {{curses p now} -error {wrong # args: should be "curses purgeinput"}}
}

testTable curses-refreshdelay {
    {{curses refreshdelay 20; curses refreshdelay} 20}
    {{curses refreshdelay -20; curses refreshdelay} 0}
    {{curses refreshdelay 30; curses refreshdelay x} -error {expected integer but got "x"}}
    {{curses refreshdelay} 30}
    {{curses refreshdelay 1 2} -error {wrong # args: must be "curses refreshdelay ?milliseconds?"}}
    {{curses refreshdelay 0} {}}
}

testTable curses-reversekludge {
    {{curses rev} 0}
    {{curses reversekludge 1; curses rev} 1}
    {{curses reversekludge maybe} -error {expected boolean value but got "maybe"}}
    {{curses reversekludge} 1}
    {{curses reversekludge no; curses reversekludge} 0}
    {{curses rev 1 2} -error {wrong # args: must be "curses rev ?bool?"}}
}

testTable curses-screendump {
    {{curses screendump dump.txt} -error {screen dump not supported by this curses}}
    {{file exists dump.txt} 0}
    {{curses sc ~nosuchuser/dump} -error {user "nosuchuser" doesn't exist}}
    {{curses screendump} -error {wrong # args: must be "curses screendump filename"}}
}

testTable curses-suspend {
    {{curses su now} -error {wrong # args: must be "curses su"}}
    {{curses suspend} {}}
}

testDone
