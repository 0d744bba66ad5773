/*
 * Reports a cancelled command by sending two messages, first the lost readiness and then a hoop
 * status, and finishes at once with success. It waits for no answer.
 */
#include "emmcmd/ccmdemmcmdusercancelled.h"

#include "cmdi/icmdfactory.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "emmcmd/cebyhoop.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMCmdUserCancelled::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMCmdUserCancelled(); });
}

void CCmdEMMCmdUserCancelled::describeAttributes(SERI::ISerContext&) {}

void CCmdEMMCmdUserCancelled::execute() {
    CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(CEbyHoop::kReadyForCommand,
                                                                                         false, false);
    // The counted reference keeps the old message alive while its fields are copied, even if the
    // new status replaces it as the last one.
    const MMU::CRcPtr<EBYI::CMsgEBYHoopStatus> last = EBYI::CMsgEBYHoopStatus::getLastMessage();
    if (last.isNull()) {
        EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender::send(1, 2, 0, 0, false, false);
    } else {
        // Only the moving status changes: a last position of 50, 70 goes out again as 50, 70 with
        // status 2.
        EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender::send(last->getHoopType(), 2, last->getPosInHoopX(),
                                                               last->getPosInHoopY(), last->getXSensorIsOk(),
                                                               last->getYSensorIsOk());
    }
    succeed();
}

}  // namespace EMMCmd
