#pragma once
// Monotonic time sources.
#include <cstdint>

namespace platform::clock {

constexpr uint64_t kCounterFrequency = 1000000;  // the high-resolution counter counts microseconds

uint64_t counter();      // monotonic microseconds
uint32_t tickCountMs();  // monotonic milliseconds, truncated to 32 bits
void sleepMs(uint32_t ms);

}  // namespace platform::clock
