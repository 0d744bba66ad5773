#pragma once
// Scoped lock of a CMutex: locks on construction, unlocks on destruction.

namespace BTI {

class CMutex;

class CMutexLock {
public:
    explicit CMutexLock(CMutex& mutex);
    ~CMutexLock();
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

private:
    CMutex& mutex_;
};

}  // namespace BTI
