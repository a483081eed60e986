/*
 * fuzz_option.cc --
 *
 *	Option files: the input is read with "option readfile" at a
 *	priority chosen by its first byte, then a window of every kind is
 *	made (each option the command line did not give comes from the
 *	database, through its converter) and a few values are asked for.
 */

#include "harness.h"
#include "widgets.h"

#include <string>

namespace {

const char *const kPriorities[] = {
    "", "widgetDefault", "startupFile", "userDefault", "interactive", "0",
    "100", "101", "-1", "0x40", "010", " 5", "w", "i", "4294967316", "+7",
};

}  // namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 8192) {
	return 0;
    }
    fuzz::Session session(0);
    fuzz::WriteScratchFile("options", data + 1, size - 1);

    const char *priority = kPriorities[data[0] % (sizeof(kPriorities)
	    / sizeof(kPriorities[0]))];
    if (priority[0] != '\0') {
	session.call({"option", "readfile", "options", priority});
    } else {
	session.call({"option", "readfile", "options"});
    }
    if (data[0] & 0x80) {
	session.call({"option", "readfile", "options", "startupFile"});
    }

    /* Each window on its own, so that one refused value spoils no other. */
    for (const std::string &line : fuzz::Split(
	    (const uint8_t *) fuzz::kEveryWidget, sizeof(fuzz::kEveryWidget) - 1,
	    '\n', 100)) {
	session.eval(line);
    }
    session.eval("frame .cf -class Custom; frame .cf.x; "
	    "toplevel .ct -class Top; pack .cf; update");
    session.call({"option", "get", ".", "background", "Background"});
    session.call({"option", "get", ".b", "text", "Text"});
    session.call({"option", "get", ".cf.x", "width", "Width"});
    if (data[0] & 0x40) {
	session.call({"option", "clear"});
	session.call({"option", "get", ".e", "foreground", "Foreground"});
    }
    return 0;
}
