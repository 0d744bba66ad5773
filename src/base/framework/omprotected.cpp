#include "framework/omprotected.h"

#include "framework/omosfactory.h"
#include "framework/omosmutex.h"

OMProtected::OMProtected() : mutex_(OMOSFactory::instance()->createMutex()) {}

OMProtected::OMProtected(OMOSMutex* mutex) : mutex_(mutex) {}

OMProtected::~OMProtected() { delete mutex_; }

void OMProtected::createMutex() {
    if (!mutex_) mutex_ = OMOSFactory::instance()->createMutex();
}

void OMProtected::lock() const {
    if (mutex_) mutex_->lock();
}

void OMProtected::unlock() const {
    if (mutex_) mutex_->unlock();
}
