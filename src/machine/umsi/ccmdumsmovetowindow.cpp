/*
 * Sends a shaft move and keeps the command running until an answer with the move's id reports the
 * end. execute attaches the receiver and arms the timeout before it sends, so both are in place
 * when the first answer comes. onResult and onTimeout detach the receiver again.
 */
#include "umsi/ccmdumsmovetowindow.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace UMSI {

void CCmdUMSMoveToWindow::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSMoveToWindow(); });
}

CCmdUMSMoveToWindow::~CCmdUMSMoveToWindow() = default;

void CCmdUMSMoveToWindow::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "WindowName", windowName_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "SoftStop", softStop_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Direction", direction_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Rotations", rotations_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Speed", speed_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdUMSMoveToWindow::execute() {
    if (!receiver_) receiver_ = std::make_unique<CMoveToWindowReceiver>(this);
    receiver_->attachToChannel(&CMsgUMSResult::channel());
    const int32_t timeoutMs = timeoutMs_ == 0 ? 10 : timeoutMs_;
    if (timeoutMs > 0) waitFor(timeoutMs);
    id_ = static_cast<int32_t>(send(windowName_, softStop_, direction_, rotations_, speed_));
}

void CCmdUMSMoveToWindow::detach() {
    // The receiver is detached but not destroyed, because onResult runs inside a call from that
    // very object. It is null before the first execute.
    if (receiver_) receiver_->detachFromChannel();
}

void CCmdUMSMoveToWindow::onResult(const CMsgUMSResult& message) {
    if (!isRunning() || message.getId() != id_) return;
    // Other states are passed over: on a 1, for example, the receiver stays attached and the
    // timeout runs on until 0 or -1 arrives.
    if (message.getState() == 0 || message.getState() == -1) {
        cancelTimeout();
        detach();
        message.getState() == 0 ? succeed() : fail();
    }
}

void CCmdUMSMoveToWindow::onTimeout() {
    detach();
    if (isRunning()) fail();
}

}  // namespace UMSI
