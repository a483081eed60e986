/*
 * scroll_test.cc --
 *
 *	The view arithmetic the widgets share: a scroll request turned into
 *	a clamped first unit.  Tables of the request and the first unit or
 *	message it gives.
 */

#include <gtest/gtest.h>

#include "scroll.h"

#include <math.h>

#include <string>
#include <vector>

namespace {

struct ScrollCase {
    std::vector<const char *> words;	/* After "w xview". */
    int expected;			/* First unit, or -1: an error. */
    const char *message;		/* The error's message. */
};

/* A view of 100 units showing 10 (page 8) from unit 40; at most 90. */
const UxScrollView view = {40, 8, 100, 90, 0.0};

TEST(ScrollTarget, RequestsBecomeClampedFirstUnits)
{
    const ScrollCase cases[] = {
	{{"moveto", "0.5"}, 50, ""},
	{{"moveto", "0.999"}, 90, ""},
	{{"moveto", "-1"}, 0, ""},
	{{"moveto", "inf"}, 90, ""},
	{{"moveto", "-inf"}, 0, ""},
	{{"moveto", "1e300"}, 90, ""},
	{{"scroll", "1", "pages"}, 48, ""},
	{{"scroll", "-6", "pages"}, 0, ""},
	{{"scroll", "2147483647", "pages"}, 90, ""},
	{{"scroll", "-2147483648", "pages"}, 0, ""},
	{{"scroll", "3", "units"}, 43, ""},
	{{"scroll", "2147483647", "units"}, 90, ""},
	{{"moveto"}, -1,
	    "wrong # args: should be \"w xview moveto fraction\""},
	{{"scroll", "1", "lines"}, -1,
	    "bad argument \"lines\": must be units or pages"},
    };
    Tcl_Interp *interp = Tcl_CreateInterp();

    for (const ScrollCase &c : cases) {
	std::vector<const char *> argv = {"w", "xview"};
	int first = -7;

	argv.insert(argv.end(), c.words.begin(), c.words.end());
	Tcl_ResetResult(interp);
	int code = Ux_ScrollTarget(interp, (int) argv.size(), argv.data(),
		view, &first);
	std::string request = std::string(c.words[0])
		+ (c.words.size() > 1 ? std::string(" ") + c.words[1] : "");
	if (c.expected < 0) {
	    EXPECT_EQ(code, TCL_ERROR) << request;
	    EXPECT_EQ(std::string(Tcl_GetStringResult(interp)), c.message)
		    << request;
	} else {
	    EXPECT_EQ(code, TCL_OK) << request;
	    EXPECT_EQ(first, c.expected) << request;
	}
    }
    Tcl_DeleteInterp(interp);
}

TEST(ScrollTarget, RoundingAndEmptyViews)
{
    Tcl_Interp *interp = Tcl_CreateInterp();
    const char *moveto[] = {"w", "yview", "moveto", "0.5"};
    int first = -7;

    /* A tree rounds: 11 rows x 0.5 + 0.5 gives row 6. */
    ASSERT_EQ(Ux_ScrollTarget(interp, 4, moveto, {0, 2, 11, 7, 0.5},
	    &first), TCL_OK);
    EXPECT_EQ(first, 6);

    /* A view larger than its content has 0 as its only first unit. */
    ASSERT_EQ(Ux_ScrollTarget(interp, 4, moveto, {0, 1, 3, -7, 0.0},
	    &first), TCL_OK);
    EXPECT_EQ(first, 0);
    Tcl_DeleteInterp(interp);
}

TEST(ScrollArithmetic, ClampAndPage)
{
    EXPECT_EQ(Ux_ClampUnits(5.9, 0, 10), 5);
    EXPECT_EQ(Ux_ClampUnits(-0.5, 0, 10), 0);
    EXPECT_EQ(Ux_ClampUnits(NAN, 3, 10), 3);
    EXPECT_EQ(Ux_ClampUnits(1e300, 0, 10), 10);
    EXPECT_EQ(Ux_ClampUnits(4.0, 5, 2), 5);

    const int shown[][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {10, 8}};
    for (const auto &row : shown) {
	EXPECT_EQ(Ux_ScrollPage(row[0]), row[1]) << row[0];
    }
}

} // namespace
