/*
 * Recalculates the restricted range on a range change and at each machine start and stop; only a
 * range change also updates the stitch snapshot, and the announced value itself is not read here.
 */
#include "swc/cinopallowedneedlebarrange.h"

#include "swc/isewingcontroller.h"

namespace SWC {

CInOpAllowedNeedleBarRange::CInOpAllowedNeedleBarRange(ISewingController* controller) : CInOperation(controller) {}

void CInOpAllowedNeedleBarRange::onParamChanged(const ConstParameterPtr&) {
    controller().recalculateRestrictedRange(false);
    controller().updateStitchSnapShot(false, -1, false, false);
}

void CInOpAllowedNeedleBarRange::onMachineStarted() { controller().recalculateRestrictedRange(false); }

void CInOpAllowedNeedleBarRange::onMachineStopped() { controller().recalculateRestrictedRange(false); }

}  // namespace SWC
