/*
 * Keeps a channel's senders as plain pointers without owning them; removing one that is not in the
 * list does nothing.
 */
#include "msgi/imsgsenderlist.h"

#include <algorithm>

#include "fatal/assertionfailed.h"

namespace MSGI {

void IMsgSenderList::add(IMsgSender* sender) {
    TQX_CHECK(sender != nullptr);
    if (std::find(senders_.begin(), senders_.end(), sender) == senders_.end()) senders_.push_back(sender);
}

void IMsgSenderList::remove(IMsgSender* sender) {
    auto it = std::find(senders_.begin(), senders_.end(), sender);
    if (it != senders_.end()) senders_.erase(it);
}

}  // namespace MSGI
