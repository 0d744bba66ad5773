#pragma once
// The package's one door to the trace (Error records of the "SERI" source's
// subsystem), so the switch of trace source is a change in one place.
#include <string>

namespace PDU {

void pduTrace(const std::string& text);

}  // namespace PDU
