#pragma once
// The package's one door to the trace source "PLA" (threshold Warning).
#include <cstdint>
#include <string>

namespace TCSI {
class CTraceSource;
}

namespace PLA {

enum : int32_t { eTraceFatal = 1, eTraceError = 2, eTraceWarning = 3, eTraceInfo = 4 };

TCSI::CTraceSource& plaTraceSource();
bool isPlaTraceEnabled(int32_t level);
void plaTrace(int32_t level, const std::string& text);

// Receives every record that passes the threshold (tests look at the texts).
using PlaTraceSink = void (*)(int32_t level, const std::string& text);
void setPlaTraceSink(PlaTraceSink sink);

}  // namespace PLA
