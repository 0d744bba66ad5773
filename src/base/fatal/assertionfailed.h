#pragma once
// The fatal-error reporter: every broken precondition ends the process here.
#include <cstdint>

// Reports "Assertion failed! (<file>:<line>)" and ends the process at once.
[[noreturn]] void assertionFailed(const char* file, int32_t line);

// As assertionFailed, with the source name derived from a compiler path:
// ".../<package>/<class>.cpp" reports as "<package>\defaultconfig\<class>".
[[noreturn]] void assertionFailedAt(const char* path, int32_t line);

// Called by the reporter before the process ends, so that the trace controller
// can write the last record; none until the trace controller is installed.
using AssertionHook = void (*)(uint32_t threadId, const char* file, int32_t line);
void setAssertionHook(AssertionHook hook);

// The fatal report of the enclosing source file and line.
#define TQX_FATAL() ::assertionFailedAt(__FILE__, __LINE__)

// Checks a precondition of the program's own code.
#define TQX_CHECK(cond)           \
    do {                          \
        if (!(cond)) TQX_FATAL(); \
    } while (0)

// As TQX_CHECK, reporting under a given source name (a name the caller owns).
#define TQX_CHECK_AS(cond, name)                          \
    do {                                                  \
        if (!(cond)) ::assertionFailed((name), __LINE__); \
    } while (0)
