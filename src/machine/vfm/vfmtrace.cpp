/*
 * Writes package messages to a trace source, testing the level first so that a disabled one costs
 * no writer.
 */
#include "vfm/vfmtrace.h"

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace VFM {

namespace {
TCSI::CTraceSource gSource("VFM", TCSI::TL_WARNING);
}

void traceVfm(int32_t level, const std::string& text) {
    if (!gSource.isTraceEnabled(level)) return;
    TCSI::CTraceWriterPtr writer = gSource.getTraceWriter(level, TCSI::TC_DEFAULT);
    // A null writer drops the text.
    if (BTI::ITypedWriter* w = writer.get()) *w << text;
}

}  // namespace VFM
