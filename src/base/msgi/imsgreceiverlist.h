#pragma once
// The receivers of one channel, ordered by their threads' priority values
// (Win32 levels compared as unsigned, smallest first; equal values keep the
// order of attachment).
#include <cstddef>
#include <vector>

namespace MSGI {

class IMessage;
class IMsgReceiver;

class IMsgReceiverList {
public:
    // A null receiver is a broken precondition; a receiver already in the list is not added again.
    void add(IMsgReceiver* receiver);
    void remove(IMsgReceiver* receiver);
    size_t size() const { return receivers_.size(); }
    bool contains(const IMsgReceiver* receiver) const;
    IMsgReceiver* at(size_t index) const { return receivers_[index]; }
    // Without a target: offers the message to every receiver, true when one took it.
    // With one: offers it only to the target; false when the target is not in the list.
    bool deliver(IMessage* message, IMsgReceiver* target);

private:
    std::vector<IMsgReceiver*> receivers_;
};

}  // namespace MSGI
