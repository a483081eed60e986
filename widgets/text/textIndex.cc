/*
 * textIndex.cc --
 *
 *	Text indices: positions in a text widget's text as index records
 *	(a line and a byte offset in it), parsed from and printed to the
 *	script forms (line.char with characters counted, marks, tag bounds,
 *	@x,y, "end", with count and start/end modifiers), moved by
 *	characters and bytes and compared.
 */

#include "text.h"

#include <ctype.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <string>

static const char *ParseCountModifier(const char *p, UxTextIndex *indexPtr);
static const char *ParseStartEndModifier(const char *p,
	UxTextIndex *indexPtr);

/* Whitespace of the index syntax; bytes of 0x80 and above never are. */
static int
IsIndexSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'
	    || c == '\r';
}

/* Clamps a line number; NULL line means "end" was chosen. */
static UxTextLine *
ClampLine(UxBTree tree, int *lineIndexPtr, int *offsetPtr)
{
    UxTextLine *linePtr;

    if (*lineIndexPtr < 0) {
	*lineIndexPtr = 0;
	*offsetPtr = 0;
    }
    if (*offsetPtr < 0) {
	*offsetPtr = 0;
    }
    linePtr = UxBTreeFindLine(tree, *lineIndexPtr);
    if (linePtr == NULL) {
	linePtr = UxBTreeFindLine(tree, UxBTreeNumLines(tree));
	*offsetPtr = 0;
    }
    return linePtr;
}

UxTextIndex *
UxTextMakeByteIndex(UxBTree tree, int lineIndex, int byteIndex,
	UxTextIndex *indexPtr)
{
    UxTextSegment *segPtr;
    int index;

    indexPtr->tree = tree;
    indexPtr->linePtr = ClampLine(tree, &lineIndex, &byteIndex);
    indexPtr->byteIndex = 0;
    if (byteIndex == 0) {
	return indexPtr;
    }
    index = 0;
    for (segPtr = indexPtr->linePtr->segPtr; ; segPtr = segPtr->nextPtr) {
	if (segPtr == NULL) {
	    /* Beyond the line: its final newline. */
	    indexPtr->byteIndex = index - 1;
	    break;
	}
	if (index + segPtr->size > byteIndex) {
	    indexPtr->byteIndex = byteIndex;
	    if (byteIndex > index && segPtr->typePtr == &uxTextCharType) {
		/* Inside a multi-byte character: on to the next one. */
		const char *start = segPtr->body.chars + (byteIndex - index);
		const char *p = Tcl_UtfPrev(start, segPtr->body.chars);
		Tcl_UniChar ch;

		p += Tcl_UtfToUniChar(p, &ch);
		indexPtr->byteIndex += (int) (p - start);
	    }
	    break;
	}
	index += segPtr->size;
    }
    return indexPtr;
}

UxTextIndex *
UxTextMakeCharIndex(UxBTree tree, int lineIndex, int charIndex,
	UxTextIndex *indexPtr)
{
    UxTextSegment *segPtr;
    int index;

    indexPtr->tree = tree;
    indexPtr->linePtr = ClampLine(tree, &lineIndex, &charIndex);
    indexPtr->byteIndex = 0;
    index = 0;
    for (segPtr = indexPtr->linePtr->segPtr; segPtr != NULL;
	    segPtr = segPtr->nextPtr) {
	if (segPtr->typePtr == &uxTextCharType) {
	    const char *start = segPtr->body.chars;
	    const char *end = start + segPtr->size;

	    for (const char *p = start; p < end; ) {
		Tcl_UniChar ch;

		if (charIndex == 0) {
		    indexPtr->byteIndex = index;
		    return indexPtr;
		}
		charIndex--;
		int n = Tcl_UtfToUniChar(p, &ch);

		p += n;
		index += n;
	    }
	} else {
	    if (charIndex < segPtr->size) {
		indexPtr->byteIndex = index;
		return indexPtr;
	    }
	    charIndex -= segPtr->size;
	    index += segPtr->size;
	}
    }
    indexPtr->byteIndex = index - 1;
    return indexPtr;
}

UxTextSegment *
UxTextIndexToSeg(const UxTextIndex *indexPtr, int *offsetPtr)
{
    UxTextSegment *segPtr;
    int offset = indexPtr->byteIndex;

    for (segPtr = indexPtr->linePtr->segPtr; offset >= segPtr->size;
	    segPtr = segPtr->nextPtr) {
	offset -= segPtr->size;
    }
    if (offsetPtr != NULL) {
	*offsetPtr = offset;
    }
    return segPtr;
}

void
UxTextPrintIndex(const UxTextIndex *indexPtr, char *string)
{
    UxTextSegment *segPtr;
    int numBytes = indexPtr->byteIndex, charIndex = 0;

    for (segPtr = indexPtr->linePtr->segPtr; ; segPtr = segPtr->nextPtr) {
	if (numBytes <= segPtr->size) {
	    break;
	}
	if (segPtr->typePtr == &uxTextCharType) {
	    charIndex += Tcl_NumUtfChars(segPtr->body.chars, segPtr->size);
	} else {
	    charIndex += segPtr->size;
	}
	numBytes -= segPtr->size;
    }
    if (segPtr->typePtr == &uxTextCharType) {
	charIndex += Tcl_NumUtfChars(segPtr->body.chars, numBytes);
    } else {
	charIndex += numBytes;
    }
    sprintf(string, "%d.%d", UxBTreeLineIndex(indexPtr->linePtr) + 1,
	    charIndex);
}

int
UxTextIndexCmp(const UxTextIndex *index1Ptr, const UxTextIndex *index2Ptr)
{
    int line1, line2;

    if (index1Ptr->linePtr == index2Ptr->linePtr) {
	if (index1Ptr->byteIndex < index2Ptr->byteIndex) {
	    return -1;
	}
	return index1Ptr->byteIndex > index2Ptr->byteIndex;
    }
    line1 = UxBTreeLineIndex(index1Ptr->linePtr);
    line2 = UxBTreeLineIndex(index2Ptr->linePtr);
    if (line1 < line2) {
	return -1;
    }
    return line1 > line2;
}

void
UxTextIndexForwBytes(const UxTextIndex *srcPtr, int count,
	UxTextIndex *dstPtr)
{
    UxTextLine *linePtr;
    int lineLength;

    if (count < 0) {
	UxTextIndexBackBytes(srcPtr, -count, dstPtr);
	return;
    }
    *dstPtr = *srcPtr;
    dstPtr->byteIndex += count;
    while (1) {
	lineLength = UxBTreeBytesInLine(dstPtr->linePtr);
	if (dstPtr->byteIndex < lineLength) {
	    return;
	}
	dstPtr->byteIndex -= lineLength;
	linePtr = UxBTreeNextLine(dstPtr->linePtr);
	if (linePtr == NULL) {
	    dstPtr->byteIndex = lineLength - 1;
	    return;
	}
	dstPtr->linePtr = linePtr;
    }
}

void
UxTextIndexBackBytes(const UxTextIndex *srcPtr, int count,
	UxTextIndex *dstPtr)
{
    if (count < 0) {
	UxTextIndexForwBytes(srcPtr, -count, dstPtr);
	return;
    }
    *dstPtr = *srcPtr;
    dstPtr->byteIndex -= count;
    while (dstPtr->byteIndex < 0) {
	UxTextLine *linePtr = UxBTreePreviousLine(dstPtr->linePtr);

	if (linePtr == NULL) {
	    dstPtr->byteIndex = 0;
	    return;
	}
	dstPtr->linePtr = linePtr;
	dstPtr->byteIndex += UxBTreeBytesInLine(linePtr);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxTextIndexForwChars --
 *
 *	Moves an index count characters forward (back for a negative
 *	count), across lines; past the end of the text it stops at "end".
 *	Zero-size segments count nothing.  dstPtr may be srcPtr.
 *
 *----------------------------------------------------------------------
 */

void
UxTextIndexForwChars(const UxTextIndex *srcPtr, int count,
	UxTextIndex *dstPtr)
{
    UxTextLine *linePtr;
    UxTextSegment *segPtr;
    int byteOffset;

    if (count < 0) {
	UxTextIndexBackChars(srcPtr, -count, dstPtr);
	return;
    }
    *dstPtr = *srcPtr;
    segPtr = UxTextIndexToSeg(dstPtr, &byteOffset);
    while (1) {
	for (; segPtr != NULL; segPtr = segPtr->nextPtr) {
	    if (segPtr->typePtr == &uxTextCharType) {
		const char *start = segPtr->body.chars + byteOffset;
		const char *end = segPtr->body.chars + segPtr->size;

		for (const char *p = start; p < end; ) {
		    Tcl_UniChar ch;

		    if (count == 0) {
			dstPtr->byteIndex += (int) (p - start);
			return;
		    }
		    count--;
		    p += Tcl_UtfToUniChar(p, &ch);
		}
	    } else if (count < segPtr->size - byteOffset) {
		dstPtr->byteIndex += count;
		return;
	    } else {
		count -= segPtr->size - byteOffset;
	    }
	    dstPtr->byteIndex += segPtr->size - byteOffset;
	    byteOffset = 0;
	}
	linePtr = UxBTreeNextLine(dstPtr->linePtr);
	if (linePtr == NULL) {
	    dstPtr->byteIndex -= 1;
	    return;
	}
	dstPtr->linePtr = linePtr;
	dstPtr->byteIndex = 0;
	segPtr = linePtr->segPtr;
    }
}

/*
 *----------------------------------------------------------------------
 *
 * UxTextIndexBackChars --
 *
 *	Moves an index count characters back (forward for a negative
 *	count), across lines: the newline of the line before is the first
 *	character reached from a line's start; before the start of the
 *	text it stops at 1.0.  dstPtr may be srcPtr.
 *
 *----------------------------------------------------------------------
 */

void
UxTextIndexBackChars(const UxTextIndex *srcPtr, int count,
	UxTextIndex *dstPtr)
{
    if (count < 0) {
	UxTextIndexForwChars(srcPtr, -count, dstPtr);
	return;
    }
    *dstPtr = *srcPtr;
    while (count > 0) {
	if (dstPtr->byteIndex == 0) {
	    UxTextLine *linePtr = UxBTreePreviousLine(dstPtr->linePtr);

	    if (linePtr == NULL) {
		return;
	    }
	    dstPtr->linePtr = linePtr;
	    dstPtr->byteIndex = UxBTreeBytesInLine(linePtr);
	}
	/* Step back over one character: find the segment ending at or
	 * after the position, then walk back within it. */
	int segStart = 0;
	UxTextSegment *segPtr, *charSegPtr = NULL;
	int charSegStart = 0;

	for (segPtr = dstPtr->linePtr->segPtr; segPtr != NULL
		&& segStart < dstPtr->byteIndex; segPtr = segPtr->nextPtr) {
	    if (segPtr->size > 0) {
		charSegPtr = segPtr;
		charSegStart = segStart;
	    }
	    segStart += segPtr->size;
	}
	if (charSegPtr->typePtr == &uxTextCharType) {
	    const char *base = charSegPtr->body.chars;
	    const char *p = base + (dstPtr->byteIndex - charSegStart);

	    dstPtr->byteIndex -= (int) (p - Tcl_UtfPrev(p, base));
	} else {
	    dstPtr->byteIndex--;
	}
	count--;
    }
}

/*
 * Reads a number with strtol in base 0; NULL when there are no digits.
 * The value is clamped to +-INT_MAX, so that a huge number keeps its sign
 * when it is narrowed to int (a line of 4294967296 is still beyond the
 * text) and can still be negated.
 */
static const char *
ReadNumber(const char *p, long *valuePtr)
{
    char *end;
    long value = strtol(p, &end, 0);

    if (value > INT_MAX) {
	value = INT_MAX;
    } else if (value < -INT_MAX) {
	value = -INT_MAX;
    }
    *valuePtr = value;
    return (end == p) ? NULL : end;
}

/* Applies the modifiers that follow a base index. */
static int
ApplyModifiers(const char *p, UxTextIndex *indexPtr)
{
    while (p != NULL && *p != 0) {
	if (IsIndexSpace(UX_UCHAR(*p))) {
	    p++;
	} else if (*p == '+' || *p == '-') {
	    p = ParseCountModifier(p, indexPtr);
	} else {
	    p = ParseStartEndModifier(p, indexPtr);
	}
    }
    return p != NULL;
}

/*
 *----------------------------------------------------------------------
 *
 * UxTextGetIndex --
 *
 *	Parses an index string.  The grammar, tried in this order:
 *
 *	  mark          the whole string is the name of a mark
 *	  tag.first     a tag bound, when the part before the last "." is
 *	  tag.last      a tag of the widget: its first character, or just
 *	                after its last one ("first"/"last" are followed
 *	                directly by modifiers: sel.first+1c)
 *	  @x,y          the character shown at column x, row y (numbers as
 *	                strtol reads them in base 0)
 *	  line.char     for a string that begins with a digit or "-": a
 *	  line.end      line from 1 and a character from 0 (numbers in base
 *	                0, clamped to the text), or the line's newline
 *	  end, e, en    the start of the final empty line
 *	  mark          a mark name as the base word (up to whitespace, "+"
 *	                or "-")
 *
 *	and after the base, any number of modifiers, blanks between:
 *
 *	  +/- count chars|lines   characters, or lines keeping the byte
 *	                          offset (any prefix of the unit word)
 *	  linestart, lineend, wordstart, wordend
 *	                          (at least five letters of the word)
 *
 * Results:
 *	TCL_OK with the index, or TCL_ERROR with "bad text index" or
 *	the message of a tag no character carries.
 *
 *----------------------------------------------------------------------
 */

int
UxTextGetIndex(Tcl_Interp *interp, UxText *textPtr, const char *string,
	UxTextIndex *indexPtr)
{
    UxBTree tree = textPtr->tree;
    const char *p;

    if (UxTextMarkNameToIndex(textPtr, string, indexPtr) == TCL_OK) {
	return TCL_OK;
    }

    /* Tag bounds: name.first or name.last. */
    const char *dot = strrchr(string, '.');

    if (dot != NULL && (strncmp(dot + 1, "first", 5) == 0
	    || strncmp(dot + 1, "last", 4) == 0)) {
	std::string name(string, dot - string);
	Tcl_HashEntry *hPtr = Tcl_FindHashEntry(&textPtr->tagTable,
		name.c_str());

	if (hPtr != NULL) {
	    UxTextTag *tagPtr = (UxTextTag *) Tcl_GetHashValue(hPtr);
	    UxTextIndex first, last;
	    UxTextSearch search;

	    UxTextMakeByteIndex(tree, 0, 0, &first);
	    UxTextMakeByteIndex(tree, UxBTreeNumLines(tree), 0, &last);
	    UxBTreeStartSearch(&first, &last, tagPtr, &search);
	    if (!UxBTreeCharTagged(&first, tagPtr)
		    && !UxBTreeNextTag(&search)) {
		Tcl_AppendResult(interp,
			"text doesn't contain any characters tagged with \"",
			name.c_str(), "\"", (char *) NULL);
		return TCL_ERROR;
	    }
	    if (dot[1] == 'f') {
		if (UxBTreeCharTagged(&first, tagPtr)) {
		    *indexPtr = first;
		} else {
		    *indexPtr = search.curIndex;
		}
		p = dot + 6;
	    } else {
		/* The search may already have found the first toggle. */
		int found = (search.segPtr != NULL);

		if (found) {
		    *indexPtr = search.curIndex;
		}
		while (UxBTreeNextTag(&search)) {
		    *indexPtr = search.curIndex;
		    found = 1;
		}
		if (!found) {
		    *indexPtr = first;
		}
		p = dot + 5;
	    }
	    goto modifiers;
	}
    }

    if (string[0] == '@') {
	long x, y;

	p = ReadNumber(string + 1, &x);
	if (p == NULL || *p != ',') {
	    goto error;
	}
	p = ReadNumber(p + 1, &y);
	if (p == NULL) {
	    goto error;
	}
	UxTextPixelIndex(textPtr, (int) x, (int) y, indexPtr);
	goto modifiers;
    }

    if (isdigit(UX_UCHAR(string[0])) || string[0] == '-') {
	long line, ch;

	p = ReadNumber(string, &line);
	if (p == NULL || *p != '.') {
	    goto error;
	}
	p++;
	if (strncmp(p, "end", 3) == 0) {
	    ch = 1000000;
	    p += 3;
	} else {
	    p = ReadNumber(p, &ch);
	    if (p == NULL) {
		goto error;
	    }
	}
	UxTextMakeCharIndex(tree, (int) line - 1, (int) ch, indexPtr);
	goto modifiers;
    }

    {
	const char *end = string;

	while (*end != 0 && !IsIndexSpace(UX_UCHAR(*end)) && *end != '+'
		&& *end != '-') {
	    end++;
	}
	std::string word(string, end - string);

	if (word[0] == 'e' && strncmp(word.c_str(), "end", word.size()) == 0
		&& word.size() <= 3) {
	    UxTextMakeByteIndex(tree, UxBTreeNumLines(tree), 0, indexPtr);
	} else if (UxTextMarkNameToIndex(textPtr, word.c_str(), indexPtr)
		!= TCL_OK) {
	    goto error;
	}
	p = end;
    }

  modifiers:
    if (ApplyModifiers(p, indexPtr)) {
	return TCL_OK;
    }

  error:
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "bad text index \"", string, "\"",
	    (char *) NULL);
    return TCL_ERROR;
}

/*
 *----------------------------------------------------------------------
 *
 * ParseCountModifier --
 *
 *	Applies a count modifier at p ("+" or "-", blanks, an integer in
 *	base 0, blanks, a unit word that is a prefix of "chars" or
 *	"lines") to the index.  Lines keep the byte offset (clamped to the
 *	new line and moved to a character boundary).
 *
 * Results:
 *	The position after the unit word, or NULL when the modifier
 *	does not parse.
 *
 *----------------------------------------------------------------------
 */

static const char *
ParseCountModifier(const char *p, UxTextIndex *indexPtr)
{
    int forward = (*p == '+');
    long count;
    const char *end;

    p++;
    while (IsIndexSpace(UX_UCHAR(*p))) {
	p++;
    }
    p = ReadNumber(p, &count);
    if (p == NULL) {
	return NULL;
    }
    while (IsIndexSpace(UX_UCHAR(*p))) {
	p++;
    }
    for (end = p; *end != 0 && !IsIndexSpace(UX_UCHAR(*end)) && *end != '+'
	    && *end != '-'; end++) {
	/* The unit word. */
    }
    size_t length = end - p;

    if (length == 0) {
	return NULL;
    }
    if (*p == 'c' && strncmp(p, "chars", length) == 0 && length <= 5) {
	if (forward) {
	    UxTextIndexForwChars(indexPtr, (int) count, indexPtr);
	} else {
	    UxTextIndexBackChars(indexPtr, (int) count, indexPtr);
	}
    } else if (*p == 'l' && strncmp(p, "lines", length) == 0
	    && length <= 5) {
	/* In long: a huge count must not wrap the line number around. */
	long lineIndex = UxBTreeLineIndex(indexPtr->linePtr);

	lineIndex += forward ? count : -count;
	if (lineIndex < 0) {
	    lineIndex = 0;
	} else if (lineIndex > INT_MAX) {
	    lineIndex = INT_MAX;
	}
	UxTextMakeByteIndex(indexPtr->tree, (int) lineIndex,
		indexPtr->byteIndex, indexPtr);
    } else {
	return NULL;
    }
    return end;
}

static int
IsWordByte(int c)
{
    return c < 0x80 && (isalnum(c) || c == '_');
}

/* The byte at an index (0 when it is no character). */
static int
ByteAt(const UxTextIndex *indexPtr)
{
    int offset;
    UxTextSegment *segPtr = UxTextIndexToSeg(indexPtr, &offset);

    return (segPtr->typePtr == &uxTextCharType)
	    ? UX_UCHAR(segPtr->body.chars[offset]) : 0;
}

/*
 *----------------------------------------------------------------------
 *
 * ParseStartEndModifier --
 *
 *	Applies linestart, lineend, wordstart or wordend (at least five
 *	letters of one of them) at p to the index.  Word bytes are ASCII
 *	letters, digits and "_"; every other byte ends a word.
 *
 * Results:
 *	The position after the word, or NULL when it is not one of the
 *	four.
 *
 *----------------------------------------------------------------------
 */

static const char *
ParseStartEndModifier(const char *p, UxTextIndex *indexPtr)
{
    const char *end = p;

    while (*end != 0 && UX_UCHAR(*end) < 0x80 && isalnum(UX_UCHAR(*end))) {
	end++;
    }
    size_t length = end - p;

    if (length >= 5 && strncmp(p, "lineend", length) == 0 && length <= 7) {
	indexPtr->byteIndex = UxBTreeBytesInLine(indexPtr->linePtr) - 1;
    } else if (length >= 5 && strncmp(p, "linestart", length) == 0
	    && length <= 9) {
	indexPtr->byteIndex = 0;
    } else if (length >= 5 && strncmp(p, "wordend", length) == 0
	    && length <= 7) {
	int first = 1;

	while (1) {
	    int c = ByteAt(indexPtr);

	    if (c == '\n' || !IsWordByte(c)) {
		break;
	    }
	    indexPtr->byteIndex++;
	    first = 0;
	}
	if (first) {
	    UxTextIndexForwChars(indexPtr, 1, indexPtr);
	}
    } else if (length >= 5 && strncmp(p, "wordstart", length) == 0
	    && length <= 9) {
	int first = 1;

	while (1) {
	    int c = ByteAt(indexPtr);

	    if (!IsWordByte(c)) {
		if (!first) {
		    UxTextIndexForwChars(indexPtr, 1, indexPtr);
		}
		break;
	    }
	    first = 0;
	    if (indexPtr->byteIndex == 0) {
		break;
	    }
	    indexPtr->byteIndex--;
	}
    } else {
	return NULL;
    }
    return end;
}
