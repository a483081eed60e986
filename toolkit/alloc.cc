/*
 * alloc.cc --
 *
 *	The toolkit's one allocation wrapper.  In the normal build records
 *	come from the interpreter's allocator; with UX_ALLOC_MALLOC (the
 *	sanitizer build) they come from malloc, so that AddressSanitizer sees
 *	every use of a freed record.
 */

#include "ux.h"

#include <stdlib.h>
#include <string.h>

void *
Ux_Alloc(size_t size)
{
#ifdef UX_ALLOC_MALLOC
    void *ptr = malloc(size ? size : 1);
    if (ptr == NULL) {
	Tcl_Panic("Ux_Alloc: out of memory");
    }
    return ptr;
#else
    return Tcl_Alloc((unsigned) size);
#endif
}

void *
Ux_Realloc(void *ptr, size_t size)
{
#ifdef UX_ALLOC_MALLOC
    void *newPtr = realloc(ptr, size ? size : 1);
    if (newPtr == NULL) {
	Tcl_Panic("Ux_Realloc: out of memory");
    }
    return newPtr;
#else
    return Tcl_Realloc((char *) ptr, (unsigned) size);
#endif
}

void
Ux_Free(void *ptr)
{
    if (ptr == NULL) {
	return;
    }
#ifdef UX_ALLOC_MALLOC
    free(ptr);
#else
    Tcl_Free((char *) ptr);
#endif
}

char *
Ux_StrDup(const char *string)
{
    size_t length = strlen(string) + 1;
    char *copy = (char *) Ux_Alloc(length);
    memcpy(copy, string, length);
    return copy;
}

void
Ux_FreeProc(char *blockPtr)
{
    Ux_Free(blockPtr);
}
