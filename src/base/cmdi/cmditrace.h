#pragma once
// The script engine's default trace source "CMDI" (threshold Error).
#include <cstdint>
#include <string>

namespace TCSI {
class CTraceSource;
}

namespace CMDI {

TCSI::CTraceSource& getDefaultTraceSource();

// One record in category Default when the source is enabled for the level.
void traceRecord(TCSI::CTraceSource& source, int32_t level, const std::string& text);
void traceCmdi(int32_t level, const std::string& text);

}  // namespace CMDI
