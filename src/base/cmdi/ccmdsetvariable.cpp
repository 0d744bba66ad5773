#include "cmdi/ccmdsetvariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace CMDI {

void CCmdSetVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdSetVariable(); });
}

void CCmdSetVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Value", value_);
}

void CCmdSetVariable::execute() {
    getSession()->getVariableContext(true)->setVariable(name_, value_);
    succeed();
}

}  // namespace CMDI
