/*
 * Declares a network node with two inputs, whose pointers stay null until bindInputs fills them;
 * evaluate may run only after that.
 */
#pragma once
// "Addition": SummandA + SummandB.
#include "pfe/cexpression.h"

namespace PFE {

class CAddition : public CExpression {
public:
    const char* getTypeName() const override { return "Addition"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* input0_ = nullptr;  // "SummandA"
    CExpression* input1_ = nullptr;  // "SummandB"
};

}  // namespace PFE
