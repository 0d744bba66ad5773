#include "tcsi/cpackagetrace.h"

#include <string>

namespace TCSI {

CTraceSource& CPackageTrace::make() const {
    std::call_once(once_, [this] {
        // Lives to the end of the process: records may be written from
        // static destructors and threads that outlive main.
        source_.store(new CTraceSource(name_, defaultThreshold_), std::memory_order_release);
    });
    return *source_.load(std::memory_order_acquire);
}

CTraceWriterPtr CPackageTrace::writer(int32_t level, int32_t category) const {
    CTraceSource& s = source();
    if (!s.isTraceEnabled(level)) return CTraceWriterPtr();
    return s.getTraceWriter(level, category);
}

void CPackageTrace::operator()(int32_t level, int32_t category, std::string_view text) const {
    CTraceWriterPtr w = writer(level, category);
    if (BTI::ITypedWriter* out = w.get()) *out << std::string(text);
}

}  // namespace TCSI
