/*
 * Ties one named digital input to a poller and passes its changes to the owning security. Calls
 * come in the order initialize, start, deinitialize; the poller exists from initialize on. Each
 * report is stored and then forwarded, so the owner can react to the change or read the last level
 * later.
 */
#include "ussom2/cinputpollercontext.h"

#include "fatal/assertionfailed.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "uhd/cdigitalinputpoller.h"
#include "ussom2/cuppershaftsecurity.h"
#include "ussom2/ussom2trace.h"

namespace USSOM2 {

CInputPollerContext::CInputPollerContext(const std::string& inputName, OMThread* thread, CUpperShaftSecurity* owner)
    : inputName_(inputName), thread_(thread), owner_(owner) {}

CInputPollerContext::~CInputPollerContext() {
    // A poller still polling cannot go: it is left to the end of the process.
    if (poller_ && poller_->getState() != UHD::CInputPoller::Deinitialized &&
        poller_->getState() != UHD::CInputPoller::NotStarted) {
        (void)poller_.release();
    }
}

void CInputPollerContext::initialize(SYMI::CConfirmationTokenPtr token) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    // A missing point is no failure: the token is left alone, poller_ stays null, and start and
    // deinitialize then do nothing.
    if (!points->existsIOPoint(inputName_.c_str())) return;
    IOPI::IIOPoint* point = points->getIOPoint(inputName_.c_str());
    TQX_CHECK(point != nullptr);
    IOPI::IDigitalInput* input = IOPI::IDigitalInput::fromIOPoint(point);
    TQX_CHECK(input != nullptr);
    input->initialize();
    input->start();
    poller_ = std::make_unique<UHD::CDigitalInputPoller>(pollRate_, this, input, thread_);
    poller_->doInitialize(token);
}

void CInputPollerContext::start() {
    if (poller_) poller_->start();
}

void CInputPollerContext::deinitialize(SYMI::CConfirmationTokenPtr token) {
    if (poller_) poller_->deinitialize(token);
}

void CInputPollerContext::onInputChanged(uint32_t value) {
    // Stored before the owner is told, because its chart reads getLastValue in a guard.
    lastValue_ = static_cast<int32_t>(value);
    if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, inputName_ + " :" + std::to_string(value));
    owner_->onInputChange(this, value);
}

}  // namespace USSOM2
