/*
 * Ties the helper objects to the steps of the sub-application: create makes them, initialising
 * starts the container and takes a reference to the presser foot's adapter, and terminating the
 * children gives all of it back. Neither confirmation token is kept beyond its call.
 */
#include "uicsim/cuisimulation.h"

#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uici/cuithingcontainer.h"
#include "uicsim/csimfabricobserver.h"
#include "uicsim/cuicsimbobbinwinder.h"

namespace UICSim {

CUISimulation::CUISimulation(OMThread* thread) : IUISubApp(thread, "CUISimulation") {}

CUISimulation::~CUISimulation() {
    if (presserFoot_ != nullptr) presserFoot_->release();
    delete fabric_;
    delete winder_;
}

bool CUISimulation::create() {
    fabric_ = new CSimFabricObserver();
    winder_ = new CUICSimBobbinWinder();
    return true;
}

void CUISimulation::onInitialize(UICI::CUIConfirmationTokenRef token) {
    container().start();
    // A repeated initialisation keeps the adapter already held, so one retain matches one release.
    if (presserFoot_ == nullptr) {
        presserFoot_ = parameters().adapter(kPresserFootName);
        presserFoot_->retain();
    }
    token.release();
}

void CUISimulation::onDeinitialize(UICI::CUIConfirmationTokenRef token) { token.release(); }

void CUISimulation::terminateChildren() {
    if (presserFoot_ != nullptr) presserFoot_->release();
    // Cleared so that the destructor, which gives up the same three members, finds nothing left to
    // free.
    presserFoot_ = nullptr;
    delete fabric_;
    fabric_ = nullptr;
    delete winder_;
    winder_ = nullptr;
}

}  // namespace UICSim
