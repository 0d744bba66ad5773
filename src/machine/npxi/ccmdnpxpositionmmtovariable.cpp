#include "npxi/ccmdnpxpositionmmtovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "npxi/npxitexts.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace NPXI {

void CCmdNPXPositionMmToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdNPXPositionMmToVariable(); });
}

void CCmdNPXPositionMmToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Variable", variable_);
}

void CCmdNPXPositionMmToVariable::execute() {
    const std::optional<NPXState> last = CMsgNPXStateChanged::getLastState();
    if (!variable_.empty() && last && last->positionSteps) {
        getSession()->getVariableContext(true)->setVariable(variable_, last->mapping.stepsToMm(*last->positionSteps));
        succeed();
        return;
    }
    logError(kNotInitialized, TCSI::TL_ERROR);
    fail();
}

}  // namespace NPXI
