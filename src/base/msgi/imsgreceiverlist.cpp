/*
 * Keeps a channel's receivers sorted by thread priority and offers messages to them in that order.
 * The list holds plain pointers and takes no lock, which leaves locking to the channel.
 */
#include "msgi/imsgreceiverlist.h"

#include <algorithm>

#include "msgi/imsgreceiver.h"
#include "fatal/assertionfailed.h"

namespace MSGI {

void IMsgReceiverList::add(IMsgReceiver* receiver) {
    TQX_CHECK(receiver != nullptr);
    if (contains(receiver)) return;
    receivers_.push_back(receiver);
    // Values 0 and 2 in the list and a new 0 give 0, new 0, 2. A level of -1 is compared as
    // 4294967295 and comes last.
    std::stable_sort(receivers_.begin(), receivers_.end(), [](IMsgReceiver* a, IMsgReceiver* b) {
        return a->getThreadBinding()->getPriority() < b->getThreadBinding()->getPriority();
    });
}

void IMsgReceiverList::remove(IMsgReceiver* receiver) {
    auto it = std::find(receivers_.begin(), receivers_.end(), receiver);
    if (it != receivers_.end()) receivers_.erase(it);
}

bool IMsgReceiverList::contains(const IMsgReceiver* receiver) const {
    return std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end();
}

bool IMsgReceiverList::deliver(IMessage* message, IMsgReceiver* target) {
    if (target != nullptr) {
        for (IMsgReceiver* receiver : receivers_) {
            // Leaves the loop with the answer, so the iterator is not used after offer() may have
            // changed the list.
            if (receiver == target) return receiver->offer(message);
        }
        return false;
    }
    bool delivered = false;
    // By index: a synchronous receiver may attach or detach receivers meanwhile.
    for (size_t i = 0; i < receivers_.size(); ++i) {
        if (receivers_[i]->offer(message)) delivered = true;
    }
    return delivered;
}

}  // namespace MSGI
