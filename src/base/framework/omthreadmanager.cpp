#include "framework/omthreadmanager.h"

#include "framework/exf.h"
#include "framework/ommainthread.h"
#include "framework/omosfactory.h"
#include "framework/omthread.h"

OMThreadManager* OMThreadManager::instance() {
    // Never destroyed: threads may unregister during process exit.
    static OMThreadManager* const manager = new OMThreadManager();
    return manager;
}

void OMThreadManager::registerThread(OMThread* thread) {
    OMResourceGuard<OMProtected> guard(lock_);
    if (!threads_.contains(thread)) threads_.add(thread);
}

bool OMThreadManager::unregisterThread(OMThread* thread) {
    OMResourceGuard<OMProtected> guard(lock_);
    return threads_.remove(thread);
}

bool OMThreadManager::isRegistered(OMThread* thread) const {
    OMResourceGuard<OMProtected> guard(lock_);
    return threads_.contains(thread);
}

OMList<OMThread*> OMThreadManager::getThreads() const {
    OMResourceGuard<OMProtected> guard(lock_);
    return threads_;
}

void OMThreadManager::visitThreads(void (*visitor)(OMThread* thread, void* context), void* context) const {
    OMResourceGuard<OMProtected> guard(lock_);
    threads_.forEach([&](OMThread* thread) { visitor(thread, context); });
}

OMThread* OMThreadManager::endOtherThreads(OMThread* except) {
    EXF::setEnding();
    OMThread* mainThread = OMMainThread::instance(false);
    OMThread* own = nullptr;
    OMList<OMOSHandle*> handles;
    {
        // Under the lock no listed thread can finish destroying itself.
        OMResourceGuard<OMProtected> guard(lock_);
        threads_.forEach([&](OMThread* thread) {
            if (!thread->isDeletable() || thread == mainThread || thread == except) return;
            if (thread->isOwnThread()) {
                own = thread;
                return;
            }
            if (thread->isRunningOsThread()) {
                if (OMOSHandle* handle = thread->getOsHandle()) handles.add(handle);
            }
            thread->stopDispatching();
        });
    }
    OMOSFactory* factory = OMOSFactory::instance();
    handles.forEach([&](OMOSHandle* handle) {
        if (!factory->waitForThreadEnd(handle, OMThread::kEndWaitMs)) factory->closeHandle(handle);
    });
    if (mainThread && mainThread != own && mainThread != except) {
        if (!mainThread->stopAndWaitForEnd(OMThread::kEndWaitMs)) mainThread->abandon();
    }
    return own;
}

OMThread* OMThreadManager::destroyAllThreads() {
    EXF::setEnding();
    OMThread* mainThread = OMMainThread::instance(false);
    OMThread* own = nullptr;
    for (;;) {
        OMThread* thread = nullptr;
        {
            OMResourceGuard<OMProtected> guard(lock_);
            if (!threads_.removeFirst(thread)) break;
        }
        // Taken out of the registry: this caller now owns its destruction.
        if (!thread->isDeletable() || thread == mainThread) continue;
        if (thread->isOwnThread())
            own = thread;
        else
            thread->destroyClaimed();
    }
    return own;
}
