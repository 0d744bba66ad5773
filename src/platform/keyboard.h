#pragma once
// The host keyboard's state as far as the program reads it directly.
namespace platform {

// True while the host's Control key is held down. Without a window that
// reports key state it is never held.
bool isControlKeyDown();
// Records the Control key's state: called by whoever sees the host's keys
// (a window's key handler, or a test holding the key).
void setControlKeyDown(bool down);

}  // namespace platform
