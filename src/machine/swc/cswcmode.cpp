/*
 * Carries out each step of regular sewing by passing it to the sewing controller, while other ways
 * of sewing override single steps. The mode changer starts the mode first, then registers the main
 * drive and sets the conditions when work begins, takes both back in reverse order, and stops the
 * mode last.
 */
#include "swc/cswcmode.h"

#include "exmi/cswc_unsuportedfunction.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "swc/cstitchmanager.h"
#include "swc/isewingcontroller.h"

namespace SWC {

CSwcMode::CSwcMode(ISewingController* controller, CStitchManager* stitchManager)
    : itsCStitchManager(stitchManager), itsCSewingController(controller) {}

CSwcMode::~CSwcMode() = default;

// The constructor accepts a null controller, so the check is made at each use.
ISewingController& CSwcMode::controller() {
    TQX_CHECK(itsCSewingController != nullptr);
    return *itsCSewingController;
}

// Without an exception manager the failure is dropped silently; callers learn of it only through
// their own return value.
void CSwcMode::reportFailure(const char* text) {
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance())
        exceptions->throwException(new EXMI::CSWC_UnsuportedFunction(text, 1));
}

bool CSwcMode::doRegisterMainDrive() {
    controller().registerMainDriveForRegularSewing();
    return true;
}

bool CSwcMode::doRevokeConditions() {
    controller().revokeConditions();
    return true;
}

bool CSwcMode::doSetConditions() {
    controller().setConditionsForSewingMode();
    return true;
}

bool CSwcMode::doStartMode() {
    if (controller().prepareSewingMode()) return true;
    reportFailure("CSwcMode::doStartMode() failed ");
    return false;
}

// A failed stop is reported but does not end the method: editing is still closed and the message
// bus still blocked. With newRunMode 1 the combination is saved after editing has ended; with 9,
// which the mode changer passes on termination, nothing is saved. A missing stitch manager skips
// both steps.
int32_t CSwcMode::doStopMode(int32_t newRunMode) {
    if (!controller().stopSewingMode()) reportFailure("CSwcMode::doStopMode() failed ");
    if (itsCStitchManager != nullptr) {
        itsCStitchManager->quitEditing();
        if (newRunMode == 1) itsCStitchManager->saveCombinationAsExp(false);
    }
    controller().setMsgBusAllowed(false);
    return 0;
}

bool CSwcMode::doUnregisterMainDrive() {
    controller().unregisterMainDrive();
    return true;
}

}  // namespace SWC
