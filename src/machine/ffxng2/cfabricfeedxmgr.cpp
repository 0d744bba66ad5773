/*
 * Passes the subsystem's life cycle on to the handler, which exists from doCreateSubSystem() until
 * doTerminate(). The steps between check for it, and the confirmation token is released even
 * without one.
 */
#include "ffxng2/cfabricfeedxmgr.h"

#include "ffxng2/cffxhandler.h"
#include "plai/ipersistencemgr.h"

namespace FFXNG2 {

CFabricFeedXMGR::CFabricFeedXMGR() = default;

CFabricFeedXMGR::~CFabricFeedXMGR() {
    // Clears the registration just when it is this object, so another registered manager stays.
    if (FFXI::IFabricFeedXMGR::getInstance() == this) FFXI::IFabricFeedXMGR::clearInstance();
}

void CFabricFeedXMGR::doCreateSubSystem() { handler_ = std::make_unique<CFFXHandler>(getThread()); }

bool CFabricFeedXMGR::doReadConfiguration() {
    return handler_ != nullptr && handler_->readConfiguration(PLAI::IPersistenceMGR::getInstance());
}

void CFabricFeedXMGR::doCalibrate(SYMI::CConfirmationTokenPtr token) {
    if (handler_) handler_->calibrate(0);
    token.release();
}

void CFabricFeedXMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    if (handler_) handler_->stop();
    token.release();
}

void CFabricFeedXMGR::doTerminate() { handler_.reset(); }

}  // namespace FFXNG2
