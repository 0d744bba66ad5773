/*
 * Captures what is printed while trace records go to the console, in two copies: text_, which
 * callers read and can clear, and shown_, which is printed again when the test has failed.
 */
#include "support/tracecapture.h"

#include <cstdio>
#include <sstream>

namespace testsupport {

ConsoleTrace::ConsoleTrace() : previous_(getTraceController()) { setTraceController(&controller_); }

ConsoleTrace::~ConsoleTrace() { setTraceController(previous_); }

TraceCapture::TraceCapture() { testing::internal::CaptureStdout(); }

TraceCapture::~TraceCapture() {
    std::fflush(stdout);
    shown_ += testing::internal::GetCapturedStdout();
    if (testing::Test::HasFailure()) std::fputs(shown_.c_str(), stdout);
}

const std::string& TraceCapture::text() {
    std::fflush(stdout);
    const std::string more = testing::internal::GetCapturedStdout();
    // Reading gtest's capture ends it, so a new one is started.
    testing::internal::CaptureStdout();
    text_ += more;
    shown_ += more;
    return text_;
}

int TraceCapture::count(const std::string& part) {
    std::istringstream lines(text());
    int n = 0;
    for (std::string line; std::getline(lines, line);) n += line.find(part) != std::string::npos;
    return n;
}

void TraceCapture::clear() {
    // Moves pending output into shown_ first, so a failed test still shows it.
    text();
    text_.clear();
}

}  // namespace testsupport
