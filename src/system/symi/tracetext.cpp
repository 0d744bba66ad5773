#include "symi/tracetext.h"

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace SYMI {

void traceText(const TCSI::CTraceSource& source, int32_t level, int32_t category, const std::string& text) {
    if (!source.isTraceEnabled(level)) return;
    TCSI::CTraceWriterPtr writer = source.getTraceWriter(level, category);
    if (BTI::ITypedWriter* w = writer.get()) *w << text;
}

}  // namespace SYMI
