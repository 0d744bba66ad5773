#pragma once
// The event ids of the framework tests, one table for all of them (a test
// names the events it sends; ids that no chart of a test shares may repeat).
#include <cstdint>

namespace framework_tests {

namespace chart::events {

enum : int16_t {
    evGo = 1,
    evNext = 2,
    evFaster = 2,
    evUp = 3,
    evStop = 4,
    evResume = 5,
    evFinish = 6,
    evPing = 7,
    evValue = 10,
};

}  // namespace chart::events

}  // namespace framework_tests
