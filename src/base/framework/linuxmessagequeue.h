#pragma once
// Event queue between threads: a ring under one mutex, with a condition for
// "not empty" and one for "the dispatch in progress has ended".
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "framework/omosmessagequeue.h"
#include "framework/omqueue.h"

class LinuxMessageQueue : public OMOSMessageQueue {
public:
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

private:
    void waitWhileEmpty(std::unique_lock<std::mutex>& lock);
    // Watches the queue for a short time without the lock, before a sleep;
    // true when an item came.
    bool watchWhileEmpty() const;
    void noteCount();
    // True when cancellers wait for the dispatch that ended.
    bool endDispatchLocked();

    OMQueue<void*> ring_;
    mutable std::mutex mutex_;
    std::condition_variable notEmpty_;
    std::condition_variable idle_;
    // Guarded by mutex_. A put notifies only when a consumer waits, and the
    // end of a dispatch only when a canceller waits.
    int emptyWaiters_ = 0;
    int idleWaiters_ = 0;
    // Empty queues the consumer sleeps on at once before it watches again.
    int sleepsBeforeWatch_ = 0;
    const void* inDispatch_ = nullptr;
    // Puts between their unlock and the end of their notification.
    std::atomic<int> notifying_{0};
    // The ring's count, written under the lock, read while watching.
    std::atomic<int> queued_{0};
};
