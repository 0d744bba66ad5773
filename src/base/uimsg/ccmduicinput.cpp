#include "uimsg/ccmduicinput.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace UICI {

void CCmdUICInput::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdUICInput(); });
}

void CCmdUICInput::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Text", text_);
    SERI::addAttribute(context, "WaitForInput", waitForInput_);
}

void CCmdUICInput::execute() {
    if (waitForInput_) return;
    if (lastInput_ == text_)
        succeed();
    else
        fail();
}

void CCmdUICInput::onMsgUICInput(const CMsgUICInput& message) {
    if (waitForInput_ && isRunning()) {
        if (message.getText() == text_)
            succeed();
        else
            fail();
        return;
    }
    lastInput_ = message.getText();
}

}  // namespace UICI
