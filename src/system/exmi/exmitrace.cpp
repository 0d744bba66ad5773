#include "exmi/exmitrace.h"

#include "tcsi/ctracesource.h"

namespace EXMI {

TCSI::CTraceSource& getTraceSource() {
    static TCSI::CTraceSource source("EXMI", 3);
    return source;
}

namespace {
[[maybe_unused]] TCSI::CTraceSource& gRegistered = getTraceSource();
}  // namespace

}  // namespace EXMI
