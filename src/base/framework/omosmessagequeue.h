#pragma once
// Queue of items between threads, with a wait for "not empty".
#include <chrono>

#include "framework/ommemorymanager.h"

class IExfEventGenerationParams;
template <class T>
class OMList;

class OMOSMessageQueue {
public:
    // Called for each queued item under the queue's lock; false removes it.
    using Visitor = bool (*)(void* item, void* context);
    // The key under which a taken item is being dispatched (its destination).
    using KeyOf = const void* (*)(void* item);

    virtual ~OMOSMessageQueue() = default;
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR
    virtual void* get() = 0;
    virtual void getMessageList(OMList<void*>& list) = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isFull() const = 0;
    virtual void pend() = 0;
    virtual bool put(void* item, bool fromInterrupt) = 0;
    virtual bool put(void* item, const IExfEventGenerationParams* params) = 0;
    virtual void visit(Visitor visitor, void* context) = 0;

    // The hand-off to the queue's one consumer. take ends
    // the dispatch of the item the consumer took before, then takes the oldest
    // item (waiting while the queue is empty when wait is set, none otherwise)
    // and records keyOf(item) as being dispatched until the next take or
    // endDispatch.
    virtual void* take(bool wait, KeyOf keyOf) = 0;
    virtual void endDispatch() = 0;
    // Waits while an item of key is being dispatched, then visits the queued
    // items under the same lock, so that none of them is taken in between.
    virtual void visitWhenIdle(const void* key, Visitor visitor, void* context) = 0;
    // An item is due to be put shortly before until: the consumer, should it
    // find the queue empty before then, watches it instead of sleeping, and
    // one that sleeps now is woken to watch. A queue may ignore the hint.
    virtual void expect(std::chrono::steady_clock::time_point until) { (void)until; }
};
