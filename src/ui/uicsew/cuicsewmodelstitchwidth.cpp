/*
 * Computes the width as the X scale times the machine's range and caps it at a limit worked out by
 * the nested scale model. create() must come first, because it fetches the scale's adapter and
 * makes that nested model. A change of the foot or the machine range reaches the nested model,
 * which updates its range and notifies the outer one; a change of the X scale arrives there
 * directly. Either way the text is rewritten before the outer observers hear of it.
 */
#include "uicsew/cuicsewmodelstitchwidth.h"

#include <cstdio>

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uif/cuifsimpletextprovider.h"

namespace UICSew {

namespace {

// Also the machine range assumed when none is known, and the limit before create() and after
// terminate().
constexpr float kNarrow = 5.5f;
constexpr float kMedium = 9.0f;
constexpr float kWide = 11.0f;

// Truncated toward zero; beyond +-9e18 the ends stay far enough from the 64-bit ends for the
// rounding's sum.
int64_t widthTruncated(double x) {
    constexpr int64_t kEnd = 9'000'000'000'000'000'000;
    if (!(x == x)) return 0;
    if (x >= 9.0e18) return kEnd;
    if (x <= -9.0e18) return -kEnd;
    return static_cast<int64_t>(x);
}

}  // namespace

CUICSewModelStitchWidth::CModelScaleX::CModelScaleX(UICI::CUIParameters* parameters) {
    TQX_CHECK(parameters != nullptr);
    UIF::exchangeObserved(footRange_, parameters->adapter(kPresserFootWidthRange), this);
    UIF::exchangeObserved(machineRange_, parameters->adapter(kMachineRangeX), this);
    computeRange();
}

CUICSewModelStitchWidth::CModelScaleX::~CModelScaleX() {
    UIF::exchangeObserved(footRange_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    UIF::exchangeObserved(machineRange_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
}

// Uses both adapters unchecked, so the constructor observes them before calling this.
void CUICSewModelStitchWidth::CModelScaleX::computeRange() {
    range_ = machineRange_->maximum() - machineRange_->minimum();
    if (range_ <= 1.0f) range_ = kNarrow;
}

float CUICSewModelStitchWidth::CModelScaleX::value() {
    float width = footRange_->maximum() - footRange_->minimum();
    if (range_ < width) width = range_;
    if (width <= kNarrow) return kNarrow;
    return width <= kMedium ? kMedium : kWide;
}

void CUICSewModelStitchWidth::CModelScaleX::modelChanged() {
    computeRange();
    notifyObservers();
}

CUICSewModelStitchWidth::CUICSewModelStitchWidth(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    instance_ = this;
}

CUICSewModelStitchWidth::~CUICSewModelStitchWidth() {
    // terminate() leaves the text provider alone, so a provider once handed out stays retained
    // until here.
    UIF::exchangeRetained(textProvider_, static_cast<UIF::CUIFSimpleTextProvider*>(nullptr));
}

bool CUICSewModelStitchWidth::create() {
    retain();
    UIF::exchangeObserved(scale_, parameters_->adapter(kScaleX), this);
    UIF::exchangeObserved(scaleModel_, new CModelScaleX(parameters_), this);
    computeText();
    return true;
}

void CUICSewModelStitchWidth::terminate() {
    UIF::exchangeObserved(scale_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    UIF::exchangeObserved(scaleModel_, static_cast<CModelScaleX*>(nullptr), this);
    // Comes last, as it may give up the last reference to this object.
    release();
}

UIF::IUIFTextProvider* CUICSewModelStitchWidth::textProvider() {
    if (textProvider_ == nullptr) UIF::exchangeRetained(textProvider_, new UIF::CUIFSimpleTextProvider(text_, false));
    return textProvider_;
}

bool CUICSewModelStitchWidth::isSelected() { return scale_ != nullptr && scale_->isSelected(); }

bool CUICSewModelStitchWidth::isActive() { return scale_ != nullptr && scale_->isActive(); }

bool CUICSewModelStitchWidth::isVisible() { return scale_ != nullptr && scale_->isVisible(); }

float CUICSewModelStitchWidth::range() const { return scaleModel_ != nullptr ? scaleModel_->range() : kNarrow; }

// Not capped by maximum(), unlike value(), so the default can lie above the limit.
float CUICSewModelStitchWidth::defaultValue() { return scale_ != nullptr ? scale_->defaultValue() * range() : 0; }

float CUICSewModelStitchWidth::maximum() { return scaleModel_ != nullptr ? scaleModel_->value() : kNarrow; }

float CUICSewModelStitchWidth::value() {
    const float width = scale_ != nullptr ? scale_->value() * range() : 0;
    const float limit = maximum();
    return width > limit ? limit : width;
}

void CUICSewModelStitchWidth::modelChanged() {
    computeText();
    notifyObservers();
}

void CUICSewModelStitchWidth::computeText() {
    const float scale = scale_ != nullptr ? scale_->value() : 0;
    int64_t n = widthTruncated(static_cast<double>(range() * scale * 100));
    // Rounds hundredths to tenths, halves upward, before printing: 455 gives 46 > 45 and becomes
    // 460, shown as "4.6"; 447 becomes 452, shown as "4.5"; 442 stays and shows "4.4".
    if ((n + 5) / 10 > n / 10) n += 5;
    float width = static_cast<float>(n) / 100;
    // The cap follows the rounding, so rounding up cannot carry the text past the limit.
    if (maximum() < width) width = maximum();
    std::snprintf(text_, sizeof text_, "%.1f", static_cast<double>(width));
}

}  // namespace UICSew
