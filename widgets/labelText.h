/*
 * labelText.h --
 *
 *	The one-row text that labels, buttons, check and radio buttons and
 *	menu buttons show (-text or -textvariable, -width, -height,
 *	-underline): its size request and its drawing in the colours of the
 *	widget's state.  Newlines and tabs count as characters of the row.
 *	Each widget places the text itself and adds its indicator.
 */

#ifndef UX_LABELTEXT_H
#define UX_LABELTEXT_H

#include "widget.h"

/* Asks for the size of a one-row text widget: width columns when above 0,
 * else the text's own width, plus extraColumns (an indicator); height rows
 * when above 0, else one.  Returns the bytes of text (NULL: empty). */
int Ux_RequestLabelSize(UxWindowRecord *winPtr, const char *text, int width,
	int height, int extraColumns);

/* The columns of the part of text (numBytes long; NULL: none) that fits
 * in the window's width, with its bytes in *bytesFitPtr. */
int Ux_FitLabelText(UxWindowRecord *winPtr, const char *text, int numBytes,
	int *bytesFitPtr);

/* Clears the window in colors and draws bytesFit of text (NULL: nothing)
 * from (x, y); in the normal state the character of index underline again
 * in underlineFg and underlineAttributes.  Leaves colors set. */
void Ux_DisplayLabelText(UxWindowRecord *winPtr, const char *text,
	int bytesFit, int x, int y, Ux_Uid state, int underline,
	const UxColors &colors, int underlineFg, int underlineAttributes);

#endif /* UX_LABELTEXT_H */
