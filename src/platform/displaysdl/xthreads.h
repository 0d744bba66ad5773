#pragma once
// Xlib's thread support, before the first X call of the process (kept apart:
// Xlib's macros clash with the display's names).
namespace displaysdl {

bool initialiseXThreads();

}  // namespace displaysdl
