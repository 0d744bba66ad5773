#include "framework/linuxtimer.h"

#include "framework/exf.h"
#include "framework/linuxmessagequeue.h"
#include "platform/ticksource.h"

namespace {
constexpr int32_t kMinimumPeriodMs = 1;
}

LinuxTimer::LinuxTimer(int32_t tickMs, OMTickCallback callback, void* parameter)
    : callback_(callback), parameter_(parameter), source_(platform::TickSource::create()) {
    const int32_t periodMs = tickMs > kMinimumPeriodMs ? tickMs : kMinimumPeriodMs;
    source_->start(static_cast<uint32_t>(periodMs), [this] { onTick(); });
}

LinuxTimer::~LinuxTimer() {
    // Joins the tick thread; no callback runs after this.
    source_->stop();
}

void LinuxTimer::onTick() {
    if (stopped_.load()) return;
    if (EXF::isEnding()) {
        // The tick stops for good once the framework ends.
        stopped_.store(true);
        return;
    }
    // Everything due on this tick is posted before any of its threads wakes.
    LinuxMessageQueue::WakeBatch batch;
    if (callback_) callback_(parameter_);
}
