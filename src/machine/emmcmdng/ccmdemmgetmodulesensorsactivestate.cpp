#include "emmcmdng/ccmdemmgetmodulesensorsactivestate.h"

#include "cmdi/icmdfactory.h"
#include "emmcmd/moduleprotocol.h"
#include "emmcmdng/modulecommands.h"

namespace EMMCmdNG {

void CCmdEMMGetModuleSensorsActiveState::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMGetModuleSensorsActiveState(); });
}

void CCmdEMMGetModuleSensorsActiveState::execute() {
    if (!attachReply()) return;
    sendRequest("S", kStatusAnswerSize);
    waitFor(kStatusTimeoutMs);
}

void CCmdEMMGetModuleSensorsActiveState::onReply(const std::string& answer) {
    detachReply();
    cancelTimeout();
    if (answer.size() != kStatusAnswerSize || answer[0] != 's') {
        EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender::send(kErrorProtocol);
        fail();
        return;
    }
    const uint8_t sensors = EMMCmd::protocol::byteAt(answer, 2);
    EBYI::CMsgEBYModuleSensorsActiveState::CMsgEBYModuleSensorsActiveStateSender::send((sensors & 0x08) != 0,
                                                                                       (sensors & 0x10) != 0);
    succeed();
}

}  // namespace EMMCmdNG
