/*
 * Builds a parameter from up to four session variables and publishes it directly, without asking
 * its owner. read resolves the name to an id, then execute converts the variables to that
 * parameter's type and assembles the parameter from them. A variable that is missing leaves its
 * part empty instead of stopping the announcement.
 */
#include "pari/ccmdparvariabletoparameterchanged.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARVariableToParameterChanged::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPARVariableToParameterChanged(); });
}

void CCmdPARVariableToParameterChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    SERI::addAttribute(context, "Variable", variable_);
    // Falls back to an empty string, which execute takes to mean that there is no default.
    SERI::addOptionalAttribute(context, "VariableDefault", variableDefault_, std::string());
    SERI::addAttribute(context, "VariableMin", variableMin_);
    SERI::addAttribute(context, "VariableMax", variableMax_);
}

SERI::IInputStreamer& CCmdPARVariableToParameterChanged::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    paramId_ = findParamId(paramName_);
    return streamer;
}

CVariant* CCmdPARVariableToParameterChanged::makeVariant(double x, uint32_t type) {
    CVariant* value = numberToVariant(x, type);
    if (value == nullptr) logError("Param is not numerical!", TCSI::TL_ERROR);
    return value;
}

void CCmdPARVariableToParameterChanged::execute() {
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    if (variables == nullptr) {
        fail();
        return;
    }
    if (paramId_ == -1) {
        logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
        fail();
        return;
    }
    const uint32_t type = paramTypeOf(paramId_);
    // An unknown variable gives an empty pointer without a log line; a type that is not numerical
    // gives one too, logged by makeVariant.
    auto make = [&](const std::string& name) -> CVariantPtr {
        double x = 0;
        if (!variables->getVariable(name, x)) return CVariantPtr();
        return CVariantPtr(makeVariant(x, type));
    };
    const CVariantPtr value = make(variable_);
    const CVariantPtr defaultValue = variableDefault_.empty() ? CVariantPtr() : make(variableDefault_);
    const CVariantPtr minValue = make(variableMin_);
    const CVariantPtr maxValue = make(variableMax_);
    const auto id = static_cast<uint16_t>(paramId_);
    CParameter* parameter = nullptr;
    // With Variable at 20 and VariableDefault at 5, the parameter is built on 5 and gets 20 as its
    // temporary value. Without a usable default, it is built on 20 itself.
    if (!defaultValue.isNull()) {
        parameter = new CParameter(id, defaultValue.get(), minValue.get(), maxValue.get());
        parameter->setTempValue(value.get());
    } else {
        // A missing value is replaced by a fresh CVariant, whereas min and max may be passed as
        // null.
        parameter = new CParameter(id, value.isNull() ? new CVariant() : value.get(), minValue.get(), maxValue.get());
    }
    send(MMU::CRcPtrConst<CParameter>(parameter));
    succeed();
}

}  // namespace PARI
