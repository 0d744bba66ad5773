#pragma once
// "Negation": 1 when Input is 0, else 0.
#include "pfe/cexpression.h"

namespace PFE {

class CNegation : public CExpression {
public:
    const char* getTypeName() const override { return "Negation"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* input0_ = nullptr;  // "Input"
};

}  // namespace PFE
