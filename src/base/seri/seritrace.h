#pragma once
// The package's one door to the trace: every record of the "SERI" source goes
// through here, so the switch to the trace source is a change in one place.
#include <cstdint>
#include <string>

namespace SERI {

enum : int32_t { eTraceError = 2, eTraceWarning = 3 };

void seriTrace(int32_t level, const std::string& text);

}  // namespace SERI
