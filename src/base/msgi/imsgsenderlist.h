#pragma once
// The senders of one channel in the order of attachment.
#include <cstddef>
#include <vector>

namespace MSGI {

class IMsgSender;

class IMsgSenderList {
public:
    // A null sender is a broken precondition; a sender already in the list is not added again.
    void add(IMsgSender* sender);
    void remove(IMsgSender* sender);
    size_t size() const { return senders_.size(); }

private:
    std::vector<IMsgSender*> senders_;
};

}  // namespace MSGI
