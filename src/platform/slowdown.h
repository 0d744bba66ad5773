#pragma once
// How many times slower than the optimised program this build runs its own work. The thread
// sanitizer's build sets it (TQX_SLOWDOWN); bounds that wait for the program's work, such as
// the shut-down limit, are taken that many times.

namespace platform {

#ifdef TQX_SLOWDOWN
constexpr int kSlowdown = TQX_SLOWDOWN;
#else
constexpr int kSlowdown = 1;
#endif

}  // namespace platform
