#pragma once
// Keeps every thread of the process on one core for a while, and gives them their cores back.
// A chain of hand-offs between threads (each one wakes the next and sleeps) costs a wake-up on
// another core at every link when the threads are spread, and a wake-up of a core that sleeps can
// take tens of microseconds; on one core each link is a switch between two threads.

namespace platform {

// Moves every thread of the process to the core the caller runs on; threads made meanwhile inherit
// it. Nothing happens when the process may run on one core only, or when it is held already.
void holdOnOneCore();
// Gives every thread of the process the cores it had before the hold (nothing when none is held).
void releaseFromOneCore();
// Whether the threads are held on one core now.
bool isHeldOnOneCore();
// Whether another thread can run on another core meanwhile: the process may use more than one
// core (as it could before any hold) and is not held on one.
bool hasSeveralCores();

}  // namespace platform
