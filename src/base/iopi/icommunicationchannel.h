#pragma once
// A byte channel (host link).
#include <cstdint>

#include "iopi/iiopoint.h"

namespace IOPI {

class ICommunicationChannelCB;

class ICommunicationChannel : public IIOPoint {
public:
    virtual bool receive(int32_t count, char* buffer) = 0;
    virtual bool setCB(ICommunicationChannelCB* callback) = 0;
    virtual bool send(int32_t count, const char* data) = 0;
    virtual bool configure(int32_t, int32_t) = 0;
    virtual bool removeCB(ICommunicationChannelCB* callback) = 0;

    // Null for null and for a point of another kind.
    static ICommunicationChannel* fromIOPoint(IIOPoint* point) { return dynamic_cast<ICommunicationChannel*>(point); }
};

}  // namespace IOPI
