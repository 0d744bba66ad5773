#pragma once
// A thread's event queue: a thin wrapper of its OS message queue.
#include "framework/ommemorymanager.h"
#include "framework/omosmessagequeue.h"

class IExfEvent;
class IExfEventGenerationParams;

class OMEventQueue {
public:
    OMEventQueue(bool growing, int size);
    ~OMEventQueue();
    OMEventQueue(const OMEventQueue&) = delete;
    OMEventQueue& operator=(const OMEventQueue&) = delete;
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR

    IExfEvent* get();
    void getMessageList(OMList<void*>& list);
    bool isEmpty() const;
    bool isFull() const;
    void pend();
    bool put(IExfEvent* event, const IExfEventGenerationParams* params);
    void visit(OMOSMessageQueue::Visitor visitor, void* context);
    // The consumer's hand-off (see OMOSMessageQueue): the event taken is
    // recorded as being dispatched to its destination until the next take.
    IExfEvent* take(bool wait);
    void endDispatch();
    // Waits while an event for destination is being dispatched, then visits.
    void visitWhenIdle(const void* destination, OMOSMessageQueue::Visitor visitor, void* context);
    // See OMOSMessageQueue::expect.
    void expect(std::chrono::steady_clock::time_point until);

private:
    OMOSMessageQueue* queue_;
};
