/*
 * Looks up one session variable and sends its name and value as a message, all within execute. A
 * variable that is not defined is logged and fails the command.
 */
#include "cmdi/ccmdsendvariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdSendVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdSendVariable(); });
}

void CCmdSendVariable::describeAttributes(SERI::ISerContext& context) { SERI::addAttribute(context, "Name", name_); }

void CCmdSendVariable::execute() {
    // The store is not created just for reading; a session without one is treated like an
    // undefined variable.
    CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    double value = 0.0;
    if (variables == nullptr || !variables->getVariable(name_, value)) {
        logError("VariableName: " + name_ + " not defined!", TCSI::TL_ERROR);
        fail();
        return;
    }
    sender_.send(name_, value);
    succeed();
}

}  // namespace CMDI
