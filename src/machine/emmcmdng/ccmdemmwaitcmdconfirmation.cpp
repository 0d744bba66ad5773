#include "emmcmdng/ccmdemmwaitcmdconfirmation.h"

#include "cmdi/icmdfactory.h"
#include "emmcmd/moduleprotocol.h"
#include "emmcmdng/cmoduleposition.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace EMMCmdNG {

void CCmdEMMWaitCmdConfirmation::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMWaitCmdConfirmation(); });
}

void CCmdEMMWaitCmdConfirmation::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ExpectedResponse", expectedResponse_);
    SERI::addAttribute(context, "ErrorCode", errorCode_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdEMMWaitCmdConfirmation::execute() {
    if (errorCode_ < 0 || errorCode_ > kMaxErrorCodeBytes) {
        logError("ErrorCode " + std::to_string(errorCode_) + " is outside 0 to 4", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (!attachReply()) return;
    sendRequest(std::string(), errorCode_ + 1);
    waitFor(timeoutMs_);
}

void CCmdEMMWaitCmdConfirmation::onReply(const std::string& answer) {
    detachReply();
    cancelTimeout();
    if (answer.empty() || answer.substr(0, 1) != expectedResponse_) {
        fail();
        return;
    }
    const auto code =
        static_cast<int32_t>(EMMCmd::protocol::readBigEndian(answer, 1, static_cast<std::size_t>(errorCode_)));
    if (code > 0) {
        CModulePosition::reportModuleError(code);
        fail();
        return;
    }
    succeed();
}

}  // namespace EMMCmdNG
