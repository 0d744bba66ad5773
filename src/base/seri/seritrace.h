#pragma once
// The package's one door to the trace: every record of the "SERI" source goes
// through here, so the switch to the trace source is a change in one place.
#include <cstdint>
#include <string>

namespace SERI {

enum : int32_t { eTraceError = 2, eTraceWarning = 3 };

void seriTrace(int32_t level, const std::string& text);

// While one lives, every record written on its thread starts with the name of
// the file being read ("ThreadOwnerData.xml: ..."); the innermost one counts.
class CTraceFileScope {
public:
    explicit CTraceFileScope(const std::string& file);
    ~CTraceFileScope();
    CTraceFileScope(const CTraceFileScope&) = delete;
    CTraceFileScope& operator=(const CTraceFileScope&) = delete;
};

}  // namespace SERI
