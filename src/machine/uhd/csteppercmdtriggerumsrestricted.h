#pragma once
// Fires when the main shaft is inside a named window of the main drive and
// asks the main drive to keep the window open as long as the armed motion
// needs. Window messages arrive on the thread that built the trigger, where
// the runner also arms and resets it. A window change asked for during a
// motion takes effect when the trigger is at rest again.
#include <cstdint>
#include <string>

#include "uhd/isteppercmdtrigger.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace IOPI {
class IDigitalOutput;
}

namespace UHD {

class CStepperCmdTriggerUMSRestricted
    : public IStepperCmdTrigger,
      public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    static constexpr int32_t kMaxWindowTimeUs = 200000;

    explicit CStepperCmdTriggerUMSRestricted(const std::string& windowName);

    void reset() override;
    void onCmdDone(IStepperCmd* command) override;
    int32_t getWindowTimeUs() override { return windowTime_; }
    // In the window, and the main drive is not moving the shaft to a window.
    bool isInWindow() override;
    // A null callback is fatal.
    void arm(IStepperCmd* command, IStepperCmdTriggerCB* callback) override;

    void setWindow(const std::string& windowName);
    void setMinWindowTime(uint32_t timeUs);
    // Set to 1 while a motion the trigger fired runs.
    void setMotionOutput(IOPI::IDigitalOutput* output) { motionOutput_ = output; }
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;

    const std::string& getWindowName() const { return window_; }
    const std::string& getPendingWindowName() const { return pending_; }
    bool isMoving() const { return moving_; }
    bool isArmed() const { return armed_ != nullptr; }

private:
    void sendMinWindowTime(uint32_t timeUs) { CMsgUMSPositionWindowReachedReceiver::setMinWindowTime(window_, timeUs); }
    void switchToPending();
    int64_t usSinceStart() const;
    void startMotion();

    std::string window_;
    bool inWindow_ = false;
    int32_t windowTime_ = 0;
    uint32_t minWindowTime_ = 0;
    uint32_t requested_ = 0;
    bool moving_ = false;
    int64_t startStamp_ = 0;
    std::string pending_;
    bool pendingInWindow_ = false;
    int32_t pendingWindowTime_ = 0;
    IOPI::IDigitalOutput* motionOutput_ = nullptr;
};

}  // namespace UHD
