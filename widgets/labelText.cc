/*
 * labelText.cc --
 *
 *	The one-row text of labels, buttons and menu buttons (see
 *	labelText.h).
 */

#include "labelText.h"

#include <string.h>

/* Newlines and tabs are drawn as characters, on the one row. */
#define TEXT_FLAGS	(UX_NEWLINES_AS_TEXT | UX_NO_TAB_EXPANSION)

int
Ux_RequestLabelSize(
    UxWindowRecord *winPtr,	/* The widget's window. */
    const char *text,		/* -text or the variable's value, or NULL. */
    int width,			/* -width in columns; <= 0: the text's. */
    int height,			/* -height in rows; <= 0: one row. */
    int extraColumns)		/* Beside the text: the indicator. */
{
    int numBytes, bytesUsed;

    if (text == NULL) {
	text = "";
    }
    numBytes = (int) strlen(text);
    if (width > 0) {
	width = Ux_ClampCells(width);
    } else {
	Ux_MeasureChars(winPtr->mainRecord, text, numBytes, 0,
		UX_WHOLE_WIDTH, 0, TEXT_FLAGS, &width, &bytesUsed);
	width = Ux_ClampCells(width);
    }
    height = (height > 0) ? Ux_ClampCells(height) : 1;
    Ux_GeometryRequest(winPtr, Ux_ClampCells((long long) width
	    + extraColumns), height);
    return numBytes;
}

int
Ux_FitLabelText(
    UxWindowRecord *winPtr,
    const char *text,		/* Or NULL. */
    int numBytes,		/* Bytes of text. */
    int *bytesFitPtr)		/* Out: the bytes that fit. */
{
    int textWidth = 0;

    *bytesFitPtr = 0;
    if (text != NULL) {
	Ux_MeasureChars(winPtr->mainRecord, text, numBytes, 0, winPtr->width,
		0, TEXT_FLAGS, &textWidth, bytesFitPtr);
    }
    return textWidth;
}

void
Ux_DisplayLabelText(
    UxWindowRecord *winPtr,
    const char *text,		/* Or NULL. */
    int bytesFit,		/* From Ux_FitLabelText. */
    int x, int y,		/* Where the text starts. */
    Ux_Uid state,		/* -state: underlined only when normal. */
    int underline,		/* -underline: character index, -1 none. */
    const UxColors &colors,	/* The state's colours. */
    int underlineFg,		/* -underlineforeground. */
    int underlineAttributes)	/* -underlineattributes. */
{
    Ux_SetWindowColors(winPtr, colors.fg, colors.bg, colors.attributes);
    Ux_ClearBelow(winPtr, 0, 0);
    if (text != NULL) {
	Ux_DisplayUnderlined(winPtr, text, bytesFit, x, y, 0, TEXT_FLAGS,
		state == uxNormalUid ? underline : -1, colors, underlineFg,
		underlineAttributes);
    }
}
