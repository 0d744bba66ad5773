#include "emmcmdng/ccmdemmgetandsetmodulesensorsstate.h"

#include "cmdi/icmdfactory.h"
#include "emmcmd/moduleprotocol.h"
#include "emmcmdng/modulecommands.h"

namespace EMMCmdNG {

void CCmdEMMGetAndSetModuleSensorsState::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMGetAndSetModuleSensorsState(); });
}

void CCmdEMMGetAndSetModuleSensorsState::onStatus(const std::string& answer) {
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
