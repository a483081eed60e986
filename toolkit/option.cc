/*
 * option.cc --
 *
 *	The option database.  (Being built.)
 */

#include "ux.h"

void
UxOptionWindowDeleted(UxWindowRecord *winPtr)
{
    (void) winPtr;
}

void
UxOptionClassChanged(UxWindowRecord *winPtr)
{
    (void) winPtr;
}
