#include "uicutil/cuiactionsendmsg.h"

#include "bti/itypedreader.h"
#include "mmu/cgenericrcptr.h"
#include "msgi/imessage.h"
#include "msgi/imsgfactory.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"
#include "seri/textfilemode.h"
#include "uicutil/uicutiltrace.h"

namespace UICUtil {

CUIActionSendMsg::CUIActionSendMsg(const std::string& msgName, const std::string& body)
    : msgName_(msgName), msgContent_("<OBJECT>" + body + "</OBJECT>") {}

CUIActionSendMsg::~CUIActionSendMsg() {
    delete sender_;
    if (message_ != nullptr) message_->release();
}

void CUIActionSendMsg::createMessage() {
    MSGI::IMsgFactory::Creator creator = MSGI::IMsgFactory::instance().findCreator(msgName_);
    if (creator == nullptr) {
        trace(TCSI::TL_ERROR, "Unknown MsgName: " + msgName_);
        return;
    }
    message_ = creator(false);
    message_->addRef();
    if (msgContent_.empty()) return;
    MMU::CGenericRcPtr<BTI::ITypedReader> reader(
        new SERI::CStringBufferReader(msgContent_.c_str(), static_cast<int32_t>(msgContent_.size())));
    SERI::CTextFileInput input(reader, SERI::kFileModeXmlEnvironment);
    if (input.isGood()) {
        // Fields the body leaves out keep their defaults.
        message_->read(input);
        return;
    }
    trace(TCSI::TL_ERROR, "Failed to load MsgContent: " + msgContent_);
    message_->release();
    message_ = nullptr;
}

void CUIActionSendMsg::performWithValue(float) {
    if (message_ == nullptr) createMessage();
    if (sender_ == nullptr && message_ != nullptr) sender_ = new CSender(message_->getChannel());
    if (sender_ != nullptr && message_ != nullptr) sender_->send(message_);
}

}  // namespace UICUtil
