/*
 * commands.cc --
 *
 *	The core's command table, registered at start-up with the main
 *	window as client data.  The widget create commands are the widget
 *	layer's (widget.cc), registered through Ux_RegisterWidgetLayer.
 */

#include "ux.h"

const UxCommandEntry uxCommands[] = {
    {"bell", Ux_BellCmd},
    {"bind", Ux_BindCmd},
    {"bindtags", Ux_BindtagsCmd},
    {"curses", Ux_CursesCmd},
    {"destroy", Ux_DestroyCmd},
    {"exit", Ux_ExitCmd},
    {"focus", Ux_FocusCmd},
    {"grid", Ux_GridCmd},
    {"lower", Ux_LowerCmd},
    {"option", Ux_OptionCmd},
    {"pack", Ux_PackCmd},
    {"place", Ux_PlaceCmd},
    {"raise", Ux_RaiseCmd},
    {"recorder", Ux_RecorderCmd},
    {"tkwait", Ux_TkwaitCmd},
    {"update", Ux_UpdateCmd},
    {"winfo", Ux_WinfoCmd},
    {NULL, NULL}
};
