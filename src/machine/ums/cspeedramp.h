#pragma once
// Moves the motor's speed from a start to a target in fixed steps every 20 ms,
// writing each intermediate speed through the drive.
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"

namespace UMS {

class CDrive;

class CSpeedRamp : public OMReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr int32_t kMinRampSpeed = 100;
    static constexpr uint32_t kTickMs = 20;

    // Statechart built, not started.
    CSpeedRamp(CDrive* drive, OMThread* thread);
    ~CSpeedRamp() override;

    void startRamp(int32_t startSpeed, int32_t targetSpeed, int32_t step);
    void stopRamp();
    // While active: the current speed; answers whether active.
    bool getCurrentSpeed(int32_t& speed) const;
    bool isActive() const { return active_; }
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

private:
    // One step; true when the target is reached.
    bool step();

    int32_t step_ = 0;
    int32_t target_ = 0;
    int32_t current_ = 0;
    bool active_ = false;
    int32_t start_ = 0;
    CDrive* drive_;
    OMStatechartOf<CSpeedRamp> chart_{this, "CSpeedRamp"};
};

}  // namespace UMS
