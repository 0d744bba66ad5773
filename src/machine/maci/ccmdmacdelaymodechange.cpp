/*
 * Delays a mode change by holding its confirmation token while the nested command runs. The
 * receiver hands the token to onPrepareModeChange, and the end of the nested command or the
 * time-out gives it up; the change fails if confirmFailed was called before that.
 */
#include "maci/ccmdmacdelaymodechange.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace MACI {

void CCmdMACDelayModeChange::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdMACDelayModeChange(); });
}

CCmdMACDelayModeChange::~CCmdMACDelayModeChange() {
    delete receiver_;
    delete nested_;
}

void CCmdMACDelayModeChange::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addOptionalAttribute(context, "RefuseOnFail", refuseOnFail_, false);
    SERI::addComplexAttribute(context, "NestedCommands", nested_, &CMDI::ICmdFactory::getInstance());
}

void CCmdMACDelayModeChange::execute() {
    // Listening starts before the nested command, so a change announced during its start is held
    // too.
    if (receiver_ == nullptr) receiver_ = new CModeReceiver(this);
    if (nested_ == nullptr) {
        fail();
        return;
    }
    CMDI::asCommand(nested_)->start(this);
}

void CCmdMACDelayModeChange::onPrepareModeChange(int32_t, int32_t, const SYMI::CConfirmationTokenPtr& token) {
    if (!isRunning() || token.isNull()) return;
    if (timeoutMs_ == 0) {
        token->confirmFailed();
        return;
    }
    token_ = token;
    // With 500 the change is held for at most 500 ms; with -1 no timer is started and only the
    // nested command's end frees it.
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdMACDelayModeChange::onTimeout() {
    if (!isRunning() || token_.isNull()) return;
    // Fails the held change only: the nested command runs on and still decides this command's
    // result.
    token_->confirmFailed();
    token_.release();
}

void CCmdMACDelayModeChange::onFailed() {
    if (!isRunning()) return;
    // The failure must be marked before the release, which gives up the token.
    if (refuseOnFail_ && !token_.isNull()) token_->confirmFailed();
    token_.release();
    fail();
}

void CCmdMACDelayModeChange::onSuccessful() {
    if (!isRunning()) return;
    token_.release();
    succeed();
}

void CCmdMACDelayModeChange::prepare() { CMDI::prepareEach(nested_); }
void CCmdMACDelayModeChange::onCancel() { CMDI::cancelEach(nested_); }
void CCmdMACDelayModeChange::attachChildren() { CMDI::attachEach(getSession(), nested_); }
OMThread* CCmdMACDelayModeChange::getThread() const { return CMDI::sessionThreadOf(*this); }

}  // namespace MACI
