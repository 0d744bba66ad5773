#include "kwl/ckwlcontroller.h"

#include "fatal/assertionfailed.h"
#include "kwl/kwlevents.h"

namespace KWL {

CKWLController::CKWLController(OMThread* thread) : OMReactive(thread) {
    using C = CKWLController;
    auto initialized = chart_.leaf("initialized");
    chart_.on<evPACSerialProtokollConnectionFailed>(initialized).action([](C& o) { o.subscribeAll(false); });
    // The received commands would be evaluated here; no port is ever opened for the controller.
    chart_.on<evPACSerialProtokollReceived>(initialized);
    chart_.on<evPACSerialProtokollSent>(initialized);
    setRootState(chart_.getRoot());
}

void CKWLController::initialize(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
    token.release();
}

void CKWLController::onConnectionFailed() { TQX_CHECK(send(new evPACSerialProtokollConnectionFailed())); }
void CKWLController::onReceived() { TQX_CHECK(send(new evPACSerialProtokollReceived())); }
void CKWLController::onSent() { TQX_CHECK(send(new evPACSerialProtokollSent())); }

}  // namespace KWL
