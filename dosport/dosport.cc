/*
 * dosport.cc --
 *
 *	The interpreter's DOS additions.  (Being built.)
 */

#include "dosport.h"
