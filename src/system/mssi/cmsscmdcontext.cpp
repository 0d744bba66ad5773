/*
 * Finds or creates the context that a session's commands share, and links incoming requests to the
 * results sent for them.
 */
#include "mssi/cmsscmdcontext.h"

#include "cmdi/ccmdsession.h"

namespace MSSI {

CMSSCmdContext* CMSSCmdContext::find(CMDI::CCmdSession* session) {
    if (session == nullptr) return nullptr;
    CMSSCmdContext* context = session->getContext<CMSSCmdContext>();
    if (context == nullptr) {
        context = new CMSSCmdContext();
        session->addContext(context);
    }
    return context;
}

void CMSSCmdContext::sendResult(int32_t state) { CMsgMSSResultSender::send(lastSerial_, state); }

void CMSSCmdContext::onMsgMSSSet(const CMsgMSSSet& message) {
    // Stored before the callback runs, so that a result sent from within the callback already
    // answers this request.
    lastSerial_ = static_cast<int32_t>(message.getSerialNumber());
    if (callback_ != nullptr) callback_->onMSSSet(message.getState(), message.getValue(), message.getSerialNumber());
}

}  // namespace MSSI
