#include "emmcmd/cmoduleexchangecmd.h"

namespace EMMCmd {

CModuleExchangeCmd::~CModuleExchangeCmd() = default;

void CModuleExchangeCmd::CReplyReceiver::onMsgEBYReceiveData(const EBYI::CMsgEBYReceiveData& message) {
    if (!waiting || !command_->isRunning()) return;
    command_->onReply(message.getDataReceived());
}

void CModuleExchangeCmd::attachReply() {
    if (!reply_) reply_ = std::make_unique<CReplyReceiver>(this);
    reply_->attachToChannel(&EBYI::CMsgEBYReceiveData::channel());
    reply_->waiting = true;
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
