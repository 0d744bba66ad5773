/*
 * Turns bus messages into calls on the machine controller, which decides whether a request is
 * carried out. The handlers pass sub-modes on unchecked. The exception is the initial-mode
 * message, which becomes an event for the start-up investigator. The two parameter groups are
 * created in the constructor and loaded by readConfiguration, and the history group is saved again
 * when one of its parameters changes.
 */
#include "mac/cmessagebusclient.h"

#include <string>

#include "mac/cstartupmodeinvestigator.h"
#include "mac/macevents.h"
#include "mac/mactrace.h"
#include "maci/imachinecontroller.h"
#include "msbi/cmsgallowchangerunmode.h"
#include "msbi/cmsgenterproductiontestmode.h"
#include "msbi/cmsgenterservicemode.h"
#include "msbi/cmsgentersetupmode.h"
#include "msbi/cmsgenterstitchregulatormode.h"
#include "msbi/imsgbusmgr.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace MAC {

namespace {
// The bus types taken, in the order they are enabled.
constexpr uint32_t kTypes[] = {23, 15, 13, 19, 20, 18, 17, 16, 14, 21, 22};
}  // namespace

// Keeps the name as a bare pointer and does not own the controller, so both must outlive this
// object.
CMessageBusClient::CMessageBusClient(const char* name, MACI::IMachineController* controller, OMThread* thread)
    : MSBI::CMsgBusClient(thread), name_(name), controller_(controller) {
    TQX_CHECK(thread != nullptr && controller != nullptr);
    historyGroup_ = std::make_unique<PARI::CPublicParamSetPacker>("MACHistory");
    machineControllerGroup_ = std::make_unique<PARI::CPublicParamSetPacker>(name_);
    historyGroup_->addCallback(this);
}

CMessageBusClient::~CMessageBusClient() {
    prepareTerminate();
    // The group still exists here, since members are destroyed after this body; removing the
    // callback keeps the group from calling a client that is being destroyed.
    historyGroup_->removeCallback(this);
}

bool CMessageBusClient::resolveRelations() { return MSBI::IMsgBusMGR::instance() != nullptr; }

bool CMessageBusClient::readConfiguration() {
    if (!historyGroup_->load()) {
        trace(TCSI::TL_ERROR, "could not load the parameter group MACHistory");
        return false;
    }
    if (!machineControllerGroup_->load()) {
        trace(TCSI::TL_ERROR, std::string("could not load the parameter group ") + name_);
        return false;
    }
    return true;
}

// Saves the whole group, whichever parameter changed. The machine controller's own group gets no
// such callback here.
void CMessageBusClient::onParameterChanged(const MMU::CRcPtrConst<PARI::CParameter>&) { historyGroup_->save(); }

void CMessageBusClient::initialize(SYMI::CConfirmationTokenPtr token) {
    MSBI::IMsgBusMGR* bus = MSBI::IMsgBusMGR::instance();
    if (bus == nullptr || bus->getMsgBus() == nullptr) return;
    subscribe(1);
    for (uint32_t type : kTypes) enable(type, true);
    if (!startBehavior()) token->confirmFailed();
}

void CMessageBusClient::prepareTerminate() {
    // The check allows a second call, such as the destructor's after an earlier explicit one.
    if (isSubscribed()) unsubscribe();
}

void CMessageBusClient::onMsgAllowChangeRunMode(const MSBI::CMsgAllowChangeRunMode& message) {
    controller_->setModeChangeAllowed(message.getAllowed());
}

void CMessageBusClient::onMsgEnterInitialMode(const MSBI::CMsgEnterInitialMode&) {
    // Loaded once, so the test and the post use the same pointer even if setInvestigator runs in
    // between. With none set the message is dropped.
    if (CStartupModeInvestigator* investigator = investigator_.load()) {
        investigator->post(new evMACEnterInitialMode());
    }
}

void CMessageBusClient::onMsgEnterSewingMode(const MSBI::CMsgEnterSewingMode&) { controller_->enterSewingMode(); }

void CMessageBusClient::onMsgEnterEmbroideryMode(const MSBI::CMsgEnterEmbroideryMode&) {
    controller_->enterEmbroideryMode();
}

void CMessageBusClient::onMsgEnterSetupMode(const MSBI::CMsgEnterSetupMode& message) {
    controller_->enterSetupMode(message.getSubMode());
}

void CMessageBusClient::onMsgEnterServiceMode(const MSBI::CMsgEnterServiceMode& message) {
    controller_->enterServiceMode(message.getSubMode());
}

void CMessageBusClient::onMsgEnterProductionTestMode(const MSBI::CMsgEnterProductionTestMode& message) {
    controller_->enterProductionTestMode(message.getSubMode());
}

void CMessageBusClient::onMsgEnterPreviousRunMode(const MSBI::CMsgEnterPreviousRunMode&) {
    controller_->enterPreviousRunMode();
}

void CMessageBusClient::onMsgEnterStitchRegulatorMode(const MSBI::CMsgEnterStitchRegulatorMode& message) {
    controller_->enterStitchRegulatorMode(message.getSubMode());
}

// Only asks for the end: CModeController posts an event and requests termination once the main
// drive's start is disabled.
void CMessageBusClient::onMsgTerminateSystem(const MSBI::CMsgTerminateSystem&) { controller_->terminate(); }

}  // namespace MAC
