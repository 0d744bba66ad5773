/*
 * Steers the life of the axis handler through the subsystem phases. doCreateSubSystem() must run
 * before configuration and calibration, which check for the handler, while the termination and
 * fatal error paths accept that there is none.
 */
#include "npxom2/cneedlepositionxmgr.h"

#include "fatal/assertionfailed.h"
#include "npxom2/cnpxhandler.h"
#include "plai/ipersistencemgr.h"

namespace NPXOM2 {

// Defined here because destroying the unique_ptr needs CNPXHandler's full type, which the header
// only forward-declares.
CNeedlePositionXMGR::CNeedlePositionXMGR() = default;

CNeedlePositionXMGR::~CNeedlePositionXMGR() {
    // Withdraws only its own registration, as another manager may be the registered one.
    if (NPXI::INeedlePositionXMGR::getInstance() == this) NPXI::INeedlePositionXMGR::clearInstance();
}

void CNeedlePositionXMGR::doCreateSubSystem() { handler_ = std::make_unique<CNPXHandler>(getThread()); }

bool CNeedlePositionXMGR::doReadConfiguration() {
    TQX_CHECK(handler_ != nullptr);
    return handler_->readConfiguration(PLAI::IPersistenceMGR::getInstance());
}

void CNeedlePositionXMGR::doCalibrate(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(handler_ != nullptr);
    handler_->calibrate(0);
    token.release();
}

void CNeedlePositionXMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    if (handler_) handler_->stop();
    token.release();
}

void CNeedlePositionXMGR::doTerminate() { handler_.reset(); }

void CNeedlePositionXMGR::onFatalError() {
    if (handler_) handler_->onFatalError();
}

}  // namespace NPXOM2
