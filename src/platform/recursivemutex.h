#pragma once
// Re-entrant mutex: the holder may lock again and must unlock as often.
#include <mutex>

namespace platform {

class RecursiveMutex {
public:
    void lock() { mutex_.lock(); }
    bool tryLock() { return mutex_.try_lock(); }
    void unlock() { mutex_.unlock(); }

    // BasicLockable spelling, for std::lock_guard and friends.
    bool try_lock() { return tryLock(); }

private:
    std::recursive_mutex mutex_;
};

}  // namespace platform
