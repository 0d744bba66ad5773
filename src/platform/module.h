#pragma once
// Parts of the program that bring libraries a start without a display never uses
// (the SDL2 window, the FLTK control window) are modules of their own beside the
// program, loaded when first asked for: a start loads and links none of those
// libraries unless it opens a window.

namespace platform {

// The entry symbol of the module file, which is looked for beside the program and
// where it was built (the program's run path); null, said on stderr, when the
// module cannot be loaded or has no such entry. A loaded module stays until the end.
void* moduleEntry(const char* file, const char* symbol);

}  // namespace platform
