/*
 * Waits for an announced mode change that matches the filter, then holds its confirmation token
 * while the nested command runs. Success gives the token up and the change goes on; failure marks
 * it failed first. The filter is built in attachChildren, which therefore has to run before an
 * announcement is judged.
 */
#include "maci/ccmdmacpreparemodechange.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace MACI {

void CCmdMACPrepareModeChange::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdMACPrepareModeChange(); });
}

CCmdMACPrepareModeChange::~CCmdMACPrepareModeChange() {
    delete receiver_;
    delete nested_;
}

void CCmdMACPrepareModeChange::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "RunMode", runMode_);
    SERI::addAttribute(context, "SubMode", subMode_);
    SERI::addAttribute(context, "NotSystemMode", notSystemMode_);
    SERI::addComplexAttribute(context, "NestedCommands", nested_, &CMDI::ICmdFactory::getInstance());
}

void CCmdMACPrepareModeChange::attachChildren() {
    filter_.parseRunModes(runMode_);
    filter_.parseSubModes(subMode_);
    CMDI::attachEach(getSession(), nested_);
}

void CCmdMACPrepareModeChange::execute() {
    // Past this check nested_ is not null, which the announcement and time-out handlers rely on.
    if (timeoutMs_ == 0 || nested_ == nullptr) {
        fail();
        return;
    }
    if (receiver_ == nullptr) receiver_ = new CModeReceiver(this);
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdMACPrepareModeChange::onPrepareModeChange(int32_t runMode, int32_t subMode,
                                                   const SYMI::CConfirmationTokenPtr& token) {
    // While the nested command runs, a further announcement is ignored, so the token already held
    // is not replaced.
    if (!isRunning() || CMDI::asCommand(nested_)->isRunning()) return;
    const bool in = filter_.containsRunMode(runMode) && filter_.containsSubMode(subMode);
    // With notSystemMode_ false, a change outside the set is skipped (false == false); with it
    // true, a change into the set is skipped (true == true).
    if (in == notSystemMode_) return;
    token_ = token;
    CMDI::asCommand(nested_)->start(this);
}

void CCmdMACPrepareModeChange::onTimeout() {
    // Limits only the wait for the announcement: once the nested command runs, its own end
    // decides.
    if (isRunning() && !CMDI::asCommand(nested_)->isRunning()) fail();
}

void CCmdMACPrepareModeChange::onFailed() {
    if (!isRunning()) return;
    if (!token_.isNull()) {
        token_->confirmFailed();
        token_.release();
    }
    fail();
}

void CCmdMACPrepareModeChange::onSuccessful() {
    if (!isRunning()) return;
    token_.release();
    succeed();
}

void CCmdMACPrepareModeChange::prepare() { CMDI::prepareEach(nested_); }
void CCmdMACPrepareModeChange::onCancel() { CMDI::cancelEach(nested_); }
OMThread* CCmdMACPrepareModeChange::getThread() const { return CMDI::sessionThreadOf(*this); }

}  // namespace MACI
