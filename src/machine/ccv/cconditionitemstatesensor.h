#pragma once
// Watches the published state of one condition item while active and reports
// its changes to the check that owns it; republishes confirmations and
// announces violations.
#include <cstdint>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvconditionitemuserconfirmed.h"
#include "ccvi/cmsgccvconditionitemviolated.h"

namespace CCV {

class CConditionSensorCB;

class CConditionItemStateSensor
    : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
      public CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedReceiver,
      public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
      public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender,
      public CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver {
public:
    // Inactive: the item-state receiver is detached at once.
    explicit CConditionItemStateSensor(int32_t item);
    ~CConditionItemStateSensor() override;

    void setCallback(CConditionSensorCB* callback) { callback_ = callback; }
    int32_t getItem() const { return item_; }
    bool isActive() const { return active_; }

    void activate();
    void deactivate();
    // False while inactive; in sewing the feed-dog and presser-foot items follow their monitor switches.
    bool isRelevant() const;
    // Not relevant, fulfilled, or with no report allowance left.
    bool isFulfilled() const;

    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& message) override;
    void onMsgCCVConditionItemUserConfirmed(const CCVI::CMsgCCVConditionItemUserConfirmed& message) override;
    void onMsgCCVConditionItemUserCancelled(const CCVI::CMsgCCVConditionItemUserCancelled& message) override;

private:
    using StateReceiver = CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver;
    using StateSender = CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender;
    using ViolatedSender = CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender;

    int32_t item_;
    bool active_ = false;
    CConditionSensorCB* callback_ = nullptr;
};

}  // namespace CCV
