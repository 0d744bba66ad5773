#pragma once
// Switches the brake output on, or pulses it with a duty cycle in tenths of a
// 10-tick period, and reports the brake-on time to the brake observer.
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"

namespace IOPI {
class IDigitalOutput;
}

namespace UMS {

class CBrakeObserver;

class CBrakePWM : public OMReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum EState { NotBraking, BrakeOn, BrakeOff };
    static constexpr int32_t kPeriod = 10;
    static constexpr uint32_t kTickMs = 10;

    explicit CBrakePWM(OMThread* thread);
    ~CBrakePWM() override;

    void setBrakeOutput(IOPI::IDigitalOutput* output) { output_ = output; }
    void setBrakeObserver(CBrakeObserver* observer) { observer_ = observer; }
    // Duty in percent (tenths count); 100 keeps the brake on without a timer.
    void start(int32_t percent);
    void stop();
    EState getState() const;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

private:
    // Counts the current phase down; true when it was at 0 (the phase ends).
    bool countDown();
    void setOutput(uint32_t value);

    int32_t onCount_ = 0;
    int32_t remaining_ = 0;
    IOPI::IDigitalOutput* output_ = nullptr;
    CBrakeObserver* observer_ = nullptr;
    OMStatechartOf<CBrakePWM> chart_{this, "CBrakePWM"};
};

}  // namespace UMS
