/*
 * Reacts to control-link events by selecting the processor's securing strategy for the link,
 * updating the current stitch where needed, and then letting the base class handle the event.
 * Without a processor the base class is still called.
 */
#include "swc/coutopbackstepping.h"

#include "swc/cswcconfiguration.h"
#include "swc/isewingcontroller.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

COutOpBackStepping::COutOpBackStepping(ISewingController* controller) : COutOperation(controller) {}

void COutOpBackStepping::applyBackStepping(int32_t id) {
    USPI::IUniversalSewingProcessor* processor = usp();
    if (processor == nullptr) return;
    // The strategy is selected before the stitch is updated, so that the update runs with the new
    // strategy in place.
    processor->selectSecuringStrategy(id);
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    // Without a configuration the flag passed on is false.
    updateCurrentStitch(id, configuration != nullptr && configuration->getScalingDelayAscendingActive());
}

void COutOpBackStepping::onCLChangeScope(int32_t id) {
    applyBackStepping(id);
    COutOperation::onCLChangeScope(id);
}

void COutOpBackStepping::onCLChangeValue(int32_t id) {
    applyBackStepping(id);
    COutOperation::onCLChangeValue(id);
}

// Entering the scope only selects the strategy; unlike the other three events it does not update
// the current stitch.
void COutOpBackStepping::onCLEnterScope(int32_t id) {
    if (USPI::IUniversalSewingProcessor* processor = usp()) processor->selectSecuringStrategy(id);
    COutOperation::onCLEnterScope(id);
}

void COutOpBackStepping::onCLExitScope(int32_t id) {
    applyBackStepping(id);
    COutOperation::onCLExitScope(id);
}

}  // namespace SWC
