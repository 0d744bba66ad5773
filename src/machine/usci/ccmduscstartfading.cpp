#include "usci/ccmduscstartfading.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "usci/usccmdstrategy.h"

namespace USCI {

void CCmdUSCStartFading::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUSCStartFading(); });
}

CCmdUSCStartFading::~CCmdUSCStartFading() { release(); }

void CCmdUSCStartFading::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdUSCStartFading::release() {
    if (thread_ != nullptr) releaseCallbacks(thread_, this);
    thread_ = nullptr;
}

void CCmdUSCStartFading::finish(bool successful) {
    release();
    successful ? succeed() : fail();
}

void CCmdUSCStartFading::execute() {
    IUpperShaftControl* strategy = strategyOf(getSession());
    if (strategy == nullptr) {
        logError("no strategy of this session", TCSI::TL_ERROR);
        fail();
        return;
    }
    thread_ = getSession()->getThread();
    strategy->setCallback(this);
    strategy->startFading();
    if (!isRunning()) return;
    if (timeoutMs_ == 0) {
        finish(false);
        return;
    }
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdUSCStartFading::notifyMachineStarted() {
    if (isRunning()) finish(true);
}

void CCmdUSCStartFading::notifyMachineStopped(bool) {
    if (isRunning()) finish(false);
}

void CCmdUSCStartFading::onTimeout() {
    if (isRunning()) finish(false);
}

void CCmdUSCStartFading::onCancel() { release(); }

}  // namespace USCI
