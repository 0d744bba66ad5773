/*
 * Writes text to a private trace source, fetching a writer only when the level is enabled and
 * skipping a null one; the threshold can be raised here but never lowered.
 */
#include "umsi/umsitrace.h"

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace UMSI {

namespace {
TCSI::CTraceSource gSource("UMSI", TCSI::TL_WARNING);
}

void traceUmsi(int32_t level, const std::string& text) {
    if (!gSource.isTraceEnabled(level)) return;
    TCSI::CTraceWriterPtr writer = gSource.getTraceWriter(level, TCSI::TC_DEFAULT);
    if (BTI::ITypedWriter* w = writer.get()) *w << text;
}

void raiseUmsiThreshold(int32_t level) {
    if (gSource.getThreshold() < level) gSource.setThreshold(level);
}

}  // namespace UMSI
