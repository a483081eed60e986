/*
 * fuzz_text.cc --
 *
 *	Text indices and search patterns: a text widget filled with the
 *	input's first field, then index, search, get, insert, delete, mark,
 *	tag, view and compare sub-commands with the fuzzed words, and a
 *	screen update after each (layout and display of whatever the text
 *	now holds).
 *
 *	Input: fields separated by 0x1f; the first is the text, each other
 *	one an operation byte and its words separated by 0x1e.
 */

#include "harness.h"

#include <string>

namespace {

const char *const kSearchSwitches[] = {
    "-forward", "-backward", "-exact", "-regexp", "-nocase", "--"
};

const char *const kCompareOps[] = {"<", "<=", "==", ">=", ">", "!=", "=<"};

const char *const kWrapModes[] = {"char", "none", "word", "bogus"};

std::string
Word(const std::vector<std::string> &words, size_t i)
{
    return i < words.size() ? words[i] : std::string("insert");
}

}  // namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 8192) {
	return 0;
    }
    std::vector<std::string> fields = fuzz::Split(data, size, '\x1f', 48);
    fuzz::Session session(0);

    session.eval("text .t -width 12 -height 4 -yscrollcommand sink "
	    "-xscrollcommand sink; pack .t; .t tag configure hot -underline 1");
    session.call({".t", "insert", "end", fields[0]});
    session.eval("update");

    for (size_t f = 1; f < fields.size(); f++) {
	const std::string &field = fields[f];
	if (field.empty()) {
	    continue;
	}
	unsigned char op = (unsigned char) field[0];
	std::vector<std::string> w = fuzz::Split(
		(const uint8_t *) field.data() + 1, field.size() - 1, '\x1e', 4);
	std::string a = Word(w, 0), b = Word(w, 1), c = Word(w, 2);

	switch (op % 14) {
	case 0:
	    session.call({".t", "index", a});
	    break;
	case 1: {
	    /* Switches from the high bits, then pattern, start ?stop?. */
	    std::vector<std::string> words = {".t", "search"};
	    for (int s = 0; s < 6; s++) {
		if (op & (0x10 << (s % 4)) && (s < 4 || (op & 1))) {
		    words.push_back(kSearchSwitches[(s + op / 16) % 6]);
		}
	    }
	    if (op & 8) {
		words.push_back("-count");
		words.push_back("::n");
	    }
	    words.push_back(a);
	    words.push_back(b);
	    if (w.size() > 2) {
		words.push_back(c);
	    }
	    session.call(words);
	    break;
	}
	case 2:
	    session.call({".t", "get", a, b});
	    break;
	case 3:
	    session.call({".t", "insert", a, b, (op & 16) ? "hot" : ""});
	    break;
	case 4:
	    session.call({".t", "delete", a, b});
	    break;
	case 5:
	    session.call({".t", "mark", "set", (op & 16) ? "m" : b, a});
	    session.call({".t", "mark", "gravity", "m", (op & 32) ? "left"
		    : "right"});
	    break;
	case 6:
	    session.call({".t", "tag", (op & 16) ? "remove" : "add",
		    (op & 32) ? "sel" : "hot", a, b});
	    session.call({".t", "tag", "nextrange", "hot", a, b});
	    session.call({".t", "tag", "ranges", "sel"});
	    break;
	case 7:
	    session.call({".t", "see", a});
	    break;
	case 8:
	    session.call({".t", "compare", a, kCompareOps[(op >> 4) % 7], b});
	    break;
	case 9:
	    session.call({".t", "yview", (op & 16) ? "-pickplace" : a});
	    session.call({".t", "yview", "scroll", a, (op & 32) ? "pages"
		    : "units"});
	    session.call({".t", "xview", "moveto", b});
	    break;
	case 10:
	    session.call({".t", "bbox", a});
	    session.call({".t", "dlineinfo", b});
	    break;
	case 11:
	    session.call({".t", "configure", "-wrap", kWrapModes[(op >> 4) % 4],
		    "-tabs", a});
	    break;
	case 12:
	    session.call({".t", "mark", "unset", a});
	    session.call({".t", "mark", "next", b});
	    session.call({".t", "mark", "previous", c});
	    break;
	case 13:
	    session.call({".t", "tag", "delete", (op & 16) ? "sel" : "hot"});
	    session.call({".t", "tag", "names", a});
	    break;
	}
	session.eval("update");
    }
    return 0;
}
