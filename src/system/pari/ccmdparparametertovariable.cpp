#include "pari/ccmdparparametertovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARParameterToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARParameterToVariable(); });
}

CCmdPARParameterToVariable::~CCmdPARParameterToVariable() { delete receiver_; }

void CCmdPARParameterToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "UpdatePermanently", updatePermanently_);
}

SERI::IInputStreamer& CCmdPARParameterToVariable::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    parseParamNameAndLayer(paramName_, paramId_, layer_);
    return streamer;
}

bool CCmdPARParameterToVariable::valueOf(const MMU::CRcPtrConst<CParameter>& parameter, double& x) const {
    if (parameter.isNull()) return false;
    const uint32_t type = parameter->getType();
    if (!isNumericType(type)) return false;
    return variantToNumber(parameter->getValue(layer_, true), x);
}

void CCmdPARParameterToVariable::listen() {
    if (receiver_ != nullptr) return;
    receiver_ = new CParamReceiver(this);
    receiver_->subscribe(paramId_, true);
}

void CCmdPARParameterToVariable::execute() {
    if (paramId_ == -1) {
        logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
        fail();
        return;
    }
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(true);
    double x = 0;
    if (valueOf(CMsgPARParameterChanged::getCurrentParameter(paramId_), x)) {
        variables->setVariable(variable_, x);
        if (updatePermanently_) listen();
        succeed();
        return;
    }
    logError("Parameter: " + paramName_ + " is NULL or not numerical!", TCSI::TL_INFO);
    if (updatePermanently_ && variables->getVariable(variable_, x)) {
        listen();
        succeed();
        return;
    }
    fail();
}

void CCmdPARParameterToVariable::onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) {
    CMDI::CCmdSession* session = getSession();
    double x = 0;
    if (session != nullptr && valueOf(parameter, x)) session->getVariableContext(true)->setVariable(variable_, x);
}

void CCmdPARParameterToVariable::onCancel() {
    delete receiver_;
    receiver_ = nullptr;
}

}  // namespace PARI
