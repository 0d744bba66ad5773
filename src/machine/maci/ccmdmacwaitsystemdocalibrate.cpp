/*
 * Moves the confirmation token of a matching phase message into a context of the script's session,
 * so that the token outlives this command, which then succeeds. If the script fails later, the
 * context marks the token as failed.
 */
#include "maci/ccmdmacwaitsystemdocalibrate.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"

namespace MACI {

void CCmdMACWaitSystemDoCalibrate::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdMACWaitSystemDoCalibrate(); });
}

void CCmdMACWaitSystemDoCalibrate::CCalibrateContext::onScriptFailed() {
    if (!token_.isNull()) token_->confirmFailed();
}

CCmdMACWaitSystemDoCalibrate::CCalibrateReceiver::CCalibrateReceiver(CCmdMACWaitSystemDoCalibrate* owner)
    : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CCmdMACWaitSystemDoCalibrate::CCalibrateReceiver::onMsgMACSystemDoCalibrate(
    const CMsgMACSystemDoCalibrate& message) {
    owner_->onDoCalibrate(message.getPostCalibrate(), message.getConfirmationToken());
}

CCmdMACWaitSystemDoCalibrate::~CCmdMACWaitSystemDoCalibrate() { delete receiver_; }

void CCmdMACWaitSystemDoCalibrate::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PostCalibrate", postCalibrate_);
}

void CCmdMACWaitSystemDoCalibrate::execute() {
    if (receiver_ == nullptr) receiver_ = new CCalibrateReceiver(this);
}

void CCmdMACWaitSystemDoCalibrate::onDoCalibrate(bool postCalibrate, const SYMI::CConfirmationTokenPtr& token) {
    // The same message announces both phases; one for the other phase is ignored and its token not
    // kept.
    if (!isRunning() || postCalibrate != postCalibrate_) return;
    CMDI::CCmdSession* session = getSession();
    // The session keeps one such context: a second wait in the same script reuses it, and the new
    // token replaces the earlier one.
    auto* context = session->getContext<CCalibrateContext>();
    if (context == nullptr) {
        context = new CCalibrateContext();
        session->addContext(context);
    }
    // Stored before succeed, so that the phase is already held when the script goes on.
    context->setToken(token);
    succeed();
}

}  // namespace MACI
