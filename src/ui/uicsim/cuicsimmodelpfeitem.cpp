/*
 * Writing and reading take separate paths. setValue only sends a request, and value_ changes when
 * a message for the item arrives, after which the observers are told. With a nonzero angle flag,
 * bitmap() hands out a drawer that has no bitmap of its own and reads the owner's value each time
 * it paints.
 */
#include "uicsim/cuicsimmodelpfeitem.h"

#include <algorithm>
#include <cmath>

#include "fatal/assertionfailed.h"
#include "peg/pegconstants.h"
#include "peg/pegthing.h"
#include "uicsim/simvalues.h"
#include "uif/cuifwidget.h"
#include "uif/uifscreen.h"

namespace UICSim {

namespace {
constexpr peg::PegColour kHand = 0x0000BF;
constexpr peg::PegColour kCentre = 0x00BF00;
constexpr peg::PegColour kTip = 0xBF0000;
}  // namespace

CUICSimModelPFEItem::CAngleDrawer::CAngleDrawer(CUICSimModelPFEItem* owner) : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CUICSimModelPFEItem::CAngleDrawer::drawMissing(peg::PegThing* thing) {
    auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing);
    if (widget == nullptr) return;
    const peg::PegRectangle& r = widget->clientRect();
    const int32_t cx = (r.left + r.right) / 2;
    const int32_t cy = (r.top + r.bottom) / 2;
    const double turn = static_cast<double>(owner_->value()) - static_cast<double>(owner_->defaultValue());
    // A turn of 0 points straight up. A turn of 0.25 gives 180 degrees, to the left, so growing
    // values run anticlockwise.
    const int32_t degrees = truncated(turn * 360.0 + 90.0);
    int32_t sine = 0;
    int32_t cosine = 0;
    sinCosDegrees(degrees, sine, cosine);
    // Four pixels are kept free because the tip's dot reaches 3 beyond the hand's end; a 100 by 60
    // area gives a radius of 26.
    const int32_t radius = std::min(r.right - r.left + 1, r.bottom - r.top + 1) / 2 - 4;
    const int32_t dx = cosine * radius / 1024;
    const int32_t dy = sine * radius / 1024;
    peg::PegColourSet hand;
    peg::drawColorSet(hand, kHand, kHand, peg::kFillNone);
    UIF::screenDrawLine(widget, cx, cy, cx + dx, cy - dy, hand, 1);
    peg::PegColourSet centre;
    peg::drawColorSet(centre, kCentre, kCentre, peg::kFillPlain);
    widget->screenDrawEllipse(peg::PegRectangle::of(cx - 3, cy - 3, cx + 3, cy + 3), centre, 1);
    peg::PegColourSet tip;
    peg::drawColorSet(tip, kTip, kTip, peg::kFillPlain);
    widget->screenDrawEllipse(peg::PegRectangle::of(cx + dx - 3, cy - dy - 3, cx + dx + 3, cy - dy + 3), tip, 1);
}

CUICSimModelPFEItem::CUICSimModelPFEItem(const std::string& itemName, int32_t angle)
    : angle_(angle), itemName_(itemName) {
    CMsgPFEItemValueChangedReceiver::subscribe(itemName_);
    setItemFilter(itemName_);
}

CUICSimModelPFEItem::~CUICSimModelPFEItem() {
    CMsgPFEItemValueChangedReceiver::subscribe(itemName_, false);
    UIF::exchangeRetained(drawer_, static_cast<CAngleDrawer*>(nullptr));
}

UIF::IUIFBitmapProvider* CUICSimModelPFEItem::bitmap() {
    if (angle_ == 0) return nullptr;
    // Built on first use and kept by reference, while the drawer points back without holding its
    // owner.
    if (drawer_ == nullptr) UIF::exchangeRetained(drawer_, new CAngleDrawer(this));
    return drawer_;
}

float CUICSimModelPFEItem::value() { return toFloat(value_); }

// A stored 0.5 with a factor of 200 reads as 100.
float CUICSimModelPFEItem::numericValue() { return toFloat(value_ * factor_); }

bool CUICSimModelPFEItem::isActive() { return value() != defaultValue(); }

void CUICSimModelPFEItem::setValue(float value) { send(itemName_, value); }

void CUICSimModelPFEItem::onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged& message) {
    const double value = message.getValue();
    // An unchanged value wakes no observer, so one that sets a value in reply doesn't loop
    // forever.
    if (!std::isfinite(value) || value == value_) return;
    value_ = value;
    notifyObservers();
}

void CUICSimModelPFEItem::onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& message) {
    if (message.getFactor() == 0 || message.getItemId() != itemName_) return;
    if (!std::isfinite(message.getValue()) || !std::isfinite(message.getFactor())) return;
    value_ = message.getValue();
    factor_ = message.getFactor();
    // The announced range is taken only while the model still spans 0 to 1; any other range set
    // before stays.
    if (minimum() == 0 && maximum() == 1) {
        setMinimum(toFloat(message.getRangeMin()));
        setMaximum(toFloat(message.getRangeMax()));
    }
    notifyObservers();
}

}  // namespace UICSim
