#pragma once
#include <cstdint>

namespace SYM {

// Whole milliseconds between two microsecond counter values.
inline uint32_t elapsedMs(uint64_t startUs, uint64_t endUs) {
    return endUs > startUs ? static_cast<uint32_t>((endUs - startUs) / 1000) : 0;
}

}  // namespace SYM
