/*
 * Declares the factory that gives the framework its Linux threads, queues, locks and timers. Apart
 * from the simulated tick timer, which is null, each create method returns a new object that the
 * caller must delete.
 */
#pragma once
// The framework's operating-system factory on the platform layer.
#include "framework/omosfactory.h"

class LinuxOSFactory : public OMOSFactory {
public:
    OMOSEventFlag* createEventFlag() override;
    OMOSTimer* createSimulatedTickTimer(OMTickCallback callback, void* parameter) override;
    OMOSMessageQueue* createMessageQueue(bool growing, int size) override;
    OMOSMutex* createMutex() override;
    OMOSSemaphore* createSemaphore(int unused, int initialCount, int limit, const char* name) override;
    OMOSThread* createThread(ThreadEntry entry, void* parameter, const char* name, int stackSize) override;
    OMOSTimer* createTickTimer(int32_t tickMs, OMTickCallback callback, void* parameter) override;
    OMOSThread* createWrapperThread(uint32_t threadId) override;
    void sleep(int32_t ms) override;
    uint32_t getCurrentThreadId() override;
    // True means the handle has been closed and must not be used again; false leaves it with the
    // caller.
    bool waitForThreadEnd(OMOSHandle* handle, int32_t ms) override;
    void closeHandle(OMOSHandle* handle) override;
};
