#include "usci/cuscstrategywaitcmd.h"

#include "usci/usccmdstrategy.h"

namespace USCI {

CUscStrategyWaitCmd::~CUscStrategyWaitCmd() { release(); }

void CUscStrategyWaitCmd::release() {
    if (thread_ != nullptr) releaseCallbacks(thread_, this);
    thread_ = nullptr;
}

void CUscStrategyWaitCmd::finish(bool successful) {
    release();
    successful ? succeed() : fail();
}

void CUscStrategyWaitCmd::execute() {
    IUpperShaftControl* strategy = strategyOrFail(*this);
    if (strategy == nullptr) return;
    thread_ = getSession()->getThread();
    begin(*strategy);
    if (!isRunning()) return;
    if (timeoutMs_ == 0) {
        finish(false);
        return;
    }
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CUscStrategyWaitCmd::onTimeout() {
    if (isRunning()) finish(false);
}

void CUscStrategyWaitCmd::onCancel() { release(); }

}  // namespace USCI
