/*
 * Forwards threshold changes to the shared list of trace sources and reads names and thresholds
 * from it; no state is kept here.
 */
#include "tcs/ctracesourceadmin.h"

#include "tcsi/ctracesource.h"

namespace TCS {

using TCSI::CTraceSource;

std::string CTraceSourceAdmin::getSourceName(uint32_t id) const {
    const char* name = nullptr;
    CTraceSource::forEachSource([&](CTraceSource& source) {
        // The null test lets the first match win if ids repeat.
        if (name == nullptr && source.getId() == id) name = source.getName();
    });
    return name != nullptr ? name : "???";
}

void CTraceSourceAdmin::setSourceThreshold(uint32_t id, int32_t level) { CTraceSource::setThresholdById(id, level); }

void CTraceSourceAdmin::setAllThresholds(int32_t level) { CTraceSource::setAllThresholds(level); }

void CTraceSourceAdmin::resetAllThresholds() { CTraceSource::resetAllThresholds(); }

// No count precedes the entries. A negative threshold wraps in the cast: -1 is written as
// 4294967295.
void CTraceSourceAdmin::writeSources(BTI::ITypedWriter& writer) const {
    CTraceSource::forEachSource([&](CTraceSource& source) {
        writer << source.getId() << std::string(source.getName()) << static_cast<uint32_t>(source.getThreshold());
    });
}

}  // namespace TCS
