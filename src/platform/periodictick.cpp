#include "platform/periodictick.h"

#include <cerrno>
#include <ctime>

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
    stop_.store(true);
    if (Thread::currentId() != thread_->id()) thread_->join(-1);
    thread_.reset();
}

void PeriodicTick::run(uint32_t periodMs) {
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    const long periodNs = static_cast<long>(periodMs) * 1000000L;
    while (!stop_.load()) {
        next.tv_nsec += periodNs;
        while (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
        }
        if (stop_.load()) break;
        callback_();
    }
}

}  // namespace platform
