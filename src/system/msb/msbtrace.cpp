#include "msb/msbtrace.h"

#include "tcsi/ctracesource.h"

namespace MSB {

TCSI::CTraceSource& getTraceSource() {
    static TCSI::CTraceSource source("MSB", 3);
    return source;
}

namespace {
[[maybe_unused]] TCSI::CTraceSource& gRegistered = getTraceSource();
}  // namespace

}  // namespace MSB
