#include "swc/coutopbackstepping.h"

#include "pari/cvariant.h"
#include "swc/cswcconfiguration.h"
#include "swc/isewingcontroller.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

COutOpBackStepping::COutOpBackStepping(ISewingController* controller) : COutOperation(controller) {}

void COutOpBackStepping::applyBackStepping(int32_t id) {
    USPI::IUniversalSewingProcessor* processor = usp();
    if (processor == nullptr) return;
    processor->selectSecuringStrategy(id);
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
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

void COutOpBackStepping::onCLEnterScope(int32_t id) {
    // Entering an element with back stepping off has nothing to restore: the
    // supplier would refuse it (with a warning at every element).
    USPI::IUniversalSewingProcessor* processor = usp();
    ParameterPtr stepping = controlInput(id);
    if (processor != nullptr && hasValue(stepping) && stepping->getValue(PARI::CParameter::TEMP, true)->asBool()) {
        processor->selectSecuringStrategy(id);
    }
    COutOperation::onCLEnterScope(id);
}

void COutOpBackStepping::onCLExitScope(int32_t id) {
    applyBackStepping(id);
    COutOperation::onCLExitScope(id);
}

}  // namespace SWC
