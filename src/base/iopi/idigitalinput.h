#pragma once
// A digital input: a value of 0 or not 0, and a callback told about every change.
#include <cstdint>

#include "iopi/inumericiopoint.h"

namespace IOPI {

class IInterruptCB;

class IDigitalInput : public virtual INumericIOPoint {
public:
    virtual bool getValue(uint32_t& value) = 0;
    virtual bool setInterruptCB(IInterruptCB* callback) = 0;
    // Lets the callback registered with setInterruptCB go again.
    virtual bool removeInterruptCB(IInterruptCB* callback) = 0;

    // Null for null and for a point of another kind.
    static IDigitalInput* fromIOPoint(IIOPoint* point) { return dynamic_cast<IDigitalInput*>(point); }
};

}  // namespace IOPI
