/*
 * Turns on Xlib's locking between threads.
 */
#include "displaysdl/xthreads.h"

#include <X11/Xlib.h>

namespace displaysdl {

// False when Xlib cannot support threads.
bool initialiseXThreads() { return XInitThreads() != 0; }

}  // namespace displaysdl
