/*
 * Adds the requested correction to the current thread tension parameter's base value and writes
 * the sum as a new SEW_THREAD_TENSION request. The correction parameter also supplies the limits
 * that the new parameter carries.
 */
#include "swc/cinopthreadtensioncorrection.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

namespace {

constexpr uint16_t kCorrectionThreadTension = PARI::SEW_THREAD_TENSION;

}  // namespace

CInOpThreadTensionCorrection::CInOpThreadTensionCorrection(ISewingController* controller) : CInOperation(controller) {}

void CInOpThreadTensionCorrection::onParamChanged(const ConstParameterPtr& parameter) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    ParameterPtr tension = controlInput(kCorrectionThreadTension);
    // The tension must have a value before a correction is applied; otherwise nothing is written.
    if (!hasValue(tension)) return;
    // The sum starts from the DEFAULT layer, not from TEMP. A default of 4.5 with a correction of
    // -0.5 gives 4.0; a missing default counts as 0.
    const PARI::CVariant* base = tension->getValue(PARI::CParameter::DEFAULT, true);
    const double correction = parameter->getValue(PARI::CParameter::TEMP, true)->asDouble();
    const double value = (base == nullptr || base->isNull() ? 0.0 : base->asDouble()) + correction;
    const PARI::CVariant* lower = parameter->getMinValue();
    const PARI::CVariant* upper = parameter->getMaxValue();
    // A limit that the correction parameter lacks falls back to 0 or 1. The limits are only
    // attached to the new parameter; the sum is not clamped here.
    const float minimum = lower != nullptr && !lower->isNull() ? static_cast<float>(lower->asDouble()) : 0.0f;
    const float maximum = upper != nullptr && !upper->isNull() ? static_cast<float>(upper->asDouble()) : 1.0f;
    writeRequested(
        ParameterPtr(new PARI::CParameter(kCorrectionThreadTension, new PARI::CVariant(static_cast<float>(value)),
                                          new PARI::CVariant(minimum), new PARI::CVariant(maximum))));
}

}  // namespace SWC
