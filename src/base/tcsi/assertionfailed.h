#pragma once
// The fatal-error reporter: every broken precondition ends the process here.
#include <cstdint>

namespace TCSI {
class ITraceController;
}

// Reports "Assertion failed! (<file>:<line>)" and ends the process at once.
[[noreturn]] void assertionFailed(const char* file, int32_t line);

// The process-wide trace controller that the reporter, the trace functions and
// the trace writer reach; none until the trace control manager installs one.
void setTraceController(TCSI::ITraceController* controller);
TCSI::ITraceController* getTraceController();

// Checks a precondition; file is the source path within its package folder.
#define TQX_CHECK(cond, file)                             \
    do {                                                  \
        if (!(cond)) ::assertionFailed((file), __LINE__); \
    } while (0)
