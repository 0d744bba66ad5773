#include "pari/ccmdparcheckparametertovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARCheckParameterToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPARCheckParameterToVariable(); });
}

CCmdPARCheckParameterToVariable::~CCmdPARCheckParameterToVariable() { delete receiver_; }

void CCmdPARCheckParameterToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    addVariantAttribute(context, "ParamValue", value_);
    SERI::addAttribute(context, "Variable", variable_);
}

SERI::IInputStreamer& CCmdPARCheckParameterToVariable::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    paramId_ = findParamId(paramName_);
    if (paramId_ == -1 && getSession() != nullptr) logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
    return streamer;
}

SERI::IOutputStreamer& CCmdPARCheckParameterToVariable::write(SERI::IOutputStreamer& streamer) {
    writeShowingExample(paramId_, paramName_, &value_, [&] { ICmd::write(streamer); });
    return streamer;
}

void CCmdPARCheckParameterToVariable::updateVariable(const MMU::CRcPtrConst<CParameter>& parameter) {
    CMDI::CCmdSession* session = getSession();
    if (session == nullptr) return;
    session->getVariableContext(true)->setVariable(variable_, holdsValue(parameter, value_.get()) ? 1.0 : 0.0);
}

void CCmdPARCheckParameterToVariable::execute() {
    if (paramId_ == -1) {
        fail();
        return;
    }
    updateVariable(CMsgPARParameterChanged::getCurrentParameter(paramId_));
    if (receiver_ == nullptr) receiver_ = new CParamReceiver(this);
    receiver_->subscribe(paramId_, true);
    succeed();
}

void CCmdPARCheckParameterToVariable::onCancel() {
    if (receiver_ != nullptr) receiver_->subscribe(paramId_, false);
}

}  // namespace PARI
