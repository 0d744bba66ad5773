#pragma once
// The linear 32-bit screen: the frame buffer is the kit's drawing buffer itself.
#include "peg/pegscreen.h"

namespace peg {

class L32Screen : public PegScreen {
public:
    explicit L32Screen(const PegRectangle& rect) : PegScreen(rect) {}
    static constexpr int32_t kBitsPerPixel = 32;
};

}  // namespace peg
