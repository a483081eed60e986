/*
 * match.cc --
 *
 *	The words of a command: the one sub-command matcher of the
 *	toolkit's commands and widget commands, and the one usage message
 *	for a wrong number of words.  A word matches a name when their first
 *	characters agree, the word is at least the name's minimum length,
 *	and the word is a prefix of the name compared over the word's own
 *	length.  Names are tried in table order and the first that matches
 *	wins; an abbreviation is never reported as ambiguous.
 */

#include "ux.h"

#include <string.h>

int
Ux_MatchSubcommand(
    const char *word,		/* Word given by the script. */
    const UxSubcommand *table)	/* Names in matching order; NULL ends. */
{
    size_t length = strlen(word);

    for (int i = 0; table[i].name != NULL; i++) {
	if (word[0] == table[i].name[0] && length >= (size_t) table[i].minLength
		&& strncmp(word, table[i].name, length) == 0) {
	    return i;
	}
    }
    return -1;
}

int
Ux_WrongArgs(
    Tcl_Interp *interp,		/* For the message. */
    const char *command,	/* The command's words before the usage. */
    const char *usage)		/* The rest, beginning with its blank. */
{
    Tcl_AppendResult(interp, "wrong # args: should be \"", command, usage,
	    "\"", (char *) NULL);
    return TCL_ERROR;
}
