#include "swc/cswcfunctionchaincontroller.h"

#include "fatal/assertionfailed.h"
#include "swc/cswcfunctionchainfootcontrollerbackkick.h"
#include "swc/cswcfunctionchainsecuring.h"
#include "swc/cswcoperations.h"
#include "swc/swctrace.h"
#include "swci/isewingcontrollermgr.h"

namespace SWC {

CSwcFunctionChainController::CSwcFunctionChainController(ISewingController* controller, OMThread* thread) {
    if (thread == nullptr) {
        SWCI::ISewingControllerMGR* manager = SWCI::ISewingControllerMGR::getInstance();
        TQX_CHECK(manager != nullptr);
        thread = manager->getThread();
    }
    securing_ = new CSwcFunctionChainSecuring(controller, thread);
    backKick_ = new CSwcFunctionChainFootControllerBackKick(controller, thread);
}

CSwcFunctionChainController::~CSwcFunctionChainController() {
    TQX_CHECK(securing_ != nullptr && backKick_ != nullptr);
    delete securing_;
    delete backKick_;
    securing_ = nullptr;
    backKick_ = nullptr;
}

void CSwcFunctionChainController::notifyTieUpStitchesChanged() {
    if (backKick_ != nullptr) backKick_->notifyTieUpStitchesChanged();
}

bool CSwcFunctionChainController::startBehavior() {
    const bool securing = securing_->startBehavior();
    const bool backKick = backKick_->startBehavior();
    return securing && backKick;
}

void CSwcFunctionChainController::disableFunctionChains() {
    backKick_->receiveEvSwcCancelFunctionChainFootControllerBackKick();
    securing_->receiveEvSwcCancelFunctionChainSecuring();
    if (operations_ == nullptr || !operations_->disableFunctionChainSecuring()) {
        trace(TCSI::TL_INFO, "could NOT disable \"FunctionChainSecuring\"");
    }
}
void CSwcFunctionChainController::notifyStopPositionReached() {
    securing_->receiveEvSwcFunctionChainStopPositionReached();
    backKick_->receiveEvSwcFunctionChainFootControllerBackKickStopPositionReached();
}

void CSwcFunctionChainController::notifyMachineStopped() {
    if (securing_ != nullptr) securing_->receivEevSwcFunctionChainMachineStopped();
    if (backKick_ != nullptr) backKick_->receivEevSwcFunctionChainMachineStopped();
}

}  // namespace SWC
