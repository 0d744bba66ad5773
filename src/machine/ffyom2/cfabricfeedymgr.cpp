/*
 * Ties the life of the axis handler to the subsystem's phases: it is created on the subsystem's
 * thread, configured, calibrated, stopped and finally destroyed.
 */
#include "ffyom2/cfabricfeedymgr.h"

#include "ffyom2/cffyhandler.h"
#include "plai/ipersistencemgr.h"

namespace FFYOM2 {

CFabricFeedYMGR::CFabricFeedYMGR() = default;

CFabricFeedYMGR::~CFabricFeedYMGR() {
    // Only the registered instance clears the registration; destroying another one leaves it
    // alone.
    if (FFYI::IFabricFeedYMGR::getInstance() == this) FFYI::IFabricFeedYMGR::clearInstance();
}

void CFabricFeedYMGR::doCreateSubSystem() { handler_ = std::make_unique<CFFYHandler>(getThread()); }

bool CFabricFeedYMGR::doReadConfiguration() {
    return handler_ != nullptr && handler_->readConfiguration(PLAI::IPersistenceMGR::getInstance());
}

void CFabricFeedYMGR::doCalibrate(SYMI::CConfirmationTokenPtr token) {
    if (handler_) handler_->calibrate(0);
    token.release();
}

void CFabricFeedYMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    if (handler_) handler_->stop();
    token.release();
}

// Comes after doPrepareTerminate, which has already ended the moves.
void CFabricFeedYMGR::doTerminate() { handler_.reset(); }

}  // namespace FFYOM2
