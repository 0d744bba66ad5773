#include "uicsrc/cuicsrcmodeldqpdirection.h"

#include <algorithm>
#include <cmath>

#include "fatal/assertionfailed.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "uicutil/sincosdegrees.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSrc {

namespace {
constexpr const char* kDirectionSource = "cuicsrcmodeldqpdirection";
}

CUICSrcModelDQPDirection::CAngleDrawer::CAngleDrawer(CUICSrcModelDQPDirection* model) : model_(model) {
    TQX_CHECK_AS(model_ != nullptr, kDirectionSource);
}

void CUICSrcModelDQPDirection::CAngleDrawer::drawMissing(peg::PegThing* thing) {
    peg::PegScreen* screen = peg::getPegScreen();
    if (thing == nullptr || screen == nullptr) return;
    const peg::PegRectangle& r = thing->clientRect();
    const int32_t cx = (r.left + r.right) / 2;
    const int32_t cy = (r.top + r.bottom) / 2;
    int16_t sine = 0;
    int16_t cosine = 0;
    UICUtil::sinCosDegrees(static_cast<int16_t>(peg::saturateToInt32(model_->value()) % 360), &sine, &cosine);
    const int32_t radius = std::min(peg::rectWidth(r), peg::rectHeight(r)) / 2 - 4;
    const int32_t dx = cosine * radius / 1024;
    const int32_t dy = sine * radius / 1024;
    const peg::PegColour blue = peg::rgb(0, 0, 191);
    screen->line(thing, cx, cy, cx + dx, cy - dy, {blue, blue, peg::kFillNone}, 1);
    const peg::PegColour green = peg::rgb(0, 191, 0);
    screen->ellipse(thing, peg::PegRectangle::of(cx - 3, cy - 3, cx + 3, cy + 3), {green, green, peg::kFillPlain}, 1);
    const peg::PegColour red = peg::rgb(191, 0, 0);
    screen->ellipse(thing, peg::PegRectangle::of(cx + dx - 3, cy - dy - 3, cx + dx + 3, cy - dy + 3),
                    {red, red, peg::kFillPlain}, 1);
}

CUICSrcModelDQPDirection::CUICSrcModelDQPDirection(UICI::CUIParameters* parameters, int32_t index)
    : index_(index), parameters_(parameters) {
    TQX_CHECK_AS(parameters_ != nullptr, kDirectionSource);
}

bool CUICSrcModelDQPDirection::create() {
    retain();
    adapter_ = parameters_->adapter(index_ != 0 ? kDirection2 : kDirection);
    adapter_->retain();
    adapter_->addObserver(this);
    drawer_ = new CAngleDrawer(this);
    drawer_->retain();
    return true;
}

void CUICSrcModelDQPDirection::terminate() {
    if (adapter_ != nullptr) {
        adapter_->removeObserver(this);
        adapter_->release();
        adapter_ = nullptr;
    }
    if (drawer_ != nullptr) {
        drawer_->release();
        drawer_ = nullptr;
    }
    release();
}

float CUICSrcModelDQPDirection::maximum() { return adapter_ ? adapter_->maximum() : 0; }

float CUICSrcModelDQPDirection::minimum() { return adapter_ ? adapter_->minimum() : 0; }

float CUICSrcModelDQPDirection::value() { return adapter_ ? adapter_->value() : 0; }

}  // namespace UICSrc
