/*
 * commands.cc --
 *
 *	The toolkit's command table, registered at start-up with the main
 *	window as client data.  A command joins the table when it is built.
 */

#include "ux.h"

const UxCommandEntry uxCommands[] = {
    {"destroy", Ux_DestroyCmd},
    {"exit", Ux_ExitCmd},
    {NULL, NULL}
};
