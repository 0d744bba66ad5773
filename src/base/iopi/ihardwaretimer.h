#pragma once
// A hardware timer of the older hardware interface; no point of this build
// implements it, and this version refuses every operation.
#include <cstdint>

#include "iopi/inumericiopoint.h"

namespace IOPI {

class IInterruptCB;

class IHardwareTimer : public INumericIOPoint {
public:
    virtual bool setPeriod(uint32_t) { return false; }
    virtual bool setCB(IInterruptCB*) { return false; }
    virtual bool startTimer() { return false; }
    virtual bool stopTimer() { return false; }
    virtual bool getCount(uint32_t&) { return false; }

    // Null for null and for a point of another kind.
    static IHardwareTimer* fromIOPoint(IIOPoint* point) { return dynamic_cast<IHardwareTimer*>(point); }
};

}  // namespace IOPI
