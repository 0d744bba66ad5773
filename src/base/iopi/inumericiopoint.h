#pragma once
// A point with an unsigned value range.
#include <cstdint>

#include "iopi/iiopoint.h"

namespace IOPI {

class INumericIOPoint : public virtual IIOPoint {
public:
    virtual uint32_t getRangeMax() = 0;
    virtual uint32_t getRangeMin() = 0;
};

}  // namespace IOPI
