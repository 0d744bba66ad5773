#include "usci/ccmduscstartfading.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "usci/iuppershaftcontrol.h"

namespace USCI {

void CCmdUSCStartFading::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUSCStartFading(); });
}

void CCmdUSCStartFading::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdUSCStartFading::begin(IUpperShaftControl& strategy) {
    strategy.setCallback(this);
    strategy.startFading();
}

void CCmdUSCStartFading::notifyMachineStarted() {
    if (isRunning()) finish(true);
}

void CCmdUSCStartFading::notifyMachineStopped(bool) {
    if (isRunning()) finish(false);
}

}  // namespace USCI
