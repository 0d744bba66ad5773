// The module's entry (platform/module.h): the program's window on SDL2.
#include "displaysdl/sdldisplay.h"

// The display, or null when none opens.
extern "C" display::HostWindow* tqxOpenSdlDisplay() { return displaysdl::SdlDisplay::open().release(); }

// Why the last open on the calling thread gave none.
extern "C" const char* tqxSdlDisplayFailure() { return displaysdl::SdlDisplay::openFailure().c_str(); }
