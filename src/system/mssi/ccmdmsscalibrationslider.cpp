/*
 * Reads both correction parameters and the slider position, works out the span between the
 * corrected limits and sends one new correction as a parameter change. Every check comes before
 * the send, so a failing run changes nothing.
 */
#include "mssi/ccmdmsscalibrationslider.h"

#include "cmdi/icmdfactory.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "seri/attributes.h"

namespace MSSI {

namespace {

constexpr int32_t kMinCorrectionId = PARI::SRC_CALIBRATION_SSU_MIN_VALUE_CORRECTION;
constexpr int32_t kMaxCorrectionId = PARI::SRC_CALIBRATION_SSU_MAX_VALUE_CORRECTION;
constexpr int32_t kSliderId = PARI::TQX_SSU_SLIDER_POS;

// On false the target keeps its old value.
bool readLong(const PARI::CVariant* variant, int32_t& value) {
    if (variant == nullptr || !variant->isNumeric()) return false;
    value = variant->asLong();
    return true;
}

}  // namespace

void CCmdMSSCalibrationSlider::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdMSSCalibrationSlider(); });
}

void CCmdMSSCalibrationSlider::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Upper", upper_, SERI::kMayBeLeftOut);
}

void CCmdMSSCalibrationSlider::execute() {
    using PARI::CParameter;
    const auto minCorrection = PARI::CMsgPARParameterChanged::getCurrentParameter(kMinCorrectionId);
    const auto maxCorrection = PARI::CMsgPARParameterChanged::getCurrentParameter(kMaxCorrectionId);
    const auto slider = PARI::CMsgPARParameterChanged::getCurrentParameter(kSliderId);
    int32_t m0 = 0, c1 = 0, bigM0 = 0, c2 = 0, p = 0;
    // The null tests come first: evaluation stops at the first true term, so the dereferences
    // after them are reached only with all three parameters present.
    if (minCorrection.isNull() || maxCorrection.isNull() || slider.isNull() ||
        !readLong(minCorrection->getMinValue(), m0) || !readLong(minCorrection->getValue(CParameter::TEMP, true), c1) ||
        !readLong(maxCorrection->getMaxValue(), bigM0) ||
        !readLong(maxCorrection->getValue(CParameter::TEMP, true), c2) ||
        !readLong(slider->getValue(CParameter::TEMP, true), p)) {
        fail();
        return;
    }
    // Example: minimum 0 with correction 10 and maximum 100 with correction 5 leave 10 to 95.
    const int32_t lower = m0 + c1;
    const int32_t upper = bigM0 - c2;
    if (lower >= upper) {
        fail();
        return;
    }
    // Multiplying before dividing keeps the fraction: a span of 85 at 50 gives 4250 / 100 = 42,
    // while 85 / 100 first would give 0.
    const int32_t e = (upper - lower) * p / 100;
    if (upper_) {
        sendLong(kMaxCorrectionId, bigM0 - e);
    } else {
        sendLong(kMinCorrectionId, e);
    }
    succeed();
}

}  // namespace MSSI
