/*
 * Turns clicks into changes of a value model. The mode chooses the path: isEnabled and isActive
 * answer from the mode and the model's present value, and click works out the new value and writes
 * it back. In step mode the result is brought into the model's range here, before it is stored.
 */
#include "uif/cuifvaluebutton.h"

#include <algorithm>
#include <cmath>

#include "fatal/assertionfailed.h"
#include "peg/pegrecords.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/tuifownsizepool.h"

namespace UIF {

void* CUIFValueButton::operator new(size_t size) {
    return TUIFOwnSizePool<CUIFValueButton>::allocate(size, "cuifvaluebutton");
}

void CUIFValueButton::operator delete(void* address) { TUIFOwnSizePool<CUIFValueButton>::free(address); }

CUIFValueButton::CUIFValueButton(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style)
    : CUIFButton(x, y, width, height, id, style) {
    setValueModel(new CUIFDefaultValueModel());
}

CUIFValueButton::CUIFValueButton(int16_t x, int16_t y, int16_t width, int16_t height, CUIFValueModel* model,
                                 uint16_t id, uint16_t style)
    : CUIFButton(x, y, width, height, id, style) {
    setValueModel(model);
}

CUIFValueButton::~CUIFValueButton() {
    exchangeObserved(model_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

CUIFPresentationModel* CUIFValueButton::presentationModel() { return model_; }

void CUIFValueButton::setValueModel(CUIFValueModel* model) {
    if (model_ == model) return;
    exchangeObserved(model_, model, static_cast<CUIFModelCB*>(this));
    if (hasStatus(peg::kStatusVisible)) modelChanged();
}

bool CUIFValueButton::differ(float a, float b) {
    // 0.5 and 0.50005 are 0.00005 apart, which gives 0.5 and so 0: equal. 0.5 and 0.501 give about
    // 10: they differ. A NaN also gives 0, so it differs from nothing.
    return peg::saturateToInt32(std::fabs(double{a} - double{b}) * 10000.0) != 0;
}

bool CUIFValueButton::isEnabled() {
    if (!CUIFClickable::isEnabled()) return false;
    if (!model_) return true;
    const float value = model_->value();
    switch (mode_) {
        case kModeSelect:
            return !(select_ > model_->maximum() || select_ < model_->minimum());
        case kModeReset:
            return differ(value, model_->defaultValue());
        case kModeStep:
            // A wrapping button has a next value even at the end of the range.
            if (wrap_) return true;
            if (step_ > 0) return !(value >= model_->maximum());
            return !(value <= model_->minimum());
        default:
            return true;
    }
}

bool CUIFValueButton::isActive() {
    if (mode_ == kModeSelect && model_) return !differ(model_->value(), select_);
    return CUIFWidget::isActive();
}

void CUIFValueButton::click(int32_t repeatCount) {
    if (mode_ == kModeSelect) {
        if (model_) model_->setValue(select_);
    } else if (mode_ == kModeReset) {
        onLongPress();
    } else if (mode_ == kModeStep && model_) {
        const float k = static_cast<float>(kAcceleration[std::clamp(repeatCount, 0, 9)]);
        const float minimum = model_->minimum();
        const float maximum = model_->maximum();
        float n = model_->value() + step_ * k;
        // Wrapping goes to the far bound, not on by the overshoot: with range 0 to 10, step 3 from
        // 9 gives 12 and so 0.
        if (n > maximum) n = wrap_ ? minimum : maximum;
        if (n < minimum) n = wrap_ ? maximum : minimum;
        const float magnitude = std::fabs(step_);
        // Steps of 1 and more snap to whole multiples of the step: step 5 from 7 gives 12, 12 +
        // 2.5 = 14.5, and 14.5 / 5 = 2.9 is cut to 2, so 10. Smaller steps are taken as they come.
        if (magnitude >= 1) {
            const float half = std::fabs(step_ / 2);
            const float m = n > 0 ? n + half : n - half;
            // The integer part saturates: NaN gives 0, huge values the nearest bound.
            n = step_ * static_cast<float>(peg::saturateToInt32(double{m / step_}));
            if (n < minimum) n += magnitude;
            // With step 5 and maximum 18, 18 snaps to 20, which goes back to 15.
            if (n > maximum) n -= magnitude;
        }
        model_->setValue(n);
    }
    CUIFClickable::click(repeatCount);
}

void CUIFValueButton::onLongPress() {
    if (model_) model_->setValue(model_->defaultValue());
}

}  // namespace UIF
