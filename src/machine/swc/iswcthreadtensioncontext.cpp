/*
 * Reads published parameters so that a missing parameter or value ends as 0 instead of a null
 * access, and rounds to a step.
 */
#include "swc/iswcthreadtensioncontext.h"

#include <cmath>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace SWC {

MMU::CRcPtrConst<PARI::CParameter> ISwcThreadTensionContext::getPublished(int32_t id) {
    return PARI::CMsgPARParameterChanged::getCurrentParameter(id);
}

bool hasValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return false;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull();
}

// A result of 0 can also be a real value; ask hasValue to tell them apart.
double valueOf(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    return hasValue(parameter) ? parameter->getValue(PARI::CParameter::TEMP, true)->asDouble() : 0.0;
}

double defaultOf(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return 0.0;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::DEFAULT, false);
    return value == nullptr || value->isNull() ? 0.0 : value->asDouble();
}

// With step 0.5, -2.25 gives trunc(-2.5 / 0.5) = -5, hence -2.5. The step must be positive; 0
// yields NaN.
double roundTo(double x, double step) {
    const double q = x >= 0.0 ? (x + step / 2.0) / step : (x - step / 2.0) / step;
    return step * std::trunc(q);
}

}  // namespace SWC
