/*
 * Follows one condition item for a condition-set check and passes on fulfilment, violation and
 * user cancellation through the callback. Activation attaches the sensor to the item-state channel
 * and registers it as an observer of the item; deactivation undoes both. Messages about user
 * confirmation and cancellation are handled without looking at the active flag. Whether an item
 * counts at all depends on the flag, the run mode and the monitor switches, and both the direct
 * query and the message handler apply that test.
 */
#include "ccv/cconditionitemstatesensor.h"

#include "ccv/cconditionsensorcb.h"
#include "ccv/ccvparameters.h"
#include "maci/cmsgmacsystemmodechanged.h"

namespace CCV {

namespace {

// In sewing an item may be switched off by its monitor parameter; without a value it stays relevant.
bool isMonitorOn(int32_t parameter) {
    CCurrentValue value(parameter);
    return !value.hasValue() || value.get()->asBool();
}

}  // namespace

CConditionItemStateSensor::CConditionItemStateSensor(int32_t item) : item_(item) { StateReceiver::detachFromChannel(); }

CConditionItemStateSensor::~CConditionItemStateSensor() {
    // Withdraws the observation only if activate() made one that deactivate() has not yet ended.
    if (active_) CCVI::CMsgCCVConditionItemStateChanged::observeItem(item_, false);
}

void CConditionItemStateSensor::activate() {
    // Has to be set before the isFulfilled() call below, which would otherwise see an irrelevant
    // item and answer true.
    active_ = true;
    StateReceiver::attachToChannel(&CCVI::CMsgCCVConditionItemStateChanged::channel());
    CCVI::CMsgCCVConditionItemStateChanged::observeItem(item_, true);
    // Publishing the item as unfulfilled makes the user confirm again at each activation; an
    // earlier confirmation does not carry over.
    if (CCVI::CMsgCCVConditionItemStateChanged::needsUserConfirmation(item_)) StateSender::send(item_, false, true);
    // An item that is already unfulfilled may send no further change, so its violation is
    // announced here.
    if (!isFulfilled()) ViolatedSender::send(item_);
}

void CConditionItemStateSensor::deactivate() {
    if (!active_) return;
    active_ = false;
    StateReceiver::detachFromChannel();
    CCVI::CMsgCCVConditionItemStateChanged::observeItem(item_, false);
}

bool CConditionItemStateSensor::isRelevant() const {
    if (!active_) return false;
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    // The monitor switches count only in run mode 0; in other modes an active sensor's item is
    // relevant.
    if (runMode != 0) return true;
    switch (item_) {
        case 19:  // FeedDogLowered
        case 20:  // FeedDogRaised
            return isMonitorOn(kSewFeedDogMonitorIsOn);
        case 23:  // PresserFootLowered
        case 24:  // PresserFootRaised
            return isMonitorOn(kSewPresserFootPositionMonitorIsOn);
        default:
            return true;
    }
}

// With item 19 in run mode 0 and its monitor switched off, the first test already answers true and
// the published state is not read.
bool CConditionItemStateSensor::isFulfilled() const {
    if (!isRelevant()) return true;
    if (CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(item_)) return true;
    return CCVI::CMsgCCVConditionItemStateChanged::getReportAllowance(item_) == 0;
}

void CConditionItemStateSensor::onMsgCCVConditionItemStateChanged(
    const CCVI::CMsgCCVConditionItemStateChanged& message) {
    if (message.getConditionItem() != item_ || callback_ == nullptr || !isRelevant()) return;
    if (message.getFulFilled()) {
        callback_->onItemFulfilled();
    } else if (CCVI::CMsgCCVConditionItemStateChanged::getReportAllowance(item_) != 0) {
        // A violation with a report allowance of 0 is dropped, which matches isFulfilled()
        // treating such an item as fulfilled.
        callback_->onItemViolated();
        ViolatedSender::send(item_);
    }
}

void CConditionItemStateSensor::onMsgCCVConditionItemUserConfirmed(
    const CCVI::CMsgCCVConditionItemUserConfirmed& message) {
    if (message.getConditionItem() == item_ && CCVI::CMsgCCVConditionItemStateChanged::needsUserConfirmation(item_)) {
        // The check is not called directly: the confirmation becomes a published item state, which
        // comes back as a state change.
        StateSender::send(item_, true, true);
    }
}

void CConditionItemStateSensor::onMsgCCVConditionItemUserCancelled(
    const CCVI::CMsgCCVConditionItemUserCancelled& message) {
    if (message.getConditionItem() == item_ && callback_ != nullptr) callback_->onUserCancelled();
}

}  // namespace CCV
