/*
 * Answers a yes-or-no question through the command's result: the sign of the last kept step
 * position decides between succeed() and fail(). The axis itself is not asked, so the answer is as
 * old as that state.
 */
#include "ffyi/ccmdffyisreversefeed.h"

#include "cmdi/icmdfactory.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "ffyi/ffyitexts.h"
#include "tcsi/ctracesource.h"

namespace FFYI {

void CCmdFFYIsReverseFeed::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFFYIsReverseFeed(); });
}

void CCmdFFYIsReverseFeed::execute() {
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = CMsgFFYWorkFeedStateChanged::getLastMessage();
    // No kept state and a state without steps both fail, but each logs its own text.
    if (!last || !last->getWorkFeedSteps()) {
        logError(last ? kReverseNoPosition : kReverseUnknown, TCSI::TL_ERROR);
        fail();
        return;
    }
    // Zero does not count as reverse: -1 succeeds, 0 and 1 fail.
    if (*last->getWorkFeedSteps() < 0)
        succeed();
    else
        fail();
}

}  // namespace FFYI
