/*
 * terminal_types_test.cc --
 *
 *	pelmo on terminal types that need care: one that cannot address the
 *	cursor is refused, line drawing on a PC-ANSI terminal in a UTF-8
 *	locale, and a terminal whose size changes while pelmo runs.
 */

#include "ready.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/*
 * A terminal that cannot address the cursor (dumb, as editor shell
 * buffers and CI logs are) is refused like one curses cannot use: the
 * same message and status, and no screenful of blanks.
 */
TEST(TerminalTypes, CursorlessTerminalIsRefused)
{
    for (const char *term : {"dumb", "nosuchterminal"}) {
	SCOPED_TRACE(term);
	ux::TermOptions options;
	options.term = term;
	ux::Terminal t({ux::scriptFile(
		"puts stderr [info exists ux_library]\n")}, options);
	EXPECT_EQ(t.waitExit(), 0);
	EXPECT_EQ(t.errorText(), std::string("curses cannot start on terminal \"")
		+ term + "\"\n1\n");
	EXPECT_EQ(t.output().find_first_not_of(" \r\n"), std::string::npos)
		<< "wrote to the terminal: " << t.output().size() << " bytes";
    }
}

/*
 * Line drawing on TERM=ansi in a UTF-8 locale comes out as the UTF-8
 * box characters, not as Latin-1 letters of the code page's bytes.
 */
TEST(TerminalTypes, AnsiLineDrawingInUtf8)
{
    ux::TermOptions options;
    options.term = "ansi";
    auto t = StartReady(
	    "frame .f -width 6 -height 3 -border"
	    " {ulcorner hline urcorner vline lrcorner hline llcorner vline}\n"
	    "place .f -x 1 -y 1", options);
    EXPECT_EQ(t->cells(1, 1, 6), "┌────┐") << t->dump();
    EXPECT_EQ(t->cells(2, 1, 1), "│") << t->dump();
    EXPECT_EQ(t->cells(3, 1, 6), "└────┘") << t->dump();
}

} // namespace
