/*
 * Turns an offset into an absolute target, based on the last reported hoop position, and requests
 * a move to it. The target is computed before waiting starts, because startWaiting calls
 * sendRequest at once and that reads the target fields.
 */
#include "ebyi/ccmdebymovemodulerelative.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace EBYI {

void CCmdEBYMoveModuleRelative::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEBYMoveModuleRelative(); });
}

void CCmdEBYMoveModuleRelative::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "OffsetX", offsetX_);
    SERI::addAttribute(context, "OffsetY", offsetY_);
}

void CCmdEBYMoveModuleRelative::execute() {
    const MMU::CRcPtr<CMsgEBYHoopStatus> last = CMsgEBYHoopStatus::getLastMessage();
    if (last.isNull()) {
        fail();
        return;
    }
    // From 120 an offset of -50 gives 70. Adding as unsigned makes an overflow wrap, where signed
    // addition would be undefined.
    targetX_ = static_cast<int32_t>(static_cast<uint32_t>(last->getPosInHoopX()) + static_cast<uint32_t>(offsetX_));
    targetY_ = static_cast<int32_t>(static_cast<uint32_t>(last->getPosInHoopY()) + static_cast<uint32_t>(offsetY_));
    startWaiting(kTimeoutMs);
}

void CCmdEBYMoveModuleRelative::sendRequest() {
    CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionSender::send(targetX_, targetY_);
}

}  // namespace EBYI
