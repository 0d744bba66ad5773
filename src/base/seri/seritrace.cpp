#include "seri/seritrace.h"

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace SERI {

namespace {
TCSI::CTraceSource& source() {
    static TCSI::CTraceSource seri("SERI", TCSI::TL_WARNING);
    return seri;
}
}  // namespace

void seriTrace(int32_t level, const std::string& text) {
    TCSI::CTraceSource& s = source();
    if (!s.isTraceEnabled(level)) return;
    TCSI::CTraceWriterPtr writer = s.getTraceWriter(level, TCSI::TC_DEFAULT);
    *writer << text;
}

}  // namespace SERI
