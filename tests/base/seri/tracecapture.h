#pragma once
// Installs a console trace controller for the whole test program, so that
// records of the trace sources reach stdout where tests can capture them.
#include <gtest/gtest.h>

#include <string>

namespace seritest {

// Runs f and returns what the trace printed meanwhile.
template <class F>
std::string captureTrace(F&& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

}  // namespace seritest
