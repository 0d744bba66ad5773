#pragma once
// "ExpressionReference": the value of the top-level expression that its
// attribute "ReferencedExpression" names (a clone or a missing name is fatal).
#include "pfe/cexpression.h"

namespace PFE {

class CExpressionReference : public CExpression {
public:
    const char* getTypeName() const override { return "ExpressionReference"; }
    void bindInputs() override;
    double evaluate() override { return target_->getCachedValue(); }

private:
    CExpression* target_ = nullptr;
};

}  // namespace PFE
