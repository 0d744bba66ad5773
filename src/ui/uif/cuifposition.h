#pragma once
#include <cstdint>

namespace UIF {

// The pointer's place for position actions; dx and dy are the movement of a move message.
struct CUIFPosition {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool pressed = false;
};

}  // namespace UIF
