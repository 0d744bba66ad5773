#pragma once
// "Sinus": sin(2 pi x Input) / 2.
#include "pfe/cexpression.h"

namespace PFE {

class CSinus : public CExpression {
public:
    const char* getTypeName() const override { return "Sinus"; }
    void bindInputs() override;
    double evaluate() override;

private:
    CExpression* input0_ = nullptr;  // "Input"
};

}  // namespace PFE
