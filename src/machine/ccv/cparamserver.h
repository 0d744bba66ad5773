#pragma once
// Publishes an item as fulfilled while a bool parameter holds the expected
// value; a violation may be published only after a delay. Asks the
// parameter's owner for the expected value when the item is announced violated.
#include <cstdint>

#include "ccv/cconditionserver.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"

namespace CCV {

class CParamServer : public CConditionServer,
                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                     public MSGI::CMsgTimer::CMsgTimerReceiver,
                     public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver,
                     public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    // Subscribes to the parameter and publishes the item's state at once.
    CParamServer(int32_t parameterId, bool expected, int32_t item, uint32_t delayMs = 0);
    ~CParamServer() override;

    bool isFulfilled() const;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated& message) override;

private:
    int32_t item_;
    uint32_t delayMs_;
    bool timerRunning_ = false;
    int32_t parameterId_;
    bool expected_;
};

}  // namespace CCV
