#pragma once
// Fulfilled once a boolean parameter (the trigger) has been set.
#include "usp/irepeatcondition.h"

namespace USP {

class CRepeatConditionTriggered : public IRepeatCondition {
public:
    // Keeps only a control link.
    CRepeatConditionTriggered(const COperandPtr& trigger, const char* name)
        : IRepeatCondition(name), trigger_(acceptLink(trigger)) {}

    bool isFulfilled() override;
    void reset() override;
    void traceState() override;
    bool advance() override;

private:
    COperandPtr trigger_;
};

}  // namespace USP
