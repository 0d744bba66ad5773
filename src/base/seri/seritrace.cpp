#include "seri/seritrace.h"

#include <utility>
#include <vector>

#include "bti/itypedwriter.h"
#include "tcsi/ctracesource.h"

namespace SERI {

namespace {
// The files being read on this thread, innermost last. Each scope keeps its own
// copy of the name, so one that ends out of order leaves no dangling text.
thread_local std::vector<std::pair<const CTraceFileScope*, std::string>> tFiles;

TCSI::CTraceSource& source() {
    static TCSI::CTraceSource seri("SERI", TCSI::TL_WARNING);
    return seri;
}
}  // namespace

void seriTrace(int32_t level, const std::string& text) {
    TCSI::CTraceSource& s = source();
    if (!s.isTraceEnabled(level)) return;
    TCSI::CTraceWriterPtr writer = s.getTraceWriter(level, TCSI::TC_DEFAULT);
    if (tFiles.empty()) {
        *writer << text;
    } else {
        *writer << tFiles.back().second + ": " + text;
    }
}

CTraceFileScope::CTraceFileScope(const std::string& file) { tFiles.emplace_back(this, file); }

CTraceFileScope::~CTraceFileScope() {
    for (auto it = tFiles.end(); it != tFiles.begin();) {
        if ((--it)->first == this) {
            tFiles.erase(it);
            break;
        }
    }
}

}  // namespace SERI
