/*
 * Builds a package's trace source and the slower half of its writing, reached from the header's
 * inline calls once the level is found to be on.
 */
#include "tcsi/cpackagetrace.h"

#include <string>

namespace TCSI {

CPackageTrace::CPackageTrace(const char* name, int32_t defaultThreshold, Prefix prefix)
    : name_(name), prefix_(prefix), source_(new CTraceSource(name, defaultThreshold)) {}

CTraceWriterPtr CPackageTrace::makeWriter(int32_t level, int32_t category) const {
    CTraceWriterPtr w = source().getTraceWriter(level, category);
    if (prefix_ != nullptr) {
        BTI::ITypedWriter* out = w.get();
        const std::string prefix = prefix_();
        // The prefix is a value of its own here, and an empty one is not written, while write
        // joins prefix and text into one string.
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
