#pragma once
// A UART line.
#include "iopi/inumericiopoint.h"

namespace IOPI {

class CUartSettings;
class IStreamReader;
class IStreamWriter;
class IUartDeviceCB;

class IUartDevice : public INumericIOPoint {
public:
    virtual IStreamReader* getStreamReader() = 0;
    virtual IStreamWriter* getStreamWriter() = 0;
    // Claims the line for one user; false when another user holds it. A line
    // without a lock of its own can always be claimed.
    virtual bool lock() { return true; }
    // Null removes the callback.
    virtual bool setCB(IUartDeviceCB* callback) = 0;
    virtual bool setSettings(const CUartSettings& settings) = 0;
    virtual bool unlock() { return true; }

    // Null for null and for a point of another kind.
    static IUartDevice* fromIOPoint(IIOPoint* point) { return dynamic_cast<IUartDevice*>(point); }
};

}  // namespace IOPI
