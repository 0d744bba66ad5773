#include "framework/linuxmessagequeue.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "framework/iexfeventgenerationparams.h"
#include "framework/omlist.h"
#include "platform/coreconfinement.h"

namespace {

// How long a consumer that found its queue empty watches it before it sleeps.
// An answer from a thread on another core usually comes within this time; the
// put that brings it then finds no sleeper to wake, and neither side pays for
// a sleep and a wake-up.
constexpr std::chrono::microseconds kWatch{20};
// After a watch that saw nothing (nothing was coming, or the sender shares the
// core and could not run), the consumer sleeps at once this many times.
constexpr int kSleepsAfterMiss = 16;
// A consumer that has not slept since it last took items is in a stream: it
// lets items gather before it takes them (kGather), unless this many wait
// already. Taken one by one, each item would move the lock's, the ring's and
// the count's cache lines between the cores, and the producer would wait for
// them at every put; the items of a batch, dispatched together, also hand
// their blocks back to the pools together rather than between the producer's
// takes. Where a line takes some 400 ns to cross, a producer of typed
// messages puts about 6 in 2 us, which leaves most of the crossings in place,
// and some 40 in 12 us.
constexpr std::chrono::microseconds kGather{12};
constexpr int kGatheredItems = 64;
// After a gather that brought nothing (an answer the producer waits for), the
// consumer takes at once this many times, twice as many after each further one
// in a row, up to the most: in a ping-pong it then hardly ever gathers, and a
// stream that starts again is gathered again soon.
constexpr int kTakesAfterVainGather = 64;
constexpr int kMostTakesAfterVainGathers = 4096;

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Watching pays only when a sender can run on another core meanwhile.
bool canWatch() { return platform::CoreConfinement::usableCpus() > 1; }

// The batch open on this thread, innermost first.
thread_local LinuxMessageQueue::WakeBatch* tBatch = nullptr;

// Puts ahead of the one under way whose slot's line a put asks for: a line
// holds 8 slots.
constexpr int kSlotsAhead = 8;

// Tries for the lock this often before it sleeps on it: the puts and takes
// hold it only for a few instructions, so a short wait saves a sleep and the
// wake-up that its holder would pay for on unlocking.
constexpr int kLockTries = 64;

}  // namespace

std::unique_lock<std::mutex> LinuxMessageQueue::acquire() const {
    if (canWatch()) {
        for (int i = 0; i < kLockTries; ++i) {
            if (mutex_.try_lock()) return std::unique_lock<std::mutex>(mutex_, std::adopt_lock);
            relax();
        }
    }
    return std::unique_lock<std::mutex>(mutex_);
}

LinuxMessageQueue::WakeBatch::WakeBatch() : outer_(tBatch) { tBatch = this; }

LinuxMessageQueue::WakeBatch::~WakeBatch() {
    tBatch = outer_;
    for (std::size_t i = 0; i < count_; ++i) noted_[i]->wake();
}

bool LinuxMessageQueue::WakeBatch::note(LinuxMessageQueue* queue) {
    LinuxMessageQueue** end = noted_.begin() + count_;
    if (std::find(noted_.begin(), end, queue) != end) return true;
    if (count_ == noted_.size()) return false;
    // Counted as a notification under way: the queue is not destroyed before
    // the batch has woken it.
    queue->notifying_.fetch_add(1, std::memory_order_relaxed);
    noted_[count_++] = queue;
    return true;
}

void LinuxMessageQueue::WakeBatch::drop(LinuxMessageQueue* queue) {
    LinuxMessageQueue** end = noted_.begin() + count_;
    LinuxMessageQueue** it = std::find(noted_.begin(), end, queue);
    if (it == end) return;
    std::copy(it + 1, end, it);
    --count_;
    queue->notifying_.fetch_sub(1, std::memory_order_release);
}

LinuxMessageQueue::LinuxMessageQueue(bool growing, int size)
    : tableGap_(), queuedGap_(), queuedPad_(), ring_(growing, size), pad_() {}

LinuxMessageQueue::~LinuxMessageQueue() {
    // Destroyed by the thread that noted it: nothing left to wake.
    for (WakeBatch* batch = tBatch; batch != nullptr; batch = batch->outer_) batch->drop(this);
    // Every put has left its locked part; wait for the notifications after it.
    { std::lock_guard<std::mutex> lock(mutex_); }
    while (notifying_.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

void* LinuxMessageQueue::takeOldest() {
    if (next_ == taken_.size()) {
        taken_.clear();
        next_ = 0;
        ring_.takeAll(taken_);
        noteCount();
        if (taken_.empty()) return nullptr;
        batches_.fetch_add(1, std::memory_order_relaxed);
        streaming_ = true;
    }
    return taken_[next_++];
}

void LinuxMessageQueue::visitAll(Visitor visitor, void* context) {
    std::size_t kept = next_;
    for (std::size_t i = next_; i < taken_.size(); ++i) {
        if (visitor(taken_[i], context)) taken_[kept++] = taken_[i];
    }
    taken_.resize(kept);
    ring_.filter([&](void* item) { return visitor(item, context); });
    noteCount();
}

void* LinuxMessageQueue::get() {
    std::lock_guard<std::mutex> taking(takeMutex_);
    std::unique_lock<std::mutex> lock = acquire();
    return takeOldest();
}

void LinuxMessageQueue::getMessageList(OMList<void*>& list) {
    std::lock_guard<std::mutex> taking(takeMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = next_; i < taken_.size(); ++i) list.add(taken_[i]);
    ring_.filter([&](void* item) {
        list.add(item);
        return true;
    });
}

bool LinuxMessageQueue::isEmpty() const {
    std::lock_guard<std::mutex> taking(takeMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    return next_ == taken_.size() && ring_.isEmpty();
}

bool LinuxMessageQueue::isFull() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ring_.isFull();
}

void LinuxMessageQueue::waitWhileEmpty(std::unique_lock<std::mutex>& lock) {
    while (ring_.isEmpty()) {
        if (expected_) {
            // An item is due shortly: watch for it rather than sleep and be woken.
            expected_ = false;
            const std::chrono::steady_clock::time_point until = expectedBy_;
            lock.unlock();
            watchUntil(until, true);
            lock.lock();
            continue;
        }
        streaming_ = false;
        ++emptyWaiters_;
        notEmpty_.wait(lock, [this] { return !ring_.isEmpty() || expected_; });
        --emptyWaiters_;
    }
}

void LinuxMessageQueue::expect(std::chrono::steady_clock::time_point until) {
    if (!canWatch() || pace_->isBusy()) return;
    std::unique_lock<std::mutex> lock = acquire();
    if (!expected_ || until > expectedBy_) expectedBy_ = until;
    expected_ = true;
    if (emptyWaiters_ == 0) return;
    notifying_.fetch_add(1, std::memory_order_relaxed);
    lock.unlock();
    notEmpty_.notify_all();
    notifying_.fetch_sub(1, std::memory_order_release);
}

void LinuxMessageQueue::pend() {
    {
        std::lock_guard<std::mutex> taking(takeMutex_);
        if (next_ != taken_.size()) return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    waitWhileEmpty(lock);
}

bool LinuxMessageQueue::put(void* item, bool) {
    std::unique_lock<std::mutex> lock = acquire();
    const bool wasEmpty = ring_.isEmpty();
    const bool taken = ring_.put(item);
    // The ring's slots were last read by the consumer, which takes them all
    // at once: the line of the slots a few puts ahead is asked for now, so
    // that a later put does not wait for it under the lock.
    ring_.prefetchSlot(kSlotsAhead);
    noteCount();
    const bool wakes = taken && wasEmpty && emptyWaiters_ > 0;
    if (!wakes) return taken;
    WakeBatch* batch = tBatch;
    while (batch != nullptr && batch->outer_ != nullptr) batch = batch->outer_;
    if (batch != nullptr && batch->note(this)) return taken;
    // Woken after the unlock, the consumer finds the lock free; the
    // destructor waits for the notification to be out.
    notifying_.fetch_add(1, std::memory_order_relaxed);
    lock.unlock();
    wake();
    return taken;
}

void LinuxMessageQueue::wake() {
    wakes_.fetch_add(1, std::memory_order_relaxed);
    notEmpty_.notify_all();
    notifying_.fetch_sub(1, std::memory_order_release);
}

bool LinuxMessageQueue::hasSleeper() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return emptyWaiters_ > 0;
}

bool LinuxMessageQueue::put(void* item, const IExfEventGenerationParams* params) {
    return put(item, params ? params->getFromInterrupt() : false);
}

void LinuxMessageQueue::visit(Visitor visitor, void* context) {
    std::lock_guard<std::mutex> taking(takeMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    visitAll(visitor, context);
}

void LinuxMessageQueue::noteCount() { queued_.store(ring_.getCount(), std::memory_order_relaxed); }

bool LinuxMessageQueue::watchWhileEmpty() const { return watchUntil(pace_->now() + kWatch, false); }

bool LinuxMessageQueue::watchUntil(std::chrono::steady_clock::time_point until, bool yielding) const {
    do {
        for (int i = 0; i < 16; ++i) {
            if (queued_.load(std::memory_order_relaxed) != 0) return true;
            relax();
        }
        // The producer may wait for this core. Other threads took it when the
        // yield came back late: asleep, the consumer is woken ahead of them.
        if (yielding && !pace_->yield()) return false;
    } while (pace_->now() < until);
    return false;
}

void LinuxMessageQueue::gatherWhileStreaming() {
    const int queued = queued_.load(std::memory_order_relaxed);
    if (!canWatch() || queued >= kGatheredItems) return;
    if (!streaming_) return;
    if (takesBeforeGather_ > 0) {
        --takesBeforeGather_;
        return;
    }
    // Neither the count nor the lock is looked at meanwhile: each look would
    // take their lines from the producer.
    const std::chrono::steady_clock::time_point until = pace_->now() + kGather;
    do {
        for (int i = 0; i < 8; ++i) relax();
    } while (pace_->now() < until);
    if (queued_.load(std::memory_order_relaxed) != queued) {
        takesAfterVainGather_ = kTakesAfterVainGather;
        return;
    }
    takesBeforeGather_ = takesAfterVainGather_;
    takesAfterVainGather_ = std::min(2 * takesAfterVainGather_, kMostTakesAfterVainGathers);
}

bool LinuxMessageQueue::endDispatchLocked() {
    inDispatch_ = nullptr;
    if (idleWaiters_ == 0) return false;
    idle_.notify_all();
    return true;
}

void* LinuxMessageQueue::take(bool wait, KeyOf keyOf) {
    for (;;) {
        {
            std::unique_lock<std::mutex> taking(takeMutex_);
            // Cancellers that waited for the dispatch go first: the next item
            // may be theirs again.
            if (endDispatchLocked()) idle_.wait(taking, [this] { return idleWaiters_ == 0; });
            void* item = nullptr;
            if (next_ != taken_.size()) {
                item = taken_[next_++];
            } else if (!wait || queued_.load(std::memory_order_relaxed) != 0) {
                // A waiting consumer that sees nothing queued leaves the lock
                // to the producers; the wait below looks again under it.
                if (wait) gatherWhileStreaming();
                std::unique_lock<std::mutex> lock = acquire();
                item = takeOldest();
            }
            if (item != nullptr) {
                // The next item was written by a producer on another core:
                // its line can arrive while this one is dispatched.
                if (next_ != taken_.size()) __builtin_prefetch(taken_[next_], 1, 3);
                inDispatch_ = keyOf(item);
                return item;
            }
            if (!wait) return nullptr;
        }
        // Empty: wait for a put without the consumer's lock, so that
        // cancellers are not held up meanwhile.
        bool watch = false;
        {
            std::lock_guard<std::mutex> taking(takeMutex_);
            if (sleepsBeforeWatch_ > 0) {
                --sleepsBeforeWatch_;
            } else {
                watch = canWatch();
            }
        }
        if (watch && !watchWhileEmpty()) {
            std::lock_guard<std::mutex> taking(takeMutex_);
            sleepsBeforeWatch_ = kSleepsAfterMiss;
        }
        std::unique_lock<std::mutex> lock = acquire();
        waitWhileEmpty(lock);
    }
}

void LinuxMessageQueue::endDispatch() {
    std::lock_guard<std::mutex> taking(takeMutex_);
    endDispatchLocked();
}

void LinuxMessageQueue::visitWhenIdle(const void* key, Visitor visitor, void* context) {
    std::unique_lock<std::mutex> taking(takeMutex_);
    const bool waits = inDispatch_ == key;
    if (waits) {
        ++idleWaiters_;
        idle_.wait(taking, [&] { return inDispatch_ != key; });
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        visitAll(visitor, context);
    }
    // The consumer waits until every canceller that waited for it has visited.
    if (waits && --idleWaiters_ == 0) idle_.notify_all();
}
