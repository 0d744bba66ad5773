#include "ttai/ccmdttastepperpushposition.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "tcsi/ctracesource.h"
#include "ttai/cmsgttastepperstatechanged.h"

namespace TTAI {

bool CCmdTTAStepperPushPosition::CTTAPositionContext::pop(int32_t& position) {
    if (positions_.empty()) return false;
    position = positions_.front();
    positions_.pop_front();
    return true;
}

void CCmdTTAStepperPushPosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdTTAStepperPushPosition(); });
}

void CCmdTTAStepperPushPosition::execute() {
    const MMU::CRcPtr<CMsgTTAStepperStateChanged> last = CMsgTTAStepperStateChanged::getLastMessage();
    if (last.isNull()) {
        logError("TTA Stepper not yet initialized", TCSI::TL_ERROR);
        fail();
        return;
    }
    const std::optional<int32_t> position = last->getPositionSteps();
    if (!position) {
        logError("Current Position is not available", TCSI::TL_ERROR);
        fail();
        return;
    }
    CMDI::CCmdSession* session = getSession();
    auto* positions = session->getContext<CTTAPositionContext>();
    if (positions == nullptr) {
        positions = new CTTAPositionContext();
        session->addContext(positions);
    }
    positions->push(*position);
    succeed();
}

}  // namespace TTAI
