#pragma once
// Base of the comparisons: inputs "AValue" then "BValue".
#include "pfe/cexpression.h"

namespace PFE {

class CComparsion : public CExpression {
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
