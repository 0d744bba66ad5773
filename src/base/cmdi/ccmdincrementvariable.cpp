#include "cmdi/ccmdincrementvariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdIncrementVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdIncrementVariable(); });
}

void CCmdIncrementVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Value", value_);
}

void CCmdIncrementVariable::execute() {
    CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    if (variables == nullptr) {
        logError("No Variable-Context available. Missing CCmdSetVariable", TCSI::TL_ERROR);
        fail();
        return;
    }
    double value = 0.0;
    if (!variables->getVariable(name_, value)) {
        logError("Variable not found!", TCSI::TL_ERROR);
        fail();
        return;
    }
    variables->setVariable(name_, value + value_);
    succeed();
}

}  // namespace CMDI
