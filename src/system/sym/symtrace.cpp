/*
 * Routes the package's trace text through one file-local source, with a level test ahead of the
 * writer.
 */
#include "sym/symtrace.h"

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace SYM {

namespace {
TCSI::CTraceSource gSource("SYM", TCSI::TL_WARNING);
}

TCSI::CTraceSource& symTraceSource() { return gSource; }

bool isSymTraceEnabled(int32_t level) { return gSource.isTraceEnabled(level); }

void traceSym(int32_t level, int32_t category, const std::string& text) {
    if (gSource.isTraceEnabled(level)) traceSymAlways(level, category, text);
}

// Skips the level test, but still writes nothing when the source hands out a null writer.
void traceSymAlways(int32_t level, int32_t category, const std::string& text) {
    TCSI::CTraceWriterPtr writer = gSource.getTraceWriter(level, category);
    if (BTI::ITypedWriter* w = writer.get()) *w << text;
}

// Truncates to whole milliseconds: 1000 to 3999 gives 2. An end at or before the start gives 0
// instead of a wrapped unsigned difference.
uint32_t elapsedMs(uint64_t startUs, uint64_t endUs) {
    return endUs > startUs ? static_cast<uint32_t>((endUs - startUs) / 1000) : 0;
}

}  // namespace SYM
