#pragma once
// Periodic tick on its own thread, on absolute monotonic deadlines (no drift).
#include <atomic>
#include <memory>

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
    std::unique_ptr<Thread> thread_;
};

}  // namespace platform
