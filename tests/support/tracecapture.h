#pragma once
// Trace records on the console for tests: a controller that is never
// connected (records go to stdout), a scope that installs one and a capture of
// what the trace prints.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tcsi/itracecontroller.h"

namespace testsupport {

// Never connected: records go to the console; assertion reports are dropped.
class ConsoleController : public TCSI::ITraceController {
public:
    void reportAssertion(uint32_t, const char*, int32_t) override {}
};

// Installs a console controller while it lives; the previous one comes back.
class ConsoleTrace {
public:
    ConsoleTrace();
    ~ConsoleTrace();
    ConsoleTrace(const ConsoleTrace&) = delete;
    ConsoleTrace& operator=(const ConsoleTrace&) = delete;

private:
    ConsoleController controller_;
    TCSI::ITraceController* previous_;
};

// What the trace prints while it lives, through a console controller. What is
// printed meanwhile is shown again when the test has failed by then.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    // The text printed so far; the capture goes on.
    const std::string& text();
    bool contains(const std::string& part) { return text().find(part) != std::string::npos; }
    // The number of lines that hold the part.
    int count(const std::string& part);
    // Forgets what was printed so far.
    void clear();

private:
    ConsoleTrace console_;
    std::string text_;
    std::string shown_;  // everything printed, for a failed test
};

// Runs f and returns what the trace printed meanwhile.
template <class F>
std::string captureTrace(F&& f) {
    TraceCapture capture;
    std::forward<F>(f)();
    return capture.text();
}

}  // namespace testsupport
