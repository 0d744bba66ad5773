#pragma once
// "Minimum": InputA when InputB > InputA, else InputB.
#include "pfe/cjunction.h"

namespace PFE {

class CMinimum : public CJunction {
public:
    const char* getTypeName() const override { return "Minimum"; }
    double evaluate() override;
};

}  // namespace PFE
