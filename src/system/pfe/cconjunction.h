#pragma once
// "Conjunction": 0 when InputA or InputB is 0, else 1.
#include "pfe/cjunction.h"

namespace PFE {

class CConjunction : public CJunction {
public:
    const char* getTypeName() const override { return "Conjunction"; }
    double evaluate() override;
};

}  // namespace PFE
