#pragma once
// Periodic tick on its own thread, on absolute monotonic deadlines (no drift); a stop wakes the
// thread at once instead of waiting out the period.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/ticksource.h"

namespace platform {

class Thread;

class PeriodicTick : public TickSource {
public:
    PeriodicTick();
    ~PeriodicTick() override;
    void start(uint32_t periodMs, Callback callback) override;
    void stop() override;

private:
    void run(uint32_t periodMs);
    Callback callback_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::unique_ptr<Thread> thread_;
};

}  // namespace platform
