#pragma once
// "FloatingToDigitalConversion": fmod(floor(Denominator x FloatingValue), Denominator): a fraction of a turn as an
// encoder count.
#include "pfe/cexpression.h"

namespace PFE {

class CFloatingToDigitalConversion : public CExpression {
public:
    const char* getTypeName() const override { return "FloatingToDigitalConversion"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* input0_ = nullptr;  // "FloatingValue"
    CExpression* input1_ = nullptr;  // "Denominator"
};

}  // namespace PFE
