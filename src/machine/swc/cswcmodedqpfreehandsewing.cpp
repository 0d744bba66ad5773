/*
 * Hands the steps of the mode to the sewing controller. Registration and conditions always report
 * success, so of these steps only a failed prepare call makes the start fail; stopping calls
 * isReadyToStopMode() before the base class's stop.
 */
#include "swc/cswcmodedqpfreehandsewing.h"

#include "swc/isewingcontroller.h"

namespace SWC {

bool CSwcModeDqpFreeHandSewing::doRegisterMainDrive() {
    controller().registerMainDriveForDQPFreeHandSewing();
    return true;
}

bool CSwcModeDqpFreeHandSewing::doSetConditions() {
    controller().setConditionsForFreeHandSewingMode();
    return true;
}

bool CSwcModeDqpFreeHandSewing::doStartMode() {
    if (controller().prepareDQPFreeHandSewingMode()) return true;
    reportFailure("CSwcModeDqpFreeHandSewing::doStartMode() failed ");
    return false;
}

int32_t CSwcModeDqpFreeHandSewing::doStopMode(int32_t newRunMode) {
    controller().isReadyToStopMode();
    return CSwcMode::doStopMode(newRunMode);
}

}  // namespace SWC
