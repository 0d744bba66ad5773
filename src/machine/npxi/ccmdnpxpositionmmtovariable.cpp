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
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLastMessage();
    if (!variable_.empty() && last && last->getPositionSteps()) {
        getSession()->getVariableContext(true)->setVariable(
            variable_, CMsgNPXStateChanged::stepsToMm(*last->getPositionSteps()).value_or(0.0f));
        succeed();
        return;
    }
    logError(kNotInitialized, TCSI::TL_ERROR);
    fail();
}

}  // namespace NPXI
