#include "swc/cswcfunctionchainsecuring.h"

#include "fatal/assertionfailed.h"

namespace SWC {

CSwcFunctionChainSecuring::CSwcFunctionChainSecuring(ISewingController* controller, OMThread* thread)
    : OMReactive(thread), controller_(controller) {
    TQX_CHECK(controller_ != nullptr);
    chart_.orState("main");
    setRootState(chart_.getRoot());
}

CSwcFunctionChainSecuring::~CSwcFunctionChainSecuring() = default;

bool CSwcFunctionChainSecuring::startBehavior() { return CObservableReactive::startBehavior(); }

const char* CSwcFunctionChainSecuring::getStateName() const { return chart_.getCurrentStateName("not started"); }

void CSwcFunctionChainSecuring::receiveEvSWCPrimeFunctionChain(int32_t) {}
void CSwcFunctionChainSecuring::receiveEvSwcStartFunctionChainSecuring(int32_t) {}
void CSwcFunctionChainSecuring::receiveEvSwcCancelFunctionChainSecuring() {}
void CSwcFunctionChainSecuring::receiveEvSwcFunctionChainSecuringSWCPartFinished() {}
void CSwcFunctionChainSecuring::receiveEvSwcFunctionChainStopPositionReached() {}
void CSwcFunctionChainSecuring::receivEevSwcFunctionChainMachineStopped() {}

}  // namespace SWC
