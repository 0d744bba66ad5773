#include "emmcmdng/ccmdemmgetfirmwareversion.h"

#include "cmdi/icmdfactory.h"
#include "emmcmd/moduleprotocol.h"
#include "emmcmdng/modulecommands.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "seri/ctextfileinput.h"
#include "tcsi/ctracesource.h"

namespace EMMCmdNG {

void CCmdEMMGetFirmwareVersion::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMGetFirmwareVersion(); });
}

CCmdEMMGetFirmwareVersion::CCmdEMMGetFirmwareVersion() = default;
CCmdEMMGetFirmwareVersion::~CCmdEMMGetFirmwareVersion() = default;

void CCmdEMMGetFirmwareVersion::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "FileName", fileName_);
    SERI::addAttribute(context, "FileLocation", fileLocation_);
}

void CCmdEMMGetFirmwareVersion::execute() {
    if (!file_) file_ = std::make_unique<SERI::CTextFileInput>(fileName_, fileLocation_, kFirmwareFileMode, false);
    if (!attachReply()) return;
    sendRequest("I", kVersionAnswerSize);
    waitFor(kVersionTimeoutMs);
}

void CCmdEMMGetFirmwareVersion::onReply(const std::string& answer) {
    detachReply();
    cancelTimeout();
    const bool good = answer.size() == kVersionAnswerSize && answer[0] == 'i' &&
                      EMMCmd::protocol::byteAt(answer, answer.size() - 1) ==
                          EMMCmd::protocol::xorChecksum(answer, 0, answer.size() - 1);
    bool confirmed = false;
    std::string version;
    if (good) {
        version = answer.substr(1, 2) + "." + answer.substr(3, 2) + "." + answer.substr(5, 2);
        char header[kFirmwareHeaderSize] = {};
        const int32_t got = file_ ? file_->readBytes(header, kFirmwareHeaderSize) : 0;
        if (got < kFirmwareHeaderSize) {
            logError("Unable to read firmware version-nr. from flash-memory", TCSI::TL_ERROR);
        } else {
            confirmed = std::string(header + 1, kFirmwareHeaderSize - 1) == version;
        }
    }
    // The next execution reads the file from its beginning.
    file_.reset();
    if (!confirmed) {
        fail();
        return;
    }
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(kApplicationVersion, new PARI::CVariant("V" + version))));
    succeed();
}

void CCmdEMMGetFirmwareVersion::onTimeout() {
    file_.reset();
    CModuleExchangeCmd::onTimeout();
}

void CCmdEMMGetFirmwareVersion::onCancel() {
    file_.reset();
    CModuleExchangeCmd::onCancel();
}

}  // namespace EMMCmdNG
