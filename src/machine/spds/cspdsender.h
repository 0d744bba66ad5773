#pragma once
// Takes records to send, from any thread.
#include <cstdint>
#include <string>

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CSpdSender {
public:
    virtual ~CSpdSender() = default;
    // True when the record was accepted; its outcome then reaches callback
    // (onSent or onConnectionFailed). False, with nothing reported, when no
    // datagram object is free.
    // The record is taken over by the sender.
    virtual bool send(uint8_t port, std::string record, SPDI::IProtokollCB* callback) = 0;
};

}  // namespace SPDS
