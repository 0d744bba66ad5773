#pragma once
// The linear 8-bit screen: a frame buffer of palette indices (the nearest entry of the palette's
// current size), converted from the drawing buffer at the end of every pass.
#include <vector>

#include "peg/pegscreen.h"

namespace peg {

class L8Screen : public PegScreen {
public:
    explicit L8Screen(const PegRectangle& rect);
    static constexpr int32_t kBitsPerPixel = 8;
    const uint8_t* linearBuffer() const { return buffer_.data(); }
    uint8_t nearestIndex(PegColour colour) const;

protected:
    void updateFrameBuffer(const PegRectangle& area) override;

private:
    std::vector<uint8_t> buffer_;
};

}  // namespace peg
