/*
 * Parks a command as a waiter on its session's window context until that context reports the
 * wanted state. onWindowState filters the reports, and success, timeout, cancel and destruction go
 * through forget, so that the context does not keep a pointer to an ended command.
 */
#include "umsi/ccmdumscontextwindowreached.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "umsi/cumscmdwindowcontext.h"

namespace UMSI {

void CCmdUMSContextWindowReached::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSContextWindowReached(); });
}

CCmdUMSContextWindowReached::~CCmdUMSContextWindowReached() { forget(); }

void CCmdUMSContextWindowReached::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "InWindow", inWindow_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
}

void CCmdUMSContextWindowReached::forget() {
    // Null until execute has run, so a command destroyed before its first run has nothing to take
    // back.
    if (context_ != nullptr) context_->forgetWaiter(this);
}

void CCmdUMSContextWindowReached::execute() {
    context_ = CUMSCmdWindowContext::findOrCreate(getSession());
    context_->setWaiter(this);
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdUMSContextWindowReached::onWindowState(bool inWindow) {
    // A report of the opposite state leaves the command waiting for the next one.
    if (!isRunning() || inWindow != inWindow_) return;
    cancelTimeout();
    forget();
    succeed();
}

void CCmdUMSContextWindowReached::onTimeout() {
    forget();
    fail();
}

void CCmdUMSContextWindowReached::onCancel() { forget(); }

}  // namespace UMSI
