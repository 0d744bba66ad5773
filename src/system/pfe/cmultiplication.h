#pragma once
// "Multiplication": FactorA x FactorB.
#include "pfe/cexpression.h"

namespace PFE {

class CMultiplication : public CExpression {
public:
    const char* getTypeName() const override { return "Multiplication"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* input0_ = nullptr;  // "FactorA"
    CExpression* input1_ = nullptr;  // "FactorB"
};

}  // namespace PFE
