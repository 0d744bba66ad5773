#include "emmcmdng/ccmdemmsenddata.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace EMMCmdNG {

void CCmdEMMSendData::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdEMMSendData(); });
}

void CCmdEMMSendData::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "Data", data_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdEMMSendData::execute() {
    if (data_.empty()) {
        logError("Data holds no value", TCSI::TL_ERROR);
        fail();
        return;
    }
    std::string request;
    for (std::size_t i = 0; i + 1 < data_.size(); ++i) request.push_back(static_cast<char>(data_[i] & 0xFF));
    expected_ = std::string(1, static_cast<char>(data_.back() & 0xFF));
    if (!attachReply()) return;
    sendRequest(request, 1);
    waitFor(timeoutMs_);
}

void CCmdEMMSendData::onReply(const std::string& answer) {
    detachReply();
    cancelTimeout();
    if (answer == expected_) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmdNG
