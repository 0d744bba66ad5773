#pragma once
// Holds the messages sent before delivery opens and releases them, in the
// order of sending and each to its own target, when it opens.
#include <vector>

#include "bti/cmutex.h"

namespace MSGI {

class IMessage;
class IMsgReceiver;

class CDeliveryGate {
public:
    static CDeliveryGate& instance();

    // While parking, keeps the message (one reference) with its target;
    // otherwise delivers it at once through its channel.
    void park(IMessage* message, IMsgReceiver* target);
    // Delivers every parked message in order; clear empties the list; then
    // the parking flag takes the given value.
    void release(bool clear, bool parking);
    // A receiver that goes away is no longer a target: its parked messages are dropped.
    void forgetReceiver(IMsgReceiver* receiver);
    size_t getParkedCount();

private:
    CDeliveryGate() = default;

    struct Parked {
        IMessage* message;     // one reference held
        IMsgReceiver* target;  // null: every receiver
        bool dropped;
    };

    bool parking_ = true;
    BTI::CMutex mutex_;
    std::vector<Parked> parked_;
};

}  // namespace MSGI
