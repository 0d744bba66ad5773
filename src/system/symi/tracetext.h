#pragma once
// Writes one trace record of plain text when the source is enabled for the level.
#include <cstdint>
#include <string>

namespace TCSI {
class CTraceSource;
}

namespace SYMI {

void traceText(const TCSI::CTraceSource& source, int32_t level, int32_t category, const std::string& text);

}  // namespace SYMI
