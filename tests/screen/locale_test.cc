/*
 * locale_test.cc --
 *
 *	The encoding that scripts are read in and the terminal is written in,
 *	from the locale settings: with none at all (containers, services,
 *	cron jobs) both are UTF-8; code page 437 is used where it is asked
 *	for, by the code-page setting or a locale that names it.  A letter is
 *	never drawn as a line-drawing character: what the terminal encoding
 *	cannot show takes its escape.
 */

#include "terminal.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

/* The letters u, e and a with diaeresis and acute, in UTF-8 and cp437. */
const std::string kUtf8Letters = "\xC3\xBC\xC3\xA9\xC3\xA4";
const std::string kCp437Letters = "\x81\x82\x84";

/* A label showing the letters as the script file holds them. */
std::string
LetterScript(const std::string &letters)
{
    return "label .l -text \"" + letters + "\"; place .l -x 2 -y 1\n"
	    "after idle {puts \"[encoding system] [scan [.l cget -text]"
	    " %c%c%c] ready\"}\n";
}

/* No locale variable and no code page, but for the given variables. */
ux::TermOptions
OnlyThese(const std::map<std::string, std::string> &env)
{
    ux::TermOptions options;

    options.env = env;
    for (const char *name : {"LANG", "LC_ALL", "LC_CTYPE",
	    "DOSPORT_CODEPAGE"}) {
	if (env.count(name) == 0) {
	    options.unset.push_back(name);
	}
    }
    return options;
}

/* Whether a cell holds a character of U+2500 to U+259F (box drawing and
 * blocks), whose UTF-8 forms begin E2 94, E2 95 or E2 96. */
bool
IsLineDrawing(const std::string &ch)
{
    return ch.size() == 3 && (unsigned char) ch[0] == 0xE2
	    && (unsigned char) ch[1] >= 0x94 && (unsigned char) ch[1] <= 0x96;
}

TEST(Locale, ScriptsAndTerminalFollowTheSettings)
{
    struct {
	const char *what;
	std::map<std::string, std::string> env;	/* Besides no locale. */
	std::string letters;		/* As the script file holds them. */
	const char *system;		/* encoding system */
	const char *shown;		/* Row 1 from column 2. */
    } cases[] = {
	{"no locale at all", {}, kUtf8Letters, "utf-8", "\xC3\xBC\xC3\xA9\xC3\xA4"},
	{"a UTF-8 locale", {{"LANG", "C.UTF-8"}}, kUtf8Letters, "utf-8",
		"\xC3\xBC\xC3\xA9\xC3\xA4"},
	/*
	 * An 8-bit terminal encoding whose bytes 0x81 to 0x84 the display
	 * encoding (ISO8859, the default) keeps for graphic characters: the
	 * letters take their escapes, never the corners and tees.
	 */
	{"code page 437", {{"DOSPORT_CODEPAGE", "437"}}, kCp437Letters,
		"cp437", "\\xfc\\xe9\\xe4"},
	{"a locale naming code page 437", {{"LANG", "en_US.CP437"}},
		kCp437Letters, "cp437", "\\xfc\\xe9\\xe4"},
    };

    for (const auto &c : cases) {
	ux::Terminal t({ux::scriptFile(LetterScript(c.letters))},
		OnlyThese(c.env));

	ASSERT_TRUE(t.waitForError("ready\n")) << c.what << ": "
		<< t.errorText();
	EXPECT_EQ(t.errorText(), std::string(c.system) + " 252 233 228 ready\n")
		<< c.what;
	EXPECT_TRUE(t.waitForText(c.shown)) << c.what << "\n" << t.dump();
	int row = -1, col = -1;
	EXPECT_TRUE(t.find(c.shown, &row, &col)) << c.what;
	EXPECT_EQ(row, 1) << c.what;
	EXPECT_EQ(col, 2) << c.what;
	for (int x = 0; x < t.cols(); x++) {
	    EXPECT_FALSE(IsLineDrawing(t.cell(1, x).ch)) << c.what
		    << ": a line-drawing character at column " << x;
	}
    }
}

} // namespace
