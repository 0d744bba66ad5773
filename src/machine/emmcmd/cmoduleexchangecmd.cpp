#include "emmcmd/cmoduleexchangecmd.h"

#include "platform/thread.h"
#include "thm/cthreadmgr.h"

namespace EMMCmd {

CModuleExchangeCmd::~CModuleExchangeCmd() = default;

void CModuleExchangeCmd::CReplyReceiver::onMsgEBYReceiveData(const EBYI::CMsgEBYReceiveData& message) {
    if (!waiting || !command_->isRunning()) return;
    command_->onReply(message.getDataReceived());
}

bool CModuleExchangeCmd::attachReply() {
    if (!reply_) {
        // A listener script outlives its subsystem at the end of the run: once the subsystem has
        // left the session's thread, no receiver can be made there, and the exchange fails.
        THM::CThreadMgr* threads = THM::CThreadMgr::findInstance();
        if (threads == nullptr || threads->getThreadById(platform::Thread::currentId()) == nullptr) {
            fail();
            return false;
        }
        reply_ = std::make_unique<CReplyReceiver>(this);
    }
    reply_->attachToChannel(&EBYI::CMsgEBYReceiveData::channel());
    reply_->waiting = true;
    return true;
}

void CModuleExchangeCmd::detachReply() {
    if (!reply_) return;
    reply_->waiting = false;
    reply_->detachFromChannel();
}

uint32_t CModuleExchangeCmd::sendRequest(const std::string& data, int32_t responseSize) {
    return EBYI::CMsgEBYSendData::CMsgEBYSendDataSender::send(data, responseSize);
}

void CModuleExchangeCmd::onCancel() { detachReply(); }

void CModuleExchangeCmd::onTimeout() {
    detachReply();
    if (isRunning()) fail();
}

}  // namespace EMMCmd
