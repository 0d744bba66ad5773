#pragma once
// What a condition item sensor reports to its condition-set check.
namespace CCV {

class CConditionSensorCB {
public:
    virtual ~CConditionSensorCB() = default;
    virtual void onUserCancelled() {}
    virtual void onItemFulfilled() {}
    virtual void onItemViolated() {}
};

}  // namespace CCV
