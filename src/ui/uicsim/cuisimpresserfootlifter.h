#pragma once
// The hand that changes the presser foot at the frame: a foot switch's press lifts the presser
// foot ("TQX_PRESSER_FOOT_IS_UP" true, as the lifter's sensor reports it), the switch fits the
// foot, and its release lowers the foot again a moment later, once the foot detection has read
// the fitted foot's code (it reads only while the foot is raised, a code every 400 ms).
#include <cstdint>

#include "msgi/cmsgtimer.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/paramids.h"
#include "uif/iuifactionposcb.h"

namespace UICSim {

class CUISimPresserFootLifter : public UIF::IUIFReferenceCounted,
                                public MSGI::CMsgTimer::CMsgTimerReceiver,
                                public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr int32_t kPresserFootIsUp = PARI::TQX_PRESSER_FOOT_IS_UP;
    static constexpr uint32_t kLowerAfterMs = 1200;
    // kLowerAfterMs, longer in a slower build, which reads the foot as slowly as it does its work.
    static uint32_t lowerAfterMs();

    ~CUISimPresserFootLifter() override;

    void lift();
    // Lowers the foot lowerAfterMs from now; a lift before that keeps it up.
    void lowerSoon();
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    bool isUp() const { return up_; }
    // New actions for a switch's press and release lists; each holds a reference to the lifter.
    UIF::IUIFActionPosCB* createLiftAction();
    UIF::IUIFActionPosCB* createLowerAction();

private:
    bool up_ = false;
};

}  // namespace UICSim
