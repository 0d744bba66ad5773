#pragma once
#include <cstdint>

namespace UIF {

// A touch gesture: kind 1-3 zoom begin, zoom, end; 4-6 rotation; 7-9 pan; 10 two-finger tap.
struct CUIFGesture {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
    float value = 0.0f;
};

}  // namespace UIF
