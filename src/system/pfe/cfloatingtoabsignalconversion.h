#pragma once
// "FloatingToABSignalConversion": The state 0 to 3 of a two-channel (A/B) encoder signal of a fraction of a turn.
#include "pfe/cexpression.h"

namespace PFE {

class CFloatingToABSignalConversion : public CExpression {
public:
    const char* getTypeName() const override { return "FloatingToABSignalConversion"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* input0_ = nullptr;  // "FloatingValue"
    CExpression* input1_ = nullptr;  // "Denominator"
};

}  // namespace PFE
