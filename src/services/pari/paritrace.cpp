#include "pari/paritrace.h"

#include <cstdio>

namespace PARI {

namespace {
constexpr int32_t kThreshold = ePariWarning;
}

bool isPariTraceEnabled(int32_t level)
{
    return level != 0 && level <= kThreshold;
}

void pariTrace(int32_t level, const std::string& text)
{
    if (!isPariTraceEnabled(level)) return;
    std::fprintf(stderr, "PARI(%d): %s\n", static_cast<int>(level), text.c_str());
}

}  // namespace PARI
