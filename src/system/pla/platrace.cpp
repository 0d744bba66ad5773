#include "pla/platrace.h"

#include <atomic>

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace PLA {

namespace {
std::atomic<PlaTraceSink> g_sink{nullptr};

TCSI::CTraceSource& source() {
    static TCSI::CTraceSource s("PLA", TCSI::TL_WARNING);
    return s;
}
const bool g_created = (source(), true);
}  // namespace

TCSI::CTraceSource& plaTraceSource() { return source(); }

bool isPlaTraceEnabled(int32_t level) { return source().isTraceEnabled(level); }

void plaTrace(int32_t level, const std::string& text) {
    (void)g_created;
    if (!isPlaTraceEnabled(level)) return;
    if (auto sink = g_sink.load()) sink(level, text);
    TCSI::CTraceWriterPtr writer = source().getTraceWriter(level, TCSI::TC_DEFAULT);
    if (!writer.isNull()) *writer << text;
}

void setPlaTraceSink(PlaTraceSink sink) { g_sink.store(sink); }

}  // namespace PLA
