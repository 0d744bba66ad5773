/*
 * Copies the mm value of the last kept state into a session variable, where
 * CCmdFFYMoveToVariableMm can pick it up by the same name.
 */
#include "ffyi/ccmdffyworkfeedmmtovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "ffyi/ffyitexts.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace FFYI {

void CCmdFFYWorkFeedMmToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFFYWorkFeedMmToVariable(); });
}

void CCmdFFYWorkFeedMmToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "WorkFeedMm", variable_);
}

void CCmdFFYWorkFeedMmToVariable::execute() {
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = CMsgFFYWorkFeedStateChanged::getLastMessage();
    // A state may hold steps but no mm value; that case has its own text, and the variable keeps
    // what it held before.
    if (!last || !last->getWorkFeedMm()) {
        logError(last ? kNoMm : kUnknown, TCSI::TL_ERROR);
        fail();
        return;
    }
    // The result is used without a null test, so this call relies on getting a context when it
    // passes true.
    getSession()->getVariableContext(true)->setVariable(variable_, *last->getWorkFeedMm());
    succeed();
}

}  // namespace FFYI
