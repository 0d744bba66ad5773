#pragma once
// A mutex for sections of a few instructions that threads on other cores often
// want at the same moment: a thread that finds it taken watches it for a short
// while before it sleeps, so the usual wait costs neither side a system call.
// Trivially destructible and constant-initialisable: usable by statics built
// before and destroyed after everything else.
#include <atomic>

namespace platform {

class SpinMutex {
public:
    constexpr SpinMutex() = default;
    SpinMutex(const SpinMutex&) = delete;
    SpinMutex& operator=(const SpinMutex&) = delete;

    void lock() {
        if (tryLock()) return;
        if (canSpin()) {
            for (int i = 0; i < kSpins; ++i) {
                relax();
                if (state_.load(std::memory_order_relaxed) == kFree && tryLock()) return;
            }
        }
        // Marked as waited for: the unlock then wakes a sleeper.
        while (state_.exchange(kWaited, std::memory_order_acquire) != kFree) state_.wait(kWaited);
    }
    bool tryLock() {
        int expected = kFree;
        return state_.compare_exchange_strong(expected, kTaken, std::memory_order_acquire);
    }
    void unlock() {
        if (state_.exchange(kFree, std::memory_order_release) == kWaited) state_.notify_one();
    }

    // Lockable spelling, for std::lock_guard and friends.
    bool try_lock() { return tryLock(); }

    // Watching pays only when the holder can run on another core meanwhile.
    static bool canSpin();
    // Tells the core that the thread is waiting in a loop.
    static void relax() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

private:
    enum : int { kFree, kTaken, kWaited };
    static constexpr int kSpins = 200;

    std::atomic<int> state_{kFree};
};

}  // namespace platform
