#pragma once
// An analog input.
#include <cstdint>

#include "iopi/inumericiopoint.h"

namespace IOPI {

class IAnalogInput : public virtual INumericIOPoint {
public:
    // option: a reading variant chosen by the caller (scripts pass 1 or 3).
    virtual bool getValue(uint32_t& value, int32_t option) = 0;

    // Null for null and for a point of another kind.
    static IAnalogInput* fromIOPoint(IIOPoint* point) { return dynamic_cast<IAnalogInput*>(point); }
};

}  // namespace IOPI
