#include "pari/paritrace.h"

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace PARI {

namespace {
TCSI::CTraceSource& source() {
    static TCSI::CTraceSource pari("PARI", TCSI::TL_WARNING);
    return pari;
}
}  // namespace

bool isPariTraceEnabled(int32_t level) { return source().isTraceEnabled(level); }

void pariTrace(int32_t level, const std::string& text) {
    if (!source().isTraceEnabled(level)) return;
    TCSI::CTraceWriterPtr writer = source().getTraceWriter(level, TCSI::TC_DEFAULT);
    if (!writer.isNull()) *writer << text;
}

}  // namespace PARI
