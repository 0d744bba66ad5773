#include "emmcmdng/ccmdemmgeterrorcode.h"

#include "cmdi/icmdfactory.h"
#include "emmcmdng/modulecommands.h"

namespace EMMCmdNG {

void CCmdEMMGetErrorCode::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMGetErrorCode(); });
}

void CCmdEMMGetErrorCode::execute() {
    if (!attachReply()) return;
    sendRequest("J", kStatusAnswerSize);
    waitFor(kStatusTimeoutMs);
}

void CCmdEMMGetErrorCode::onReply(const std::string& answer) {
    detachReply();
    cancelTimeout();
    if (!answer.empty() && answer[0] == 'j') {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmdNG
