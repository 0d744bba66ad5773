/*
 * Turns the serial protocol's callbacks into events for a one-state chart, in which only a failed
 * connection has an action: it ends the subscriptions.
 */
#include "kwl/ckwlcontroller.h"

#include "kwl/kwlevents.h"

namespace KWL {

CKWLController::CKWLController(OMThread* thread) : OMReactive(thread) {
    using C = CKWLController;
    auto initialized = chart_.leaf("initialized");
    chart_.on<evPACSerialProtokollConnectionFailed>(initialized).action([](C& o) { o.subscribeAll(false); });
    // The received commands would be evaluated here; no port is ever opened for the controller.
    chart_.on<evPACSerialProtokollReceived>(initialized);
    chart_.on<evPACSerialProtokollSent>(initialized);
    // The root must be set before initialize() starts the behavior.
    setRootState(chart_.getRoot());
}

void CKWLController::initialize(SYMI::CConfirmationTokenPtr token) {
    // The failure is marked before the token is released, which happens on both paths.
    if (!startBehavior()) token->confirmFailed();
    token.release();
}

void CKWLController::onConnectionFailed() { post(new evPACSerialProtokollConnectionFailed()); }
void CKWLController::onReceived() { post(new evPACSerialProtokollReceived()); }
void CKWLController::onSent() { post(new evPACSerialProtokollSent()); }

}  // namespace KWL
