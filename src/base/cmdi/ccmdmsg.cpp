#include "cmdi/ccmdmsg.h"

#include "cmdi/icmdfactory.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdMsg::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdMsg(); });
}

void CCmdMsg::attachChildren() {
    if (getMessage() != nullptr && sender_ == nullptr) sender_ = std::make_unique<CSender>(getMessage()->getChannel());
}

void CCmdMsg::execute() {
    MSGI::IMessage* message = getMessage();
    if (message == nullptr || sender_ == nullptr) {
        logError("No Sender or Message!", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (failOnRefusal(*message)) return;
    bool delivered = false;
    sender_->send(message, nullptr, &delivered);
    if (delivered) {
        succeed();
        return;
    }
    logError(std::string("No Receiver for: ") + message->getClassName(), TCSI::TL_WARNING);
    fail();
}

}  // namespace CMDI
