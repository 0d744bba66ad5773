#pragma once
// "Division": Dividend / Divisor, unchecked (a divisor of 0 gives an infinity or NaN).
#include "pfe/cexpression.h"

namespace PFE {

class CDivision : public CExpression {
public:
    const char* getTypeName() const override { return "Division"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* input0_ = nullptr;  // "Dividend"
    CExpression* input1_ = nullptr;  // "Divisor"
};

}  // namespace PFE
