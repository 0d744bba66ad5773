#pragma once
// A sink of the network: shows the value of its sub-expression "Value".
#include "pfe/cexpression.h"

namespace PFE {

class COutputExpression : public CExpression {
public:
    void bindInputs() override { input_ = bindInput("Value"); }
    double evaluate() override { return input_ != nullptr ? input_->getCachedValue() : 0.0; }

protected:
    CExpression* getInput() const { return input_; }

private:
    CExpression* input_ = nullptr;
};

}  // namespace PFE
