/*
 * scroll.h --
 *
 *	The arithmetic of views that the widgets share: a view request of
 *	"xview" or "yview" ("moveto fraction", "scroll n units", "scroll n
 *	pages") turned into a clamped first unit.  (Sizes in cells are cut
 *	by the core's Ux_ClampCells.)
 *
 *	A view along one axis shows part of a run of units (items, rows,
 *	characters, columns) from its first unit on.  Every widget clamps
 *	the same way: the request is worked out in floating point (a huge
 *	fraction or count, "inf" included, is a number), then cut to
 *	0 .. the view's highest first unit, so that nothing overflows or
 *	scrolls the wrong way.
 */

#ifndef UX_SCROLL_H
#define UX_SCROLL_H

#include "ux.h"

/* One axis of a widget's view, as a scroll request sees it. */
struct UxScrollView {
    int first;			/* The unit shown first now. */
    int page;			/* Units "scroll 1 pages" moves. */
    int total;			/* Units "moveto 1" reaches. */
    int maxFirst;		/* Highest first unit allowed (the lowest
				 * is 0; below 0 means 0). */
    double moveToRound;		/* Added to "moveto"'s product before it
				 * is truncated (0, or 0.5 to round). */
};

/*
 * The words argv[2] ... of "xview" or "yview" read by Ux_GetScrollInfo,
 * turned into the view's new first unit: moveto f gives total x f (plus
 * moveToRound), scroll n pages first + n x page, scroll n units first + n;
 * the result is lowered to maxFirst, then raised to 0.  TCL_OK with
 * *firstPtr, or TCL_ERROR with Ux_GetScrollInfo's message.
 */
int Ux_ScrollTarget(Tcl_Interp *interp, int argc, const char **argv,
	const UxScrollView &view, int *firstPtr);

/* A unit count in floating point as an int within low .. high (high
 * wins when low > high; not a number gives low). */
int Ux_ClampUnits(double where, int low, int high);

/* What "scroll 1 pages" moves in a view of shown units: all but two (the
 * last two stay in sight), at least one. */
int Ux_ScrollPage(int shown);

#endif /* UX_SCROLL_H */
