/*
 * Links the motions of an axis to the window messages of the main drive. Arming requests enough
 * window time and fires at once if the shaft is already inside; otherwise the callback waits in
 * armed_ until a message reports the window open. onCmdDone and reset then restore the plain
 * minimum time and carry out a window change that had to wait. Neither the messages nor the
 * runner's calls take a lock, so they must stay on one thread.
 */
#include "uhd/csteppercmdtriggerumsrestricted.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "iopi/idigitaloutput.h"
#include "ossi/iosservicemgr.h"
#include "uhd/isteppercmd.h"
#include "uhd/uhdtrace.h"
#include "umsi/cmsgumsdrivestate.h"

namespace UHD {

namespace {

// The main drive's state while its position controller moves the shaft to a window.
constexpr int32_t kMovingToWindow = 1;

// Caps long windows only: 250000 us becomes 200000, while a negative value passes unchanged, so
// callers sort those out first.
int32_t limited(int32_t timeUs) { return std::min(timeUs, CStepperCmdTriggerUMSRestricted::kMaxWindowTimeUs); }

}  // namespace

CStepperCmdTriggerUMSRestricted::CStepperCmdTriggerUMSRestricted(const std::string& windowName) : window_(windowName) {
    registerWindow(window_, 0);
}

int64_t CStepperCmdTriggerUMSRestricted::usSinceStart() const {
    int64_t now = 0;
    OSSI::getTimeStamp(now);
    return static_cast<int64_t>(OSSI::getElapsedTime(startStamp_, now));
}

void CStepperCmdTriggerUMSRestricted::startMotion() {
    moving_ = true;
    OSSI::getTimeStamp(startStamp_);
}

bool CStepperCmdTriggerUMSRestricted::isInWindow() {
    return inWindow_ && UMSI::CMsgUMSDriveState::getLastState() != kMovingToWindow;
}

void CStepperCmdTriggerUMSRestricted::arm(IStepperCmd* command, IStepperCmdTriggerCB* callback) {
    TQX_CHECK(callback != nullptr);
    // A negative expectation asks for nothing (as an unsigned time it would hold the window for good).
    const int32_t expected = command->calculateMotionTimeUs();
    requested_ = expected > 0 ? static_cast<uint32_t>(expected) : 0;
    // Only a need above the standing minimum is sent: with a minimum of 3000, an expected 5000 is
    // requested and an expected 2000 is not.
    if (requested_ > 0 && requested_ > minWindowTime_) sendMinWindowTime(requested_);
    if (isInWindow()) {
        startMotion();
        callback->onTriggered();
        return;
    }
    armed_ = callback;
}

void CStepperCmdTriggerUMSRestricted::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    const std::string& name = message.getWindowName();
    if (!pending_.empty() && name == pending_) {
        // While a command is armed or moving, the waiting window's reports are only stored;
        // switchToPending takes them over later. At rest, its first message makes the switch
        // directly.
        if (armed_ != nullptr || moving_) {
            pendingInWindow_ = message.isInWindow();
            if (message.getWindowTimeUs() >= 0) pendingWindowTime_ = limited(message.getWindowTimeUs());
        } else {
            unregisterWindow(window_);
            window_ = pending_;
            pending_.clear();
        }
    }
    // After a direct switch window_ equals name, so the same message also supplies the new
    // window's time and state below.
    if (name != window_) return;
    // A negative time leaves the last known one in place.
    if (message.getWindowTimeUs() >= 0) windowTime_ = limited(message.getWindowTimeUs());
    inWindow_ = message.isInWindow();
    if (inWindow_) {
        if (armed_ == nullptr) return;
        startMotion();
        if (motionOutput_ != nullptr) motionOutput_->setValue(1);
        // armed_ is cleared before the call, so a callback that arms or resets the trigger again
        // does not have its change overwritten.
        IStepperCmdTriggerCB* callback = armed_;
        armed_ = nullptr;
        callback->onTriggered();
    } else if (moving_) {
        if (auto writer = trace.writer(TCSI::TL_ERROR); BTI::ITypedWriter* w = writer.get()) {
            *w << "Stepper is still moving since " << static_cast<int32_t>(usSinceStart())
               << " us BUT window has been left! Window: " << name;
        }
    }
}

void CStepperCmdTriggerUMSRestricted::onCmdDone(IStepperCmd*) {
    // Only the window counts here: while sewing the drive reports state 1 throughout.
    if (moving_ && !inWindow_) {
        if (auto writer = trace.writer(TCSI::TL_ERROR); BTI::ITypedWriter* w = writer.get()) {
            *w << "Stepper used " << static_cast<int32_t>(usSinceStart())
               << " us and finished out of Window: " << window_;
        }
    }
    if (moving_ && motionOutput_ != nullptr) motionOutput_->setValue(0);
    // Comes last because it clears moving_, which the checks above still read.
    reset();
}

void CStepperCmdTriggerUMSRestricted::reset() {
    moving_ = false;
    armed_ = nullptr;
    if (requested_ != 0) {
        // Takes back what arm asked for, and must run before the switch below because
        // sendMinWindowTime addresses window_.
        if (minWindowTime_ < requested_) sendMinWindowTime(minWindowTime_);
        requested_ = 0;
    }
    if (!pending_.empty()) switchToPending();
}

void CStepperCmdTriggerUMSRestricted::switchToPending() {
    unregisterWindow(window_);
    window_ = pending_;
    inWindow_ = pendingInWindow_;
    windowTime_ = pendingWindowTime_;
    pending_.clear();
}

void CStepperCmdTriggerUMSRestricted::setWindow(const std::string& windowName) {
    if (windowName == window_) return;
    if (!pending_.empty() && pending_ != windowName) unregisterWindow(pending_);
    if (windowName == pending_) return;
    pending_ = windowName;
    // An empty name just cancels a waiting change, whose registration was dropped above.
    if (pending_.empty()) return;
    pendingInWindow_ = false;
    pendingWindowTime_ = 0;
    registerWindow(pending_, minWindowTime_);
}

void CStepperCmdTriggerUMSRestricted::setMinWindowTime(uint32_t timeUs) {
    if (timeUs == minWindowTime_) return;
    minWindowTime_ = timeUs;
    // A larger request in force wins: with 5000 requested, a new minimum of 3000 sends 5000 again,
    // and reset brings it down to 3000.
    sendMinWindowTime(std::max(requested_, timeUs));
}

}  // namespace UHD
