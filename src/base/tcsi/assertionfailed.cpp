/*
 * Holds the trace controller in an atomic pointer and ends the process on a failed check, telling
 * stderr first and then the controller, if one is set.
 */
#include "tcsi/assertionfailed.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/thread.h"
#include "tcsi/itracecontroller.h"

namespace {
std::atomic<TCSI::ITraceController*> gController{nullptr};
}

void setTraceController(TCSI::ITraceController* controller) { gController.store(controller); }

TCSI::ITraceController* getTraceController() { return gController.load(std::memory_order_relaxed); }

void assertionFailed(const char* file, int32_t line) {
    const uint32_t tid = platform::Thread::currentId();
    std::fprintf(stderr, "Assertion failed! (%s:%d)\n", file ? file : "", static_cast<int>(line));
    std::fflush(stderr);
    if (TCSI::ITraceController* controller = gController.load()) controller->reportAssertion(tid, file, line);
    // Flushed by hand, since _Exit runs no exit handlers or destructors.
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}
