/*
 * Turns the system manager's callbacks into evMACSystemManagerDone events: a finished
 * initialisation goes to the investigator, a set run mode to the controller.
 */
#include "mac/cchangerunmodecb.h"

#include "mac/cmodecontroller.h"
#include "mac/cstartupmodeinvestigator.h"
#include "mac/macevents.h"
#include "fatal/assertionfailed.h"

namespace MAC {

CChangeRunModeCB::CChangeRunModeCB(CModeController* controller) : controller_(controller) {
    TQX_CHECK(controller != nullptr);
    controller_->setChangeRunModeCB(this);
}

// Detaches from the controller, which must therefore outlive this object.
CChangeRunModeCB::~CChangeRunModeCB() { controller_->setChangeRunModeCB(nullptr); }

void CChangeRunModeCB::onChangeRefused() { TQX_FATAL(); }

void CChangeRunModeCB::onInitializationDone() {
    // Loaded once, so the test and the post use the same pointer; without an investigator the
    // message is dropped.
    if (CStartupModeInvestigator* investigator = investigator_.load()) {
        investigator->post(new evMACSystemManagerDone());
    }
}

void CChangeRunModeCB::onRunModeSet(int32_t, int32_t) { controller_->post(new evMACSystemManagerDone()); }

}  // namespace MAC
