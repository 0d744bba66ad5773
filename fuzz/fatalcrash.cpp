// Linked into every fuzz target: a broken precondition ends the target with abort() once the
// fatal-error reporter has printed its line, instead of the program's exit with code 1, so that
// libFuzzer takes it for a crash, says so and keeps the input that made it.
#include <cstdint>
#include <cstdlib>

#include "fatal/assertionfailed.h"

namespace {

void crash(uint32_t, const char*, int32_t) { std::abort(); }

struct CrashOnFatal {
    CrashOnFatal() { setAssertionHook(&crash); }
} crashOnFatal;

}  // namespace
