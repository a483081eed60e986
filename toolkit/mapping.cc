/*
 * mapping.cc --
 *
 *	Mapping, placement, stacking and focus.  (Being built: only what
 *	start-up and destruction need so far.)
 */

#include "ux.h"

void
UxFixToplevelFocus(UxWindowRecord *topPtr)
{
    (void) topPtr;
}
