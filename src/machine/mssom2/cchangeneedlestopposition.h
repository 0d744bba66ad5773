#pragma once
// Holding the kickback key for the hold time asks the upper shaft control to
// toggle the needle stop position once (CMsgMSSToggleStopPosition); 0 disables it.
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "mssi/cmsgmsstogglestopposition.h"
#include "mssom2/cmanualspeedsensor.h"

namespace MSSOM2 {

class CManualSpeedSensor::CChangeNeedleStopPosition
    : public OMReactive,
      public MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionSender,
      public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    explicit CChangeNeedleStopPosition(OMThread* thread);
    ~CChangeNeedleStopPosition() override;

    void setHoldTime(uint32_t ms) { holdTime_ = ms; }
    void buttonPressed();
    void buttonReleased();
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    bool startBehavior() override;
    bool isPressed() const;

private:
    uint32_t holdTime_ = 2000;
    OMStatechartOf<CChangeNeedleStopPosition> chart_{this, "CChangeNeedleStopPosition"};
};

}  // namespace MSSOM2
