#pragma once
// Scoped lock of a CMutex: locks on construction, unlocks on destruction.
// The Linux OS-service table never bypasses locks, so the lock is always taken.
#include "bti/cmutex.h"

namespace BTI {

class CMutexLock {
public:
    explicit CMutexLock(CMutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~CMutexLock() { mutex_.unlock(); }
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

private:
    CMutex& mutex_;
};

}  // namespace BTI
