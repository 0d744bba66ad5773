/*
 * Takes the oldest step position out of the session's list, which CCmdFFYPushPosition fills, and
 * requests a move there. A push must have succeeded earlier in the same session; a list that was
 * never created and one that is used up fail with different texts.
 */
#include "ffyi/ccmdffypopposition.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "ffyi/ccmdffypushposition.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "ffyi/ffyitexts.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace FFYI {

void CCmdFFYPopPosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFFYPopPosition(); });
}

void CCmdFFYPopPosition::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Behavior", behavior_);
}

void CCmdFFYPopPosition::execute() {
    auto* positions = getSession()->getContext<CCmdFFYPushPosition::CFFYPositionContext>();
    if (positions == nullptr) {
        logError(kNoContext, TCSI::TL_ERROR);
        fail();
        return;
    }
    int32_t steps = 0;
    // A successful pop removes the entry for good, even when no move is sent below.
    if (!positions->pop(steps)) {
        logError(kNoPosition, TCSI::TL_ERROR);
        fail();
        return;
    }
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = CMsgFFYWorkFeedStateChanged::getLastMessage();
    // The move is skipped only when the last state shows the axis already there: for 120 steps, a
    // state of 120 sends nothing, while 119 or an unknown position sends the move.
    if (!last || !last->getWorkFeedSteps() || *last->getWorkFeedSteps() != steps) sender_.send(steps, behavior_);
    succeed();
}

}  // namespace FFYI
