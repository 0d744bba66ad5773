/*
 * Counts permits under a mutex; signal adds one and wakes a waiter, wait takes one.
 */
#include "framework/linuxsemaphore.h"

#include <chrono>

// Keeps 0 <= count_ <= limit_ with limit_ at least 1: (5, 3) starts at 3, (-1, 0) at 0 of 1.
LinuxSemaphore::LinuxSemaphore(int initialCount, int limit)
    : count_(initialCount < 0 ? 0 : initialCount), limit_(limit < 1 ? 1 : limit) {
    if (count_ > limit_) count_ = limit_;
}

void LinuxSemaphore::signal() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (count_ >= limit_) return;
        ++count_;
    }
    cv_.notify_one();
}

bool LinuxSemaphore::wait(int32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto ready = [this] { return count_ > 0; };
    if (timeoutMs < 0)
        cv_.wait(lock, ready);
    else if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return false;
    --count_;
    return true;
}
