/*
 * Sends a move request for a numbered position and lets the hoop status that follows decide the
 * outcome. The request is tested for refusal before waiting starts, so a refused one neither
 * attaches the receiver nor goes out.
 */
#include "ebyi/ccmdebymovehooptodefinedposition.h"

#include "cmdi/icmdfactory.h"
#include "ebyi/iebyhoop.h"
#include "seri/attributes.h"

namespace EBYI {

void CCmdEBYMoveHoopToDefinedPosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEBYMoveHoopToDefinedPosition(); });
}

void CCmdEBYMoveHoopToDefinedPosition::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionId", positionId_);
    SERI::addOptionalAttribute(context, "MoveTimeoutMs", moveTimeoutMs_, 0);
}

void CCmdEBYMoveHoopToDefinedPosition::execute() {
    if (IEbyHoop::getInstance() == nullptr) {
        succeed();
        return;
    }
    CMsgEBYMoveToDefinedPosition move(positionId_);
    if (failOnRefusal(move)) return;
    // With the default of 0 no timer is armed, and the command waits until a hoop status arrives.
    startWaiting(moveTimeoutMs_);
}

void CCmdEBYMoveHoopToDefinedPosition::onTimeout() {
    if (isRunning()) fail();
}

void CCmdEBYMoveHoopToDefinedPosition::sendRequest() {
    CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionSender::send(positionId_);
}

}  // namespace EBYI
