#include "npxi/ccmdnpxmovetovariablesteps.h"

#include <cmath>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace NPXI {

void CCmdNPXMoveToVariableSteps::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdNPXMoveToVariableSteps(); });
}

void CCmdNPXMoveToVariableSteps::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "Behavior", behavior_);
}

void CCmdNPXMoveToVariableSteps::execute() {
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    double value = 0.0;
    if (variables == nullptr || !variables->getVariable(variable_, value) || !std::isfinite(value) ||
        std::fabs(value) > 2147483647.0) {
        failWith("CCmdNPXMoveToVariableSteps: Variable not found in Context");
        return;
    }
    moveTo(static_cast<int32_t>(value));
}

}  // namespace NPXI
