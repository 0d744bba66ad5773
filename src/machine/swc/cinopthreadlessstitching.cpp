/*
 * Maps a boolean request onto two controller calls, one that sets the conditions and one that
 * revokes them.
 */
#include "swc/cinopthreadlessstitching.h"

#include "pari/cvariant.h"
#include "swc/isewingcontroller.h"

namespace SWC {

CInOpThreadlessStitching::CInOpThreadlessStitching(ISewingController* controller) : CInOperation(controller) {}

void CInOpThreadlessStitching::onParamChanged(const ConstParameterPtr& parameter) {
    // A missing value must not count as false, or an empty request would revoke the conditions.
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    if (parameter->getValue(PARI::CParameter::TEMP, true)->asBool()) {
        controller().setConditionsForThreadlessStitchingMode();
    } else {
        controller().revokeConditionsForThreadlessStitchingMode();
    }
}

}  // namespace SWC
