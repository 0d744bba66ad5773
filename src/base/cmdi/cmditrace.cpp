#include "cmdi/cmditrace.h"

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

TCSI::CTraceSource& getDefaultTraceSource() {
    static TCSI::CTraceSource source("CMDI", TCSI::TL_ERROR);
    return source;
}

void traceRecord(TCSI::CTraceSource& source, int32_t level, const std::string& text) {
    if (!source.isTraceEnabled(level)) return;
    TCSI::CTraceWriterPtr writer = source.getTraceWriter(level, TCSI::TC_DEFAULT);
    if (BTI::ITypedWriter* w = writer.get()) *w << text;
}

void traceCmdi(int32_t level, const std::string& text) { traceRecord(getDefaultTraceSource(), level, text); }

}  // namespace CMDI
