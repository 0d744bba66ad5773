#pragma once
// The identity of a point with a numeric range: "RangeMin" and "RangeMax".
#include <cstdint>

#include "pfe/ciopoint.h"

namespace PFE {

class CNumericIOPoint : public CIOPoint {
public:
    void readAttributes(CExpression& expression) override;
    void describeAttributes(SERI::ISerContext& context) override;
    uint32_t getRangeMax() const { return rangeMax_; }
    uint32_t getRangeMin() const { return rangeMin_; }

private:
    uint32_t rangeMax_ = 1;
    uint32_t rangeMin_ = 0;
};

}  // namespace PFE
