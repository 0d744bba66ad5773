#include "framework/omtimermanager.h"

#include <algorithm>

#include "framework/exf.h"
#include "framework/omosfactory.h"
#include "framework/omosmutex.h"
#include "framework/omostimer.h"
#include "framework/omoseventgenerationparams.h"
#include "framework/omreactive.h"
#include "framework/omselflinkedmemoryallocator.h"
#include "framework/omthread.h"
#include "framework/omtimeout.h"
#include "framework/omwatchpace.h"
#include "platform/manualtick.h"

namespace {
std::atomic<OMTimerManager*> gManager{nullptr};
constexpr uint32_t kRebaseBit = 0x80000000u;
// The exact thread sleeps until this long before the next due time and
// watches the clock for the rest: a sleep ends late by the timer's slack and
// the time the scheduler takes to run the thread again. While other threads
// hold the cores (OMWatchPace), it sleeps to the due time instead.
constexpr std::chrono::microseconds kExactWatch{200};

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
    stopExact();
    HeapLock lock(*this);
    while (IExfTimeout* timeout = heap_->removeTop()) delete static_cast<OMTimeout*>(timeout);
    now_ = 0;
}

void OMTimerManager::tickCallback(void* manager) { static_cast<OMTimerManager*>(manager)->onTick(); }

void OMTimerManager::onTick() {
    HeapLock lock(*this);
    // A tick that began before stop moves no clock.
    if (!initialized_.load()) return;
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
    // Stopped: nothing would send it, and stop has taken the pending ones down.
    if (!initialized_.load()) return false;
    if (timeout->isExact() && isWallClock()) {
        scheduleExact(timeout);
        return true;
    }
    timeout->setDueTime(static_cast<uint32_t>(timeout->getDelay()) + now_);
    if (heap_->isFull() && !purgeCancelled() && !heap_->grow()) return false;
    return heap_->insert(timeout);
}

bool OMTimerManager::isWallClock() const { return realTime_ && platform::ManualTick::installed() == nullptr; }

void OMTimerManager::scheduleExact(OMTimeout* timeout) {
    const Clock::time_point due = Clock::now() + std::chrono::milliseconds(timeout->getDelay());
    std::lock_guard<std::mutex> lock(exactMutex_);
    exact_.push_back({due, timeout, false});
    if (!exactThread_.joinable()) {
        exactStop_ = false;
        exactThread_ = std::thread([this] { runExact(); });
    }
    exactWake_.notify_one();
}

void OMTimerManager::announceExact(Clock::time_point until) {
    for (auto& entry : exact_) {
        if (entry.announced || entry.due > until || entry.timeout->isCancelled()) continue;
        entry.announced = true;
        // Not through the vtable, as in action: a destination under destruction
        // waits for the exact lock to cancel its timeouts, its thread still set.
        auto* destination = static_cast<OMReactive*>(entry.timeout->getDestination());
        if (OMThread* thread = destination ? destination->OMReactive::getThread() : nullptr)
            thread->expectEvent(entry.due + kExactWatch);
    }
}

void OMTimerManager::runExact() {
    std::vector<OMTimeout*> due;
    std::unique_lock<std::mutex> lock(exactMutex_);
    while (!exactStop_) {
        if (exact_.empty()) {
            exactWake_.wait(lock);
            continue;
        }
        Clock::time_point next = exact_.front().due;
        for (const auto& entry : exact_) next = std::min(next, entry.due);
        const Clock::time_point now = Clock::now();
        if (now < next - kExactWatch) {
            exactWake_.wait_until(lock, next - kExactWatch);
            continue;
        }
        announceExact(now + kExactWatch);
        if (now < next) {
            OMWatchPace& pace = OMWatchPace::process();
            if (pace.isBusy()) {
                // Other threads hold the cores: woken, this one runs ahead of them.
                exactWake_.wait_until(lock, next);
                continue;
            }
            // Unlocked, so that schedules and stops go on meanwhile.
            lock.unlock();
            while (Clock::now() < next && pace.yield()) {
            }
            lock.lock();
            continue;
        }
        // In the order they were scheduled.
        for (auto it = exact_.begin(); it != exact_.end();) {
            if (it->due <= now) {
                due.push_back(it->timeout);
                it = exact_.erase(it);
            } else {
                ++it;
            }
        }
        lock.unlock();
        {
            HeapLock heapLock(*this);
            for (OMTimeout* timeout : due) {
                if (timeout->isCancelled())
                    timeout->release();
                else
                    action(timeout);
            }
        }
        due.clear();
        lock.lock();
    }
}

void OMTimerManager::stopExact() {
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(exactMutex_);
        exactStop_ = true;
        thread = std::move(exactThread_);
    }
    exactWake_.notify_one();
    if (thread.joinable()) {
        // Stopped from an exact timeout's delivery: the thread ends by itself.
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }
    std::vector<ExactEntry> pending;
    {
        std::lock_guard<std::mutex> lock(exactMutex_);
        pending.swap(exact_);
    }
    for (auto& entry : pending) delete entry.timeout;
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
    std::lock_guard<std::mutex> exactLock(exactMutex_);
    for (auto& entry : exact_)
        if (entry.timeout->getDestination() == reactive) entry.timeout->markCancelled();
}
