/*
 * Decides through one global pointer which tick TickSource::create() gives. While a manual tick is
 * installed, users get a proxy to it, and the callback they start runs inside advance(). The
 * installed tick must outlive its proxies, which hold a plain reference.
 */
#include "platform/manualtick.h"

#include <atomic>

#include "platform/periodictick.h"

namespace platform {

namespace {
std::atomic<ManualTick*> gInstalled{nullptr};
}

std::unique_ptr<TickSource> TickSource::create() {
    if (ManualTick* manual = gInstalled.load()) return std::make_unique<ManualTickProxy>(*manual);
    return std::make_unique<PeriodicTick>();
}

ManualTick::~ManualTick() { uninstall(); }

void ManualTick::install() { gInstalled.store(this); }

void ManualTick::uninstall() {
    ManualTick* self = this;
    // Clears the pointer only while it still names this tick; one installed later stays.
    gInstalled.compare_exchange_strong(self, nullptr);
}

ManualTick* ManualTick::installed() { return gInstalled.load(); }

void ManualTick::start(uint32_t periodMs, Callback callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    periodMs_ = periodMs;
    callback_ = std::move(callback);
}

void ManualTick::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    callback_ = nullptr;
}

bool ManualTick::isRunning() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<bool>(callback_);
}

void ManualTick::advance(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        Callback cb;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            cb = callback_;
        }
        // Run unlocked from a copy, the callback may itself call stop(), which ends the loop at
        // the next round.
        if (!cb) return;
        cb();
    }
}

}  // namespace platform
