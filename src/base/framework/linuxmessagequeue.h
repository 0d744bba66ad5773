#pragma once
// Event queue between threads: a ring under one mutex, into which the
// producers put, with a condition for "not empty". The consumer moves all the
// ring holds at once into a list of its own, under a second mutex, and takes
// from that list until it is empty: in a flood the producers and the consumer
// then meet on the ring's lock once per batch, not once per item. The second
// mutex also guards the dispatch in progress, with a condition for "it has
// ended". Lock order: the consumer's before the ring's.
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "framework/omosmessagequeue.h"
#include "framework/omqueue.h"
#include "framework/omwatchpace.h"

class LinuxMessageQueue : public OMOSMessageQueue {
public:
    // While one lives on a thread, a put of that thread that would wake a
    // sleeping consumer notes the queue instead, and the batch's end wakes
    // every noted queue once. A tick that posts to many threads wakes them
    // only after it has posted everything due, so a consumer with several
    // items due on one tick wakes once for all of them. Batches nest: the
    // outermost one wakes.
    class WakeBatch {
    public:
        WakeBatch();
        ~WakeBatch();
        WakeBatch(const WakeBatch&) = delete;
        WakeBatch& operator=(const WakeBatch&) = delete;

    private:
        friend class LinuxMessageQueue;
        // False when the batch is full: the put then wakes at once.
        bool note(LinuxMessageQueue* queue);
        void drop(LinuxMessageQueue* queue);

        WakeBatch* outer_;
        std::array<LinuxMessageQueue*, 32> noted_{};
        std::size_t count_ = 0;
    };

    LinuxMessageQueue(bool growing, int size);
    ~LinuxMessageQueue() override;

    void* get() override;
    void getMessageList(OMList<void*>& list) override;
    bool isEmpty() const override;
    bool isFull() const override;
    void pend() override;
    bool put(void* item, bool fromInterrupt) override;
    bool put(void* item, const IExfEventGenerationParams* params) override;
    void visit(Visitor visitor, void* context) override;
    void* take(bool wait, KeyOf keyOf) override;
    void endDispatch() override;
    void visitWhenIdle(const void* key, Visitor visitor, void* context) override;
    // Ignored while the pace counts the cores as busy.
    void expect(std::chrono::steady_clock::time_point until) override;
    // The clock and yield of the consumer's watches (the process's by default);
    // set before the consumer takes.
    void setPace(OMWatchPace& pace) { pace_ = &pace; }

    // Times a put woke the consumer, and whether the consumer sleeps on the
    // queue now.
    int wakes() const { return wakes_.load(std::memory_order_relaxed); }
    // Times the consumer moved items from the ring into its own list.
    int batches() const { return batches_.load(std::memory_order_relaxed); }
    bool hasSleeper() const;

private:
    void wake();

    // The ring's lock, after a few tries without sleeping.
    std::unique_lock<std::mutex> acquire() const;
    void waitWhileEmpty(std::unique_lock<std::mutex>& lock);
    // Under both locks: the oldest item, moving the ring's items to the
    // consumer's list first when that is empty; null when both are empty.
    void* takeOldest();
    // Under both locks: visits the consumer's list, then the ring.
    void visitAll(Visitor visitor, void* context);
    // Watches the queue for a short time without the lock, before a sleep;
    // true when an item came.
    bool watchWhileEmpty() const;
    // Watches the queue without the lock until an item comes or until has
    // passed, yielding the core between looks when told; true when an item came.
    // A yield that comes back late ends the watch.
    bool watchUntil(std::chrono::steady_clock::time_point until, bool yielding) const;
    void noteCount();
    // Under the consumer's lock, with items queued: lets a stream's items
    // gather for a short time before they are taken together.
    void gatherWhileStreaming();
    // True when cancellers wait for the dispatch that ended.
    bool endDispatchLocked();

    // The object's first line holds its virtual table's address, which the
    // consumer reads at every take: kept apart from the lock, so that a put
    // does not take that line from the consumer's core and the next take
    // from the producer's.
    [[maybe_unused]] char tableGap_[64];
    // The producers' side. The padding keeps the consumer's side off its
    // cache lines: the consumer then takes its items without taking the
    // lines the producers write.
    mutable std::mutex mutex_;
    // The ring's count, written under the lock, read while watching: kept a
    // cache line apart from every other field (the queue comes from the
    // framework's allocator, which promises no more than the usual alignment),
    // so that a watching consumer does not pull the lock's line away from the
    // producers.
    [[maybe_unused]] char queuedGap_[64];
    std::atomic<int> queued_{0};
    [[maybe_unused]] char queuedPad_[60];
    // Guarded by mutex_. A put notifies only when a consumer waits.
    int emptyWaiters_ = 0;
    // Guarded by mutex_: an item is expected before this time (expect), and
    // the consumer has not yet taken up the watch for it.
    std::chrono::steady_clock::time_point expectedBy_{};
    bool expected_ = false;
    // Puts between their unlock and the end of their notification.
    std::atomic<int> notifying_{0};
    std::atomic<int> wakes_{0};
    OMQueue<void*> ring_;
    std::condition_variable notEmpty_;
    [[maybe_unused]] char pad_[64];

    // The consumer's side, guarded by takeMutex_: the items taken from the
    // ring and not yet handed out (from taken_[next_] on), and the dispatch
    // in progress. Its end notifies only when a canceller waits.
    mutable std::mutex takeMutex_;
    std::size_t next_ = 0;
    std::vector<void*> taken_;
    const void* inDispatch_ = nullptr;
    int idleWaiters_ = 0;
    // Empty queues the consumer sleeps on at once before it watches again.
    int sleepsBeforeWatch_ = 0;
    // Whether the consumer has moved items from the ring and not slept since
    // (written by the consumer's thread only), and how often it moved items.
    bool streaming_ = false;
    std::atomic<int> batches_{0};
    // Takes without a gather left after one that brought nothing, and how many
    // the next such gather leaves.
    int takesBeforeGather_ = 0;
    int takesAfterVainGather_ = 64;
    OMWatchPace* pace_ = &OMWatchPace::process();
    std::condition_variable idle_;
};
