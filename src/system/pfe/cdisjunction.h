#pragma once
// "Disjunction": 1 when InputA or InputB is not 0, else 0.
#include "pfe/cjunction.h"

namespace PFE {

class CDisjunction : public CJunction {
public:
    const char* getTypeName() const override { return "Disjunction"; }
    double evaluate() override;
};

}  // namespace PFE
