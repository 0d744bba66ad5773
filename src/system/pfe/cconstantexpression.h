#pragma once
// "ConstantExpression": the value of its attribute "Value" (Float).
#include "pfe/cexpression.h"

namespace PFE {

class CConstantExpression : public CExpression {
public:
    const char* getTypeName() const override { return "ConstantExpression"; }
    void bindInputs() override { value_ = readFloat("Value"); }
    double evaluate() override { return value_; }

private:
    double value_ = 0;
};

}  // namespace PFE
