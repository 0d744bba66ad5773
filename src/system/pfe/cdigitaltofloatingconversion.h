#pragma once
// "DigitalToFloatingConversion": DigitalValue / Denominator: an encoder count back to a fraction of a turn.
#include "pfe/cexpression.h"

namespace PFE {

class CDigitalToFloatingConversion : public CExpression {
public:
    const char* getTypeName() const override { return "DigitalToFloatingConversion"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* input0_ = nullptr;  // "DigitalValue"
    CExpression* input1_ = nullptr;  // "Denominator"
};

}  // namespace PFE
