#pragma once
// Measures the main-shaft speed from the passage time through one window of
// the main drive, while the machine embroiders.
#include <cstdint>
#include <string>

#include "maci/cmsgmacsystemmodechanged.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace EMMCmd {

class CEstimateDriveSpeed : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                            public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender,
                            public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
public:
    CEstimateDriveSpeed();
    ~CEstimateDriveSpeed() override;
    CEstimateDriveSpeed(const CEstimateDriveSpeed&) = delete;
    CEstimateDriveSpeed& operator=(const CEstimateDriveSpeed&) = delete;

    // The minimum speed while inactive, for a passage not yet timed and for a
    // window unknown or of 1 step or less.
    int32_t getEstimatedRpm();
    void activate();
    void deactivate();
    bool isActive() const { return active_; }
    // Tests: the last passage time instead of a timed passage.
    void setWindowTimeUsForTest(int32_t timeUs) { windowTimeUs_ = timeUs; }

    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;
    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;

private:
    int64_t windowEntryTime_ = 0;
    int32_t windowTimeUs_ = 1;
    bool active_ = false;
    std::string windowName_ = "EMM_TriggeredMoveControl";
};

}  // namespace EMMCmd
