#pragma once
// "ALessThanBComparsion": 1 when AValue < BValue, else 0.
#include "pfe/ccomparsion.h"

namespace PFE {

class CALessThanBComparsion : public CComparsion {
public:
    const char* getTypeName() const override { return "ALessThanBComparsion"; }
    double evaluate() override;
};

}  // namespace PFE
