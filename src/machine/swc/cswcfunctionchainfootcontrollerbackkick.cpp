#include "swc/cswcfunctionchainfootcontrollerbackkick.h"

#include "fatal/assertionfailed.h"

namespace SWC {

CSwcFunctionChainFootControllerBackKick::CSwcFunctionChainFootControllerBackKick(ISewingController* controller,
                                                                                 OMThread* thread)
    : OMReactive(thread), controller_(controller) {
    TQX_CHECK(controller_ != nullptr);
    chart_.orState("main");
    setRootState(chart_.getRoot());
}

CSwcFunctionChainFootControllerBackKick::~CSwcFunctionChainFootControllerBackKick() = default;

bool CSwcFunctionChainFootControllerBackKick::startBehavior() { return CObservableReactive::startBehavior(); }

const char* CSwcFunctionChainFootControllerBackKick::getStateName() const {
    return chart_.getCurrentStateName("not started");
}

void CSwcFunctionChainFootControllerBackKick::receiveEvSwcStartFunctionChainFootControllerBackKick(int32_t) {}
void CSwcFunctionChainFootControllerBackKick::receiveEvSwcCancelFunctionChainFootControllerBackKick() {}
void CSwcFunctionChainFootControllerBackKick::receiveEvSwcFunctionChainFootControllerBackKickSWCPartFinished() {}
void CSwcFunctionChainFootControllerBackKick::receiveEvSwcFunctionChainFootControllerBackKickStopPositionReached() {}
void CSwcFunctionChainFootControllerBackKick::receivEevSwcFunctionChainMachineStopped() {}

}  // namespace SWC
