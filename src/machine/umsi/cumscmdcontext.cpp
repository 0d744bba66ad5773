/*
 * Ties a session's moves to their answers. startMove remembers the serial number of the message it
 * sent, and onMsgUMSResult accepts only answers with that number.
 */
#include "umsi/cumscmdcontext.h"

#include "cmdi/ccmdsession.h"
#include "umsi/iumscmdcontextcb.h"

namespace UMSI {

CUMSCmdContext* CUMSCmdContext::findOrCreate(CMDI::CCmdSession* session) {
    auto* context = session->getContext<CUMSCmdContext>();
    if (context == nullptr) {
        context = new CUMSCmdContext();
        session->addContext(context);
    }
    return context;
}

int32_t CUMSCmdContext::startMove(const std::string& windowName, bool softStop, int32_t direction, uint32_t rotations,
                                  uint32_t speed) {
    lastId_ = static_cast<int32_t>(send(windowName, softStop, direction, rotations, speed));
    return lastId_;
}

void CUMSCmdContext::onMsgUMSResult(const CMsgUMSResult& message) {
    // After moves 7 and 8, a late answer to 7 is dropped.
    if (message.getId() != lastId_) return;
    left_ = message.getLeft();
    reason_ = message.getReason();
    state_ = message.getState();
    // Called after the fields are stored, so the callback can already read the new values through
    // the getters.
    if (callback_ != nullptr) callback_->onResult(state_, reason_);
}

}  // namespace UMSI
