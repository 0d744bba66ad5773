#include "usci/ccmduscstopresume.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "usci/usccmdstrategy.h"

namespace USCI {

void CCmdUSCStopResume::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUSCStopResume(); });
}

CCmdUSCStopResume::~CCmdUSCStopResume() { release(); }

void CCmdUSCStopResume::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "SoftStop", softStop_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdUSCStopResume::release() {
    if (thread_ != nullptr) releaseCallbacks(thread_, this);
    thread_ = nullptr;
}

void CCmdUSCStopResume::finish(bool successful) {
    release();
    successful ? succeed() : fail();
}

void CCmdUSCStopResume::execute() {
    IUpperShaftControl* strategy = strategyOf(getSession());
    if (strategy == nullptr) {
        logError("no strategy of this session", TCSI::TL_ERROR);
        fail();
        return;
    }
    thread_ = getSession()->getThread();
    if (softStop_ < 0) {
        strategy->setCallback(this);
        strategy->resume();
    } else {
        strategy->setSecondCallback(this);
        strategy->stopAtTop(softStop_ == 1);
    }
    if (!isRunning()) return;
    if (timeoutMs_ == 0) {
        finish(false);
        return;
    }
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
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

void CCmdUSCStopResume::onTimeout() {
    if (isRunning()) finish(false);
}

void CCmdUSCStopResume::onCancel() { release(); }

}  // namespace USCI
