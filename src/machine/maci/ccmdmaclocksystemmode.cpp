/*
 * Brackets the nested command with a lock and an unlock. When it ends, either a plain unlock is
 * sent and its result is taken over, or a combined unlock-and-return request is sent whose answer
 * decides. One flag records that an unlock is still owed, so that a cancel can send it; the other
 * makes the mode callbacks react only while the combined request is open.
 */
#include "maci/ccmdmaclocksystemmode.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "symi/erunmodes.h"

namespace MACI {

void CCmdMACLockSystemMode::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdMACLockSystemMode(); });
}

CCmdMACLockSystemMode::~CCmdMACLockSystemMode() {
    delete receiver_;
    delete nested_;
}

void CCmdMACLockSystemMode::describeAttributes(SERI::ISerContext& context) {
    SERI::addOptionalAttribute(context, "BackToPreviousMode", backToPreviousMode_, false);
    SERI::addComplexAttribute(context, "NestedCommands", nested_, &CMDI::ICmdFactory::getInstance());
}

void CCmdMACLockSystemMode::execute() {
    awaitingPrevious_ = false;
    if (nested_ == nullptr) {
        fail();
        return;
    }
    CMsgMACLockSystemModeSender::send(true);
    // Set before the nested start: if the nested command ended within it, setting the flag
    // afterwards would make a later cancel unlock a second time.
    locked_ = true;
    CMDI::asCommand(nested_)->start(this);
}

void CCmdMACLockSystemMode::nestedEnded(bool successful) {
    // A completion that was queued when the command was cancelled.
    if (!isRunning()) return;
    locked_ = false;
    if (!backToPreviousMode_) {
        CMsgMACLockSystemModeSender::send(false);
        successful ? succeed() : fail();
        return;
    }
    if (receiver_ == nullptr) receiver_ = new CModeReceiver(this);
    // Set before the send, so that an answer delivered during it is not ignored.
    awaitingPrevious_ = true;
    CMsgMACUnlockAndChangeToPreviousSystemModeSender::send();
}

void CCmdMACLockSystemMode::onModeChanged(int32_t, int32_t) {
    // The previous mode is not known here, so the first mode announced after the request counts as
    // the return.
    if (!isRunning() || !awaitingPrevious_) return;
    awaitingPrevious_ = false;
    succeed();
}

void CCmdMACLockSystemMode::onModeRefused(int32_t runMode, int32_t subMode) {
    if (!isRunning() || !awaitingPrevious_) return;
    // Only a refusal carrying both end markers answers the return request; one that names a real
    // mode is ignored.
    if (runMode != SYMI::LAST_RUNMODE || subMode != SYMI::LAST_SUBMODE) return;
    awaitingPrevious_ = false;
    fail();
}

void CCmdMACLockSystemMode::onSuccessful() { nestedEnded(true); }
void CCmdMACLockSystemMode::onFailed() { nestedEnded(false); }
void CCmdMACLockSystemMode::prepare() { CMDI::prepareEach(nested_); }

void CCmdMACLockSystemMode::onCancel() {
    CMDI::cancelEach(nested_);
    awaitingPrevious_ = false;
    if (locked_) {
        // Otherwise a script ended from outside leaves mode changes locked.
        locked_ = false;
        CMsgMACLockSystemModeSender::send(false);
    }
}

void CCmdMACLockSystemMode::attachChildren() { CMDI::attachEach(getSession(), nested_); }
OMThread* CCmdMACLockSystemMode::getThread() const { return CMDI::sessionThreadOf(*this); }

}  // namespace MACI
