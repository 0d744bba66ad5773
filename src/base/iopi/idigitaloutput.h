#pragma once
// A digital output.
#include <cstdint>

#include "iopi/inumericiopoint.h"

namespace IOPI {

class IDigitalOutput : public virtual INumericIOPoint {
public:
    virtual bool setValue(uint32_t value) = 0;

    // Null for null and for a point of another kind.
    static IDigitalOutput* fromIOPoint(IIOPoint* point) { return dynamic_cast<IDigitalOutput*>(point); }
};

}  // namespace IOPI
