/*
 * Sends the axis a step position and waits until a state message reports it. execute() converts
 * and checks the target against the last kept state, attaches the receiver, sends the move and
 * starts the timeout. After that either onStateReported() or onTimeout() ends the command, and
 * both detach the receiver first.
 */
#include "ffxi/ccmdffxsetworkfeedmm.h"

#include <string>

#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "ffxi/ffxitexts.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace FFXI {

CCmdFFXSetWorkFeedMm::CStateReceiver::CStateReceiver(CCmdFFXSetWorkFeedMm* command) : command_(command) {
    TQX_CHECK(command != nullptr);
}

void CCmdFFXSetWorkFeedMm::CStateReceiver::onMsgFFXWorkFeedStateChanged(const CMsgFFXWorkFeedStateChanged& message) {
    // A state without a known position says nothing about the target and is passed over.
    if (message.getWorkFeedSteps()) command_->onStateReported(*message.getWorkFeedSteps());
}

void CCmdFFXSetWorkFeedMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFFXSetWorkFeedMm(); });
}

void CCmdFFXSetWorkFeedMm::describeAttributes(SERI::ISerContext& context) { SERI::addAttribute(context, "Mm", mm_); }

void CCmdFFXSetWorkFeedMm::execute() {
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = CMsgFFXWorkFeedStateChanged::getLastMessage();
    if (last.isNull()) {
        logError(kNotInitialized, TCSI::TL_ERROR);
        fail();
        return;
    }
    // A target the axis cannot reach (beyond its travel, too far to convert, not a number) fails
    // with the refusal of the position it would be sent as; the axis would drop it unanswered.
    const std::string beyond = last->getMapping().refusalOfMm("Mm " + std::to_string(mm_), mm_);
    if (!beyond.empty()) {
        logError(MSGI::IMessage::refusalLine(beyond, CMsgFFXMoveToPositionSteps::kClassName), TCSI::TL_ERROR);
        fail();
        return;
    }
    // The dereference relies on the check above: a value that does not convert has already given a
    // refusal.
    target_ = *last->getMapping().mmToSteps(mm_);
    if (last->getWorkFeedSteps() && *last->getWorkFeedSteps() == target_) {
        succeed();
        return;
    }
    // The receiver listens before the move is sent, because the axis may answer at once and that
    // report would otherwise be missed.
    if (!receiver_)
        receiver_ = std::make_unique<CStateReceiver>(this);
    else
        receiver_->attachToChannel(&CMsgFFXWorkFeedStateChanged::channel());
    sender_.send(target_, 0);
    waitFor(kReportTimeoutMs);
}

void CCmdFFXSetWorkFeedMm::onStateReported(int32_t steps) {
    // Reports of other positions are ignored: with target 120, a report of 80 leaves the command
    // waiting.
    if (!isRunning() || steps != target_) return;
    receiver_->detachFromChannel();
    succeed();
}

void CCmdFFXSetWorkFeedMm::onTimeout() {
    receiver_->detachFromChannel();
    logError("the axis did not report position " + std::to_string(target_) + " steps within " +
                 std::to_string(kReportTimeoutMs) + " ms (its move waits for the main shaft's window)",
             TCSI::TL_ERROR);
    fail();
}

}  // namespace FFXI
