/*
 * Calls a callback from a thread of its own, which sleeps between calls on a condition variable
 * that stop() signals. start() first stops any earlier run.
 */
#include "platform/periodictick.h"

#include <chrono>

#include "platform/thread.h"

namespace platform {

PeriodicTick::PeriodicTick() = default;

PeriodicTick::~PeriodicTick() { stop(); }

void PeriodicTick::start(uint32_t periodMs, Callback callback) {
    stop();
    if (periodMs == 0) periodMs = 1;
    callback_ = std::move(callback);
    stop_.store(false);
    thread_ = std::make_unique<Thread>([this, periodMs] { run(periodMs); }, 0, "TickTimer");
    thread_->resume();
}

void PeriodicTick::stop() {
    if (!thread_) return;
    {
        // Under the lock: the tick thread either sees the flag before it waits or is woken.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_.store(true);
    }
    wake_.notify_all();
    // A callback may call stop() on the tick thread itself; a join there would wait for itself for
    // ever, so the thread is detached by the reset instead.
    if (Thread::currentId() != thread_->id()) thread_->join(-1);
    thread_.reset();
}

void PeriodicTick::run(uint32_t periodMs) {
    const std::chrono::nanoseconds period = std::chrono::milliseconds(periodMs);
    auto next = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_.load()) {
        // Counted from the previous deadline: with a period of 10 ms and a callback that takes 4
        // ms, the next call is due at 20 ms, not at 24.
        next += period;
        if (wake_.wait_until(lock, next, [this] { return stop_.load(); })) break;
        // The callback runs unlocked, so stop() can take the mutex meanwhile, even from inside the
        // callback.
        lock.unlock();
        callback_();
        lock.lock();
    }
}

}  // namespace platform
