/*
 * encoding_test.cc --
 *
 *	Text drawn through pelmo reaches the terminal in the terminal's
 *	encoding: whole UTF-8 sequences by default, single raw bytes when
 *	UX_USE_ENCODING names an 8-bit encoding.
 */

#include "terminal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char *kScript =
	"label .l -text \"caf\\u00e9\"; place .l -x 2 -y 1\n"
	"after idle {puts ready}\n";

TEST(Encoding, Utf8TerminalGetsWholeSequences)
{
    ux::Terminal t({ux::scriptFile(kScript)});

    ASSERT_TRUE(t.waitForError("ready")) << t.errorText();
    ASSERT_TRUE(t.waitForText("caf\xC3\xA9")) << t.dump() << t.errorText();
    EXPECT_NE(t.output().find("caf\xC3\xA9"), std::string::npos);
}

TEST(Encoding, EightBitTerminalGetsRawBytes)
{
    ux::TermOptions options;

    options.env["UX_USE_ENCODING"] = "iso8859-1";
    ux::Terminal t({ux::scriptFile(kScript)}, options);

    ASSERT_TRUE(t.waitForError("ready")) << t.errorText();
    ASSERT_TRUE(t.waitForOutput("caf\xE9", 5000)) << t.dump()
	    << t.errorText();
    EXPECT_EQ(t.output().find("caf\xC3\xA9"), std::string::npos);
}

} // namespace
