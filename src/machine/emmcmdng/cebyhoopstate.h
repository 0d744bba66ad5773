#pragma once
// Notices that the hoop attachment ("AttachEmbroideryHoop") has just changed:
// hasChanged holds from the change until 2000 ms after it; changes within that
// time do not prolong it. One instance, made once on first use; its receivers
// belong to the thread that made it.
#include <atomic>
#include <cstdint>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "msgi/cmsgtimer.h"

namespace EMMCmdNG {

class CEbyHoopState : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
                      public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr int32_t kHoldTimeMs = 2000;

    static CEbyHoopState* getInstance();
    static void deleteInstance();

    bool hasChanged() const { return changed_.load(); }

    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

private:
    CEbyHoopState();

    std::atomic<bool> changed_{false};
    const int32_t holdTimeMs_ = kHoldTimeMs;
};

}  // namespace EMMCmdNG
