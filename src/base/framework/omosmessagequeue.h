#pragma once
// Queue of items between threads, with a wait for "not empty".
#include "framework/ommemorymanager.h"

class IExfEventGenerationParams;
template <class T>
class OMList;

class OMOSMessageQueue {
public:
    // Called for each queued item under the queue's lock; false removes it.
    using Visitor = bool (*)(void* item, void* context);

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
};
