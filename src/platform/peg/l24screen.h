#pragma once
// The linear 24-bit screen: a frame buffer of red, green, blue bytes, converted from the
// drawing buffer at the end of every pass.
#include <vector>

#include "peg/pegscreen.h"

namespace peg {

class L24Screen : public PegScreen {
public:
    explicit L24Screen(const PegRectangle& rect);
    static constexpr int32_t kBitsPerPixel = 24;
    const uint8_t* linearBuffer() const { return buffer_.data(); }

protected:
    void updateFrameBuffer(const PegRectangle& area) override;

private:
    std::vector<uint8_t> buffer_;
};

}  // namespace peg
