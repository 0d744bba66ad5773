/*
 * Offers no bitmap, so the drawer paints instead: drawMissing() hands a CUIFWidget on to
 * drawPalette(), which fills one cell for each colour value, and passes over other things.
 */
#include "uicutil/cuimodel332colorpalette.h"

#include "fatal/assertionfailed.h"
#include "uif/cuifwidget.h"

namespace UICUtil {

CUIModel332ColorPalette::CDrawer::CDrawer(CUIModel332ColorPalette* palette) : palette_(palette) {
    TQX_CHECK(palette_ != nullptr);
}

void CUIModel332ColorPalette::CDrawer::drawMissing(peg::PegThing* thing) {
    if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing)) palette_->drawPalette(widget);
}

CUIModel332ColorPalette::CUIModel332ColorPalette() : drawer_(new CDrawer(this)) { drawer_->retain(); }

CUIModel332ColorPalette::~CUIModel332ColorPalette() { drawer_->release(); }

peg::PegRectangle CUIModel332ColorPalette::cell(const peg::PegRectangle& rect, int32_t k) {
    // Integer division drops the remainder: a width() of 100 gives cells 6 wide, so the 16 columns
    // cover 96 and the last 4 get no cell.
    const int32_t cw = rect.width() / 16;
    const int32_t ch = rect.height() / 16;
    // For example, k = 37 lands in column 5 of row 2.
    const int32_t left = rect.left + (k % 16) * cw;
    const int32_t top = rect.top + (k / 16) * ch;
    return peg::PegRectangle::of(left, top, left + cw, top + ch);
}

void CUIModel332ColorPalette::drawPalette(UIF::CUIFWidget* widget) {
    if (widget == nullptr) return;
    const peg::PegRectangle& rect = widget->realRect();
    for (int32_t k = 0; k < 256; ++k)
        widget->screenDrawRectangle(cell(rect, k), {0, static_cast<peg::PegColour>(k), peg::kFillPlain}, 1);
}

}  // namespace UICUtil
