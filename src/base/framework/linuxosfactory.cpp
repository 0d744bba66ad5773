/*
 * Creates the Linux objects behind the framework's factory interface and closes thread handles.
 * Callers reach it through instance(). A handle is a counted reference to a thread's shared state,
 * and waitForThreadEnd consumes it only on success, so after false the caller still has to close
 * it.
 */
#include "framework/linuxosfactory.h"

#include "framework/linuxeventflag.h"
#include "framework/linuxmessagequeue.h"
#include "framework/linuxmutex.h"
#include "framework/linuxsemaphore.h"
#include "framework/linuxthread.h"
#include "framework/linuxtimer.h"
#include "platform/clock.h"
#include "platform/thread.h"

OMOSFactory* OMOSFactory::instance() {
    // The static is initialised once even when threads race here. It is never deleted, so threads
    // that end late can still call it.
    static OMOSFactory* const factory = new LinuxOSFactory();
    return factory;
}

OMOSEventFlag* LinuxOSFactory::createEventFlag() { return new LinuxEventFlag(); }

// There is no simulated tick here: callers get null.
OMOSTimer* LinuxOSFactory::createSimulatedTickTimer(OMTickCallback, void*) { return nullptr; }

OMOSMessageQueue* LinuxOSFactory::createMessageQueue(bool growing, int size) {
    return new LinuxMessageQueue(growing, size);
}

OMOSMutex* LinuxOSFactory::createMutex() { return new LinuxMutex(); }

OMOSSemaphore* LinuxOSFactory::createSemaphore(int, int initialCount, int limit, const char*) {
    return new LinuxSemaphore(initialCount, limit);
}

OMOSThread* LinuxOSFactory::createThread(ThreadEntry entry, void* parameter, const char* name, int stackSize) {
    return new LinuxThread(entry, parameter, name, stackSize);
}

OMOSTimer* LinuxOSFactory::createTickTimer(int32_t tickMs, OMTickCallback callback, void* parameter) {
    return new LinuxTimer(tickMs, callback, parameter);
}

OMOSThread* LinuxOSFactory::createWrapperThread(uint32_t threadId) { return new LinuxThread(threadId); }

// Negative times become 0, so -5 does not turn into a huge unsigned sleep.
void LinuxOSFactory::sleep(int32_t ms) { platform::clock::sleepMs(ms < 0 ? 0 : static_cast<uint32_t>(ms)); }

uint32_t LinuxOSFactory::getCurrentThreadId() { return platform::Thread::currentId(); }

bool LinuxOSFactory::waitForThreadEnd(OMOSHandle* handle, int32_t ms) {
    if (!handle || !handle->state) return false;
    LinuxThreadState& state = *handle->state;
    // A wrapped thread's end cannot be observed, and no thread ends while it waits for itself.
    if (!LinuxThread::isWaitable(state)) return false;
    // On a timeout the handle stays valid, so the caller may wait again.
    if (!LinuxThread::waitEnded(state, ms)) return false;
    closeHandle(handle);
    return true;
}

void LinuxOSFactory::closeHandle(OMOSHandle* handle) { delete handle; }
