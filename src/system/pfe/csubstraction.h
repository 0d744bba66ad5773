#pragma once
// "Substraction": Minuend - Subtrahend.
#include "pfe/cexpression.h"

namespace PFE {

class CSubstraction : public CExpression {
public:
    const char* getTypeName() const override { return "Substraction"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* input0_ = nullptr;  // "Minuend"
    CExpression* input1_ = nullptr;  // "Subtrahend"
};

}  // namespace PFE
