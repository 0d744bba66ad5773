#include "usci/ccmduscstopresume.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "usci/iuppershaftcontrol.h"

namespace USCI {

void CCmdUSCStopResume::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUSCStopResume(); });
}

void CCmdUSCStopResume::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "SoftStop", softStop_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdUSCStopResume::begin(IUpperShaftControl& strategy) {
    if (softStop_ < 0) {
        strategy.setCallback(this);
        strategy.resume();
    } else {
        strategy.setSecondCallback(this);
        strategy.stopAtTop(softStop_ == 1);
    }
}

void CCmdUSCStopResume::notifyMachineStarted() {
    if (isRunning() && softStop_ == -1) finish(true);
}

void CCmdUSCStopResume::notifyMachineStopped(bool softStop) {
    if (!isRunning()) return;
    if (softStop_ == -1)
        finish(false);
    else if (softStop_ == 1)
        finish(softStop);
    else if (softStop_ == 0 && !softStop)
        finish(true);
}

}  // namespace USCI
