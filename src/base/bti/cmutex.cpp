#include "bti/cmutex.h"

#include "platform/recursivemutex.h"

namespace BTI {

CMutex::CMutex() : mutex_(std::make_unique<platform::RecursiveMutex>()) {}

CMutex::~CMutex() = default;

void CMutex::lock()
{
    if (mutex_) mutex_->lock();
}

void CMutex::unlock()
{
    if (mutex_) mutex_->unlock();
}

}  // namespace BTI
