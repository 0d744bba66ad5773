#pragma once
// The framework's only way to the operating system.
#include <cstdint>

#include "framework/iexfticktimerfactory.h"
#include "framework/omosthread.h"

class OMOSEventFlag;
class OMOSMessageQueue;
class OMOSMutex;
class OMOSSemaphore;
class OMOSTimer;

class OMOSFactory {
public:
    using ThreadEntry = void (*)(void* parameter);

    virtual ~OMOSFactory() = default;
    static OMOSFactory* instance();

    virtual OMOSEventFlag* createEventFlag() = 0;
    virtual OMOSTimer* createSimulatedTickTimer(OMTickCallback callback, void* parameter) = 0;
    virtual OMOSMessageQueue* createMessageQueue(bool growing, int size) = 0;
    virtual OMOSMutex* createMutex() = 0;
    virtual OMOSSemaphore* createSemaphore(int unused, int initialCount, int limit, const char* name) = 0;
    // Created suspended; stackSize 0 is the default.
    virtual OMOSThread* createThread(ThreadEntry entry, void* parameter, const char* name, int stackSize) = 0;
    virtual OMOSTimer* createTickTimer(int32_t tickMs, OMTickCallback callback, void* parameter) = 0;
    // Wraps the calling thread (threadId 0: the caller's id).
    virtual OMOSThread* createWrapperThread(uint32_t threadId) = 0;
    virtual void sleep(int32_t ms) = 0;
    virtual uint32_t getCurrentThreadId() = 0;
    // Waits up to ms (-1: no limit) for the thread to end; when it ended the
    // handle is closed and the answer is true, otherwise the handle stays open.
    // A thread never ends while its own caller waits for it: false at once.
    virtual bool waitForThreadEnd(OMOSHandle* handle, int32_t ms) = 0;
    virtual void closeHandle(OMOSHandle* handle) = 0;
};
