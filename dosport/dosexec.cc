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

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

/*
 * Each call makes its own two files, created exclusively under names of
 * their own (the six X become letters and digits), so that programs that
 * run exec at the same time never meet, and removes them afterwards.
 * They lie where the system keeps temporary files rather than in the
 * current directory: exec then works in a directory it cannot write, a
 * file of the user's is never overwritten, and a command that lists the
 * current directory does not see them.
 */

static const char execInputTemplate[] = "_tclexe_XXXXXX._in";
static const char execOutputTemplate[] = "_tclexe_XXXXXX.out";
#define EXEC_SUFFIX_LENGTH 4	/* "._in" and ".out" follow the six X. */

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

/* Writes all of a text to a descriptor; false on failure. */

static bool
WriteAll(int fd, const char *text, size_t length)
{
    while (length > 0) {
	ssize_t written = write(fd, text, length);

	if (written < 0 && errno == EINTR) {
	    continue;
	}
	if (written <= 0) {
	    return false;
	}
	text += written;
	length -= (size_t) written;
    }
    return true;
}

/*
 * The directory for the temporary files: TMPDIR (without trailing
 * slashes), unless it is unset, empty, or holds a character that the
 * command processor would take for something else than part of a file
 * name; then /tmp.
 */

static std::string
TemporaryDirectory(void)
{
    const char *setting = getenv("TMPDIR");
    std::string dir;

    if (setting == NULL || setting[0] == '\0'
	    || setting[strspn(setting, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
		    "abcdefghijklmnopqrstuvwxyz0123456789/._-+,:@%")] != '\0') {
	return "/tmp";
    }
    dir = setting;
    while (dir.size() > 1 && dir.back() == '/') {
	dir.pop_back();
    }
    return dir;
}

/*
 * One temporary file of a call: its name, and the descriptor it was
 * created with (-1 when there is none).  The descriptor stays open until
 * the file is removed, above the standard descriptors and closed in every
 * child, so that a closed standard input leaves nothing to mix up.
 */

struct ExecFile {
    std::string name;
    int fd = -1;

    ~ExecFile() {
	Remove();
    }

    /*
     * Creates the file exclusively (never through a link planted under its
     * name) from the template in the directory.  False on failure; the
     * name is then the one that was tried.
     */

    bool Create(const std::string &dir, const char *nameTemplate) {
	name = dir + "/" + nameTemplate;
	int created = mkostemps(&name[0], EXEC_SUFFIX_LENGTH, O_CLOEXEC);
	if (created < 0) {
	    return false;
	}
	fd = fcntl(created, F_DUPFD_CLOEXEC, 3);
	close(created);
	if (fd < 0) {
	    unlink(name.c_str());
	    return false;
	}
	return true;
    }

    void Remove() {
	if (fd >= 0) {
	    close(fd);
	    unlink(name.c_str());
	    fd = -1;
	}
    }
};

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
 *	Runs the command; creates and removes its temporary files.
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
    std::string dir = TemporaryDirectory();
    ExecFile inputFile, outputFile;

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

    if (length + (hasInput ? 4 + dir.size() + strlen(execInputTemplate) : 0)
	    + (userRedirect ? 0 : 4 + dir.size() + strlen(execOutputTemplate))
	    >= EXEC_BUFFER_SIZE) {
	goto tooLong;
    }
    if (hasInput) {
	if (!inputFile.Create(dir, execInputTemplate)
		|| !WriteAll(inputFile.fd, input, inputLength)) {
	    Tcl_AppendResult(interp, name, " cannot create exec stdin here ",
		    inputFile.name.c_str(), (char *) NULL);
	    return TCL_ERROR;
	}
	AppendToLine(buffer, &length, " < ", 3);
	AppendToLine(buffer, &length, inputFile.name.c_str(),
		inputFile.name.size());
    }
    if (!userRedirect) {
	if (!outputFile.Create(dir, execOutputTemplate)) {
	    Tcl_AppendResult(interp, name, " cannot read exec stdout from ",
		    outputFile.name.c_str(), (char *) NULL);
	    return TCL_ERROR;
	}
	AppendToLine(buffer, &length, " > ", 3);
	AppendToLine(buffer, &length, outputFile.name.c_str(),
		outputFile.name.size());
    }

    /*
     * The redirections are for the command processor, not for the
     * library's own handling.
     */

    dos::system_flags &= ~dos::SYSTEM_REDIRECT;
    dos::system(buffer);
    dos::system_flags = 0;

    inputFile.Remove();
    if (userRedirect) {
	Tcl_ResetResult(interp);
	return TCL_OK;
    }

    /*
     * The output is read through the descriptor the file was made with,
     * so that it is this call's file whatever became of its name.
     */

    file = (lseek(outputFile.fd, 0, SEEK_SET) == 0)
	    ? fdopen(dup(outputFile.fd), "r") : NULL;
    if (file == NULL) {
	Tcl_AppendResult(interp, name, " cannot read exec stdout from ",
		outputFile.name.c_str(), (char *) NULL);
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
    return TCL_OK;

  tooLong:
    Tcl_SetObjResult(interp, Tcl_ObjPrintf(
	    "%s command line longer than %d characters", name,
	    EXEC_BUFFER_SIZE - 1));
    return TCL_ERROR;
}
