#include "npxi/cnpxmovecmd.h"

#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace NPXI {

CNPXMoveCmd::CStateReceiver::CStateReceiver(CNPXMoveCmd* command) : command_(command) { TQX_CHECK(command != nullptr); }

void CNPXMoveCmd::CStateReceiver::onMsgNPXStateChanged(const CMsgNPXStateChanged& message) {
    if (message.getPositionSteps()) command_->onStateChanged(*message.getPositionSteps());
}

void CNPXMoveCmd::onStateChanged(int32_t steps) {
    if (isRunning() && steps == target_) succeed();
}

void CNPXMoveCmd::moveTo(int32_t target) {
    target_ = target;
    if (refused()) return;
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLastMessage();
    if (last && last->getPositionSteps() && *last->getPositionSteps() == target) {
        succeed();
        return;
    }
    if (!receiver_) receiver_ = std::make_unique<CStateReceiver>(this);
    send();
}

void CNPXMoveCmd::failWith(const std::string& text) {
    logError(text, TCSI::TL_ERROR);
    fail();
}

}  // namespace NPXI
