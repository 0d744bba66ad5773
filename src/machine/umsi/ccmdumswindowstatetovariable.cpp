#include "umsi/ccmdumswindowstatetovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace UMSI {

void CCmdUMSWindowStateToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdUMSWindowStateToVariable(); });
}

void CCmdUMSWindowStateToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "WindowName", windowName_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "UpdatePermanently", updatePermanently_);
}

void CCmdUMSWindowStateToVariable::execute() {
    if (!receiver_) receiver_ = std::make_unique<TWindowCmdReceiver<CCmdUMSWindowStateToVariable>>(this);
    receiver_->registerWindow(windowName_, 0);
}

void CCmdUMSWindowStateToVariable::onWindowMessage(const CMsgUMSPositionWindowReached& message) {
    CMDI::CCmdSession* session = getSession();
    if (session != nullptr) session->getVariableContext(true)->setVariable(variable_, message.isInWindow() ? 1.0 : 0.0);
    if (!isRunning()) return;
    if (!updatePermanently_) receiver_->unregisterWindow(windowName_);
    succeed();
}

void CCmdUMSWindowStateToVariable::onCancel() {
    if (receiver_ && updatePermanently_) receiver_->unregisterWindow(windowName_);
    receiver_.reset();
}

}  // namespace UMSI
