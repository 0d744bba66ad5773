/*
 * Hands the mode to the controller as a whole number when the parameter carries a value; the
 * controller's ok result is not evaluated, so a refusal goes unreported here.
 */
#include "swc/cinopheadframebuttonmode.h"

#include "pari/cvariant.h"
#include "swc/isewingcontroller.h"

namespace SWC {

CInOpHeadFrameButtonMode::CInOpHeadFrameButtonMode(ISewingController* controller) : CInOperation(controller) {}

void CInOpHeadFrameButtonMode::onParamChanged(const ConstParameterPtr& parameter) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    bool ok = true;
    controller().setHeadFrameButtonMode(parameter->getValue(PARI::CParameter::TEMP, true)->asLong(), ok);
}

}  // namespace SWC
