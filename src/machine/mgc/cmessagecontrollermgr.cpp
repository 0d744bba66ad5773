/*
 * Owns a message receiver and a message sender and leads both through the life of the subsystem.
 * doCreateSubSystem makes them, doResolveRelations opens their ports, doInitialize starts their
 * behavior and doTerminate takes them down. The steps between creation and termination check that
 * the objects they use exist, so creation has to come first.
 */
#include "mgc/cmessagecontrollermgr.h"

#include "fatal/assertionfailed.h"
#include "mgc/cmessagereceiver.h"
#include "mgc/cmessagesender.h"
#include "symi/cmanagerinstance.h"

namespace MGC {

namespace {
SYMI::CManagerInstance<CMessageControllerMGR> gManager("mgc\\defaultconfig\\cmessagecontrollermgr");
}

void CMessageControllerMGR::registerInstance(CMessageControllerMGR* manager) { gManager.set(manager); }
CMessageControllerMGR* CMessageControllerMGR::instance() { return gManager.getAndRelate(); }
void CMessageControllerMGR::clearInstance() { gManager.clear(); }

CMessageControllerMGR::~CMessageControllerMGR() {
    // Withdraws the published pointer only if it is this manager, so destroying another one leaves
    // it in place.
    if (instance() == this) clearInstance();
}

void CMessageControllerMGR::doCreateSubSystem() {
    TQX_CHECK(receiver_ == nullptr && sender_ == nullptr);
    receiver_ = new CMessageReceiver(getThread());
    sender_ = new CMessageSender(getThread());
}

bool CMessageControllerMGR::doResolveRelations() {
    TQX_CHECK(receiver_ != nullptr && sender_ != nullptr);
    // Both results are stored before they are combined, so the sender's port is tried even when
    // the receiver's fails.
    const bool receiving = receiver_->openPort();
    const bool sending = sender_->openPort();
    return receiving && sending;
}

bool CMessageControllerMGR::doReadConfiguration() {
    TQX_CHECK(receiver_ != nullptr && sender_ != nullptr);
    return true;
}

void CMessageControllerMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(receiver_ != nullptr && sender_ != nullptr);
    // A failed start is reported through the token, not by a return value, and the sender is
    // started in either case.
    if (!receiver_->startBehavior()) token->confirmFailed();
    if (!sender_->startBehavior()) token->confirmFailed();
}

void CMessageControllerMGR::doStart() { TQX_CHECK(receiver_ != nullptr); }

void CMessageControllerMGR::doTerminate() {
    // Each part is handled separately and may be null, so this also works when creation never ran,
    // and a second call does nothing.
    if (receiver_ != nullptr) {
        // The port may have failed to open, so it is closed only if open, and before its owner is
        // deleted.
        if (receiver_->isPortOpen()) receiver_->closePort();
        delete receiver_;
        receiver_ = nullptr;
    }
    if (sender_ != nullptr) {
        if (sender_->isPortOpen()) sender_->closePort();
        delete sender_;
        sender_ = nullptr;
    }
}

}  // namespace MGC
