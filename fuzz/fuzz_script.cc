/*
 * fuzz_script.cc --
 *
 *	A random script over every widget kind: the input is read as a
 *	program whose steps create windows, configure their options, call
 *	their sub-commands, arrange them with the geometry managers, bind
 *	scripts that destroy, rename, re-manage or wait, change linked
 *	variables and send key and button events, each with odd arguments
 *	(huge and negative numbers, 1e300, inf, nan, empty words, unbalanced
 *	braces, non-ASCII and long strings).
 *
 *	Option and sub-command names are not listed here: they are read
 *	from the toolkit itself ("configure" with no arguments, and the
 *	"must be ..." list of the message for an unknown word), so every
 *	widget kind is covered as it is built.
 */

#include "harness.h"

#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

namespace {

const char *const kKinds[] = {
    "label", "button", "checkbutton", "radiobutton", "entry", "frame",
    "toplevel", "message", "scrollbar", "listbox", "menu", "menubutton",
    "tree", "text"
};

const char *const kPaths[] = {
    ".a", ".b", ".a.b", ".a.c", ".b.d", ".t", ".t.e", ".m", ".a.b.c", "."
};

const char *const kValues[] = {
    "", "0", "1", "-1", "2", "3", "10", "2147483647", "-2147483648",
    "2147483648", "4294967295", "1073741824", "99999999999999999999",
    "1e300", "-1e300", "inf", "-inf", "nan", "0x7fffffff", "010", "08",
    " 5 ", "{", "}", "{}", "[", "]", "\\", "\"", "$", "\xc3\xa9",
    "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", "\xff\xfe", "\t", "\n", "a b c",
    "{a b} c", "end", "end+1", "end-99999", "@0,0", "@-1,-1",
    "@99999,99999", "1.0", "0.0", "-5.3", "2.end", "insert", "sel.first",
    "active", "anchor", "red", "blue", "black", "none", "center", "n",
    "se", "both", "x", "y", "left", "right", "top", "bottom", "raised",
    "sunken", "normal", "disabled", "word", "char", ".", ".a", ".a.b",
    "-", "--", "-1.5", "0.5", "1.5", "true", "no", "%W", "-command",
    "-text", "-1073741824", "65535", "-0", "+5", "1 2", "1.0 2.0",
    "insert +2147483647 chars", "1.0 lineend", "unit", "page", "moveto",
    "scroll", "root", "0.999999", "1e-300", "command", "cascade",
    "separator", "checkbutton", "radiobutton", "*", "?", "all",
};

/* Scripts for commands, bindings, traces and idle callbacks; "%W" is the
 * window the script belongs to (substituted here for the non-bindings). */
const char *const kScripts[] = {
    "", "destroy %W", "destroy .", "rename %W {}", "pack %W",
    "pack %W -padx 1073741824 -ipady 1073741824",
    "place %W -x 2147483647 -width 2147483647", "grid %W -row 999999",
    "update", "update idletasks", "focus %W", "focus .", "incr ::n",
    "after 0 {destroy %W}", "after idle {pack forget %W}",
    "%W configure -width 2147483647", "bind %W <Destroy> {destroy .}",
    "error boom", "break", "continue", "unset -nocomplain ::v",
    "set ::v {}", "set ::v 1e300", "raise %W", "lower %W", "destroy .a",
    "%W invoke", "%W delete 0 end", "option add *background red",
    "bindtags %W {}", "pack forget %W", "place forget %W",
    "grid forget %W", "destroy [winfo parent %W]", "rename .a {}",
    "%W configure -textvariable ::v -variable ::v", "focus .t",
    "grid propagate . 0", "pack propagate . 0", "set ::w [%W cget -text]",
};

/*
 * Scripts that only a dying window's own bindings get: a wait on a window
 * whose destruction has begun must return at once.
 */
const char *const kDyingScripts[] = {
    "tkwait window %W", "tkwait visibility %W",
};

const char *const kEvents[] = {
    "<Destroy>", "<Map>", "<Unmap>", "<Expose>", "<FocusIn>", "<FocusOut>",
    "<Key>", "<Button-1>", "<ButtonRelease-1>", "<BarCode>", "<Return>",
    "<Control-a>", "a", "<Key-Tab>", "<Button>", "<Control>",
};

const char *const kGeometry[] = {"pack", "place", "grid"};

class Reader {
public:
    Reader(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    bool more() const { return pos_ < size_; }
    unsigned byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    template <typename T, size_t N>
    const T &pick(const T (&table)[N]) { return table[byte() % N]; }
    template <typename T>
    const T &pick(const std::vector<T> &table) {
	static const T empty{};
	return table.empty() ? empty : table[byte() % table.size()];
    }
private:
    const uint8_t *data_;
    size_t size_;
    size_t pos_ = 0;
};

/* Words that the toolkit lists for a command, cached by command text. */
std::map<std::string, std::vector<std::string>> discovered;

std::vector<std::string>
ParseMustBe(const std::string &message)
{
    std::vector<std::string> names;
    size_t p = message.find("must be ");

    if (p == std::string::npos) {
	return names;
    }
    std::string list = message.substr(p + 8);
    std::string word;
    for (size_t i = 0; i <= list.size(); i++) {
	char c = i < list.size() ? list[i] : ',';
	if (c == ',' || c == ' ') {
	    if (!word.empty() && word != "or") {
		names.push_back(word);
	    }
	    word.clear();
	} else {
	    word += c;
	}
    }
    return names;
}

/*
 * The sub-commands (or option words) a command takes, read from its
 * answer to a word it cannot know; key names the command's kind.
 */
const std::vector<std::string> &
Discover(fuzz::Session &session, const std::string &key,
	std::vector<std::string> probe)
{
    auto it = discovered.find(key);
    if (it != discovered.end() && !it->second.empty()) {
	return it->second;
    }
    std::vector<Tcl_Obj *> objv;
    for (const std::string &w : probe) {
	objv.push_back(Tcl_NewStringObj(w.data(), (int) w.size()));
	Tcl_IncrRefCount(objv.back());
    }
    Tcl_EvalObjv(session.interp, (int) objv.size(), objv.data(),
	    TCL_EVAL_GLOBAL);
    for (Tcl_Obj *o : objv) {
	Tcl_DecrRefCount(o);
    }
    std::vector<std::string> names =
	    ParseMustBe(Tcl_GetStringResult(session.interp));
    Tcl_ResetResult(session.interp);
    return discovered[key] = names;
}

/* The option names of a window, from its configure list. */
std::vector<std::string>
Options(fuzz::Session &session, const std::string &path)
{
    std::vector<std::string> names;

    if (Tcl_VarEval(session.interp, "lmap o [", path.c_str(),
	    " configure] {lindex $o 0}", (char *) NULL) == TCL_OK) {
	int count;
	const char **words;
	if (Tcl_SplitList(NULL, Tcl_GetStringResult(session.interp), &count,
		&words) == TCL_OK) {
	    names.assign(words, words + count);
	    Tcl_Free((char *) words);
	}
    }
    Tcl_ResetResult(session.interp);
    return names;
}

std::string
ClassOf(fuzz::Session &session, const std::string &path)
{
    std::string cls;

    if (Tcl_VarEval(session.interp, "winfo class ", path.c_str(),
	    (char *) NULL) == TCL_OK) {
	cls = Tcl_GetStringResult(session.interp);
    }
    Tcl_ResetResult(session.interp);
    return cls;
}

std::string
Substitute(const std::string &script, const std::string &path)
{
    std::string out;

    for (size_t i = 0; i < script.size(); i++) {
	if (script[i] == '%' && i + 1 < script.size() && script[i + 1] == 'W') {
	    out += path;
	    i++;
	} else {
	    out += script[i];
	}
    }
    return out;
}

/* A word for an argument: a table value, a number, a path, a script. */
std::string
Value(Reader &in, const std::string &path)
{
    unsigned kind = in.byte();
    size_t n = sizeof(kValues) / sizeof(kValues[0]);

    if (kind < n) {
	return kValues[kind];
    }
    switch (kind % 6) {
    case 0: {
	int32_t v = (int32_t) (in.byte() | in.byte() << 8 | in.byte() << 16
		| in.byte() << 24);
	return std::to_string(v);
    }
    case 1:
	return in.pick(kPaths);
    case 2:
	return Substitute(in.pick(kScripts), path);
    case 3:
	return std::string(1000 + in.byte() * 40, 'x');
    case 4:
	return std::to_string(in.byte()) + "." + std::to_string(in.byte());
    default: {
	std::string s;
	for (unsigned i = 0, len = in.byte() % 12; i < len; i++) {
	    s += (char) in.byte();
	}
	return s;
    }
    }
}

/* Option names of each widget kind, read once from a window of it. */
std::map<std::string, std::vector<std::string>> kindOptions;

/*
 * Reads, once, what every command takes: the options of each widget kind,
 * its sub-commands, the geometry managers' sub-commands and options.
 */
void
DiscoverAll(fuzz::Session &session)
{
    if (!kindOptions.empty()) {
	return;
    }
    session.eval("frame .probeMaster");
    for (const char *kind : kKinds) {
	if (session.call({kind, ".probe"}) != TCL_OK) {
	    continue;
	}
	kindOptions[kind] = Options(session, ".probe");
	Discover(session, "w " + ClassOf(session, ".probe"),
		{".probe", "\x01"});
	session.eval("destroy .probe");
    }
    for (const char *mgr : kGeometry) {
	Discover(session, mgr, {mgr, "\x01"});
	Discover(session, std::string(mgr) + " -",
		{mgr, "configure", ".probeMaster", "-\x01", "1"});
    }
    Discover(session, "winfo", {"winfo", "\x01", "."});
    session.eval("destroy .probeMaster");
}

void
Step(fuzz::Session &session, Reader &in)
{
    unsigned op = in.byte() % 20;
    std::string path = in.pick(kPaths);
    std::string cls = ClassOf(session, path);

    switch (op) {
    case 0: {					/* create */
	std::string kind = in.pick(kKinds);
	std::vector<std::string> words = {kind, path};
	for (unsigned i = 0, n = in.byte() % 3; i < n; i++) {
	    words.push_back(in.pick(kindOptions[kind]));
	    words.push_back(Value(in, path));
	}
	session.call(words);
	break;
    }
    case 1: {					/* configure */
	std::vector<std::string> opts = Options(session, path);
	session.call({path, "configure", in.pick(opts), Value(in, path)});
	break;
    }
    case 2: {					/* cget */
	std::vector<std::string> opts = Options(session, path);
	session.call({path, "cget", in.pick(opts)});
	break;
    }
    case 3:					/* a sub-command */
    case 4: {
	if (cls.empty()) {
	    break;
	}
	const std::vector<std::string> &subs =
		Discover(session, "w " + cls, {path, "\x01"});
	std::vector<std::string> words = {path, in.pick(subs)};
	for (unsigned i = 0, n = in.byte() % 5; i < n; i++) {
	    words.push_back(Value(in, path));
	}
	session.call(words);
	break;
    }
    case 5: {					/* geometry manager */
	std::string mgr = in.pick(kGeometry);
	const std::vector<std::string> &opts = Discover(session, mgr + " -",
		{mgr, "configure", ".", "-\x01", "1"});
	std::vector<std::string> words = {mgr, "configure", path};
	for (unsigned i = 0, n = in.byte() % 4; i < n; i++) {
	    words.push_back(in.pick(opts));
	    words.push_back(Value(in, path));
	}
	session.call(words);
	break;
    }
    case 6: {					/* geometry sub-command */
	std::string mgr = in.pick(kGeometry);
	const std::vector<std::string> &subs =
		Discover(session, mgr, {mgr, "\x01"});
	std::vector<std::string> words = {mgr, in.pick(subs), path};
	for (unsigned i = 0, n = in.byte() % 4; i < n; i++) {
	    words.push_back(Value(in, path));
	}
	session.call(words);
	break;
    }
    case 7: {					/* bind */
	static const char *const kTags[] = {"", "class", "all", "."};
	std::string tag = in.pick(kTags);
	std::string event = in.pick(kEvents);
	std::string script = in.pick(kScripts);
	if (tag.empty()) {
	    tag = path;
	} else if (tag == "class") {
	    tag = cls.empty() ? "Frame" : cls;
	}
	if (event == "<Destroy>" && (in.byte() & 7) == 0) {
	    script = in.pick(kDyingScripts);
	}
	session.call({"bind", tag, event, script});
	break;
    }
    case 8:					/* destroy */
	session.call({"destroy", path});
	break;
    case 9:					/* rename */
	switch (in.byte() % 3) {
	case 0:
	    session.call({"rename", path, ""});
	    break;
	case 1:
	    session.call({"rename", path, "::renamed"});
	    break;
	default:
	    session.call({"rename", "::renamed", path});
	    break;
	}
	break;
    case 10:					/* update */
	session.call({"update"});
	break;
    case 11:
	session.call({"update", "idletasks"});
	break;
    case 12:					/* focus */
	session.call({"focus", path});
	break;
    case 13:					/* linked variables */
	switch (in.byte() % 4) {
	case 0:
	    session.call({"set", in.byte() & 1 ? "::v" : "::w", Value(in,
		    path)});
	    break;
	case 1:
	    session.call({"unset", "-nocomplain", "::v"});
	    break;
	case 2:
	    session.call({"trace", "add", "variable", "::v", "write unset",
		    Substitute(in.pick(kScripts), path) + " ;#"});
	    break;
	default:
	    session.call({"array", "set", "::w", "{a 1}"});
	    break;
	}
	break;
    case 14: {					/* key and button events */
	unsigned b = in.byte();
	if (b < 0xC0) {
	    int key = b < 0x80 ? (int) b : 256 + (int) (b - 0x80) * 2;
	    session.send(UX_KEY, uxMainPtr && uxMainPtr->focusWindow
		    ? uxMainPtr->focusWindow->pathName : NULL, key,
		    key >= 0x20 && key < 0x7F, key);
	} else {
	    int x = (int) in.byte() - 8, y = (int) in.byte() - 8;
	    session.send((b & 1) ? UX_BUTTON_RELEASE : UX_BUTTON_PRESS,
		    path.c_str(), ((b >> 1) & 3) % 3 + 1, x, y, x, y);
	}
	break;
    }
    case 15:					/* after */
	session.call({"after", in.byte() & 1 ? "idle" : "0",
		Substitute(in.pick(kScripts), path)});
	break;
    case 16:					/* raise, lower */
	session.call({in.byte() & 1 ? "raise" : "lower", path,
		in.pick(kPaths)});
	break;
    case 17: {					/* winfo */
	const std::vector<std::string> &subs =
		Discover(session, "winfo", {"winfo", "\x01", "."});
	session.call({"winfo", in.pick(subs), path});
	break;
    }
    case 18:					/* options and tags */
	if (in.byte() & 1) {
	    session.call({"option", "add", "*" + Value(in, path),
		    Value(in, path)});
	} else {
	    session.call({"bindtags", path, Value(in, path)});
	}
	break;
    case 19:					/* menus and linked entries */
	session.call({path, "add", in.pick(kValues), "-label", Value(in, path),
		"-command", Substitute(in.pick(kScripts), path), "-variable",
		"::v"});
	session.call({path, "post", Value(in, path), Value(in, path)});
	break;
    }
    session.serve(2000);
}

}  // namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096) {
	return 0;
    }
    fuzz::Session session(fuzz::WITH_LIBRARY | fuzz::KEEP_TKWAIT);
    Reader in(data, size);

    DiscoverAll(session);

    for (int steps = 0; in.more() && steps < 80 && session.alive(); steps++) {
	Step(session, in);
    }
    return 0;
}
