#pragma once
// Receiver lists per parameter id 0..684 of one parameter message class.
// Delivery takes the table's lock inside the channel's lock; subscribing takes
// only the table's lock. The lock is re-entrant: a synchronous receiver may
// subscribe while a message is being delivered to it.
#include <array>
#include <cstdint>

#include "bti/cmutex.h"
#include "msgi/imsgreceiverlist.h"
#include "pari/cparaminfo.h"

namespace MSGI {
class IMessage;
class IMsgReceiver;
}  // namespace MSGI

namespace PARI {

class CParamReceiverTable {
public:
    void subscribe(MSGI::IMsgReceiver* receiver, int32_t id, bool on);
    void unsubscribeAll(MSGI::IMsgReceiver* receiver);
    uint32_t getReceiverCount(int32_t id);
    // Offers the message to the id's receivers (or only to a target among them).
    bool deliver(MSGI::IMessage* message, int32_t id, MSGI::IMsgReceiver* target);

private:
    BTI::CMutex mutex_;
    std::array<MSGI::IMsgReceiverList, CParamInfo::PARAM_ID_LIMIT> lists_;
};

}  // namespace PARI
