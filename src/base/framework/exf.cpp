#include "framework/exf.h"

#include <atomic>

#include "framework/omhandlecloser.h"
#include "framework/ommainthread.h"
#include "framework/ommemorymanager.h"
#include "framework/omthreadmanager.h"
#include "framework/omtimermanager.h"

namespace {
std::atomic<bool> gEnding{false};
std::atomic<bool> gFactorySet{false};
std::atomic<IExfTickTimerFactory*> gFactory{nullptr};
}  // namespace

bool EXF::initialize(int tickMs, int maxTimers, bool realTime) {
    // A framework built again after an end ticks again.
    gEnding.store(false);
    OMTimerManager::initializeTimerManager(tickMs ? tickMs : 100, maxTimers ? maxTimers : 100, realTime);
    setTickTimerFactory(nullptr);
    OMMainThread::instance(true);
    OMHandleCloser::startHandleCloser();
    return true;
}

void EXF::start(bool fork, int stackSize) {
    OMMainThread::setStackSize(stackSize);
    OMMainThread::instance(true)->start(fork);
}

void EXF::end() {
    setEnding();
    OMThreadManager* threads = OMThreadManager::instance();
    OMHandleCloser* closer = OMHandleCloser::getHandleCloser();
    OMThread* closerThread = closer ? closer->getCloserThread() : nullptr;

    // The timers stop before any thread ends: an ended thread deletes itself,
    // and a timeout due later would still be sent through the objects bound to
    // it. Deleting the tick timer waits for a tick in progress; timeouts asked
    // for afterwards are refused.
    if (OMTimerManager* timers = OMTimerManager::instance()) timers->stop();
    OMThread* own = threads->endOtherThreads(closerThread);
    if (closerThread && closerThread->hasOsThread()) {
        if (!closerThread->stopAndWaitForEnd(OMThread::kEndWaitMs)) closerThread->abandon();
    }
    // Called from a framework thread's handler, that thread ends after it.
    if (own) own->destroyThread();

    OMThread* ownAfter = threads->destroyAllThreads();
    if (OMThread* mainThread = OMMainThread::instance(false)) mainThread->destroyThread();
    if (ownAfter) ownAfter->destroyThread();

    OMMainThread::clearInstance();
    OMMemoryManager::clearHook();
    gFactory.store(nullptr);
    gFactorySet.store(false);
}

bool EXF::setTickTimerFactory(IExfTickTimerFactory* factory) {
    bool expected = false;
    if (!gFactorySet.compare_exchange_strong(expected, true)) return false;
    gFactory.store(factory);
    return true;
}

IExfTickTimerFactory* EXF::getTickTimerFactory() { return gFactory.load(); }

bool EXF::isEnding() { return gEnding.load(); }

void EXF::setEnding() { gEnding.store(true); }
