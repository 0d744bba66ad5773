#include "app/consoletracecontroller.h"

#include <cstdio>

namespace APP {

void CConsoleTraceController::reportAssertion(uint32_t threadId, const char* file, int32_t line) {
    std::fprintf(stdout, "Assertion failed! (%s:%d) [thread %u]\n", file, static_cast<int>(line),
                 static_cast<unsigned>(threadId));
    std::fflush(stdout);
}

}  // namespace APP
