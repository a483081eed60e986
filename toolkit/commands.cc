/*
 * commands.cc --
 *
 *	The toolkit's command table, registered at start-up with the main
 *	window as client data.  A command joins the table when it is built.
 */

#include "ux.h"

const UxCommandEntry uxCommands[] = {
    {"bell", Ux_BellCmd},
    {"bind", Ux_BindCmd},
    {"bindtags", Ux_BindtagsCmd},
    {"button", Ux_ButtonCmd},
    {"checkbutton", Ux_ButtonCmd},
    {"curses", Ux_CursesCmd},
    {"destroy", Ux_DestroyCmd},
    {"entry", Ux_EntryCmd},
    {"exit", Ux_ExitCmd},
    {"focus", Ux_FocusCmd},
    {"frame", Ux_FrameCmd},
    {"grid", Ux_GridCmd},
    {"label", Ux_ButtonCmd},
    {"listbox", Ux_ListboxCmd},
    {"lower", Ux_LowerCmd},
    {"menu", Ux_MenuCmd},
    {"menubutton", Ux_MenubuttonCmd},
    {"message", Ux_MessageCmd},
    {"option", Ux_OptionCmd},
    {"pack", Ux_PackCmd},
    {"place", Ux_PlaceCmd},
    {"radiobutton", Ux_ButtonCmd},
    {"raise", Ux_RaiseCmd},
    {"scrollbar", Ux_ScrollbarCmd},
    {"text", Ux_TextCmd},
    {"recorder", Ux_RecorderCmd},
    {"tkwait", Ux_TkwaitCmd},
    {"toplevel", Ux_FrameCmd},
    {"tree", Ux_TreeCmd},
    {"update", Ux_UpdateCmd},
    {"winfo", Ux_WinfoCmd},
    {NULL, NULL}
};
