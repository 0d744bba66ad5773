/*
 * Builds the MSGI trace source on first use; the reference below makes static set-up such a use.
 */
#include "msgi/msgitrace.h"

#include "tcsi/ctracesource.h"

namespace MSGI {

TCSI::CTraceSource& getTraceSource() {
    static TCSI::CTraceSource source("MSGI", 3);
    return source;
}

namespace {
[[maybe_unused]] TCSI::CTraceSource& gRegistered = getTraceSource();
}  // namespace

}  // namespace MSGI
