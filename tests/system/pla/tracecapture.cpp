#include "tracecapture.h"

#include <mutex>

#include "pla/platrace.h"

namespace platest {

namespace {
std::mutex g_mutex;
void sink(int32_t, const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    TraceCapture::lines().push_back(text);
}
}  // namespace

std::vector<std::string>& TraceCapture::lines() {
    static std::vector<std::string> l;
    return l;
}

TraceCapture::TraceCapture() {
    lines().clear();
    PLA::setPlaTraceSink(&sink);
}

TraceCapture::~TraceCapture() { PLA::setPlaTraceSink(nullptr); }

bool TraceCapture::contains(const std::string& text) const { return count(text) > 0; }

int TraceCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(g_mutex);
    int n = 0;
    for (const auto& l : lines())
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace platest
