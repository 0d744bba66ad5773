#pragma once
// "ClonedIOPoint": publishes the point of the expression "CloneOf" under a
// second name, its own "PointId". Its own value is 0; it is activated after
// every other expression.
#include <string>

#include "pfe/cexpression.h"

namespace PFE {

class CClonedIOPoint : public CExpression {
public:
    const char* getTypeName() const override { return "ClonedIOPoint"; }
    std::string getClonedPointId() const override { return clonedPointId_; }
    void bindInputs() override;
    // Registers the copied point under the own id; a copied point that is not
    // registered is fatal after a trace naming both ids.
    void activate() override;
    double evaluate() override { return 0.0; }

private:
    std::string pointId_;
    std::string cloneOf_;
    std::string clonedPointId_ = "abc";
};

}  // namespace PFE
