#pragma once
// A pulser that switches its output every 10 ms: the tick counter runs in
// steps of 10 ms up to "IntervalMs" and the pulse is on while the counter is
// at least "WeightMs".
#include <cstdint>

#include "msgi/cmsgtimer.h"
#include "ums/chammerobserver.h"

namespace UMS {

class CTimedPulser : public CHammerObserver::IPulser, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr uint32_t kTickMs = 10;

    ~CTimedPulser() override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    uint32_t getCounter() const { return counter_; }

protected:
    // Counter back to 0 and the timer running.
    void startTicking();
    void stopTicking();
    // Writes the pulse to the output (fatal without one).
    virtual void setPulse(bool on) = 0;

private:
    uint32_t counter_ = 0;
};

}  // namespace UMS
