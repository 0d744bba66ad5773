#pragma once
// The package's trace source "UMSI" (threshold Warning).
#include <cstdint>
#include <string>

namespace UMSI {

void traceUmsi(int32_t level, const std::string& text);
// Raises the threshold to at least the level (never lowers it).
void raiseUmsiThreshold(int32_t level);

}  // namespace UMSI
