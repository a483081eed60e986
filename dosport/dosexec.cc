/*
 * dosexec.cc --
 *
 *	exec for a system without pipes: the words become one command line
 *	for the command processor, run synchronously; standard input comes
 *	from a temporary file and standard output is collected in another,
 *	which is read back as the result.
 */

#include "dosport.h"
#include "doslayer.h"

#include <stdio.h>
#include <string.h>

/* Both files live in the current directory and are removed after use. */
static const char execInputFile[] = "_tclexe_._in";
static const char execOutputFile[] = "_tclexe_.out";

/* The command line, with the redirections added, and later each piece of
 * the output, fits in this buffer with its zero byte. */
#define EXEC_BUFFER_SIZE 1024

static const char *const execSwitches[] = {
    "-ignorestderr", "-keepnewline", "--", NULL
};
enum { EXEC_IGNORESTDERR, EXEC_KEEPNEWLINE, EXEC_LAST };

/*
 * Appends text to the command line; false when the line (with its zero
 * byte) would no longer fit the buffer.
 */

static bool
AppendToLine(char *line, size_t *lengthPtr, const char *text, size_t length)
{
    if (length >= EXEC_BUFFER_SIZE - *lengthPtr) {
	return false;
    }
    memcpy(line + *lengthPtr, text, length);
    *lengthPtr += length;
    line[*lengthPtr] = '\0';
    return true;
}

/*
 *----------------------------------------------------------------------
 *
 * DosExecObjCmd --
 *
 *	exec ?switches? arg ?arg ...?: runs the words as one command line
 *	through the command processor.  "<<" words give the command's
 *	standard input; a word beginning with ">" redirects its standard
 *	output, which is then not collected.  The command's exit status is
 *	ignored.
 *
 * Results:
 *	TCL_OK with the collected output (its final newline dropped unless
 *	-keepnewline), or TCL_ERROR with a message.
 *
 * Side effects:
 *	Runs the command; creates and removes the temporary files in the
 *	current directory.
 *
 *----------------------------------------------------------------------
 */

int
DosExecObjCmd(ClientData clientData, Tcl_Interp *interp, int objc,
	Tcl_Obj *const objv[])
{
    char buffer[EXEC_BUFFER_SIZE];
    size_t length = 0;
    int keepNewline = 0, hasInput = 0, userRedirect = 0;
    const char *name = Tcl_GetString(objv[0]);
    const char *input = "";
    size_t inputLength = 0;
    int first, i, index;
    FILE *file;

    /*
     * Switches: every word that begins with "-" must be one of them, up to
     * "--".
     */

    for (first = 1; first < objc; first++) {
	const char *word = Tcl_GetString(objv[first]);

	if (word[0] != '-') {
	    break;
	}
	if (Tcl_GetIndexFromObjStruct(interp, objv[first], execSwitches,
		sizeof(char *), "switch", TCL_EXACT, &index) != TCL_OK) {
	    return TCL_ERROR;
	}
	if (index == EXEC_KEEPNEWLINE) {
	    keepNewline = 1;
	} else if (index == EXEC_LAST) {
	    first++;
	    break;
	}
    }
    if (first >= objc) {
	Tcl_WrongNumArgs(interp, 1, objv, "?switches? arg ?arg ...?");
	return TCL_ERROR;
    }

    /*
     * The command line: the words joined by blanks, as they are.  A "<<"
     * word takes the input text (its own, or the next word) and leaves an
     * empty word; a word beginning with ">" is the user's own redirection.
     */

    buffer[0] = '\0';
    for (i = first; i < objc; i++) {
	int wordLength;
	const char *word = Tcl_GetStringFromObj(objv[i], &wordLength);
	bool fits = true;

	if (i > first) {
	    fits = AppendToLine(buffer, &length, " ", 1);
	}
	if (word[0] == '<' && word[1] == '<') {
	    hasInput = 1;
	    if (word[2] != '\0') {
		input = word + 2;
		inputLength = (size_t) wordLength - 2;
	    } else if (i + 1 < objc) {
		i++;
		input = Tcl_GetStringFromObj(objv[i], &wordLength);
		inputLength = (size_t) wordLength;
	    } else {
		input = "";
		inputLength = 0;
	    }
	} else {
	    if (word[0] == '>') {
		userRedirect = 1;
	    }
	    fits = fits && AppendToLine(buffer, &length, word,
		    (size_t) wordLength);
	}
	if (!fits) {
	    goto tooLong;
	}
    }

    /*
     * The redirections are added last, but they must fit before the
     * input file is made.
     */

    if (length + (hasInput ? 3 + strlen(execInputFile) : 0)
	    + (userRedirect ? 0 : 3 + strlen(execOutputFile))
	    >= EXEC_BUFFER_SIZE) {
	goto tooLong;
    }
    if (hasInput) {
	file = fopen(execInputFile, "w");
	if (file == NULL) {
	    Tcl_AppendResult(interp, name, " cannot create exec stdin here ",
		    execInputFile, (char *) NULL);
	    return TCL_ERROR;
	}
	for (size_t k = 0; k < inputLength; k++) {
	    fputc(input[k], file);
	}
	fclose(file);
	AppendToLine(buffer, &length, " < ", 3);
	AppendToLine(buffer, &length, execInputFile, strlen(execInputFile));
    }
    if (!userRedirect) {
	AppendToLine(buffer, &length, " > ", 3);
	AppendToLine(buffer, &length, execOutputFile, strlen(execOutputFile));
    }

    /*
     * The redirections are for the command processor, not for the
     * library's own handling.
     */

    dos::system_flags &= ~dos::SYSTEM_REDIRECT;
    dos::system(buffer);
    dos::system_flags = 0;

    if (hasInput) {
	remove(execInputFile);
    }
    if (userRedirect) {
	Tcl_ResetResult(interp);
	return TCL_OK;
    }

    file = fopen(execOutputFile, "r");
    if (file == NULL) {
	Tcl_AppendResult(interp, name, " cannot read exec stdout from ",
		execOutputFile, (char *) NULL);
	return TCL_ERROR;
    }
    Tcl_ResetResult(interp);
    while (fgets(buffer, EXEC_BUFFER_SIZE, file) != NULL) {
	int next = getc(file);

	if (next == EOF) {
	    /* The last piece: its final newline goes unless kept. */
	    size_t pieceLength = strlen(buffer);

	    if (!keepNewline && pieceLength > 0
		    && buffer[pieceLength - 1] == '\n') {
		buffer[pieceLength - 1] = '\0';
	    }
	    if (buffer[0] != '\0') {
		Tcl_AppendResult(interp, buffer, (char *) NULL);
	    }
	    break;
	}
	ungetc(next, file);
	Tcl_AppendResult(interp, buffer, (char *) NULL);
    }
    fclose(file);
    remove(execOutputFile);
    return TCL_OK;

  tooLong:
    Tcl_SetObjResult(interp, Tcl_ObjPrintf(
	    "%s command line longer than %d characters", name,
	    EXEC_BUFFER_SIZE - 1));
    return TCL_ERROR;
}
