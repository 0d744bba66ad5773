#include "framework/ommainthread.h"

#include <atomic>

#include "framework/omosfactory.h"
#include "framework/omthreadmanager.h"

namespace {
std::atomic<OMMainThread*> gMainThread{nullptr};
std::atomic<int> gStackSize{0};
}  // namespace

OMMainThread::OMMainThread() : OMThread(WrapCallingThread{}) { setDeletable(false); }

OMThread* OMMainThread::instance(bool create) {
    OMMainThread* recorded = gMainThread.load();
    if (recorded || !create) return recorded;
    // Never deleted.
    static OMMainThread* const singleton = new OMMainThread();
    gMainThread.store(singleton);
    singleton->reinitialize();
    return singleton;
}

void OMMainThread::clearInstance() { gMainThread.store(nullptr); }

void OMMainThread::setStackSize(int stackSize) { gStackSize.store(stackSize); }

void OMMainThread::reinitialize() {
    if (!hasOsThread() && !OMThreadManager::instance()->isRegistered(this) && !isAccepting())
        setupThread(true, nullptr, 0, 100, true);
}

void OMMainThread::start(bool fork) {
    if (!fork) {
        execute();
        return;
    }
    // Already running on an OS thread of its own.
    if (isRunningOsThread()) return;
    OMOSThread* os =
        OMOSFactory::instance()->createThread(&OMThread::threadEntry, this, "mainThread", gStackSize.load());
    replaceOsThread(os);
    os->resume();
}

void OMMainThread::destroyThread() {
    if (isOwnThread()) {
        OMThread::destroyThread();
        return;
    }
    if (isAbandoned()) return;
    if (!stopAndWaitForEnd(kEndWaitMs)) {
        abandon();
        return;
    }
    cleanupThread();
}
