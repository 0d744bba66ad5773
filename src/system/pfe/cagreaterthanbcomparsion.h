#pragma once
// "AGreaterThanBComparsion": 1 when AValue > BValue, else 0.
#include "pfe/ccomparsion.h"

namespace PFE {

class CAGreaterThanBComparsion : public CComparsion {
public:
    const char* getTypeName() const override { return "AGreaterThanBComparsion"; }
    double evaluate() override;
};

}  // namespace PFE
