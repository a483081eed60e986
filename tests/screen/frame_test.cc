/*
 * frame_test.cc --
 *
 *	Frames and toplevels as the terminal shows them: the background,
 *	the border along the window's actual size (also after it changes and
 *	once it is removed), children packed inside the border, and a placed
 *	toplevel above the main window.
 */

#include "ready.h"
#include "terminal.h"

#include <gtest/gtest.h>

/* For the COLOR_* numbers only; no curses macros in C++ code. */
#define NCURSES_NOMACROS
#include <curses.h>

#include <memory>
#include <string>

namespace {

const char *kBoxBorder =
	"{ulcorner hline urcorner vline lrcorner hline llcorner vline}";

TEST(Frame, BorderAndBackground)
{
    auto t = StartReady(std::string("frame .f -width 8 -height 4 -bg blue -border ")
	    + kBoxBorder + "\nplace .f -x 2 -y 1\n"
	    "bind all <Key-q> exit\n");

    EXPECT_EQ(t->cells(0, 1, 10), "          ") << t->dump();
    EXPECT_EQ(t->cells(1, 1, 10), " ┌──────┐ ") << t->dump();
    EXPECT_EQ(t->cells(2, 1, 10), " │      │ ");
    EXPECT_EQ(t->cells(3, 1, 10), " │      │ ");
    EXPECT_EQ(t->cells(4, 1, 10), " └──────┘ ");
    EXPECT_EQ(t->cells(5, 1, 10), "          ");

    /* Inside and border in the frame's colours, outside in the main's. */
    EXPECT_EQ(t->cell(2, 4).bg, COLOR_BLUE);
    EXPECT_EQ(t->cell(1, 2).bg, COLOR_BLUE);
    EXPECT_EQ(t->cell(1, 2).fg, COLOR_WHITE);
    EXPECT_NE(t->cell(2, 11).bg, COLOR_BLUE);

    t->type("q");
    EXPECT_EQ(t->waitExit(), 0) << t->errorText();
}

TEST(Frame, BorderFollowsTheSizeAndGoes)
{
    auto t = StartReady("frame .f -width 6 -height 3 -border {+ - |}\n"
	    "place .f -x 0 -y 0\n"
	    "bind all <Key-w> {.f configure -width 9 -height 4}\n"
	    "bind all <Key-n> {.f configure -border {}}\n"
	    "bind all <Key-q> exit\n");

    EXPECT_EQ(t->cells(0, 0, 10), "+----+    ") << t->dump();
    EXPECT_EQ(t->cells(1, 0, 10), "|    |    ");
    EXPECT_EQ(t->cells(2, 0, 10), "+----+    ");

    t->type("w");
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cells(3, 0, 10) == "+-------+ ";
    })) << t->dump();
    EXPECT_EQ(t->cells(0, 0, 10), "+-------+ ");
    EXPECT_EQ(t->cells(1, 0, 10), "|       | ");
    EXPECT_EQ(t->cells(2, 0, 10), "|       | ");

    t->type("n");
    ASSERT_TRUE(t->waitUntil([&] {
	return t->cells(0, 0, 10) == "          ";
    })) << t->dump();
    EXPECT_EQ(t->cells(3, 0, 10), "          ");

    t->type("q");
    EXPECT_EQ(t->waitExit(), 0) << t->errorText();
}

/* A child packed into a bordered frame sits inside the border, and the
 * frame is as large as the child plus the border. */
TEST(Frame, PackedInsideTheBorder)
{
    auto t = StartReady("frame .o -border {+ - |}\n"
	    "frame .o.i -width 4 -height 1 -bg red\n"
	    "pack .o.i\npack .o\n"
	    "bind all <Key-q> exit\n");

    EXPECT_EQ(t->cells(0, 36, 8), " +----+ ") << t->dump();
    EXPECT_EQ(t->cells(1, 36, 8), " |    | ");
    EXPECT_EQ(t->cells(2, 36, 8), " +----+ ");
    for (int col = 38; col < 42; col++) {
	EXPECT_EQ(t->cell(1, col).bg, COLOR_RED) << col;
    }
    EXPECT_NE(t->cell(1, 37).bg, COLOR_RED);
    EXPECT_NE(t->cell(1, 42).bg, COLOR_RED);

    t->type("q");
    EXPECT_EQ(t->waitExit(), 0) << t->errorText();
}

/* A placed and raised toplevel is drawn above what "." holds beneath it
 * (a new toplevel joins the bottom of the stacking order). */
TEST(Frame, ToplevelAboveTheMainWindow)
{
    auto t = StartReady("frame .big -width 20 -height 6 -bg blue\n"
	    "place .big -x 25 -y 8\n"
	    "toplevel .t -width 5 -height 3 -bg green -border {+ - |}\n"
	    "place .t -x 30 -y 10\nraise .t\n"
	    "bind all <Key-q> exit\n");

    EXPECT_EQ(t->cells(10, 29, 7), " +---+ ") << t->dump();
    EXPECT_EQ(t->cells(11, 29, 7), " |   | ");
    EXPECT_EQ(t->cells(12, 29, 7), " +---+ ");
    EXPECT_EQ(t->cell(11, 32).bg, COLOR_GREEN);
    EXPECT_EQ(t->cell(11, 29).bg, COLOR_BLUE);

    t->type("q");
    EXPECT_EQ(t->waitExit(), 0) << t->errorText();
}

}  // namespace
