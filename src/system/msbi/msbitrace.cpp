#include "msbi/msbitrace.h"

#include "tcsi/ctracesource.h"

namespace MSBI {

TCSI::CTraceSource& getTraceSource() {
    static TCSI::CTraceSource source("MSBI", 3);
    return source;
}

namespace {
// Registered during static set-up, so the monitor lists it from the start.
[[maybe_unused]] TCSI::CTraceSource& gRegistered = getTraceSource();
}  // namespace

}  // namespace MSBI
