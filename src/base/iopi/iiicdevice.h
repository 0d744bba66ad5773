#pragma once
// An I2C device.
#include <cstdint>

#include "iopi/iiopoint.h"

namespace IOPI {

class IStreamerClientCB;

class IIicDevice : public IIOPoint {
public:
    // Size in bytes.
    virtual uint32_t getSize() = 0;
    // Transfer without completion callback; this version refuses it.
    virtual bool read(int32_t, char*, int32_t) { return false; }
    // Reads and then calls the callback's onReadDone (callback may be null).
    virtual bool read(int32_t offset, char* buffer, int32_t count, IStreamerClientCB* callback) = 0;
    // Transfer without completion callback; this version refuses it.
    virtual bool write(int32_t, const char*, int32_t) { return false; }
    // Writes and then calls the callback's onWriteDone (callback may be null).
    virtual bool write(int32_t offset, const char* data, int32_t count, IStreamerClientCB* callback) = 0;
    // Command exchange: the command in buffer is replaced by the device's
    // answer, then the callback's onReadDone (callback may be null); this
    // version refuses it.
    virtual bool exchange(char*, int32_t, IStreamerClientCB*) { return false; }
    // Combined write and read; this version refuses it.
    virtual bool writeRead(int32_t, const char*, int32_t, char*, int32_t) { return false; }

    // Null for null and for a point of another kind.
    static IIicDevice* fromIOPoint(IIOPoint* point) { return dynamic_cast<IIicDevice*>(point); }
};

}  // namespace IOPI
