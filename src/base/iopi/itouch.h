#pragma once
// A touch sensor of the older hardware interface; no point of this build
// implements it, and this version refuses every operation.
#include <cstdint>

#include "iopi/inumericiopoint.h"

namespace IOPI {

class IInterruptCB;

class ITouch : public INumericIOPoint {
public:
    virtual bool getPosition(uint32_t&, uint32_t&) { return false; }
    virtual bool isPressed(bool&) { return false; }
    virtual bool setCB(IInterruptCB*) { return false; }

    // Null for null and for a point of another kind.
    static ITouch* fromIOPoint(IIOPoint* point) { return dynamic_cast<ITouch*>(point); }
};

}  // namespace IOPI
