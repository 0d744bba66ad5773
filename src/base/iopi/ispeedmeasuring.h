#pragma once
// A speed measurement; a point may hand on to another that stands in for it.
#include <cstdint>

#include "iopi/iiopoint.h"

namespace IOPI {

class ISpeedMeasuring : public IIOPoint {
public:
    virtual bool getSpeed(uint32_t& value, bool& flag) = 0;
    // Further measurements; this version refuses them.
    virtual bool getRawValue(uint32_t&) { return false; }
    virtual bool setFilter(int32_t) { return false; }
    virtual bool reset() { return false; }
    // The point that stands in for this one, null when none.
    virtual ISpeedMeasuring* getRedirect() { return nullptr; }

    // Null for null and for a point of another kind; the stand-in when the point names one.
    static ISpeedMeasuring* fromIOPoint(IIOPoint* point) {
        ISpeedMeasuring* speed = dynamic_cast<ISpeedMeasuring*>(point);
        if (speed == nullptr) return nullptr;
        ISpeedMeasuring* redirect = speed->getRedirect();
        return redirect != nullptr ? redirect : speed;
    }
};

}  // namespace IOPI
