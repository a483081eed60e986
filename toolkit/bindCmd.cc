/*
 * bindCmd.cc --
 *
 *	Binding tags and the bind and bindtags commands.  (Being built.)
 */

#include "ux.h"

void
UxBindEventProc(UxWindowRecord *winPtr, UxEventRecord *eventPtr)
{
    (void) winPtr;
    (void) eventPtr;
}

void
UxFreeBindtags(UxWindowRecord *winPtr)
{
    winPtr->bindtags = NULL;
    winPtr->numBindtags = 0;
}
