#pragma once
// Auto-reset event flag: a wait consumes the signal.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class EventFlag {
public:
    static constexpr int32_t kSignalled = 0;
    static constexpr int32_t kTimeout = 258;
    static constexpr int32_t kInfinite = -1;

    void signal();
    void reset();
    // 0 when signalled (the flag is reset again), 258 on time-out; -1 waits forever.
    int32_t wait(int32_t timeoutMs = kInfinite);

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
};

}  // namespace platform
