#pragma once
// Traces the time spent in a block: "Time: <indent><text>..." on entry and
// "Time: <indent><text> delayed <us> us" on exit, one dot of indent per open
// timer of the same source.
#include <cstdint>

namespace TCSI {

class CTraceSource;

class CTraceScopeTimer {
public:
    CTraceScopeTimer(CTraceSource& source, int32_t level, int32_t category, const char* text);
    ~CTraceScopeTimer();
    CTraceScopeTimer(const CTraceScopeTimer&) = delete;
    CTraceScopeTimer& operator=(const CTraceScopeTimer&) = delete;

private:
    uint64_t start_;
    const char* text_;
    int32_t level_;
    int32_t category_;
    CTraceSource& source_;
};

}  // namespace TCSI
