/*
 * Puts a guard in front of the base class's handling of a request.
 */
#include "swc/cinopstitchdensity.h"

#include "swc/isewingcontroller.h"

namespace SWC {

CInOpStitchDensity::CInOpStitchDensity(ISewingController* controller) : CInOperation(controller) {}

void CInOpStitchDensity::onParamChanged(const ConstParameterPtr& parameter) {
    // A request that arrives without a processor or during sewing is dropped, not kept for later.
    if (usp() == nullptr || controller().isMachineRunning()) return;
    CInOperation::onParamChanged(parameter);
}

}  // namespace SWC
