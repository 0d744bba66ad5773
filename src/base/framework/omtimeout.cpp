#include "framework/omtimeout.h"

#include "framework/iexfreactive.h"
#include "framework/omselflinkedmemoryallocator.h"
#include "framework/omtimermanager.h"

using OMTimeoutPool = OMSelfLinkedMemoryAllocator<OMTimeout, 0>;

OMTimeout::OMTimeout() : OMEvent(0) { setId(OMTimeoutEventId); }

OMTimeout::OMTimeout(IExfReactive* destination, int32_t delayMs, OMState*) : OMEvent(0, destination), delay_(delayMs) {
    setId(OMTimeoutEventId);
}

OMTimeout::OMTimeout(const OMTimeout& other)
    : OMEvent(other),
      cancelled_(other.isCancelled()),
      delay_(other.delay_),
      dueTime_(other.dueTime_),
      exact_(other.exact_) {}

OMTimeout::~OMTimeout() {
    if (IExfReactive* destination = getDestination()) destination->forgetTimeout(this);
    setDestination(nullptr);
}

void* OMTimeout::operator new(std::size_t size) { return OMTimeoutPool::instance()->allocate(size); }

void OMTimeout::operator delete(void* block, std::size_t size) { OMTimeoutPool::instance()->free(block, size); }

void OMTimeout::markCancelled() {
    cancelled_.store(true);
    setDestination(nullptr);
}

void OMTimeout::cancel() {
    OMTimerManager* timers = OMTimerManager::instance();
    if (timers) timers->lockHeap();
    markCancelled();
    if (timers) timers->unlockHeap();
}
