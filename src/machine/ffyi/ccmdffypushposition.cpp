/*
 * Copies the last kept step position into a list held by the session, from which
 * CCmdFFYPopPosition takes it back later. The first successful push creates the list.
 */
#include "ffyi/ccmdffypushposition.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "ffyi/ffyitexts.h"
#include "tcsi/ctracesource.h"

namespace FFYI {

// Takes from the front while push() adds at the back: after pushes of 10 and 20 the first pop
// gives 10. When the list is empty, steps keeps its old value.
bool CCmdFFYPushPosition::CFFYPositionContext::pop(int32_t& steps) {
    if (positions_.empty()) return false;
    steps = positions_.front();
    positions_.pop_front();
    return true;
}

void CCmdFFYPushPosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFFYPushPosition(); });
}

void CCmdFFYPushPosition::execute() {
    const MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> last = CMsgFFYWorkFeedStateChanged::getLastMessage();
    // Tested before the list is touched, so a failed push neither creates nor changes it.
    if (!last || !last->getWorkFeedSteps()) {
        logError(last ? kPushNoPosition : kPushUnknown, TCSI::TL_ERROR);
        fail();
        return;
    }
    CMDI::CCmdSession* session = getSession();
    auto* positions = session->getContext<CFFYPositionContext>();
    if (positions == nullptr) {
        positions = new CFFYPositionContext();
        // Handing the list to the session lets later push and pop commands find it by its type
        // through getContext().
        session->addContext(positions);
    }
    positions->push(*last->getWorkFeedSteps());
    succeed();
}

}  // namespace FFYI
