#include "emmcmdng/ccmdemmgetmodulesensorsactivestate.h"

#include "cmdi/icmdfactory.h"
#include "emmcmd/moduleprotocol.h"
#include "emmcmdng/modulecommands.h"

namespace EMMCmdNG {

void CCmdEMMGetModuleSensorsActiveState::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMGetModuleSensorsActiveState(); });
}

void CCmdEMMGetModuleSensorsActiveState::onStatus(const std::string& answer) {
    const uint8_t sensors = EMMCmd::protocol::byteAt(answer, 2);
    EBYI::CMsgEBYModuleSensorsActiveState::CMsgEBYModuleSensorsActiveStateSender::send((sensors & 0x08) != 0,
                                                                                       (sensors & 0x10) != 0);
    succeed();
}

}  // namespace EMMCmdNG
