#include "framework/omtimermanager.h"

#include "framework/exf.h"
#include "framework/omosfactory.h"
#include "framework/omosmutex.h"
#include "framework/omostimer.h"
#include "framework/omoseventgenerationparams.h"
#include "framework/omreactive.h"
#include "framework/omselflinkedmemoryallocator.h"
#include "framework/omtimeout.h"

namespace {
std::atomic<OMTimerManager*> gManager{nullptr};
constexpr uint32_t kRebaseBit = 0x80000000u;

class HeapLock {
public:
    explicit HeapLock(OMTimerManager& manager) : manager_(manager) { manager_.lockHeap(); }
    ~HeapLock() { manager_.unlockHeap(); }
    HeapLock(const HeapLock&) = delete;
    HeapLock& operator=(const HeapLock&) = delete;

private:
    OMTimerManager& manager_;
};
}  // namespace

OMTimerManager::OMTimerManager(int tickMs, int capacity, bool realTime)
    : tick_(tickMs),
      realTime_(realTime),
      heap_(new OMHeap(capacity)),
      heapLock_(OMOSFactory::instance()->createMutex()),
      countLock_(OMOSFactory::instance()->createMutex()) {}

OMTimerManager* OMTimerManager::instance() { return gManager.load(); }

OMTimerManager* OMTimerManager::initializeTimerManager(int tickMs, int capacity, bool realTime) {
    OMTimerManager* manager = gManager.load();
    if (manager && manager->isInitialized()) return nullptr;
    OMSelfLinkedMemoryAllocator<OMTimeout, 0>::instance()->setChunkSize(capacity);
    if (!manager) {
        // Never destroyed.
        manager = new OMTimerManager(tickMs, capacity, realTime);
        gManager.store(manager);
    } else {
        HeapLock lock(*manager);
        manager->tick_ = tickMs;
        manager->realTime_ = realTime;
        if (manager->heap_->isEmpty() && manager->heap_->getCapacity() != capacity) {
            delete manager->heap_;
            manager->heap_ = new OMHeap(capacity);
        }
    }
    // The first chunk of timeouts exists before any thread runs.
    delete new OMTimeout();
    manager->initialized_.store(true);
    manager->start();
    return manager;
}

void OMTimerManager::lockHeap() { heapLock_->lock(); }

void OMTimerManager::unlockHeap() { heapLock_->unlock(); }

void OMTimerManager::start() {
    OMOSTimer* timer = nullptr;
    if (IExfTickTimerFactory* factory = EXF::getTickTimerFactory()) {
        timer = realTime_ ? factory->createRealTimeTimer(tick_, &OMTimerManager::tickCallback, this)
                          : factory->createSimulatedTimer(&OMTimerManager::tickCallback, this);
    } else {
        timer = OMOSFactory::instance()->createTickTimer(tick_, &OMTimerManager::tickCallback, this);
    }
    HeapLock lock(*this);
    tickTimer_ = timer;
}

void OMTimerManager::stop() {
    initialized_.store(false);
    OMOSTimer* timer = nullptr;
    {
        HeapLock lock(*this);
        timer = tickTimer_;
        tickTimer_ = nullptr;
    }
    // Outside the lock: deleting the timer waits for a tick in progress.
    delete timer;
    HeapLock lock(*this);
    while (IExfTimeout* timeout = heap_->removeTop()) delete static_cast<OMTimeout*>(timeout);
    now_ = 0;
}

void OMTimerManager::tickCallback(void* manager) { static_cast<OMTimerManager*>(manager)->onTick(); }

void OMTimerManager::onTick() {
    HeapLock lock(*this);
    now_ += static_cast<uint32_t>(tick_);
    processDueTimeouts();
    if (now_ >= kRebaseBit) {
        // Every pending timeout is due later than now, so all have bit 31 set.
        for (int i = 1; i <= heap_->getCount(); ++i) {
            IExfTimeout* timeout = heap_->at(i);
            timeout->setDueTime(timeout->getDueTime() & ~kRebaseBit);
        }
        now_ &= ~kRebaseBit;
    }
}

void OMTimerManager::processDueTimeouts() {
    while (IExfTimeout* top = heap_->top()) {
        if (top->getDueTime() > now_) break;
        heap_->removeTop();
        auto* timeout = static_cast<OMTimeout*>(top);
        if (timeout->isCancelled())
            timeout->release();
        else
            action(timeout);
    }
}

void OMTimerManager::action(OMTimeout* timeout) {
    // Every timeout is scheduled by OMReactive::scheduleTimeout for itself.
    auto* destination = static_cast<OMReactive*>(timeout->getDestination());
    if (!destination) {
        timeout->release();
        return;
    }
    OMOSEventGenerationParams params(this);
    // Not through the vtable: the destination may be under destruction on its
    // own thread, waiting for this lock to cancel its timeouts.
    if (!destination->OMReactive::sendWithParams(timeout, &params)) timeout->release();
}

bool OMTimerManager::schedule(OMTimeout* timeout) {
    if (!timeout) return false;
    HeapLock lock(*this);
    timeout->setDueTime(static_cast<uint32_t>(timeout->getDelay()) + now_);
    if (heap_->isFull() && !purgeCancelled() && !heap_->grow()) return false;
    return heap_->insert(timeout);
}

bool OMTimerManager::purgeCancelled() {
    return heap_->removeCancelled([](IExfTimeout* timeout) { timeout->release(); }) > 0;
}

void OMTimerManager::advanceToNextTimeout() {
    HeapLock lock(*this);
    while (IExfTimeout* top = heap_->top()) {
        if (!top->isCancelled()) break;
        heap_->removeTop();
        top->release();
    }
    if (IExfTimeout* top = heap_->top()) now_ = top->getDueTime();
    processDueTimeouts();
}

uint32_t OMTimerManager::getElapsedTime() const {
    heapLock_->lock();
    const uint32_t value = now_;
    heapLock_->unlock();
    return value;
}

int OMTimerManager::getCapacity() const {
    heapLock_->lock();
    const int value = heap_->getCapacity();
    heapLock_->unlock();
    return value;
}

int OMTimerManager::getPendingCount() const {
    heapLock_->lock();
    const int value = heap_->getCount();
    heapLock_->unlock();
    return value;
}

void OMTimerManager::cancelTimeoutsOf(IExfReactive* reactive) {
    HeapLock lock(*this);
    for (int i = 1; i <= heap_->getCount(); ++i) {
        auto* timeout = static_cast<OMTimeout*>(heap_->at(i));
        if (timeout->getDestination() == reactive) timeout->markCancelled();
    }
}
