#include "framework/linuxmessagequeue.h"

#include <sched.h>

#include <chrono>
#include <thread>

#include "framework/iexfeventgenerationparams.h"
#include "framework/omlist.h"

namespace {

// How long a consumer that found its queue empty watches it before it sleeps.
// An answer from a thread on another core usually comes within this time; the
// put that brings it then finds no sleeper to wake, and neither side pays for
// a sleep and a wake-up.
constexpr std::chrono::microseconds kWatch{20};
// After a watch that saw nothing (nothing was coming, or the sender shares the
// core and could not run), the consumer sleeps at once this many times.
constexpr int kSleepsAfterMiss = 16;

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Watching pays only when a sender can run on another core meanwhile.
bool canWatch() {
    static const bool several = [] {
        cpu_set_t cpus;
        return sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 1;
    }();
    return several;
}

}  // namespace

LinuxMessageQueue::LinuxMessageQueue(bool growing, int size) : ring_(growing, size) {}

LinuxMessageQueue::~LinuxMessageQueue() {
    // Every put has left its locked part; wait for the notifications after it.
    { std::lock_guard<std::mutex> lock(mutex_); }
    while (notifying_.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

void* LinuxMessageQueue::get() {
    std::lock_guard<std::mutex> lock(mutex_);
    void* item = nullptr;
    ring_.get(item);
    noteCount();
    return item;
}

void LinuxMessageQueue::getMessageList(OMList<void*>& list) {
    std::lock_guard<std::mutex> lock(mutex_);
    ring_.filter([&](void* item) {
        list.add(item);
        return true;
    });
}

bool LinuxMessageQueue::isEmpty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ring_.isEmpty();
}

bool LinuxMessageQueue::isFull() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ring_.isFull();
}

void LinuxMessageQueue::waitWhileEmpty(std::unique_lock<std::mutex>& lock) {
    ++emptyWaiters_;
    notEmpty_.wait(lock, [this] { return !ring_.isEmpty(); });
    --emptyWaiters_;
}

void LinuxMessageQueue::pend() {
    std::unique_lock<std::mutex> lock(mutex_);
    waitWhileEmpty(lock);
}

bool LinuxMessageQueue::put(void* item, bool) {
    std::unique_lock<std::mutex> lock(mutex_);
    const bool wasEmpty = ring_.isEmpty();
    const bool taken = ring_.put(item);
    noteCount();
    const bool wake = taken && wasEmpty && emptyWaiters_ > 0;
    if (!wake) return taken;
    // Woken after the unlock, the consumer finds the lock free; the
    // destructor waits for the notification to be out.
    notifying_.fetch_add(1, std::memory_order_relaxed);
    lock.unlock();
    notEmpty_.notify_all();
    notifying_.fetch_sub(1, std::memory_order_release);
    return taken;
}

bool LinuxMessageQueue::put(void* item, const IExfEventGenerationParams* params) {
    return put(item, params ? params->getFromInterrupt() : false);
}

void LinuxMessageQueue::visit(Visitor visitor, void* context) {
    std::lock_guard<std::mutex> lock(mutex_);
    ring_.filter([&](void* item) { return visitor(item, context); });
    noteCount();
}

void LinuxMessageQueue::noteCount() { queued_.store(ring_.getCount(), std::memory_order_relaxed); }

bool LinuxMessageQueue::watchWhileEmpty() const {
    const auto end = std::chrono::steady_clock::now() + kWatch;
    do {
        for (int i = 0; i < 16; ++i) {
            if (queued_.load(std::memory_order_relaxed) != 0) return true;
            relax();
        }
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

bool LinuxMessageQueue::endDispatchLocked() {
    inDispatch_ = nullptr;
    if (idleWaiters_ == 0) return false;
    idle_.notify_all();
    return true;
}

void* LinuxMessageQueue::take(bool wait, KeyOf keyOf) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Cancellers that waited for the dispatch go first: the next item may be
    // theirs again.
    if (endDispatchLocked()) idle_.wait(lock, [this] { return idleWaiters_ == 0; });
    if (wait && ring_.isEmpty()) {
        if (sleepsBeforeWatch_ > 0) {
            --sleepsBeforeWatch_;
        } else if (canWatch()) {
            lock.unlock();
            const bool seen = watchWhileEmpty();
            lock.lock();
            if (!seen) sleepsBeforeWatch_ = kSleepsAfterMiss;
        }
        waitWhileEmpty(lock);
    }
    void* item = nullptr;
    if (ring_.get(item)) inDispatch_ = keyOf(item);
    noteCount();
    return item;
}

void LinuxMessageQueue::endDispatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    endDispatchLocked();
}

void LinuxMessageQueue::visitWhenIdle(const void* key, Visitor visitor, void* context) {
    std::unique_lock<std::mutex> lock(mutex_);
    const bool waits = inDispatch_ == key;
    if (waits) {
        ++idleWaiters_;
        idle_.wait(lock, [&] { return inDispatch_ != key; });
    }
    ring_.filter([&](void* item) { return visitor(item, context); });
    noteCount();
    // The consumer waits until every canceller that waited for it has visited.
    if (waits && --idleWaiters_ == 0) idle_.notify_all();
}
