#pragma once
#include <cstdint>

namespace TCSI {

// The trace controller as the fatal-error reporter sees it.
class ITraceController {
public:
    virtual ~ITraceController() = default;
    // Writes the record "Assertion failed! (<file>:<line>)" on the controller's
    // thread and waits a bounded time for it; a report during another returns at once.
    virtual void reportAssertion(uint32_t threadId, const char* file, int32_t line) = 0;
};

}  // namespace TCSI
