/*
 * Subscribes to the change requests of one numeric parameter and copies their values into a
 * session variable. The command succeeds as soon as it has subscribed, yet its receiver keeps
 * working until it is cancelled or destroyed. The command object must therefore outlive its own
 * execution for the updates to go on.
 */
#include "pari/ccmdparchangeparameterrequesttovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARChangeParameterRequestToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPARChangeParameterRequestToVariable(); });
}

CCmdPARChangeParameterRequestToVariable::~CCmdPARChangeParameterRequestToVariable() { delete receiver_; }

void CCmdPARChangeParameterRequestToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    SERI::addAttribute(context, "Variable", variable_);
}

void CCmdPARChangeParameterRequestToVariable::execute() {
    paramId_ = findParamId(paramName_);
    if (paramId_ == -1) {
        logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
        fail();
        return;
    }
    // The variable is set from a double, so other types are refused before subscribing.
    if (!isNumericType(paramTypeOf(paramId_))) {
        logError("Param: " + paramName_ + " is not numerical!", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (receiver_ == nullptr) receiver_ = new CParamReceiver(this);
    receiver_->subscribe(paramId_, true);
    succeed();
}

void CCmdPARChangeParameterRequestToVariable::onChangeRequest(const MMU::CRcPtrConst<CParameter>& parameter) {
    CMDI::CCmdSession* session = getSession();
    double x = 0;
    // A request without a parameter or with a value that gives no number leaves the variable as it
    // was.
    if (session != nullptr && !parameter.isNull() && variantToNumber(parameter->getValue(CParameter::TEMP, true), x))
        session->getVariableContext(true)->setVariable(variable_, x);
}

void CCmdPARChangeParameterRequestToVariable::onCancel() {
    delete receiver_;
    // Cleared because the destructor deletes the pointer again, and a later execute() then creates
    // a new receiver.
    receiver_ = nullptr;
}

}  // namespace PARI
