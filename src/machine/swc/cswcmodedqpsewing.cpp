/*
 * Maps the mode's steps to the controller's DQP calls. Only doStartMode() can return false here,
 * after reporting the failure; doStopMode() returns the base class's result, after calling
 * isReadyToStopMode().
 */
#include "swc/cswcmodedqpsewing.h"

#include "swc/isewingcontroller.h"

namespace SWC {

bool CSwcModeDqpSewing::doRegisterMainDrive() {
    controller().registerMainDriveForDQP();
    return true;
}

bool CSwcModeDqpSewing::doSetConditions() {
    controller().setConditionsForDQPMode();
    return true;
}

bool CSwcModeDqpSewing::doStartMode() {
    if (controller().prepareDQPSewingMode()) return true;
    reportFailure("CSwcModeDqpSewing::doStartMode() failed ");
    return false;
}

int32_t CSwcModeDqpSewing::doStopMode(int32_t newRunMode) {
    controller().isReadyToStopMode();
    return CSwcMode::doStopMode(newRunMode);
}

}  // namespace SWC
