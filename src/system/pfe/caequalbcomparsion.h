#pragma once
// "AEqualBComparsion": 1 when AValue and BValue are equal within 1e-13, else 0.
#include "pfe/ccomparsion.h"

namespace PFE {

class CAEqualBComparsion : public CComparsion {
public:
    const char* getTypeName() const override { return "AEqualBComparsion"; }
    double evaluate() override;
};

}  // namespace PFE
