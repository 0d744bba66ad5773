#include "uicutil/cuimodelpointer.h"

#include <algorithm>
#include <cmath>

#include "fatal/assertionfailed.h"
#include "uicutil/sincosdegrees.h"
#include "uif/cuifcolor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/uifscreen.h"

namespace UICUtil {

CUIModelPointer::CAngleDrawer::CAngleDrawer(UIF::CUIFValueModel* valueModel, float angleOffset)
    : angleOffset_(angleOffset), valueModel_(valueModel) {
    TQX_CHECK(valueModel_ != nullptr);
}

CUIModelPointer::CAngleDrawer::Line CUIModelPointer::CAngleDrawer::line(const peg::PegRectangle& rect) {
    const int32_t cx = (int32_t{rect.left} + rect.right) / 2;
    const int32_t cy = (int32_t{rect.top} + rect.bottom) / 2;
    const float degrees = angleOffset_ - valueModel_->value() + 90.0f;
    // Truncated toward zero; a value beyond any angle (NaN too) points as 0 does.
    const int32_t angle = std::isfinite(degrees) && std::fabs(degrees) < 1e9f ? static_cast<int32_t>(degrees) : 0;
    int16_t s = 0;
    int16_t c = 0;
    sinCosDegrees(static_cast<int16_t>(angle & 0xFFFF), &s, &c);
    const int32_t r = std::min(rect.width(), rect.height()) / 2 - 4;
    const int32_t dx = c * r / 1024;
    const int32_t dy = s * r / 1024;
    return {{peg::clampToInt16(int64_t{cx}), peg::clampToInt16(int64_t{cy})},
            {peg::clampToInt16(int64_t{cx + dx}), peg::clampToInt16(int64_t{cy - dy})}};
}

void CUIModelPointer::CAngleDrawer::drawMissing(peg::PegThing* thing) {
    auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing);
    if (widget == nullptr) return;
    peg::PegColour lineColour = 0x0000BF;
    peg::PegColour dotColour = 0x00BF00;
    if (UIF::CUIFVisualAspect* aspect = widget->currentAspect(); aspect != nullptr && aspect->frameColor().isSet()) {
        lineColour = aspect->frameColor().packed();
        dotColour = lineColour;
    }
    const Line pointer = line(widget->realRect());
    UIF::screenDrawLine(widget, pointer.from.x, pointer.from.y, pointer.to.x, pointer.to.y,
                        {lineColour, lineColour, peg::kFillNone}, 2);
    const peg::PegRectangle dot =
        peg::PegRectangle::of(pointer.from.x - 3, pointer.from.y - 3, pointer.from.x + 3, pointer.from.y + 3);
    widget->screenDrawEllipse(dot, {dotColour, dotColour, peg::kFillPlain}, 1);
}

CUIModelPointer::CUIModelPointer(UIF::CUIFValueModel* valueModel, float angleOffset)
    : angleOffset_(angleOffset), valueModel_(valueModel) {
    TQX_CHECK(valueModel_ != nullptr);
    valueModel_->retain();
    valueModel_->addObserver(this);
}

CUIModelPointer::~CUIModelPointer() {
    valueModel_->removeObserver(this);
    valueModel_->release();
    if (drawer_ != nullptr) drawer_->release();
}

UIF::IUIFBitmapProvider* CUIModelPointer::bitmap() {
    if (drawer_ == nullptr) {
        drawer_ = new CAngleDrawer(valueModel_, angleOffset_);
        drawer_->retain();
    }
    return drawer_;
}

}  // namespace UICUtil
