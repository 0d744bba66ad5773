/*
 * Derives the time sources from one monotonic nanosecond reading, which setting the wall clock
 * does not shift.
 */
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

namespace platform::clock {

namespace {
uint64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}
}  // namespace

uint64_t counter() { return monotonicNs() / 1000; }

// Wraps to 0 after 2^32 ms, about 49.7 days; unsigned differences stay right across one wrap.
uint32_t tickCountMs() { return static_cast<uint32_t>(monotonicNs() / 1000000); }

void sleepMs(uint32_t ms) {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // An interrupted nanosleep leaves the remaining time in ts, so the retry sleeps just the rest.
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

}  // namespace platform::clock
