#include "support/tracecapture.h"

#include <cstdio>

namespace testsupport {

ConsoleTrace::ConsoleTrace() : previous_(getTraceController()) { setTraceController(&controller_); }

ConsoleTrace::~ConsoleTrace() { setTraceController(previous_); }

TraceCapture::TraceCapture() { testing::internal::CaptureStdout(); }

TraceCapture::~TraceCapture() { text(); }

const std::string& TraceCapture::text() {
    if (capturing_) {
        std::fflush(stdout);
        text_ = testing::internal::GetCapturedStdout();
        capturing_ = false;
    }
    return text_;
}

}  // namespace testsupport
