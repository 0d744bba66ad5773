#pragma once
// "DFlipflop": an edge-triggered D flip-flop with the inverted set
// "InputNotSet" and the inverted reset "InputNotReset".
#include "pfe/cexpression.h"

namespace PFE {

class CDFlipflop : public CExpression {
public:
    const char* getTypeName() const override { return "DFlipflop"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* clock_ = nullptr;
    CExpression* data_ = nullptr;
    CExpression* notReset_ = nullptr;
    CExpression* notSet_ = nullptr;
    double previousClock_ = 0;
};

}  // namespace PFE
