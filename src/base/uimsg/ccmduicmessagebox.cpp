#include "uimsg/ccmduicmessagebox.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace UICI {

void CCmdUICMessageBox::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUICMessageBox(); });
}

void CCmdUICMessageBox::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "BoxType", boxType_);
    SERI::addAttribute(context, "Text", text_);
    SERI::addAttribute(context, "RequestedResult", requestedResult_);
}

void CCmdUICMessageBox::execute() { boxId_ = static_cast<int32_t>(CMsgUICMessageBoxShowSender::send(boxType_, text_)); }

void CCmdUICMessageBox::onMsgUICMessageBoxResult(const CMsgUICMessageBoxResult& message) {
    if (!isRunning() || message.getBoxId() != boxId_) return;
    if (message.getResult() == requestedResult_)
        succeed();
    else
        fail();
}

}  // namespace UICI
