/*
 * Decides what a heel kick does from the published backward mode, read afresh at each trigger.
 * Mode 1 goes straight to the controller's needle toggle. Mode 2 either starts the back-kick chain
 * or, when securing stitches are already requested, cancels it.
 */
#include "swc/cinopfunctionchainfootcontrollerbackkick.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswcfunctionchainfootcontrollerbackkick.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : uint16_t {
    kKickInsertSecuring = PARI::SEW_INSERT_SECURING_STITCHES,
    kBackwardMode = PARI::FOOT_CONTROLLER_BACKWARD_MODE,
};

}  // namespace

CInOpFunctionChainFootControllerBackKick::CInOpFunctionChainFootControllerBackKick(ISewingController* controller)
    : CInOperation(controller), itsChain(controller->getItsCSwcFunctionChainFootControllerBackKick()) {}

void CInOpFunctionChainFootControllerBackKick::trigger() {
    // Stands when no mode with a value has been published, so the kick then toggles the needle.
    int32_t mode = 1;
    MMU::CRcPtrConst<PARI::CParameter> published = PARI::CMsgPARParameterChanged::getCurrentParameter(kBackwardMode);
    if (PARI::parameterHasValue(published, PARI::CParameter::TEMP, true)) {
        mode = published->getValue(PARI::CParameter::TEMP, true)->asLong();
    }
    if (mode == 1) {
        controller().releaseNeedleToggle();
    } else if (mode == 2) {
        runBackKickChain();
    }
}

void CInOpFunctionChainFootControllerBackKick::runBackKickChain() {
    if (usp() == nullptr || !controller().isSewingModeActive()) return;
    ParameterPtr securing = controlInput(kKickInsertSecuring);
    // A true securing request makes this kick a cancel: chains are disabled, the back-kick chain
    // gets its cancel event, and the start below is not reached.
    if (hasValue(securing) && securing->getValue(PARI::CParameter::TEMP, true)->asBool()) {
        controller().disableFunctionChains();
        if (itsChain != nullptr) itsChain->receiveEvSwcCancelFunctionChainFootControllerBackKick();
        return;
    }
    controller().disableInsertSecuringStitchesInSingleMode();
    // The chain is started for the pattern current at this moment; the single-mode securing is
    // switched off first.
    if (itsChain != nullptr) itsChain->receiveEvSwcStartFunctionChainFootControllerBackKick(currentPatternIndex());
}

}  // namespace SWC
