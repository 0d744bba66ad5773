#pragma once
// The module's hoop switch at the frame: a hoop fitted or taken off at the frame's hoop switches
// makes the machine detect the hoop again, a moment after the change, once the module reads the
// new hoop, while the module is attached. So the hoop the screen names, and the conditions that
// ask for a hoop, follow the hoop fitted.
#include <cstdint>

#include "ebyi/cmsgebydetecthoop.h"
#include "msgi/cmsgtimer.h"
#include "uif/iuifactionposcb.h"

namespace UIF {
class CUIFValueModel;
}

namespace UICSim {

class CUISimHoopSensor : public UIF::IUIFReferenceCounted,
                         public MSGI::CMsgTimer::CMsgTimerReceiver,
                         public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopSender {
public:
    static constexpr uint32_t kDetectAfterMs = 300;

    // The module's item model (above its minimum: attached); the sensor holds a reference to it.
    explicit CUISimHoopSensor(UIF::CUIFValueModel* module);
    ~CUISimHoopSensor() override;

    // The hoop changed: detects it kDetectAfterMs from now (one detection for changes within that).
    void hoopChanged();
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    // A new action for a hoop switch's release list; it holds a reference to the sensor.
    UIF::IUIFActionPosCB* createChangedAction();

private:
    UIF::CUIFValueModel* module_;
};

}  // namespace UICSim
