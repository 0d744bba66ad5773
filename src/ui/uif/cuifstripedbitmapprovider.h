#pragma once
// A large still picture held in strips of columns, each an indexed bitmap of its own that keeps
// each of its distinct rows once. A picture with a vertical gradient under scattered marks has few
// rows identical end to end, but most rows of a strip without a mark are: strips hold it in a
// fraction of the bytes of whole rows. The picture is decoded once, at its first use, and cut;
// pictures of more than 256 colours, or not wider than a strip, stay whole. Strips are drawn as
// the whole picture would be in the plain style, which is the style they are drawn in.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "uif/cuifstreamedbitmapprovider.h"

namespace UIF {

class CUIFStripedBitmapProvider : public CUIFStreamedBitmapProvider {
public:
    static constexpr int32_t kStripWidth = 128;

    CUIFStripedBitmapProvider() = default;
    ~CUIFStripedBitmapProvider() override;

    void draw(peg::PegThing* thing, const CUIFAlignment& alignment, int32_t style, const peg::PegRectangle& area,
              peg::PegRectangle* remaining) override;
    bool coversOpaque(const CUIFAlignment& alignment, int32_t style, const peg::PegRectangle& area,
                      const peg::PegRectangle& rect) override;
    // Once cut, the whole picture's size and flags without pixels (it is drawn only through draw);
    // else the decoded bitmap.
    peg::PegBitmap* pegBitmap() override;
    void freeBitmap() override;

    size_t stripCount() const { return strips_.size(); }
    const peg::PegBitmap* strip(size_t i) const { return strips_[i]; }

private:
    // Cuts the decoded bitmap into strips and frees it; leaves it whole when it cannot.
    void cut();
    void freeStrips();

    std::vector<peg::PegBitmap*> strips_;
    peg::PegBitmap shape_;
};

}  // namespace UIF
