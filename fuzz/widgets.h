/*
 * widgets.h --
 *
 *	A window of every widget kind, packed in ".", with linked variables,
 *	commands, scroll links, a menu with a cascade and tree nodes: the
 *	scene in which typed input and replayed events act.
 */

#ifndef UX_FUZZ_WIDGETS_H
#define UX_FUZZ_WIDGETS_H

namespace fuzz {

const char kEveryWidget[] =
    "entry .e -textvariable ev\n"
    "text .t -width 20 -height 4 -yscrollcommand {.s set}\n"
    ".t insert end \"line one\\n\\tt\\u00e9b \\u65e5\\u672c\\nthree\"\n"
    "scrollbar .s -command {.t yview}\n"
    "listbox .l -height 3\n"
    ".l insert end a b c \\u00e4 \\u65e5\\u672c\n"
    "button .b -text B -command {incr ::pressed}\n"
    "checkbutton .c -text C -variable cv\n"
    "radiobutton .r -text R -variable rv -value 1\n"
    "label .lb -textvariable ev\n"
    "menubutton .mb -text M -menu .mb.m\n"
    "menu .mb.m\n"
    ".mb.m add command -label One -command {incr ::one}\n"
    ".mb.m add checkbutton -label Two -variable cv\n"
    ".mb.m add cascade -label Sub -menu .mb.m.s\n"
    "menu .mb.m.s\n"
    ".mb.m.s add radiobutton -label Three -variable rv -value 3\n"
    "tree .tr -height 3\n"
    "set n [.tr insert -text top]\n"
    ".tr insert $n -text child\n"
    ".tr insert -text other\n"
    "message .m -text {a message of some words} -width 10\n"
    "frame .f -height 2\n"
    "toplevel .top -width 10 -height 3\n"
    "place .top -x 40 -y 10\n"
    "pack .e .t .s .l .b .c .r .lb .mb .tr .m .f -side top -fill x\n"
    "update\n";

/* The windows that may hold the focus, in a fixed order. */
const char *const kFocusWindows[] = {
    ".e", ".t", ".l", ".b", ".c", ".r", ".mb", ".tr", ".s", ".top"
};

}  // namespace fuzz

#endif
