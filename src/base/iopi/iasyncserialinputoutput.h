#pragma once
// An asynchronous serial line of the older hardware interface; no point of
// this build implements it, and this version refuses every operation.
#include <cstdint>

#include "iopi/inumericiopoint.h"

namespace IOPI {

class IAsyncSerialInputOutput : public INumericIOPoint {
public:
    virtual int32_t receive(char*, int32_t) { return 0; }
    virtual int32_t send(const char*, int32_t) { return 0; }
    virtual bool setBaudrate(uint32_t) { return false; }

    // Null for null and for a point of another kind.
    static IAsyncSerialInputOutput* fromIOPoint(IIOPoint* point) {
        return dynamic_cast<IAsyncSerialInputOutput*>(point);
    }
};

}  // namespace IOPI
