#include "cmdi/ccmdobservevariable.h"

#include "cmdi/cmditrace.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdObserveVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdObserveVariable(); });
}

void CCmdObserveVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Variable", variable_);
}

void CCmdObserveVariable::prepare() {
    observable_ = std::make_unique<TCSI::CObservableFloat>(variable_.c_str(), trace.source(), 0.0f);
}

void CCmdObserveVariable::execute() {
    CCmdSession::CVariableContext* store = variables();
    double value = 0.0;
    if (store == nullptr || !store->getVariable(variable_, value)) {
        logError("Context contains no variable: " + variable_, TCSI::TL_ERROR);
        fail();
        return;
    }
    if (observable_ != nullptr) observable_->setValue(static_cast<float>(value));
    observe();
    succeed();
}

void CCmdObserveVariable::onCancel() {
    stopObserving();
    observable_.reset();
}

void CCmdObserveVariable::onVariableChanged(const std::string& name, double value) {
    if (observable_ != nullptr && name == variable_) observable_->setValue(static_cast<float>(value));
}

}  // namespace CMDI
