#pragma once
// A hardware watchdog; no point of this build implements it, and this version
// refuses every operation.
#include <cstdint>

#include "iopi/iiopoint.h"

namespace IOPI {

class IWatchDog : public IIOPoint {
public:
    virtual bool setTimeout(uint32_t) { return false; }
    virtual bool trigger() { return false; }
    // Lets the watchdog expire (used after a power-down).
    virtual bool expire() { return false; }

    // Null for null and for a point of another kind.
    static IWatchDog* fromIOPoint(IIOPoint* point) { return dynamic_cast<IWatchDog*>(point); }
};

}  // namespace IOPI
