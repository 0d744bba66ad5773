/*
 * Feeds each test response to an OK and a Cancel model, which derive their visibility from it, and
 * offers two actions that send the user's answer. Response 3 shows both buttons, 4 shows Cancel
 * alone, and 1 or 2 hides both. create() must run before the accessors return anything but null;
 * responses flow once onInitialize has enabled their type.
 */
#include "uicsrc/cuicsrcptuserconfirmationfactory.h"

#include "maci/cmsgmacsystemmodechanged.h"
#include "msbi/cmsgsrcresponse.h"

namespace UICSrc {

namespace {

enum : int32_t { kConfirmInService = 2, kConfirmInProductionTest = 4 };

// Nulling the pointer lets releaseAll run both from terminateChildren and from the destructor
// without a double release.
template <class T>
void releaseHeld(T*& held) {
    if (held == nullptr) return;
    held->release();
    held = nullptr;
}

template <class T>
T* held(T* object) {
    object->retain();
    return object;
}

}  // namespace

void CUICSrcPTUserConfirmationFactory::CResponseModel::setResponse(int32_t response) {
    if (response == response_) return;
    response_ = response;
    notifyObservers();
}

void CUICSrcPTUserConfirmationFactory::CConfirmationAction::performWithValue(float) {
    // The mode is read at the moment of the press, so the answer follows the current mode, not the
    // one in which the screen opened. The starting 0 matches neither accepted mode.
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    if (runMode == kConfirmInService || runMode == kConfirmInProductionTest) send(confirmation_);
}

CUICSrcPTUserConfirmationFactory::~CUICSrcPTUserConfirmationFactory() { releaseAll(); }

bool CUICSrcPTUserConfirmationFactory::create() {
    okModel_ = held(new CUICSrcModelPTUserOKConfirmation());
    cancelModel_ = held(new CUICSrcModelPTUserCancelConfirmation());
    okAction_ = held(new CUICSrcActionPTUserOKConfirmation());
    cancelAction_ = held(new CUICSrcActionPTUserCancelConfirmation());
    return true;
}

void CUICSrcPTUserConfirmationFactory::reset() {
    if (cancelModel_ != nullptr) cancelModel_->setResponse(0);
    if (okModel_ != nullptr) okModel_->setResponse(0);
}

void CUICSrcPTUserConfirmationFactory::onMsgSrcResponse(const MSBI::CMsgSrcResponse& message) {
    const auto response = static_cast<int32_t>(message.getResponse());
    // The pointers are null before create() and after releaseAll(), so a message arriving then is
    // ignored.
    if (okModel_ != nullptr) okModel_->setResponse(response);
    if (cancelModel_ != nullptr) cancelModel_->setResponse(response);
}

void CUICSrcPTUserConfirmationFactory::onInitialize(UICI::CUIConfirmationTokenRef token) {
    enable(MSBI::CMsgSrcResponse::TYPE, true);
    token.release();
}

void CUICSrcPTUserConfirmationFactory::onDeinitialize(UICI::CUIConfirmationTokenRef token) { token.release(); }

void CUICSrcPTUserConfirmationFactory::terminateChildren() {
    releaseAll();
    IUIReactiveAndMsgHandler::terminateChildren();
}

void CUICSrcPTUserConfirmationFactory::releaseAll() {
    releaseHeld(okModel_);
    releaseHeld(cancelModel_);
    releaseHeld(okAction_);
    releaseHeld(cancelAction_);
}

}  // namespace UICSrc
