/*
 * widget.h --
 *
 *	The one skeleton that every widget is built on.  A widget is one
 *	record with three entry points: its create command, its widget
 *	command (named by the window's path name) and its window event
 *	procedure.  The parts that are the same for every widget live here
 *	(widget.cc); a widget file writes only what is its own.
 *
 *	The record.  Every widget record begins with a UxWidget as its first
 *	member (so that a record pointer and a UxWidget pointer convert into
 *	each other) and must be standard-layout (UX_OFFSET checks it):
 *
 *	    struct UxFrame {
 *		UxWidget widget;	 window, interp, widgetCmd, type, flags
 *		UxBorder *border;	 the widget's own fields follow
 *		...
 *	    };
 *
 *	The header's window is set to NULL once the window is destroyed or
 *	the widget command is deleted: test it before using the window after
 *	anything that can run a script.  Bit UX_REDRAW_PENDING (0x1) of flags
 *	means that a redraw is queued; the other bits are the widget's own.
 *
 *	The type.  One static UxWidgetType per kind of widget names its
 *	procedures and its option table (fill the fields by name):
 *
 *	    widgetCmdProc  the widget command proper.  The skeleton calls it
 *			   with an empty result and the record held with
 *			   Tcl_Preserve for the whole call (released on every
 *			   way out), so a script run inside it may destroy the
 *			   widget without freeing the record under it.
 *	    configureProc  the configure step (parse with Ux_ConfigureWidget,
 *			   check, geometry request, Ux_EventuallyRedrawWidget).
 *	    displayProc    the idle redraw.  Called with the redraw flag
 *			   already cleared and only while the record has its
 *			   window and the window is mapped; the skeleton holds
 *			   the record and calls Ux_ScheduleRefresh afterwards
 *			   (when the window still exists).
 *	    destroyProc    frees what the record owns (Ux_FreeOptions,
 *			   variable traces, strings), not the record itself;
 *			   the skeleton frees the record after it.  May be
 *			   NULL.
 *	    eventProc      optional: run first for every Map, Expose and
 *			   Destroy event of the window, before the skeleton's
 *			   own handling (which queues a redraw on Expose; the
 *			   core follows every Map with an Expose).
 *	    specs          the option table: cget and configure use it.
 *	    recordSize     sizeof the widget's record.
 *
 *	Creation.  The create command makes the window
 *	(Ux_CreateWindowByPath), then
 *
 *	    UxFrame *framePtr = (UxFrame *) Ux_NewWidget(interp, winPtr,
 *		    &frameType);
 *	    ... set the record's starting values, the window's class ...
 *	    return Ux_InitWidget(&framePtr->widget, argc - 2, argv + 2, 0);
 *
 *	A create command with nothing of its own before the window is made
 *	does the first three steps (Ux_WidgetCreateStart, the window,
 *	Ux_NewWidget) with one call of Ux_CreateWidget.
 *
 *	Ux_NewWidget allocates the zeroed record, fills the header, creates
 *	the widget command (its deletion destroys the window) and registers
 *	the event procedure (mask Map | Expose | Destroy).  Ux_InitWidget
 *	runs the configure step with the record held; on success the result
 *	is the path name, on failure the window is destroyed again (which
 *	frees the record) and the configure message is kept.
 *
 *	Destruction is the skeleton's: the window's Destroy event clears
 *	window, deletes the widget command, cancels a queued redraw and hands
 *	the record to Tcl_EventuallyFree; destroyProc runs when the last
 *	holder releases it.  Records come from Ux_Alloc, never Tcl_Alloc.
 *
 *	Sub-commands: match them with Ux_MatchSubcommand (ux.h); cget and
 *	configure are answered by Ux_WidgetCget and Ux_WidgetConfigure.  A
 *	widget whose command has only these two names Ux_OptionsWidgetCmd
 *	as its widgetCmdProc (each needs two letters), or calls
 *	Ux_OptionsWidgetCommand with its own table of the two names.
 *
 *	Linked variables (-variable, -textvariable) go through the one link
 *	of varLink.h.
 *
 *	Scrolling.  A widget with -xscrollcommand or -yscrollcommand finds
 *	its view's fractions (Ux_ViewFractions for a view of whole lines or
 *	columns), answers "xview"/"yview" without arguments with
 *	Ux_FractionsText and reports a moved view with Ux_ReportScroll, from
 *	its display procedure (which the skeleton calls with the record
 *	held): it tests the window again afterwards, since the script may
 *	destroy or unmap the widget.
 *
 *	Drawing.  Ux_StateColors picks the colours of a widget's -state;
 *	Ux_AnchorColumn and Ux_AnchorRow place a block of text by -anchor;
 *	Ux_DisplayUnderlined draws a line of text with its -underline
 *	character.
 */

#ifndef UX_WIDGET_H
#define UX_WIDGET_H

#include "ux.h"

#include <string>

/* Bit of UxWidget.flags: a redraw is queued at idle time. */
#define UX_REDRAW_PENDING	0x1
/* Bit of UxWidget.flags kept by Ux_TrackWidgetFocus: the window has the
 * focus. */
#define UX_GOT_FOCUS		0x40000000

struct UxWidget;

/* The configure step: argv holds option-value pairs only; flags are those
 * of Ux_ConfigureWidget (UX_CONFIG_ARGV_ONLY, kind masks). */
typedef int (Ux_WidgetConfigureProc)(Tcl_Interp *interp,
	UxWidget *widgetPtr, int argc, const char **argv, int flags);
typedef void (Ux_WidgetProc)(UxWidget *widgetPtr);

struct UxWidgetType {
    Tcl_CmdProc *widgetCmdProc;		/* Client data is the record. */
    Ux_WidgetConfigureProc *configureProc;
    Ux_WidgetProc *displayProc;
    Ux_WidgetProc *destroyProc;		/* Or NULL. */
    Ux_EventProc *eventProc;		/* Or NULL. */
    UxConfigSpec *specs;		/* Option table. */
    size_t recordSize;			/* Bytes of the widget's record. */
};

/* The header that begins every widget record. */
struct UxWidget {
    UxWindowRecord *window;	/* NULL once destroyed or command deleted. */
    Tcl_Interp *interp;		/* Interpreter of the create command. */
    Tcl_Command widgetCmd;	/* The widget command; NULL once deleted. */
    const UxWidgetType *typePtr; /* Procedures of the widget's kind. */
    unsigned int flags;		/* UX_REDRAW_PENDING and the widget's own. */
};

/* A new zeroed record of typePtr->recordSize with its header, widget
 * command and event handler.  Creates no window; the caller has made it. */
UxWidget *Ux_NewWidget(Tcl_Interp *interp, UxWindowRecord *winPtr,
	const UxWidgetType *typePtr);
/* Runs the configure step on a new widget (record held).  TCL_OK with the
 * path name as result, or TCL_ERROR with the configure message after the
 * window has been destroyed again.  May run scripts. */
int Ux_InitWidget(UxWidget *widgetPtr, int argc, const char **argv,
	int flags);
/* Queues the display procedure at idle time when the record has its
 * window, the window is mapped and no redraw is queued yet. */
void Ux_EventuallyRedrawWidget(UxWidget *widgetPtr);
/* From now on FocusIn and FocusOut of the widget's window set and clear
 * UX_GOT_FOCUS in its flags and queue a redraw (for a widget that shows
 * where the focus is). */
void Ux_TrackWidgetFocus(UxWidget *widgetPtr);
/* "cget option": exactly three words, else the usage message. */
int Ux_WidgetCget(Tcl_Interp *interp, UxWidget *widgetPtr, int argc,
	const char **argv, int needFlags);
/* "configure ?option? ?value option value ...?": all options, one option,
 * or the configure step with UX_CONFIG_ARGV_ONLY | needFlags. */
int Ux_WidgetConfigure(Tcl_Interp *interp, UxWidget *widgetPtr, int argc,
	const char **argv, int needFlags);
/* A widget command of only cget and configure, matched by table (row 0
 * cget, row 1 configure); anything else gives "bad option \"word\":  must
 * be cget or configure".  May run scripts (the configure step). */
int Ux_OptionsWidgetCommand(UxWidget *widgetPtr, Tcl_Interp *interp,
	int argc, const char **argv, const UxSubcommand *table);
/* The same with "cget" and "configure" each taking two letters at least:
 * a widgetCmdProc (client data is the record). */
int Ux_OptionsWidgetCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* The row of table matching the sub-command argv[1] (Ux_MatchSubcommand),
 * or -1 with "wrong # args: should be \"argv[0] option ?arg arg ...?\""
 * when there is none, or "bad option \"argv[1]\": " + mustBe when it
 * matches nothing. */
int Ux_WidgetSubcommand(Tcl_Interp *interp, int argc, const char **argv,
	const UxSubcommand *table, const char *mustBe);

/* The words one sub-command takes, counting all of the widget command's
 * (argc), and its usage after the widget's name for a wrong count. */
struct UxSubcommandWords {
    int minWords;
    int maxWords;		/* -1: any number. */
    const char *usage;		/* Begins with its blank; NULL when no count
				 * is wrong. */
};

/* Ux_WidgetSubcommand, then the count of words checked against the
 * matching row of words (one row per row of table): the row, or -1 with
 * "wrong # args: should be \"argv[0]" + usage + "\"". */
int Ux_WidgetSubcommandWords(Tcl_Interp *interp, int argc,
	const char **argv, const UxSubcommand *table, const char *mustBe,
	const UxSubcommandWords *words);

/* The fractions of a view that shows shown of total lines (or columns)
 * from first on: first / total and (first + shown) / total, at most 1;
 * 0 and 1 when total is 0. */
void Ux_ViewFractions(int first, int shown, int total, double *firstPtr,
	double *lastPtr);

/* The two fractions of a view as "first last", each by "%g". */
std::string Ux_FractionsText(double first, double last);
/* Evaluates a scroll command (not NULL) with " first last" appended, at
 * global level.  An error gets errorLine appended to errorInfo (the
 * widget's own wording, e.g. "\n    (horizontal scrolling command
 * executed by entry)") and goes to Tcl_BackgroundError.  The result is
 * reset.  The script may do anything, destroying the widget too. */
void Ux_ReportScroll(Tcl_Interp *interp, const char *command, double first,
	double last, const char *errorLine);

/*
 * Keeps the interpreter's result and return code from its construction to
 * the end of its scope, whatever scripts run meanwhile (variable traces,
 * Destroy bindings, unpost scripts); with keep 0 it does nothing.
 */
class UxKeepResult {
public:
    UxKeepResult(Tcl_Interp *interp, int code, int keep = 1)
	    : keptInterp(interp),
	      saved(keep ? Tcl_SaveInterpState(interp, code) : NULL) {
    }
    ~UxKeepResult() {
	if (saved != NULL) {
	    Tcl_RestoreInterpState(keptInterp, saved);
	}
    }
    UxKeepResult(const UxKeepResult &) = delete;
    UxKeepResult &operator=(const UxKeepResult &) = delete;
private:
    Tcl_Interp *keptInterp;
    Tcl_InterpState saved;
};

/* A foreground colour, a background colour and attributes, as given to
 * Ux_SetWindowColors. */
struct UxColors {
    int fg;
    int bg;
    int attributes;
};

/* The colours of a state: the disabled ones for "disabled", the active
 * ones for "active", the normal ones for any other state. */
UxColors Ux_StateColors(Ux_Uid state, const UxColors &normal,
	const UxColors &active, const UxColors &disabled);

/* Draws numBytes of text at (x, y) as Ux_DisplayChars does (xOrigin,
 * flags) in the window's current colours; when underline >= 0 (a widget
 * passes -1 outside the normal state), the character of that index again
 * in underlineFg and underlineAttributes on colors.bg; then sets colors. */
void Ux_DisplayUnderlined(UxWindowRecord *winPtr, const char *text,
	int numBytes, int x, int y, int xOrigin, int flags, int underline,
	const UxColors &colors, int underlineFg, int underlineAttributes);

/* The first step of every create command: the main window while the
 * toolkit runs (a command renamed before the shut-down finds it gone and
 * answers "toolkit uninstalled"), and at least a path name, else the usage
 * message, which begins with usageStart (its wording varies by widget:
 * "wrong # args: should be \"" or with two blanks).  NULL on error. */
UxWindowRecord *Ux_WidgetCreateStart(ClientData clientData,
	Tcl_Interp *interp, int argc, const char **argv,
	const char *usageStart);
/* The first steps of a create command: Ux_WidgetCreateStart, the window
 * named by argv[1] (a toplevel when toplevel is set) and Ux_NewWidget.
 * NULL, with the message as result, when any step fails. */
UxWidget *Ux_CreateWidget(ClientData clientData, Tcl_Interp *interp,
	int argc, const char **argv, const char *usageStart, int toplevel,
	const UxWidgetType *typePtr);
/* The last word of a command name: "::toplevel" and "a::b::toplevel" give
 * "toplevel".  Create commands that choose a kind by name use this. */
const char *Ux_CommandTail(const char *name);

/*
 * The create commands of the widgets, registered with the core by
 * Ux_RegisterWidgets, each in its widget's file.
 */

/* Makes a frame of an existing window (the create command's last step;
 * also the frame of ".", with no words).  May run scripts. */
int UxInitFrame(Tcl_Interp *interp, UxWindowRecord *winPtr, int argc,
	const char **argv);
/* "frame" and "toplevel". */
int Ux_FrameCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* "label", "button", "checkbutton" and "radiobutton" (button.cc): the kind
 * comes from the last word of the command name. */
int Ux_ButtonCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* "entry" (entry.cc): a one-row editable text field. */
int Ux_EntryCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* "scrollbar" (scrollbar.cc): shows two fractions of a view; its
 * -command is run by the class bindings, never by the widget. */
int Ux_ScrollbarCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* "listbox" (listbox.cc): a scrollable list of one-row text items. */
int Ux_ListboxCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* "text" (widgets/text/): a multi-line text with marks, tags, wrapping,
 * tab stops, scrolling and search. */
int Ux_TextCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* "message" (message.cc): a read-only text broken into lines at words,
 * shaped by -aspect unless -width is given. */
int Ux_MessageCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* "menu" (menu.cc): a toplevel column of entries, unmapped until its
 * "post" sub-command shows it at a screen position. */
int Ux_MenuCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* "menubutton" (menubutton.cc): a one-row text naming a menu that the
 * class bindings post. */
int Ux_MenubuttonCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* "tree" (tree.cc): a hierarchy of numbered, tagged nodes shown one per
 * row behind tree lines, scrolled vertically by rows. */
int Ux_TreeCmd(ClientData clientData, Tcl_Interp *interp, int argc,
	const char **argv);

/* Tells the core about the widget layer: the create commands above and the
 * frame of ".".  Call it before the toolkit starts (Ux_InitMainWindow). */
void Ux_RegisterWidgets(void);

#endif /* UX_WIDGET_H */
