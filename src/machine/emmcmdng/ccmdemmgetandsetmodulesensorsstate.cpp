#include "emmcmdng/ccmdemmgetandsetmodulesensorsstate.h"

#include "cmdi/icmdfactory.h"
#include "emmcmd/moduleprotocol.h"
#include "emmcmdng/modulecommands.h"

namespace EMMCmdNG {

void CCmdEMMGetAndSetModuleSensorsState::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMGetAndSetModuleSensorsState(); });
}

void CCmdEMMGetAndSetModuleSensorsState::execute() {
    if (!attachReply()) return;
    sendRequest("S", kStatusAnswerSize);
    waitFor(kStatusTimeoutMs);
}

void CCmdEMMGetAndSetModuleSensorsState::onReply(const std::string& answer) {
    detachReply();
    cancelTimeout();
    if (answer.size() != kStatusAnswerSize || answer[0] != 's') {
        EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender::send(kErrorProtocol);
        fail();
        return;
    }
    const bool calibrated = (EMMCmd::protocol::byteAt(answer, 1) & 0x06) == 0x06;
    const bool fulfilled = CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kEmbroideryModuleCalibrated);
    if (calibrated != fulfilled) {
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(
            kEmbroideryModuleCalibrated, calibrated, false);
    }
    clearPublishedErrorCode(*this);
    succeed();
}

}  // namespace EMMCmdNG
