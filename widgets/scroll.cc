/*
 * scroll.cc --
 *
 *	View requests made into clamped first units (see scroll.h).
 */

#include "scroll.h"

int
Ux_ClampUnits(double where, int low, int high)
{
    if (high < low) {
	high = low;
    }
    if (!(where >= low)) {	/* Not a number too. */
	return low;
    }
    if (where > high) {
	return high;
    }
    return (int) where;
}

int
Ux_ScrollPage(int shown)
{
    return (shown > 2) ? shown - 2 : 1;
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_ScrollTarget --
 *
 *	Turns the moveto and scroll forms of a view command into the new
 *	first unit of the view.
 *
 * Results:
 *	TCL_OK with *firstPtr in 0 .. view.maxFirst (0 when that is below
 *	0), or TCL_ERROR with the parser's message.
 *
 *----------------------------------------------------------------------
 */

int
Ux_ScrollTarget(
    Tcl_Interp *interp,
    int argc,			/* Words of the whole widget command. */
    const char **argv,
    const UxScrollView &view,	/* The axis scrolled. */
    int *firstPtr)		/* Out: the new first unit. */
{
    double fraction, where;
    int count;

    switch (Ux_GetScrollInfo(interp, argc, argv, &fraction, &count)) {
    case UX_SCROLL_MOVETO:
	where = view.total * fraction + view.moveToRound;
	break;
    case UX_SCROLL_PAGES:
	where = view.first + (double) count * view.page;
	break;
    case UX_SCROLL_UNITS:
	where = view.first + (double) count;
	break;
    default:
	return TCL_ERROR;
    }
    *firstPtr = Ux_ClampUnits(where, 0, view.maxFirst);
    return TCL_OK;
}
