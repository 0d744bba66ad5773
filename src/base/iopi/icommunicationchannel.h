#pragma once
// A byte channel (host link).
#include <cstdint>

#include "iopi/iiopoint.h"

namespace IOPI {

class ICommunicationChannelCB;

class ICommunicationChannel : public IIOPoint {
public:
    // Close and open the channel: the point's stop and start.
    virtual bool disable() = 0;
    virtual bool enable() = 0;
    virtual bool startReceive(char* buffer, int32_t count) = 0;
    virtual bool setCallback(ICommunicationChannelCB* callback) = 0;
    virtual bool startSend(const char* data, int32_t count) = 0;
    virtual bool configure(int32_t, int32_t) = 0;
    virtual bool removeCallback(ICommunicationChannelCB* callback) = 0;

    // Null for null and for a point of another kind.
    static ICommunicationChannel* fromIOPoint(IIOPoint* point) { return dynamic_cast<ICommunicationChannel*>(point); }
};

}  // namespace IOPI
