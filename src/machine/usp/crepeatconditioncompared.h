#pragma once
// Fulfilled once an accumulated value (the source) reaches the target, within
// 0.01 in the direction of the step.
#include "usp/irepeatcondition.h"

namespace USP {

class CRepeatConditionCompared : public IRepeatCondition {
public:
    // The source only when it is a control link.
    CRepeatConditionCompared(const COperandPtr& source, const COperandPtr& target, const COperandPtr& step,
                             const char* name)
        : IRepeatCondition(name), source_(acceptLink(source)), target_(accept(target)), step_(accept(step)) {}
    bool getFlag() override { return flag_; }
    bool isFulfilledWith(const double& amount) override;
    void setFlag(bool flag) override { flag_ = flag; }
    bool isFulfilled() override;
    void reset() override;
    void traceState() override;
    bool advance() override;

private:
    // The three values (0 where none was obtained); false when one is missing.
    bool values(double& source, double& step, double& target);

    COperandPtr source_;
    COperandPtr target_;
    COperandPtr step_;
    bool flag_ = false;
};

}  // namespace USP
