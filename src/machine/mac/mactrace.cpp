/*
 * Passes a text to the package's trace source, but only when the given level is enabled and a
 * writer exists.
 */
#include "mac/mactrace.h"

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace MAC {

namespace {
TCSI::CTraceSource gSource("MAC", TCSI::TL_WARNING);
}

void traceMac(int32_t level, const std::string& text) {
    if (!gSource.isTraceEnabled(level)) return;
    TCSI::CTraceWriterPtr writer = gSource.getTraceWriter(level, TCSI::TC_DEFAULT);
    if (BTI::ITypedWriter* w = writer.get()) *w << text;
}

}  // namespace MAC
