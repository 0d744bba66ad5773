/*
 * Turns test responses from the bus into an observable value and sends commands the other way.
 * Responses arrive after onInitialize has enabled their type, and each one notifies the observers,
 * even when it repeats the last. Sending needs no initialized object, just a bus.
 */
#include "uicsrc/cuicsrcmodelstate.h"

#include "msbi/cmsgsrccommand.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"

namespace UICSrc {

CUICSrcModelState::CUICSrcModelState(OMThread* thread, const char* name)
    : UICI::IUIReactiveAndMsgHandler(thread, "CUICSrcModelState"), name_(name) {}

bool CUICSrcModelState::create() {
    retain();
    return true;
}

void CUICSrcModelState::terminate() {
    // Two calls are expected: while shouldTerminate() is false the reference taken in create() is
    // dropped, and once it is true the base class finishes the object.
    if (shouldTerminate()) {
        UICI::IUIReactiveAndMsgHandler::terminate();
        return;
    }
    release();
}

void CUICSrcModelState::destroyIfUnreferenced() { UICI::IUIReactiveAndMsgHandler::terminate(); }

void CUICSrcModelState::reset() {
    response_ = eTestNotYetStarted;
    notifyObservers();
}

void CUICSrcModelState::onMsgSrcResponse(const MSBI::CMsgSrcResponse& message) {
    response_ = static_cast<int32_t>(message.getResponse());
    notifyObservers();
}

void CUICSrcModelState::sendCommand(int32_t command) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    if (manager == nullptr) return;
    if (MSBI::IMsgBus* bus = manager->getMsgBus()) bus->sendMsg(new MSBI::CMsgSrcCommand(command));
}

void CUICSrcModelState::onInitialize(UICI::CUIConfirmationTokenRef token) {
    enable(MSBI::CMsgSrcResponse::TYPE, true);
    token.release();
}

void CUICSrcModelState::onDeinitialize(UICI::CUIConfirmationTokenRef token) { token.release(); }

}  // namespace UICSrc
