/*
 * Multiplies the Y scale's value by the measure's maximum and prints the product into text_.
 * create() fills both adapter pointers; from then on a change announced by either one runs
 * modelChanged(), which rewrites the text before the observers are told. After terminate() the
 * pointers are null again, so the model reads as neither selected nor active, while text_ keeps
 * its last content.
 */
#include "uicsew/cuicsewmodelstitchlength.h"

#include <cstdio>

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSew {

namespace {

// Full-scale length used while the measure's adapter is absent or its maximum is 1 or less.
constexpr float kMeasureWhenUnknown = 5.0f;

// Truncated toward zero; NaN and values beyond the range give 0 or the nearest bound.
// Truncated toward zero; beyond +-9e18 the ends stay far enough from the 64-bit ends for the
// rounding's sum.
int64_t lengthTruncated(double x) {
    constexpr int64_t kEnd = 9'000'000'000'000'000'000;
    // Only NaN differs from itself; it must leave before the cast, which is undefined for it.
    if (!(x == x)) return 0;
    if (x >= 9.0e18) return kEnd;
    if (x <= -9.0e18) return -kEnd;
    return static_cast<int64_t>(x);
}

}  // namespace

CUICSewModelStitchLength::CUICSewModelStitchLength(UICI::CUIParameters* parameters)
    : UIF::CUIFSimpleTextPresentationModel(text_, false), parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    instance_ = this;
}

bool CUICSewModelStitchLength::create() {
    retain();
    UIF::exchangeObserved(scale_, parameters_->adapter(kScaleY), this);
    UIF::exchangeObserved(measure_, parameters_->adapter(kScaleMeasureY), this);
    computeText();
    return true;
}

void CUICSewModelStitchLength::terminate() {
    UIF::exchangeObserved(scale_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    UIF::exchangeObserved(measure_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    release();
}

bool CUICSewModelStitchLength::isSelected() { return scale_ != nullptr && scale_->isSelected(); }

bool CUICSewModelStitchLength::isActive() { return scale_ != nullptr && scale_->isActive(); }

void CUICSewModelStitchLength::modelChanged() {
    computeText();
    notifyObservers();
}

void CUICSewModelStitchLength::computeText() {
    const float a = scale_ != nullptr ? scale_->value() : 0;
    float b = measure_ != nullptr ? measure_->maximum() : 0;
    if (b <= 1.0f) b = kMeasureWhenUnknown;
    int64_t n = lengthTruncated(static_cast<double>(a * b * 1000));
    // Snaps thousandths to steps of 50: 2480 + 25 = 2505, 2505 / 50 = 50, 50 * 50 = 2500, printed
    // as "2.50".
    n = (n + 25) / 50 * 50;
    std::snprintf(text_, sizeof text_, "%.2f", static_cast<double>(n) / 1000);
}

}  // namespace UICSew
