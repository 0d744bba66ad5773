/*
 * Starts a shaft move through the session's shared context and ends once the move is taken up,
 * where CCmdUMSMoveToWindow waits for its end. execute registers as the context's callback, arms
 * the timeout and then starts the move. Result, timeout, cancel and destruction leave the context,
 * so that it does not call an ended command.
 */
#include "umsi/ccmdumsstartmovetowindow.h"

#include "cmdi/icmdfactory.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "umsi/cumscmdcontext.h"

namespace UMSI {

void CCmdUMSStartMoveToWindow::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSStartMoveToWindow(); });
}

uint32_t CCmdUMSStartMoveToWindow::sliderSpeed(uint32_t speed, int32_t percent) {
    // Raised to 100 first, since the unsigned top - 100 would wrap around for a smaller speed.
    const uint32_t top = speed < 100 ? 100 : speed;
    // A speed of 600 at 50 % gives 500 * 50 / 100 + 100 = 350. A speed of 40 counts as 100 and
    // gives 100 at 0 % and at 100 % alike.
    return (top - 100) * static_cast<uint32_t>(percent) / 100 + 100;
}

CCmdUMSStartMoveToWindow::~CCmdUMSStartMoveToWindow() { leaveContext(); }

void CCmdUMSStartMoveToWindow::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "WindowName", windowName_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "SoftStop", softStop_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Direction", direction_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Rotations", rotations_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Speed", speed_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdUMSStartMoveToWindow::leaveContext() {
    if (context_ != nullptr) context_->forget(this);
}

void CCmdUMSStartMoveToWindow::execute() {
    context_ = CUMSCmdContext::findOrCreate(getSession());
    std::string window = windowName_;
    uint32_t speed = speed_;
    if (windowName_ == "TQX_SSU_SLIDER_POS") {
        window.clear();
        // Stays 0 when the slider has no parameter, no value or no numeric one, so the move then
        // runs at 100 rpm.
        int32_t percent = 0;
        MMU::CRcPtrConst<PARI::CParameter> slider = PARI::CMsgPARParameterChanged::getCurrentParameter(kSliderId);
        if (!slider.isNull()) {
            if (const PARI::CVariant* value = slider->getValue(PARI::CParameter::TEMP, true)) {
                if (value->isNumeric()) percent = value->asLong();
            }
        }
        speed = sliderSpeed(speed_, percent);
    }
    // Set before startMove, so that a result reported during that call already finds its receiver.
    context_->setCallback(this);
    const int32_t timeoutMs = timeoutMs_ == 0 ? 10 : timeoutMs_;
    if (timeoutMs > 0) waitFor(timeoutMs);
    id_ = context_->startMove(window, softStop_, direction_, rotations_, speed);
}

void CCmdUMSStartMoveToWindow::onResult(int32_t state, int32_t) {
    // Any other state leaves the command waiting under its timeout.
    if (!isRunning() || (state != 0 && state != 1 && state != -1)) return;
    cancelTimeout();
    // The move may go on after a state of 1; leaving first keeps its later results away from this
    // command.
    leaveContext();
    state == -1 ? fail() : succeed();
}

void CCmdUMSStartMoveToWindow::onTimeout() {
    leaveContext();
    if (isRunning()) fail();
}

void CCmdUMSStartMoveToWindow::onCancel() { leaveContext(); }

}  // namespace UMSI
