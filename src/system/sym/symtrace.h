#pragma once
// The package's trace source "SYM" (threshold Warning).
#include <cstdint>
#include <string>

namespace TCSI {
class CTraceSource;
}

namespace SYM {

TCSI::CTraceSource& symTraceSource();
bool isSymTraceEnabled(int32_t level);
// Writes one record when the level is enabled.
void traceSym(int32_t level, int32_t category, const std::string& text);
// Writes one record without testing the level.
void traceSymAlways(int32_t level, int32_t category, const std::string& text);
// Whole milliseconds between two microsecond counter values.
uint32_t elapsedMs(uint64_t startUs, uint64_t endUs);

}  // namespace SYM
