#pragma once
// Draws the 256 colour values 0..255 as a 16 x 16 grid of framed cells.
#include <cstdint>

#include "peg/pegrecords.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/iuifbitmapprovider.h"

namespace UIF {
class CUIFWidget;
}

namespace UICUtil {

class CUIModel332ColorPalette : public UIF::CUIFPresentationModel {
public:
    class CDrawer : public UIF::IUIFBitmapProvider {
    public:
        // Fatal for a null palette.
        explicit CDrawer(CUIModel332ColorPalette* palette);
        void drawMissing(peg::PegThing* thing) override;
        peg::PegBitmap* pegBitmap() override { return nullptr; }

    private:
        CUIModel332ColorPalette* palette_;
    };

    CUIModel332ColorPalette();
    ~CUIModel332ColorPalette() override;

    UIF::IUIFBitmapProvider* bitmap() override { return drawer_; }
    virtual void drawPalette(UIF::CUIFWidget* widget);

    // Cell k (row k / 16, column k % 16) in the rectangle; neighbours share their border.
    static peg::PegRectangle cell(const peg::PegRectangle& rect, int32_t k);

private:
    CDrawer* drawer_;
};

}  // namespace UICUtil
