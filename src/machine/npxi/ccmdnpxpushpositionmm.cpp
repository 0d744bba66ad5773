#include "npxi/ccmdnpxpushpositionmm.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "npxi/cmsgnpxstatechanged.h"

namespace NPXI {

bool CCmdNPXPushPositionMm::CNPXPositionContext::pop(float& mm) {
    if (positions_.empty()) return false;
    mm = positions_.front();
    positions_.pop_front();
    return true;
}

void CCmdNPXPushPositionMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdNPXPushPositionMm(); });
}

void CCmdNPXPushPositionMm::execute() {
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLastMessage();
    if (!last || !last->getPositionSteps()) {
        fail();
        return;
    }
    CMDI::CCmdSession* session = getSession();
    auto* positions = session->getContext<CNPXPositionContext>();
    if (positions == nullptr) {
        positions = new CNPXPositionContext();
        session->addContext(positions);
    }
    positions->push(CMsgNPXStateChanged::stepsToMm(*last->getPositionSteps()).value_or(0.0f));
    succeed();
}

}  // namespace NPXI
