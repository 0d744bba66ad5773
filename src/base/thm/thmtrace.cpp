#include "thm/thmtrace.h"

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace THM {

void traceText(int32_t level, const std::string& text) {
    static TCSI::CTraceSource source("THM", TCSI::TL_WARNING);
    if (!source.isTraceEnabled(level)) return;
    TCSI::CTraceWriterPtr writer = source.getTraceWriter(level, TCSI::TC_DEFAULT);
    if (BTI::ITypedWriter* w = writer.get()) *w << text;
}

}  // namespace THM
