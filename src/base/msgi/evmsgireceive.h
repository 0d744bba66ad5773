#pragma once
// The delivery of one message to one receiver on the receiver's thread. It
// holds one reference to the message until the delivery ran; an event taken
// back undelivered gives the reference back when it is destroyed.
#include <cstddef>

#include "framework/omevent.h"

namespace MSGI {

class IMessage;
class IMsgReceiver;

class evMSGIReceive : public OMEvent {
public:
    static constexpr int16_t ID = 11001;

    evMSGIReceive(IMessage* message, IMsgReceiver* receiver);
    ~evMSGIReceive() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* address);

    // Hands the message over with its reference.
    IMessage* takeMessage();
    IMsgReceiver* getReceiver() const { return receiver_; }

private:
    IMessage* message_;
    IMsgReceiver* receiver_;
};

}  // namespace MSGI
