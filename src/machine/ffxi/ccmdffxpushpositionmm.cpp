/*
 * Reads the axis's last kept state, converts its steps to mm and appends the value to a context
 * shared through the session. CCmdFFXPopPositionMm finds that context by its type.
 */
#include "ffxi/ccmdffxpushpositionmm.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "ffxi/cmsgffxworkfeedstatechanged.h"

namespace FFXI {

bool CCmdFFXPushPositionMm::CFFXPositionContext::pop(float& mm) {
    if (positions_.empty()) return false;
    // After pushes of 10 and 20 the first pop gives 10. An empty list leaves mm untouched.
    mm = positions_.front();
    positions_.pop_front();
    return true;
}

void CCmdFFXPushPositionMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFFXPushPositionMm(); });
}

void CCmdFFXPushPositionMm::execute() {
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = CMsgFFXWorkFeedStateChanged::getLastMessage();
    if (!last || !last->getWorkFeedSteps()) {
        fail();
        return;
    }
    CMDI::CCmdSession* session = getSession();
    auto* positions = session->getContext<CFFXPositionContext>();
    // The first successful push creates the list; later ones in the session extend it.
    if (positions == nullptr) {
        positions = new CFFXPositionContext();
        session->addContext(positions);
    }
    positions->push(CMsgFFXWorkFeedStateChanged::stepsToMm(*last->getWorkFeedSteps()).value_or(0.0f));
    succeed();
}

}  // namespace FFXI
