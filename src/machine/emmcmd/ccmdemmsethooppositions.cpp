/*
 * Publishes hoop state as messages and completes within execute(), without waiting for an answer.
 * It may first announce readiness and then sends one hoop status, or none when a status exists
 * already but no hoop object is available.
 */
#include "emmcmd/ccmdemmsethooppositions.h"

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitem.h"
#include "cmdi/icmdfactory.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/iebyhoop.h"
#include "emmcmd/cebyhoop.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMSetHoopPositions::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMSetHoopPositions(); });
}

void CCmdEMMSetHoopPositions::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionX", positionX_);
    SERI::addAttribute(context, "PositionY", positionY_);
    SERI::addAttribute(context, "MovingStatus", movingStatus_);
}

void CCmdEMMSetHoopPositions::execute() {
    // Announced only when the condition is not yet fulfilled, which avoids a repeated message;
    // other moving statuses skip this step.
    if (movingStatus_ == 1 && !CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(CEbyHoop::kReadyForCommand)) {
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(CEbyHoop::kReadyForCommand,
                                                                                             true, false);
    }
    // For the first status the given position is not used: a PositionX of 500 is still published
    // as 0, and both flags go out as false.
    if (EBYI::CMsgEBYHoopStatus::getLastMessage().isNull()) {
        EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender::send(1, movingStatus_, 0, 0, false, false);
        succeed();
        return;
    }
    const bool calibrated = CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(CCVI::eEmbroideryModuleCalibrated);
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) {
        fail();
        return;
    }
    // One calibration value fills both flags.
    EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender::send(hoop->getHoopType(), movingStatus_, positionX_, positionY_,
                                                           calibrated, calibrated);
    succeed();
}

}  // namespace EMMCmd
