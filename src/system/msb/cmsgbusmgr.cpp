#include "msb/cmsgbusmgr.h"

#include "msb/cmsgbus.h"
#include "msbi/cmsgappmodestarted.h"
#include "symi/cconfirmationtoken.h"
#include "fatal/assertionfailed.h"

namespace MSB {

CMsgBusMGR::~CMsgBusMGR() = default;

void CMsgBusMGR::doCreateSubSystem() { bus_ = new CMsgBus(getThread()); }

void CMsgBusMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(bus_ != nullptr);
    if (!bus_->startBehavior()) {
        token->confirmFailed();
        return;
    }
    auto* event = new evInitializeMSB();
    if (!bus_->send(event)) {
        delete event;
        TQX_CHECK(false);
    }
}

void CMsgBusMGR::doStart() {
    if (bus_ != nullptr) bus_->sendMsg(new MSBI::CMsgAppModeStarted(getRunMode(), getSubMode()));
}

void CMsgBusMGR::doTerminate() {
    if (bus_ == nullptr) return;
    auto* event = new evMSBTerminate();
    if (!bus_->send(event)) {
        delete event;
        TQX_CHECK(false);
    }
    // The bus ends and deletes itself on its thread.
    bus_ = nullptr;
}

void CMsgBusMGR::onRunModeEntered(int32_t, int32_t, SYMI::CConfirmationTokenPtr) {}

MSBI::IMsgBus* CMsgBusMGR::getMsgBus() { return bus_; }

}  // namespace MSB
