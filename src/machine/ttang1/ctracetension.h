#pragma once
// Publishes the tension-to-steps curves of the handler's mapping: tensions
// 0 to 10 in steps of 0.25, each turned into steps and limited to the device
// unit range, as "TR_TTA_SERVICE" (with the service step offsets) and
// "TR_TTA_FACTORY" (without them). A change of a calibration parameter
// publishes them 500 ms later; the changes of that time share the one
// publication. Nothing is published before the first change.
#include <cstdint>

#include "msgi/cmsgtimer.h"
#include "pari/cmsgparparameterchanged.h"

namespace TTANG1 {

class CDeviceUnitRange;
class ITension2StepperPosition;

class CTraceTension : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                      public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum : int32_t { kFactoryCurve = 627, kServiceCurve = 628 };
    static constexpr uint32_t kDelayMs = 500;
    // Samples of a curve: tension 0 to 10 in steps of 0.25.
    static constexpr int kSamples = 41;

    // Neither is owned; both outlive the trace. Binds its receivers to the calling thread.
    CTraceTension(ITension2StepperPosition* mapping, CDeviceUnitRange* range);
    ~CTraceTension() override;
    CTraceTension(const CTraceTension&) = delete;
    CTraceTension& operator=(const CTraceTension&) = delete;

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void publishCurves();

    // A change waits for its publication.
    bool isWaiting() const { return waiting_; }

private:
    bool waiting_ = false;
    ITension2StepperPosition* mapping_;
    CDeviceUnitRange* range_;
};

}  // namespace TTANG1
