#pragma once
// The trace controller's operations on the list of trace sources; each holds
// the trace source lock and walks the list from the front.
#include <cstdint>
#include <string>

#include "bti/itypedwriter.h"

namespace TCS {

class CTraceSourceAdmin {
public:
    // The first source's name with that id; "???" when none has it.
    std::string getSourceName(uint32_t id) const;
    void setSourceThreshold(uint32_t id, int32_t level);
    void setAllThresholds(int32_t level);
    // Every source back to its reset default.
    void resetAllThresholds();
    // For each source: u32 id, name as a string, u32 current threshold.
    void writeSources(BTI::ITypedWriter& writer) const;
};

}  // namespace TCS
