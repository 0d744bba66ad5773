#pragma once
// An operating-system thread as the framework sees it.
#include <cstdint>

#include "framework/ommemorymanager.h"

// Opaque reference to an OS thread; every handle handed out is owned by its
// receiver and goes back through OMOSFactory::waitForThreadEnd or closeHandle.
struct OMOSHandle;

class OMOSThread {
public:
    using EndFunction = void (*)(OMOSHandle* handle);

    virtual ~OMOSThread() = default;
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR

    virtual bool isCurrentThread() const = 0;
    virtual uint32_t getAffinity() = 0;
    // A new handle to the thread (owned by the caller); returns the thread id.
    virtual uint32_t getOsHandle(OMOSHandle*& handle) = 0;
    virtual uint32_t getOsThreadId() const = 0;
    // own: the function that ends the calling thread from inside; otherwise the
    // one that lets an outside thread give the thread up. handle: a new handle.
    virtual void getEndFunction(EndFunction& function, OMOSHandle*& handle, bool own) = 0;
    virtual void resume() = 0;
    virtual void setAffinity(uint32_t mask) = 0;
    virtual void setEndOnDestroy(bool endOnDestroy) = 0;
    virtual void setPriority(int priority) = 0;
    virtual void start() = 0;
    // Threads are never suspended from outside; kept for the interface.
    virtual void suspend() = 0;
    // Resumed and still running its entry (false for wrappers).
    virtual bool isRunning() const = 0;
    virtual bool isWrapper() const = 0;
};
