#include "ccvi/ccvitrace.h"

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace CCVI {

void traceCcvi(const std::string& text) {
    static TCSI::CTraceSource source("CCVI", TCSI::TL_WARNING);
    if (!source.isTraceEnabled(TCSI::TL_ERROR)) return;
    TCSI::CTraceWriterPtr writer = source.getTraceWriter(TCSI::TL_ERROR, TCSI::TC_DEFAULT);
    if (BTI::ITypedWriter* w = writer.get()) *w << text;
}

}  // namespace CCVI
