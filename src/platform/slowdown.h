#pragma once
// How many times slower than the optimised program this build runs its own work: the thread
// sanitizer's build runs it some twenty times slower (drawing a large design, for one), so
// bounds that wait for the program's work, such as the shut-down limit, are taken four times.

namespace platform {

#if defined(__SANITIZE_THREAD__)
constexpr int kSlowdown = 4;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr int kSlowdown = 4;
#else
constexpr int kSlowdown = 1;
#endif
#else
constexpr int kSlowdown = 1;
#endif

}  // namespace platform
