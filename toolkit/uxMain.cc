/*
 * uxMain.cc --
 *
 *	The windowing shell's main routine, the toolkit's package
 *	initialisation and its main loop.  Unlike the interpreter's own shell
 *	it never reads commands from standard input: it runs a script or the
 *	rc file and then serves events until "." is gone.
 */

#include "ux.h"
#include "widget.h"

#include <curses.h>
#include <ctype.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <string>

static Tcl_Interp *shellInterp = NULL;
static const char *shellFileName = NULL;

/*
 * The toolkit's script library: the first of these directories whose
 * ux.tcl exists and is evaluated without an error becomes ux_library.  A
 * ux_library set by the application is the only one tried; else
 * $env(UX_LIBRARY), the source tree's library (for a program of the build
 * tree, wherever that lies), ux$ux_version under each auto_path directory,
 * and PREFIX/lib/ux$ux_version (also one level further up) for a program
 * installed as PREFIX/bin/pelmo.  This is the interpreter library's
 * tcl_findLibrary written out, since calling that loads the interpreter's
 * auto-loader, which doubles the start-up time.  The script gives the
 * directories; FindLibrary tries them.
 */

static const char initScript[] = R"(proc init {buildLibrary} {
    global ux_library ux_version env auto_path
    rename init {}
    if {[info exists ux_library] && $ux_library ne ""} {
        return [list $ux_library]
    }
    set dirs {}
    if {[info exists env(UX_LIBRARY)]} {
        lappend dirs $env(UX_LIBRARY)
    }
    if {$buildLibrary ne ""} {
        lappend dirs $buildLibrary
    }
    foreach dir $auto_path {
        lappend dirs [file join $dir ux$ux_version]
    }
    set prefix [file dirname [file dirname [info nameofexecutable]]]
    lappend dirs [file join $prefix lib ux$ux_version] \
        [file join [file dirname $prefix] lib ux$ux_version]
})";

/*
 * The source tree's script library when this program lies in the build
 * tree (its directory is the build directory or one below it), else "".
 * An installed program never looks into the source tree.
 */

static std::string
BuildTreeLibrary(void)
{
#if defined(UX_BUILD_DIR) && defined(UX_BUILD_LIBRARY)
    const char *program = Tcl_GetNameOfExecutable();
    char *buildDir, *programPath;
    std::string library;

    if (program == NULL) {
	return library;
    }
    buildDir = realpath(UX_BUILD_DIR, NULL);
    programPath = realpath(program, NULL);
    if (buildDir != NULL && programPath != NULL) {
	size_t length = strlen(buildDir);

	if (strncmp(programPath, buildDir, length) == 0
		&& programPath[length] == '/') {
	    library = UX_BUILD_LIBRARY;
	}
    }
    free(buildDir);
    free(programPath);
    return library;
#else
    return std::string();
#endif
}

/*
 *----------------------------------------------------------------------
 *
 * LoadLibraryFile --
 *
 *	Evaluates a script library file at global level as "source" does:
 *	"info script" names it meanwhile, a "return" at its top level ends
 *	it normally, and an error's errorInfo names the file and the line.
 *	A file of plain ASCII text (as the toolkit's own library is) is
 *	evaluated directly from its bytes: it runs once, so compiling its
 *	top level and decoding it would cost more than running it.  Any
 *	other file is sourced, read as UTF-8.
 *
 * Results:
 *	A standard result.
 *
 * Side effects:
 *	Whatever the file does.
 *
 *----------------------------------------------------------------------
 */

static int
LoadLibraryFile(Tcl_Interp *interp, Tcl_Obj *fileObj)
{
    Tcl_Channel channel = Tcl_FSOpenFileChannel(interp, fileObj, "r", 0);
    Tcl_Obj *bytesObj, *infoScript[3];
    unsigned char *bytes;
    int length, code;
    bool plain;

    if (channel == NULL) {
	return TCL_ERROR;
    }
    Tcl_SetChannelOption(NULL, channel, "-translation", "binary");
    bytesObj = Tcl_NewObj();
    Tcl_IncrRefCount(bytesObj);
    plain = Tcl_ReadChars(channel, bytesObj, -1, 0) >= 0;
    Tcl_Close(NULL, channel);

    /*
     * Plain: no byte that decoding, the end-of-file character or the
     * line-end translation of "source" would change.
     */

    bytes = Tcl_GetByteArrayFromObj(bytesObj, &length);
    for (int i = 0; plain && i < length; i++) {
	plain = bytes[i] != 0 && bytes[i] < 0x80 && bytes[i] != '\r'
		&& bytes[i] != '\032';
    }
    if (!plain) {
	Tcl_DecrRefCount(bytesObj);
	return Tcl_FSEvalFileEx(interp, fileObj, "utf-8");
    }

    infoScript[0] = Tcl_NewStringObj("info", -1);
    infoScript[1] = Tcl_NewStringObj("script", -1);
    for (int i = 0; i < 2; i++) {
	Tcl_IncrRefCount(infoScript[i]);
    }
    Tcl_EvalObjv(interp, 2, infoScript, TCL_EVAL_GLOBAL);
    infoScript[2] = Tcl_GetObjResult(interp);
    Tcl_IncrRefCount(infoScript[2]);
    Tcl_Obj *setScript[3] = {infoScript[0], infoScript[1], fileObj};
    Tcl_EvalObjv(interp, 3, setScript, TCL_EVAL_GLOBAL);
    Tcl_ResetResult(interp);

    code = Tcl_EvalEx(interp, (const char *) bytes, length, TCL_EVAL_GLOBAL);
    if (code == TCL_RETURN) {
	code = TCL_OK;
    } else if (code == TCL_ERROR) {
	Tcl_AppendObjToErrorInfo(interp, Tcl_ObjPrintf(
		"\n    (file \"%.150s\" line %d)", Tcl_GetString(fileObj),
		Tcl_GetErrorLine(interp)));
    }

    /* The old script name comes back, keeping the result. */
    Tcl_Obj *resultObj = Tcl_GetObjResult(interp);
    Tcl_Obj *options = Tcl_GetReturnOptions(interp, code);

    Tcl_IncrRefCount(resultObj);
    Tcl_IncrRefCount(options);
    Tcl_EvalObjv(interp, 3, infoScript, TCL_EVAL_GLOBAL);
    Tcl_SetObjResult(interp, resultObj);
    Tcl_SetReturnOptions(interp, options);
    Tcl_DecrRefCount(options);
    Tcl_DecrRefCount(resultObj);
    for (int i = 0; i < 3; i++) {
	Tcl_DecrRefCount(infoScript[i]);
    }
    Tcl_DecrRefCount(bytesObj);
    return code;
}

/*
 *----------------------------------------------------------------------
 *
 * FindLibrary --
 *
 *	Tries the library directories in turn: the first whose ux.tcl
 *	exists and is evaluated without an error stays in ux_library.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with a message that lists the directories and
 *	the error of each ux.tcl that failed.
 *
 * Side effects:
 *	Sets ux_library (unset again when none served) and evaluates the
 *	library.
 *
 *----------------------------------------------------------------------
 */

static int
FindLibrary(Tcl_Interp *interp, Tcl_Obj *dirsObj)
{
    Tcl_Obj **dirs;
    int count;
    std::string errors;

    if (Tcl_ListObjGetElements(interp, dirsObj, &count, &dirs) != TCL_OK) {
	return TCL_ERROR;
    }
    for (int i = 0; i < count; i++) {
	Tcl_Obj *tail = Tcl_NewStringObj("ux.tcl", -1);
	Tcl_Obj *fileObj = Tcl_FSJoinToPath(dirs[i], 1, &tail);

	Tcl_IncrRefCount(fileObj);
	if (Tcl_FSAccess(fileObj, F_OK) == 0) {
	    Tcl_SetVar2Ex(interp, "ux_library", NULL, dirs[i],
		    TCL_GLOBAL_ONLY);
	    if (LoadLibraryFile(interp, fileObj) == TCL_OK) {
		Tcl_DecrRefCount(fileObj);
		Tcl_ResetResult(interp);
		return TCL_OK;
	    }
	    const char *info = Tcl_GetVar2(interp, "errorInfo", NULL,
		    TCL_GLOBAL_ONLY);
	    errors += std::string(Tcl_GetString(fileObj)) + ": "
		    + Tcl_GetStringResult(interp) + "\n" + (info ? info : "")
		    + "\n";
	}
	Tcl_DecrRefCount(fileObj);
    }
    Tcl_UnsetVar2(interp, "ux_library", NULL, TCL_GLOBAL_ONLY);
    Tcl_ResetResult(interp);
    Tcl_AppendResult(interp, "Can't find a usable ux.tcl in the following "
	    "directories:\n    ", Tcl_GetString(dirsObj), "\n\n",
	    errors.c_str(), "This probably means that ux wasn't installed "
	    "properly.\n", (char *) NULL);
    return TCL_ERROR;
}

static void
WriteStderr(const char *text)
{
    Tcl_Channel errChannel = Tcl_GetStdChannel(TCL_STDERR);

    if (errChannel != NULL) {
	Tcl_WriteChars(errChannel, text, -1);
	Tcl_Flush(errChannel);
    }
}

/*
 * Ends curses (if it runs) before a message that the process dies with:
 * written while curses owns the screen, it would vanish with the
 * terminal's alternate screen.
 */

static void
LeaveScreen(void)
{
    if (uxMainPtr != NULL && !isendwin()) {
	endwin();
    }
}

static void
ExitWith(Tcl_Interp *interp, int status)
{
    Tcl_Eval(interp, status ? "exit 1" : "exit");
    Tcl_Exit(status ? status : 1);
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_Main --
 *
 *	The windowing shell: checks the terminal, sets argv, argc, argv0 and
 *	tcl_interactive, initialises the application, runs the script (or the
 *	rc file) and the toolkit's main loop, then evaluates "exit".
 *
 * Results:
 *	Does not return.
 *
 *----------------------------------------------------------------------
 */

void
Ux_Main(int argc, char **argv, Tcl_AppInitProc *appInitProc)
{
    const char *programName;
    char *merged;
    char countText[TCL_INTEGER_SPACE];
    Tcl_Interp *interp;

    Tcl_FindExecutable(argv[0]);
    interp = shellInterp = Tcl_CreateInterp();

    if (!isatty(0) || !isatty(1)) {
	WriteStderr("standard input/output must be terminal\n");
	ExitWith(interp, 1);
    }

    programName = argv[0];
    if (argc > 1) {
	shellFileName = argv[1];
	argc--;
	argv++;
    }

    merged = Tcl_Merge(argc - 1, (const char **) argv + 1);
    Tcl_SetVar2(interp, "argv", NULL, merged, TCL_GLOBAL_ONLY);
    Tcl_Free(merged);
    snprintf(countText, sizeof(countText), "%d", argc - 1);
    Tcl_SetVar2(interp, "argc", NULL, countText, TCL_GLOBAL_ONLY);
    Tcl_SetVar2(interp, "argv0", NULL,
	    shellFileName ? shellFileName : programName, TCL_GLOBAL_ONLY);
    Tcl_SetVar2(interp, "tcl_interactive", NULL, shellFileName ? "0" : "1",
	    TCL_GLOBAL_ONLY);

    if (appInitProc(interp) != TCL_OK) {
	const char *info;
	std::string msg = std::string("application-specific initialization "
		"failed: ") + Tcl_GetStringResult(interp) + "\n";

	info = Tcl_GetVar2(interp, "errorInfo", NULL, TCL_GLOBAL_ONLY);
	LeaveScreen();
	WriteStderr(msg.c_str());
	if (info != NULL) {
	    WriteStderr(info);
	    WriteStderr("\n");
	}
	ExitWith(interp, 1);
    }

    if (shellFileName != NULL) {
	/*
	 * The two words are evaluated as a list, so that a file name with
	 * blanks, "$" or "[" is taken as it stands.
	 */

	Tcl_Obj *words[2];
	int code;

	words[0] = Tcl_NewStringObj("source", -1);
	words[1] = Tcl_NewStringObj(shellFileName, -1);
	Tcl_IncrRefCount(words[0]);
	Tcl_IncrRefCount(words[1]);
	code = Tcl_EvalObjv(interp, 2, words, TCL_EVAL_GLOBAL);
	Tcl_DecrRefCount(words[0]);
	Tcl_DecrRefCount(words[1]);
	if (code != TCL_OK) {
	    const char *info =
		    Tcl_GetVar2(interp, "errorInfo", NULL, TCL_GLOBAL_ONLY);
	    std::string msg = std::string(info ? info
		    : Tcl_GetStringResult(interp)) + "\n";

	    LeaveScreen();
	    WriteStderr(msg.c_str());
	    ExitWith(interp, 1);
	}
	Tcl_ResetResult(interp);
    } else {
	const char *rcName =
		Tcl_GetVar2(interp, "tcl_rcFileName", NULL, TCL_GLOBAL_ONLY);
	bool rcRan = false;

	if (rcName != NULL) {
	    Tcl_DString buffer;
	    const char *fullName;

	    shellFileName = rcName;
	    fullName = Tcl_TranslateFileName(interp, rcName, &buffer);
	    if (fullName == NULL) {
		std::string msg = std::string(Tcl_GetStringResult(interp))
			+ "\n";
		WriteStderr(msg.c_str());
	    } else {
		Tcl_Channel channel =
			Tcl_OpenFileChannel(NULL, fullName, "r", 0);

		if (channel != NULL) {
		    Tcl_Close(NULL, channel);
		    rcRan = true;
		    if (Tcl_EvalFile(interp, fullName) != TCL_OK) {
			std::string msg =
				std::string(Tcl_GetStringResult(interp)) + "\n";
			WriteStderr(msg.c_str());
		    }
		}
		Tcl_DStringFree(&buffer);
	    }
	}

	/*
	 * Started alone, with nothing to run: a blank screen would leave
	 * the user without a clue and without a way out, so the script
	 * library shows how to give pelmo a script and binds a key that
	 * ends it.
	 */

	if (!rcRan) {
	    Tcl_Eval(interp, "if {[info commands ::ux::Hint] ne {}} "
		    "::ux::Hint");
	    Tcl_ResetResult(interp);
	}
    }

    Ux_MainLoop();
    Tcl_Eval(interp, "exit");
    Tcl_Exit(1);
}

void
Ux_MainLoop(void)
{
    while (uxMainPtr != NULL) {
	Tcl_DoOneEvent(0);
    }
}

/*
 *----------------------------------------------------------------------
 *
 * Ux_Init --
 *
 *	The toolkit's package initialisation: the widget layer, the main
 *	window, package "Ux" and the toolkit's script library.
 *
 * Results:
 *	TCL_OK, or TCL_ERROR with the message in the interpreter result.
 *
 *----------------------------------------------------------------------
 */

extern "C" int
Ux_Init(Tcl_Interp *interp)
{
    const char *argv0 = Tcl_GetVar2(interp, "argv0", NULL, TCL_GLOBAL_ONLY);
    const char *slash;
    std::string className;

    if (argv0 == NULL || argv0[0] == '\0') {
	className = "Ux";
    } else {
	slash = strrchr(argv0, '/');
	className = slash ? slash + 1 : argv0;
    }
    if (!className.empty() && className[0] >= 'a' && className[0] <= 'z') {
	className[0] = (char) (className[0] - 'a' + 'A');
    }
    Ux_RegisterWidgets();
    Ux_InitMainWindow(interp, className.c_str());

    /*
     * The library search needs the version even when curses could not
     * start (no main window): the shell then runs on without a toolkit.
     */

    if (Tcl_GetVar2(interp, "ux_version", NULL, TCL_GLOBAL_ONLY) == NULL) {
	Tcl_SetVar2(interp, "ux_version", NULL, "8.5", TCL_GLOBAL_ONLY);
    }

    if (Tcl_PkgRequireEx(interp, "Tcl", "8.5", 0, NULL) == NULL) {
	return TCL_ERROR;
    }
    if (Tcl_PkgProvideEx(interp, "Ux", "8.5", NULL) != TCL_OK) {
	return TCL_ERROR;
    }
    if (Tcl_Eval(interp, initScript) != TCL_OK) {
	return TCL_ERROR;
    }

    Tcl_Obj *call[2], *dirsObj;
    int code;

    call[0] = Tcl_NewStringObj("init", -1);
    call[1] = Tcl_NewStringObj(BuildTreeLibrary().c_str(), -1);
    Tcl_IncrRefCount(call[0]);
    Tcl_IncrRefCount(call[1]);
    code = Tcl_EvalObjv(interp, 2, call, 0);
    Tcl_DecrRefCount(call[0]);
    Tcl_DecrRefCount(call[1]);
    if (code != TCL_OK) {
	return code;
    }
    dirsObj = Tcl_GetObjResult(interp);
    Tcl_IncrRefCount(dirsObj);
    code = FindLibrary(interp, dirsObj);
    Tcl_DecrRefCount(dirsObj);
    return code;
}
