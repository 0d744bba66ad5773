#include "bti/cmutexlock.h"

#include "bti/cmutex.h"

namespace BTI {

// The Linux OS-service table never bypasses locks, so the lock is always taken.
CMutexLock::CMutexLock(CMutex& mutex) : mutex_(mutex) { mutex_.lock(); }

CMutexLock::~CMutexLock() { mutex_.unlock(); }

}  // namespace BTI
