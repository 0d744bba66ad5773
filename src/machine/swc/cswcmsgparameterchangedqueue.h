#pragma once
// Collects the parameters the sewing controller changes and publishes them
// periodically: a burst of changes to one parameter within a period leaves
// once, with its last value, in ascending id order.
#include <cstdint>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/creadparamset.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"

namespace SWC {

class CSwcMsgParameterChangedQueue : public MSGI::CMsgTimer::CMsgTimerReceiver,
                                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    // Bound to the constructing thread; the timer runs from here on.
    explicit CSwcMsgParameterChangedQueue(uint16_t periodMs);
    // Stops the timer; what is collected is dropped unpublished.
    ~CSwcMsgParameterChangedQueue() override;

    // Replaces a collected parameter of the same id; null is fatal.
    void add(const MMU::CRcPtr<PARI::CParameter>& parameter);
    void setPeriod(uint16_t periodMs);
    void restart();
    void stop();
    void enablePublishing() { myPublishingEnabled = true; }
    void disablePublishing() { myPublishingEnabled = false; }
    void setPublishingEnabled(bool enabled) { myPublishingEnabled = enabled; }
    bool isPublishingEnabled() const { return myPublishingEnabled; }
    uint16_t getPeriod() const { return myPeriod; }
    int32_t getCollectedCount() const { return myParameters.getSize(); }

    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    // Sends every collected parameter and forgets them; nothing while
    // publishing is disabled or nothing is collected.
    void publish();

private:
    bool myPublishingEnabled = true;
    PARI::CReadParamSet myParameters;
    uint16_t myPeriod = 100;
};

// Reports whether the needle position lies in the allowed needle-bar range as
// a condition item, only when the state published last differs.
class CSwcConditionItemStateChangedSender
    : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    explicit CSwcConditionItemStateChangedSender(int32_t conditionItem) : myConditionItem(conditionItem) {}
    void send(bool fulfilled);
    bool getLastStateSent() const { return myLastStateSent; }
    // The state published last in this process is forgotten (tests).
    static void resetPublishedState();

private:
    int32_t myConditionItem;
    bool myLastStateSent = false;
};

}  // namespace SWC
