/*
 * On trigger, reads the current parameter for the on-demand mode and hands it to the controller
 * together with whether the machine is running.
 */
#include "swc/cinopactiontemporaryimmediatelyinsertsecuringstitches.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

constexpr uint16_t kOnDemandMode = PARI::SEW_SECURING_STITCH_MODE_ON_DEMAND;

}  // namespace

CInOpActionTemporaryImmediatelyInsertSecuringStitches::CInOpActionTemporaryImmediatelyInsertSecuringStitches(
    ISewingController* controller)
    : CInOperation(controller) {}

void CInOpActionTemporaryImmediatelyInsertSecuringStitches::trigger() {
    MMU::CRcPtrConst<PARI::CParameter> mode = PARI::CMsgPARParameterChanged::getCurrentParameter(kOnDemandMode);
    // The current parameter is read-only here, so the controller gets a clone; when there is none
    // it gets a null pointer and is still called.
    controller().insertSecuringStitches(mode.isNull() ? ParameterPtr() : ParameterPtr(mode->clone()),
                                        controller().isMachineRunning(), false);
}

}  // namespace SWC
