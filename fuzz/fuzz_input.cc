/*
 * fuzz_input.cc --
 *
 *	Terminal input: bytes typed on the terminal (keys, UTF-8, escape
 *	sequences, mouse reports), with bar-code mode on or off and with a
 *	UTF-8 or a Latin-1 terminal, into a window of every kind driven by
 *	the toolkit's class bindings.
 *
 *	Input: byte 0 selects the mode (bit 0 bar-code mode, bit 1 Latin-1
 *	terminal, bits 2-5 the focus window), bytes 1 and 2 are the bar
 *	code's start and end characters, the rest is typed.
 */

#include "harness.h"
#include "widgets.h"

#include <string>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3 || size > 2048) {
	return 0;
    }
    int mode = data[0];
    fuzz::Session session(fuzz::WITH_LIBRARY
	    | ((mode & 2) ? fuzz::LATIN1_TERMINAL : 0));

    session.eval(fuzz::kEveryWidget);
    session.eval("bind all <BarCode> {+set ::code %A}\n"
	    "bind all <Button-1> {+set ::click {%W %x %y %X %Y %b}}\n"
	    "bind all <Key> {+set ::key {%A %K %N %k}}\n");
    session.call({"focus", fuzz::kFocusWindows[((mode >> 2) & 15)
	    % (sizeof(fuzz::kFocusWindows) / sizeof(fuzz::kFocusWindows[0]))]});
    if (mode & 1) {
	session.call({"curses", "barcode", std::to_string(data[1]),
		std::to_string(data[2]), "600000"});
    }
    session.serve();

    /*
     * A final key ends whatever the input leaves open (an escape prefix,
     * a UTF-8 lead byte) at once, so that no read waits for more.
     */

    std::string typed((const char *) data + 3, size - 3);
    typed += '\001';
    fuzz::Type(typed);
    for (int i = 0; i < 100000; i++) {
	if (!Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)
		&& (!session.alive() || fuzz::PendingInput() == 0)) {
	    break;
	}
    }
    return 0;
}
