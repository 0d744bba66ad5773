/*
 * Drives a move command from its target to success or failure. moveTo() refuses, succeeds at once
 * or sends; afterwards the state receiver passes each announced position to onStateChanged(),
 * which ends the command at the target.
 */
#include "npxi/cnpxmovecmd.h"

#include "fatal/assertionfailed.h"
#include "msgi/imessage.h"
#include "tcsi/ctracesource.h"

namespace NPXI {

CNPXMoveCmd::CStateReceiver::CStateReceiver(CNPXMoveCmd* command) : command_(command) { TQX_CHECK(command != nullptr); }

void CNPXMoveCmd::CStateReceiver::onMsgNPXStateChanged(const CMsgNPXStateChanged& message) {
    // An unknown position cannot match a target and is dropped.
    if (message.getPositionSteps()) command_->onStateChanged(*message.getPositionSteps());
}

void CNPXMoveCmd::onStateChanged(int32_t steps) {
    if (isRunning() && steps == target_) succeed();
}

void CNPXMoveCmd::moveTo(int32_t target) {
    // Stored first because refused() and send() work from target_.
    target_ = target;
    if (refused()) return;
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLastMessage();
    if (last && last->getPositionSteps() && *last->getPositionSteps() == target) {
        succeed();
        return;
    }
    // Created before send(), so that the announcement answering the request finds a receiver.
    if (!receiver_) receiver_ = std::make_unique<CStateReceiver>(this);
    send();
}

bool CNPXMoveCmd::refusedMm(double mm, const char* messageClass) {
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLastMessage();
    if (last.isNull()) return false;
    const std::string reason = last->getMapping().refusalOfMm("Mm " + std::to_string(mm), mm);
    if (reason.empty()) return false;
    failWith(MSGI::IMessage::refusalLine(reason, messageClass));
    return true;
}

void CNPXMoveCmd::failWith(const std::string& text) {
    logError(text, TCSI::TL_ERROR);
    fail();
}

}  // namespace NPXI
