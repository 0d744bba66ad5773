#include "uici/iuireactiveandmsghandler.h"

#include "msbi/imsg.h"
#include "msbi/imsgbusmgr.h"
#include "uici/uicievents.h"

namespace UICI {

IUIReactiveAndMsgHandler::IUIReactiveAndMsgHandler(OMThread* thread, const char* className, bool compositeStarted)
    : IUIReactive(thread, className, "UIApp", compositeStarted) {
    chart_.on<evUICIDispatchMsg>(state("ready")).action([](IUIReactive& o, evUICIDispatchMsg& e) {
        MSBI::IMsg* message = e.message;
        e.message = nullptr;
        message->accept(static_cast<IUIReactiveAndMsgHandler*>(&o));
        message->release();
    });
}

bool IUIReactiveAndMsgHandler::resolveRelations() {
    MSBI::IMsgBusMGR* bus = MSBI::IMsgBusMGR::instance();
    if (bus == nullptr || bus->getMsgBus() == nullptr) return false;
    return IUIReactive::resolveRelations();
}

void IUIReactiveAndMsgHandler::onUIConfirmDone() {
    if (getPendingConfirmation() == Initializing)
        subscribe(1);
    else
        unsubscribe();
    IUIReactive::onUIConfirmDone();
}

bool IUIReactiveAndMsgHandler::dispatchMsg(MSBI::IMsg* message) {
    message->addRef();
    postOwn(new evUICIDispatchMsg(message));
    return true;
}

}  // namespace UICI
