#pragma once
// "Maximum": InputA when InputB < InputA, else InputB.
#include "pfe/cjunction.h"

namespace PFE {

class CMaximum : public CJunction {
public:
    const char* getTypeName() const override { return "Maximum"; }
    double evaluate() override;
};

}  // namespace PFE
