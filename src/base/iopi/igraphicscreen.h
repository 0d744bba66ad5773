#pragma once
// A graphic screen of the older hardware interface; no point of this build
// implements it, and this version refuses every operation.
#include <cstdint>

#include "iopi/iiopoint.h"

namespace IOPI {

class IGraphicScreen : public IIOPoint {
public:
    virtual bool getSize(uint32_t&, uint32_t&) { return false; }
    virtual bool update() { return false; }
    virtual bool setBacklight(uint32_t) { return false; }

    // Null for null and for a point of another kind.
    static IGraphicScreen* fromIOPoint(IIOPoint* point) { return dynamic_cast<IGraphicScreen*>(point); }
};

}  // namespace IOPI
