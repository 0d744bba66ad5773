#include "uicsew/cuicsewmodelsecurityselected.h"

#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace UICSew {

namespace {

// The current value against the DEFAULT layer, when the parameter has both.
bool differsFromDefault(int32_t id, bool text) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* stored = parameter->getValue(PARI::CParameter::DEFAULT, false);
    if (stored == nullptr || stored->isNull()) return false;
    const PARI::CVariant* current = parameter->getValue(PARI::CParameter::TEMP, true);
    if (!text) return current->asFloat() != stored->asFloat();
    return current->isString() && stored->isString() && current->asString() != stored->asString();
}

}  // namespace

CUICSewModelSecuritySelected::CUICSewModelSecuritySelected() {
    for (int32_t id : {kStitchPlateWidth, kStitchPlateName, kNeedleWidth, kNeedleName}) subscribe(id);
}

bool CUICSewModelSecuritySelected::isActive() {
    return differsFromDefault(kStitchPlateWidth, false) || differsFromDefault(kNeedleWidth, false) ||
           differsFromDefault(kStitchPlateName, true) || differsFromDefault(kNeedleName, true);
}

}  // namespace UICSew
