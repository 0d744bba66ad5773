#pragma once
// Told about a byte channel's connection and transfers.
#include <cstdint>

namespace IOPI {

class ICommunicationChannelCB {
public:
    virtual ~ICommunicationChannelCB() = default;
    virtual void onConnected() = 0;
    virtual void onDisconnected() = 0;
    virtual void onReceived(int32_t count) = 0;
    virtual void onSent(int32_t count) = 0;
    virtual void onTransmissionError() = 0;
};

}  // namespace IOPI
