/*
 * Turns a session variable into a change request for one parameter, checking its inputs in turn
 * and succeeding only when a receiver took the request. The name is resolved to an id in read and
 * execute works from that id, so read has to come first. The outcome is settled when send returns;
 * nothing here waits for the parameter to be announced.
 */
#include "pari/ccmdparvariabletoparameter.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARVariableToParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARVariableToParameter(); });
}

void CCmdPARVariableToParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    SERI::addAttribute(context, "Variable", variable_);
}

SERI::IInputStreamer& CCmdPARVariableToParameter::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    paramId_ = findParamId(paramName_);
    return streamer;
}

void CCmdPARVariableToParameter::execute() {
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    double x = 0;
    // The variable is checked before the parameter name, so when both are wrong only the variable
    // is logged.
    if (variables == nullptr || !variables->getVariable(variable_, x)) {
        logError("Invalid VariableName: " + variable_, TCSI::TL_ERROR);
        fail();
        return;
    }
    // Caught before the cast to uint16_t below, which would turn -1 into 65535.
    if (paramId_ == -1) {
        logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
        fail();
        return;
    }
    CVariant* value = numberToVariant(x, paramTypeOf(paramId_));
    if (value == nullptr) {
        logError("Param: " + paramName_ + " is not numerical!", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (send(MMU::CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(paramId_), value)))) {
        succeed();
        return;
    }
    logError("No Receiver for ParamName: " + paramName_, TCSI::TL_ERROR);
    fail();
}

}  // namespace PARI
