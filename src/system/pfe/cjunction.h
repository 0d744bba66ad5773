#pragma once
// Base of the two-input logic kinds: inputs "InputA" then "InputB".
#include "pfe/cexpression.h"

namespace PFE {

class CJunction : public CExpression {
public:
    void bindInputs() override;

protected:
    CExpression* getA() const { return a_; }
    CExpression* getB() const { return b_; }

private:
    CExpression* a_ = nullptr;
    CExpression* b_ = nullptr;
};

}  // namespace PFE
