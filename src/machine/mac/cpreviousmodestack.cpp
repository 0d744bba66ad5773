#include "mac/cpreviousmodestack.h"

#include <algorithm>

#include "fatal/assertionfailed.h"

namespace MAC {

void CPreviousModeStack::push(const CSystemMode& mode) {
    auto it = std::find(modes_.begin(), modes_.end(), mode);
    if (it != modes_.end()) modes_.erase(it);
    modes_.push_back(mode);
    if (modes_.size() >= kLimit) modes_.pop_front();
}

CSystemMode CPreviousModeStack::pop() {
    TQX_CHECK(!modes_.empty());
    const CSystemMode mode = modes_.back();
    modes_.pop_back();
    return mode;
}

}  // namespace MAC
