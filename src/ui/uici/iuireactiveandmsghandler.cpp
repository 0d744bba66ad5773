/*
 * Carries bus messages into the statechart as events, each holding one reference to its message. A
 * message refused because a dispatch is already running moves to deferred_, and the outermost
 * takeEvent posts it again when it ends. The bus subscription follows the confirmations of the
 * life cycle.
 */
#include "uici/iuireactiveandmsghandler.h"

#include "msbi/imsg.h"
#include "msbi/imsgbusmgr.h"
#include "uici/uicievents.h"

namespace UICI {

IUIReactiveAndMsgHandler::IUIReactiveAndMsgHandler(OMThread* thread, const char* className, bool compositeStarted)
    : IUIReactive(thread, className, "UIApp", compositeStarted) {
    chart_.on<evUICIDispatchMsg>(state("ready")).action([](IUIReactive& o, evUICIDispatchMsg& e) {
        MSBI::IMsg* message = e.message;
        // Taken out of the event, so that its destructor does not release the message a second
        // time.
        e.message = nullptr;
        message->accept(static_cast<IUIReactiveAndMsgHandler*>(&o));
        message->release();
    });
}

IUIReactiveAndMsgHandler::~IUIReactiveAndMsgHandler() {
    for (MSBI::IMsg* message : deferred_) message->release();
}

int IUIReactiveAndMsgHandler::takeEvent(IExfEvent* event) {
    ++depth_;
    const int result = IUIReactive::takeEvent(event);
    // With a handler at depth 1 and a nested loop at depth 2, the inner return brings 1 and posts
    // nothing; the outer return brings 0 and posts what was kept. Posting at depth 1 would only
    // get the messages refused again.
    if (--depth_ == 0 && !deferred_.empty()) {
        std::vector<MSBI::IMsg*> kept;
        kept.swap(deferred_);
        for (MSBI::IMsg* message : kept) postOwn(new evUICIDispatchMsg(message));
    }
    return result;
}

void IUIReactiveAndMsgHandler::onEventNotConsumed(IExfEvent* event, int reason) {
    // Reason 0: refused while a dispatch of this object runs below on the stack.
    if (reason != 0 || event == nullptr || event->getId() != evUICIDispatchMsg_id) return;
    auto* dispatch = static_cast<evUICIDispatchMsg*>(event);
    if (dispatch->message == nullptr) return;
    deferred_.push_back(dispatch->message);
    // The reference moves to deferred_ with the pointer, so no addRef is needed.
    dispatch->message = nullptr;
}

bool IUIReactiveAndMsgHandler::resolveRelations() {
    MSBI::IMsgBusMGR* bus = MSBI::IMsgBusMGR::instance();
    if (bus == nullptr || bus->getMsgBus() == nullptr) return false;
    return IUIReactive::resolveRelations();
}

void IUIReactiveAndMsgHandler::onUIConfirmDone() {
    // Read before the base call, which resets it to None. Any value but Initializing unsubscribes.
    if (getPendingConfirmation() == Initializing)
        subscribe(1);
    else
        unsubscribe();
    IUIReactive::onUIConfirmDone();
}

bool IUIReactiveAndMsgHandler::dispatchMsg(MSBI::IMsg* message) {
    // This reference belongs to the event, whose destructor releases it if the message is
    // discarded unhandled.
    message->addRef();
    postOwn(new evUICIDispatchMsg(message));
    return true;
}

}  // namespace UICI
