#include "platform/eventflag.h"

#include <chrono>

namespace platform {

// Notified under the lock: a waiter that wakes may destroy the flag as soon as it holds the mutex.
void EventFlag::signal() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = true;
    cv_.notify_one();
}

void EventFlag::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = false;
}

int32_t EventFlag::wait(int32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto ready = [this] { return signalled_; };
    if (timeoutMs < 0) {
        cv_.wait(lock, ready);
    } else if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
        return kTimeout;
    }
    signalled_ = false;
    return kSignalled;
}

}  // namespace platform
