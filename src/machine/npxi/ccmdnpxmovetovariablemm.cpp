#include "npxi/ccmdnpxmovetovariablemm.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "npxi/npxitexts.h"
#include "seri/attributes.h"

namespace NPXI {

void CCmdNPXMoveToVariableMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdNPXMoveToVariableMm(); });
}

void CCmdNPXMoveToVariableMm::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "Behavior", behavior_);
}

void CCmdNPXMoveToVariableMm::execute() {
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    double value = 0.0;
    if (variables == nullptr || !variables->getVariable(variable_, value)) {
        failWith("CCmdNPXMoveToVariableMm: Variable not found in Context");
        return;
    }
    if (refusedMm(value, CMsgNPXMoveToPositionSteps::kClassName)) return;
    // Without a state there is no mapping to convert with.
    const std::optional<int32_t> target = CMsgNPXStateChanged::mmToSteps(static_cast<float>(value));
    if (!target) {
        failWith(kNotInitialized);
        return;
    }
    moveTo(*target);
}

}  // namespace NPXI
