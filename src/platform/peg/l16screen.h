#pragma once
// The linear 16-bit screen: a frame buffer of 5-6-5 words, converted from the drawing buffer at
// the end of every pass.
#include <vector>

#include "peg/pegscreen.h"

namespace peg {

class L16Screen : public PegScreen {
public:
    explicit L16Screen(const PegRectangle& rect);
    static constexpr int32_t kBitsPerPixel = 16;
    const uint16_t* linearBuffer() const { return buffer_.data(); }

protected:
    void updateFrameBuffer(const PegRectangle& area) override;

private:
    std::vector<uint16_t> buffer_;
};

}  // namespace peg
