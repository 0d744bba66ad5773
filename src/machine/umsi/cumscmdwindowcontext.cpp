/*
 * Keeps window registrations for a session and forwards window messages to the command waiting at
 * that moment; with no waiter a message is dropped.
 */
#include "umsi/cumscmdwindowcontext.h"

#include "cmdi/ccmdsession.h"
#include "umsi/iumscmdwindowcontextcb.h"

namespace UMSI {

CUMSCmdWindowContext* CUMSCmdWindowContext::findOrCreate(CMDI::CCmdSession* session) {
    auto* context = session->getContext<CUMSCmdWindowContext>();
    if (context == nullptr) {
        context = new CUMSCmdWindowContext();
        session->addContext(context);
    }
    return context;
}

void CUMSCmdWindowContext::registerWindow(const std::string& windowName, bool add) {
    if (add) {
        // The qualifier is needed: unqualified, the 0 would become false and this method would
        // call itself and unregister the window.
        CMsgUMSPositionWindowReachedReceiver::registerWindow(windowName, 0);
    } else {
        unregisterWindow(windowName);
    }
}

void CUMSCmdWindowContext::onMsgUMSPositionWindowReached(const CMsgUMSPositionWindowReached& message) {
    if (waiter_ != nullptr) waiter_->onWindowState(message.isInWindow());
}

}  // namespace UMSI
