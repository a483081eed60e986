/*
 * keysym.cc --
 *
 *	The keysym table: the names that bindings, the event recorder and the
 *	curses command's "haskey" give to key codes.  Key codes are curses
 *	codes: bytes for ordinary keys, the library's KEY_* constants for the
 *	keypad keys.  The table is indexed by name and by code on first use
 *	and kept for the process.
 */

#include "ux.h"

#include <curses.h>
#include <string.h>

struct UxKeySymEntry {
    const char *name;		/* Keysym name. */
    int code;			/* Curses key code. */
    const char *capability;	/* Terminfo capability, or NULL. */
};

/*
 * The keypad keys first, then the printable ASCII characters in code
 * order.  For a code that two rows share (function keys 11 to 35, which
 * also have the L and R names) the later row gives the name.
 */

static const UxKeySymEntry keySymTable[] = {
    {"BackSpace", KEY_BACKSPACE, "kbs"},
    {"Delete", KEY_DC, "kdch1"},
    {"Tab", 9, NULL},
    {"Linefeed", 10, NULL},
    {"Return", 13, NULL},
    {"Escape", 27, NULL},
    {"ASCIIDelete", 127, NULL},
    {"Home", KEY_HOME, "khome"},
    {"Left", KEY_LEFT, "kcub1"},
    {"Up", KEY_UP, "kcuu1"},
    {"Right", KEY_RIGHT, "kcuf1"},
    {"Down", KEY_DOWN, "kcud1"},
    {"Prior", KEY_PPAGE, "kpp"},
    {"Next", KEY_NPAGE, "knp"},
    {"End", KEY_END, "kend"},
    {"Begin", KEY_BEG, "kbeg"},
    {"Select", KEY_SELECT, "kslt"},
    {"Print", KEY_PRINT, "kprt"},
    {"Execute", KEY_COMMAND, "kcmd"},
    {"Insert", KEY_IC, "kich1"},
    {"Undo", KEY_UNDO, "kund"},
    {"Redo", KEY_REDO, "krdo"},
    {"Menu", KEY_OPTIONS, "kopt"},
    {"Find", KEY_REFERENCE, "kref"},
    {"BackTab", KEY_BTAB, "kcbt"},
    {"Cancel", KEY_CANCEL, "kcan"},
    {"Help", KEY_HELP, "khlp"},
    {"F1", KEY_F(1), "kf1"},
    {"F2", KEY_F(2), "kf2"},
    {"F3", KEY_F(3), "kf3"},
    {"F4", KEY_F(4), "kf4"},
    {"F5", KEY_F(5), "kf5"},
    {"F6", KEY_F(6), "kf6"},
    {"F7", KEY_F(7), "kf7"},
    {"F8", KEY_F(8), "kf8"},
    {"F9", KEY_F(9), "kf9"},
    {"F10", KEY_F(10), "kf10"},
    {"L1", KEY_F(11), "kf11"}, {"F11", KEY_F(11), "kf11"},
    {"L2", KEY_F(12), "kf12"}, {"F12", KEY_F(12), "kf12"},
    {"L3", KEY_F(13), "kf13"}, {"F13", KEY_F(13), "kf13"},
    {"L4", KEY_F(14), "kf14"}, {"F14", KEY_F(14), "kf14"},
    {"L5", KEY_F(15), "kf15"}, {"F15", KEY_F(15), "kf15"},
    {"L6", KEY_F(16), "kf16"}, {"F16", KEY_F(16), "kf16"},
    {"L7", KEY_F(17), "kf17"}, {"F17", KEY_F(17), "kf17"},
    {"L8", KEY_F(18), "kf18"}, {"F18", KEY_F(18), "kf18"},
    {"L9", KEY_F(19), "kf19"}, {"F19", KEY_F(19), "kf19"},
    {"L10", KEY_F(20), "kf20"}, {"F20", KEY_F(20), "kf20"},
    {"R1", KEY_F(21), "kf21"}, {"F21", KEY_F(21), "kf21"},
    {"R2", KEY_F(22), "kf22"}, {"F22", KEY_F(22), "kf22"},
    {"R3", KEY_F(23), "kf23"}, {"F23", KEY_F(23), "kf23"},
    {"R4", KEY_F(24), "kf24"}, {"F24", KEY_F(24), "kf24"},
    {"R5", KEY_F(25), "kf25"}, {"F25", KEY_F(25), "kf25"},
    {"R6", KEY_F(26), "kf26"}, {"F26", KEY_F(26), "kf26"},
    {"R7", KEY_F(27), "kf27"}, {"F27", KEY_F(27), "kf27"},
    {"R8", KEY_F(28), "kf28"}, {"F28", KEY_F(28), "kf28"},
    {"R9", KEY_F(29), "kf29"}, {"F29", KEY_F(29), "kf29"},
    {"R10", KEY_F(30), "kf30"}, {"F30", KEY_F(30), "kf30"},
    {"R11", KEY_F(31), "kf31"}, {"F31", KEY_F(31), "kf31"},
    {"R12", KEY_F(32), "kf32"}, {"F32", KEY_F(32), "kf32"},
    {"R13", KEY_F(33), "kf33"}, {"F33", KEY_F(33), "kf33"},
    {"R14", KEY_F(34), "kf34"}, {"F34", KEY_F(34), "kf34"},
    {"R15", KEY_F(35), "kf35"}, {"F35", KEY_F(35), "kf35"},
    {"Suspend", KEY_SUSPEND, "kspd"},
    {"space", ' ', NULL}, {"exclam", '!', NULL},
    {"quotedbl", '"', NULL}, {"numbersign", '#', NULL},
    {"dollar", '$', NULL}, {"percent", '%', NULL},
    {"ampersand", '&', NULL}, {"quoteright", '\'', NULL},
    {"parenleft", '(', NULL}, {"parenright", ')', NULL},
    {"asterisk", '*', NULL}, {"plus", '+', NULL},
    {"comma", ',', NULL}, {"minus", '-', NULL},
    {"period", '.', NULL}, {"slash", '/', NULL},
    {"0", '0', NULL}, {"1", '1', NULL}, {"2", '2', NULL},
    {"3", '3', NULL}, {"4", '4', NULL}, {"5", '5', NULL},
    {"6", '6', NULL}, {"7", '7', NULL}, {"8", '8', NULL},
    {"9", '9', NULL},
    {"colon", ':', NULL}, {"semicolon", ';', NULL},
    {"less", '<', NULL}, {"equal", '=', NULL},
    {"greater", '>', NULL}, {"question", '?', NULL},
    {"at", '@', NULL},
    {"A", 'A', NULL}, {"B", 'B', NULL}, {"C", 'C', NULL},
    {"D", 'D', NULL}, {"E", 'E', NULL}, {"F", 'F', NULL},
    {"G", 'G', NULL}, {"H", 'H', NULL}, {"I", 'I', NULL},
    {"J", 'J', NULL}, {"K", 'K', NULL}, {"L", 'L', NULL},
    {"M", 'M', NULL}, {"N", 'N', NULL}, {"O", 'O', NULL},
    {"P", 'P', NULL}, {"Q", 'Q', NULL}, {"R", 'R', NULL},
    {"S", 'S', NULL}, {"T", 'T', NULL}, {"U", 'U', NULL},
    {"V", 'V', NULL}, {"W", 'W', NULL}, {"X", 'X', NULL},
    {"Y", 'Y', NULL}, {"Z", 'Z', NULL},
    {"bracketleft", '[', NULL}, {"backslash", '\\', NULL},
    {"bracketright", ']', NULL}, {"asciicircum", '^', NULL},
    {"underscore", '_', NULL}, {"quoteleft", '`', NULL},
    {"a", 'a', NULL}, {"b", 'b', NULL}, {"c", 'c', NULL},
    {"d", 'd', NULL}, {"e", 'e', NULL}, {"f", 'f', NULL},
    {"g", 'g', NULL}, {"h", 'h', NULL}, {"i", 'i', NULL},
    {"j", 'j', NULL}, {"k", 'k', NULL}, {"l", 'l', NULL},
    {"m", 'm', NULL}, {"n", 'n', NULL}, {"o", 'o', NULL},
    {"p", 'p', NULL}, {"q", 'q', NULL}, {"r", 'r', NULL},
    {"s", 's', NULL}, {"t", 't', NULL}, {"u", 'u', NULL},
    {"v", 'v', NULL}, {"w", 'w', NULL}, {"x", 'x', NULL},
    {"y", 'y', NULL}, {"z", 'z', NULL},
    {"braceleft", '{', NULL}, {"bar", '|', NULL},
    {"braceright", '}', NULL}, {"asciitilde", '~', NULL},
    {NULL, 0, NULL}
};

static Tcl_HashTable nameIndex;		/* Name -> row. */
static Tcl_HashTable codeIndex;		/* Code -> row (the later of two). */
static int indexesMade = 0;

static void
MakeIndexes(void)
{
    const UxKeySymEntry *rowPtr;
    Tcl_HashEntry *hPtr;
    int isNew;

    if (indexesMade) {
	return;
    }
    Tcl_InitHashTable(&nameIndex, TCL_STRING_KEYS);
    Tcl_InitHashTable(&codeIndex, TCL_ONE_WORD_KEYS);
    for (rowPtr = keySymTable; rowPtr->name != NULL; rowPtr++) {
	hPtr = Tcl_CreateHashEntry(&nameIndex, rowPtr->name, &isNew);
	Tcl_SetHashValue(hPtr, (ClientData) rowPtr);
	hPtr = Tcl_CreateHashEntry(&codeIndex,
		(char *) (ptrdiff_t) rowPtr->code, &isNew);
	Tcl_SetHashValue(hPtr, (ClientData) rowPtr);
    }
    indexesMade = 1;
}

static const UxKeySymEntry *
FindByName(const char *name)
{
    Tcl_HashEntry *hPtr;

    MakeIndexes();
    hPtr = Tcl_FindHashEntry(&nameIndex, name);
    return hPtr ? (const UxKeySymEntry *) Tcl_GetHashValue(hPtr) : NULL;
}

static const UxKeySymEntry *
FindByCode(int code)
{
    Tcl_HashEntry *hPtr;

    MakeIndexes();
    hPtr = Tcl_FindHashEntry(&codeIndex, (char *) (ptrdiff_t) code);
    return hPtr ? (const UxKeySymEntry *) Tcl_GetHashValue(hPtr) : NULL;
}

int
Ux_StringToKeysym(const char *name)
{
    const UxKeySymEntry *rowPtr = FindByName(name);

    return rowPtr ? rowPtr->code : UX_NO_KEYSYM;
}

const char *
Ux_KeysymToString(int keyCode, int fallback)
{
    static char controlName[16];
    const UxKeySymEntry *rowPtr = FindByCode(keyCode);

    if (rowPtr != NULL) {
	return rowPtr->name;
    }
    if (!fallback) {
	return NULL;
    }
    if (keyCode >= 0 && keyCode <= 31) {
	strcpy(controlName, "Control-");
	controlName[8] = (char) (keyCode + 64);
	controlName[9] = '\0';
	return controlName;
    }
    return "NoSymbol";
}

/*
 *----------------------------------------------------------------------
 *
 * UxHasKey --
 *
 *	Tells whether the terminal can send a key: keys without a terminfo
 *	capability (control keys and printable characters) always, the
 *	others when the terminal description has the capability.
 *
 * Results:
 *	TCL_OK with "1" or "0", or TCL_ERROR with "invalid key symbol".
 *
 *----------------------------------------------------------------------
 */

int
UxHasKey(
    Tcl_Interp *interp,		/* For the answer. */
    const char *keyName)	/* Keysym name, "Control-x" or a character. */
{
    const UxKeySymEntry *rowPtr;
    const char *capString;

    if (strncmp(keyName, "Control-", 8) == 0) {
	/* One word of at most 7 characters, read as pattern words are. */
	char word[8];

	UxGetPatternField(keyName + 8, word, sizeof(word));
	if (word[0] >= 65 && word[0] <= 122 && word[1] == '\0') {
	    Tcl_SetResult(interp, (char *) "1", TCL_STATIC);
	    return TCL_OK;
	}
	goto invalid;
    }

    rowPtr = FindByName(keyName);
    if (rowPtr == NULL) {
	unsigned char c = (unsigned char) keyName[0];

	if (c == '\0' || keyName[1] != '\0') {
	    goto invalid;
	}
	if (c >= 2 && c <= 31) {
	    Tcl_SetResult(interp, (char *) "1", TCL_STATIC);
	    return TCL_OK;
	}
	rowPtr = FindByCode(c);
	if (rowPtr == NULL) {
	    goto invalid;
	}
    }
    if (rowPtr->capability == NULL) {
	Tcl_SetResult(interp, (char *) "1", TCL_STATIC);
	return TCL_OK;
    }
    capString = tigetstr(rowPtr->capability);
    Tcl_SetResult(interp, (char *) ((capString != NULL
	    && capString != (char *) -1) ? "1" : "0"), TCL_STATIC);
    return TCL_OK;

  invalid:
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "invalid key symbol \"", keyName, "\"",
	    (char *) NULL);
    return TCL_ERROR;
}

/*
 * Every key name that bindings accept: the control keys as "Control-a" to
 * "Control-_", then the keysym names in table order.
 */

void
UxListKeyNames(Tcl_Interp *interp)
{
    char name[16];

    for (int code = 1; code <= 31; code++) {
	int c = code + 64;

	strcpy(name, "Control-");
	name[8] = (char) ((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
	name[9] = '\0';
	Tcl_AppendElement(interp, name);
    }
    for (const UxKeySymEntry *rowPtr = keySymTable; rowPtr->name != NULL;
	    rowPtr++) {
	Tcl_AppendElement(interp, rowPtr->name);
    }
}
