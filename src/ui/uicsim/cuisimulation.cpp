#include "uicsim/cuisimulation.h"

#include "uici/cuithingcontainer.h"
#include "uicsim/csimfabricobserver.h"
#include "uicsim/cuicsimbobbinwinder.h"

namespace UICSim {

CUISimulation::CUISimulation(OMThread* thread) : IUISubApp(thread, "CUISimulation") {}

CUISimulation::~CUISimulation() {
    delete fabric_;
    delete winder_;
}

bool CUISimulation::create() {
    fabric_ = new CSimFabricObserver();
    winder_ = new CUICSimBobbinWinder();
    return true;
}

void CUISimulation::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) {}

void CUISimulation::onInitialize(UICI::CUIConfirmationTokenRef token) {
    container().start();
    CMsgPARParameterChangedReceiver::subscribe(kPresserFootName);
    token.release();
}

void CUISimulation::onDeinitialize(UICI::CUIConfirmationTokenRef token) { token.release(); }

void CUISimulation::terminateChildren() {
    delete fabric_;
    fabric_ = nullptr;
    delete winder_;
    winder_ = nullptr;
}

}  // namespace UICSim
