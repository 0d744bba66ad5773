#pragma once
// An analog output.
#include <cstdint>

#include "iopi/inumericiopoint.h"

namespace IOPI {

class IAnalogOutput : public virtual INumericIOPoint {
public:
    virtual bool setValue(uint32_t value) = 0;

    // Null for null and for a point of another kind.
    static IAnalogOutput* fromIOPoint(IIOPoint* point) { return dynamic_cast<IAnalogOutput*>(point); }
};

}  // namespace IOPI
