#pragma once
// The message bus as senders and handlers reach it.
#include <cstdint>

namespace MSBI {

class IMsg;
class IMsgHandler;

class IMsgBus {
public:
    virtual ~IMsgBus() = 0;
    // Adds a reference and queues the message to the bus thread.
    virtual bool sendMsg(IMsg* message) = 0;
    virtual void subscribeMsgHandler(IMsgHandler* handler, int32_t priority) = 0;
    virtual void unsubscribeMsgHandler(IMsgHandler* handler) = 0;
};

inline IMsgBus::~IMsgBus() = default;

}  // namespace MSBI
