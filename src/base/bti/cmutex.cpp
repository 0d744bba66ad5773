#include "bti/cmutex.h"

#include "platform/recursivemutex.h"

namespace BTI {

CMutex::CMutex() : mutex_(std::make_unique<platform::RecursiveMutex>()) {}

CMutex::~CMutex() = default;

void CMutex::lock() { mutex_->lock(); }

void CMutex::unlock() { mutex_->unlock(); }

}  // namespace BTI
