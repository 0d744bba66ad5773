#pragma once
// Deterministic tick for tests: time moves only when advance() is called.
#include <cstdint>
#include <mutex>

#include "platform/ticksource.h"

namespace platform {

class ManualTick : public TickSource {
public:
    ManualTick() = default;
    ~ManualTick() override;

    // While installed, TickSource::create() hands out this tick.
    void install();
    void uninstall();
    static ManualTick* installed();

    void start(uint32_t periodMs, Callback callback) override;
    void stop() override;

    // Runs the callback n times on the calling thread.
    void advance(uint32_t n = 1);
    uint32_t periodMs() const { return periodMs_; }
    bool isRunning() const;

private:
    mutable std::mutex mutex_;
    Callback callback_;
    uint32_t periodMs_ = 0;
};

// Hands the installed manual tick to its user without giving up ownership.
class ManualTickProxy : public TickSource {
public:
    explicit ManualTickProxy(ManualTick& tick) : tick_(tick) {}
    ~ManualTickProxy() override { tick_.stop(); }
    void start(uint32_t periodMs, Callback callback) override { tick_.start(periodMs, std::move(callback)); }
    void stop() override { tick_.stop(); }

private:
    ManualTick& tick_;
};

}  // namespace platform
