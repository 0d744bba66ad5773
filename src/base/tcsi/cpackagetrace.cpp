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

CTraceWriterPtr CPackageTrace::makeWriter(int32_t level, int32_t category) const {
    CTraceWriterPtr w = source().getTraceWriter(level, category);
    if (prefix_ != nullptr) {
        BTI::ITypedWriter* out = w.get();
        const std::string prefix = prefix_();
        if (out != nullptr && !prefix.empty()) *out << prefix;
    }
    return w;
}

void CPackageTrace::write(int32_t level, int32_t category, std::string_view text) const {
    if (prefix_ == nullptr) {
        source().trace(level, category, text);
    } else {
        source().trace(level, category, prefix_() + std::string(text));
    }
}

}  // namespace TCSI
