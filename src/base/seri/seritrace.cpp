#include "seri/seritrace.h"

#include <utility>
#include <vector>

namespace SERI {

namespace {
// The files being read on this thread, innermost last. Each scope keeps its own
// copy of the name, so one that ends out of order leaves no dangling text.
thread_local std::vector<std::pair<const CTraceFileScope*, std::string>> tFiles;
}  // namespace

std::string currentFilePrefix() { return tFiles.empty() ? std::string() : tFiles.back().second + ": "; }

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
