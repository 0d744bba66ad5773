#include "ums/cmanager2encoder.h"

#include "ums/cwindowcb.h"

namespace UMS {

void CManager2Encoder::notifyCallbacks(bool inWindow, int32_t direction) {
    // A callback may remove itself while it is told: walk a copy.
    const auto callbacks = callbacks_;
    for (const auto& entry : callbacks) entry.first->onWindow(name_, inWindow, direction, reportedTimeUs_, handle_);
}

}  // namespace UMS
