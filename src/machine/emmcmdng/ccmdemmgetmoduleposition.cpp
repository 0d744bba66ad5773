#include "emmcmdng/ccmdemmgetmoduleposition.h"

#include "cmdi/icmdfactory.h"
#include "emmcmd/moduleprotocol.h"
#include "emmcmdng/cmoduleposition.h"
#include "emmcmdng/modulecommands.h"
#include "tcsi/ctracesource.h"

namespace EMMCmdNG {

void CCmdEMMGetModulePosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMGetModulePosition(); });
}

void CCmdEMMGetModulePosition::execute() {
    if (CModulePosition::getInstance() == nullptr) {
        fail();
        return;
    }
    if (!attachReply()) return;
    sendRequest("V", kPositionAnswerSize);
    waitFor(kPositionTimeoutMs);
}

void CCmdEMMGetModulePosition::onReply(const std::string& answer) {
    const char kind = answer.size() == kPositionAnswerSize ? answer[0] : '\0';
    if (kind == 'v') {
        CModulePosition::getInstance()->setModuleX(EMMCmd::protocol::readSigned16(answer, 1));
        sendRequest("W", kPositionAnswerSize);
        return;
    }
    detachReply();
    cancelTimeout();
    if (kind == 'w') {
        CModulePosition::getInstance()->setModuleY(EMMCmd::protocol::readSigned16(answer, 1));
        clearPublishedErrorCode(*this);
        succeed();
        return;
    }
    EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender::send(kErrorProtocol);
    logError("CCmdEMMGetModulePosition::onMsgEBYReceiveData(): error == eProtocol", TCSI::TL_ERROR);
    fail();
}

void CCmdEMMGetModulePosition::onTimeout() {
    EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender::send(kErrorNoAnswer);
    CModuleExchangeCmd::onTimeout();
}

}  // namespace EMMCmdNG
