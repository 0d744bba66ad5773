#include "ccvi/ccmdccvlimitvariable.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CCVI {

void CCmdCCVLimitVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdCCVLimitVariable(); });
}

CCmdCCVLimitVariable::~CCmdCCVLimitVariable() { delete child_; }

void CCmdCCVLimitVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "Max", max_);
    SERI::addComplexAttribute(context, "CommandLimit", child_, &CMDI::ICmdFactory::getInstance());
}

bool CCmdCCVLimitVariable::request() {
    CMDI::CCmdSession::CVariableContext* context = variables();
    double value = 0.0;
    if (context == nullptr || !context->getVariable(variable_, value)) return false;
    send(name_, value, true, max_);
    return true;
}

void CCmdCCVLimitVariable::execute() {
    if (child_ == nullptr) {
        succeed();
        return;
    }
    const bool sent = request();
    getSession()->getVariableContext(true);
    observe();
    if (!sent) logError("Could not set Limit. Variable " + variable_ + " not Set.", TCSI::TL_WARNING);
    CMDI::asCommand(child_)->start(this);
}

void CCmdCCVLimitVariable::onVariableChanged(const std::string& name, double) {
    if (isRunning() && name == variable_) request();
}

void CCmdCCVLimitVariable::childEnded(bool successful) {
    if (!isRunning()) return;
    stopObserving();
    send(name_, 0.0, false, max_);
    successful ? succeed() : fail();
}

void CCmdCCVLimitVariable::onSuccessful() { childEnded(true); }
void CCmdCCVLimitVariable::onFailed() { childEnded(false); }
void CCmdCCVLimitVariable::prepare() { CMDI::prepareEach(child_); }
void CCmdCCVLimitVariable::onCancel() { CMDI::cancelEach(child_); }
void CCmdCCVLimitVariable::attachChildren() { CMDI::attachEach(getSession(), child_); }
OMThread* CCmdCCVLimitVariable::getThread() const { return CMDI::sessionThreadOf(*this); }

}  // namespace CCVI
