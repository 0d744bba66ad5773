#pragma once
// "Condition": FalseValue when Condition is 0, else TrueValue.
#include "pfe/cexpression.h"

namespace PFE {

class CCondition : public CExpression {
public:
    const char* getTypeName() const override { return "Condition"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* input0_ = nullptr;  // "Condition"
    CExpression* input1_ = nullptr;  // "TrueValue"
    CExpression* input2_ = nullptr;  // "FalseValue"
};

}  // namespace PFE
