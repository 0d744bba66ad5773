/*
 * Runs an event loop: senders put events into the thread's queue, and execute or dispatchPending
 * takes them one at a time and hands them to their destination. Ending is itself an event, and the
 * loop stops at the second one it takes, so events queued ahead of that are still taken out and
 * released. Destruction depends on the caller: inside the loop it only requests the end, while an
 * outside caller waits for the OS thread. The one who removes the thread from the manager's
 * registry goes on to destroy it.
 */
#include "framework/omthread.h"

#include "framework/iexfreactive.h"
#include "framework/omeventqueue.h"
#include "framework/omoseventgenerationparams.h"
#include "framework/omosfactory.h"
#include "framework/omreactive.h"
#include "framework/omthreadmanager.h"

OMThread::OMThread(const char* name, int priority, int stackSize, int queueSize, bool growing) {
    setupThread(false, name, stackSize, queueSize, growing);
    // Comes after the setup because setPriority does nothing without an OS thread object.
    setPriority(priority);
}

// Adopts the calling thread instead of creating one, with a growing queue of initial size 100.
OMThread::OMThread(WrapCallingThread) { setupThread(true, nullptr, 0, 100, true); }

OMThread::~OMThread() {
    // Has to run before the queue is deleted, since it releases the events still in it.
    cleanupThread();
    delete eventQueue_;
    eventQueue_ = nullptr;
}

void OMThread::setupThread(bool wrap, const char* name, int stackSize, int queueSize, bool growing) {
    OMThreadManager* manager = OMThreadManager::instance();
    if (!manager->isRegistered(this)) manager->registerThread(this);
    OMOSFactory* factory = OMOSFactory::instance();
    osThread_.store(wrap ? factory->createWrapperThread(factory->getCurrentThreadId())
                         : factory->createThread(&OMThread::threadEntry, this, name, stackSize));
    // A queue kept from an earlier setup is used again, and the size and growth given now have no
    // effect on it.
    if (!eventQueue_) eventQueue_ = new OMEventQueue(growing, queueSize);
    resetLoopState();
    // Set last: queue() refuses events until then, so a sender does not meet a missing queue.
    setUp_.store(true);
}

void OMThread::resetLoopState() {
    running_ = true;
    endSeen_ = false;
    accepting_.store(true);
    abandoned_.store(false);
}

void OMThread::replaceOsThread(OMOSThread* osThread) {
    // The new object is in place before the old one is deleted, so a load after the exchange gets
    // the new one.
    OMOSThread* previous = osThread_.exchange(osThread);
    if (previous) {
        previous->setEndOnDestroy(false);
        delete previous;
    }
}

void OMThread::setPriority(int priority) {
    if (OMOSThread* os = osThread_.load()) os->setPriority(priority);
}

uint32_t OMThread::getOsThreadId() const {
    OMOSThread* os = osThread_.load();
    return os ? os->getOsThreadId() : 0;
}

OMOSHandle* OMThread::getOsHandle() const {
    OMOSThread* os = osThread_.load();
    if (!os) return nullptr;
    OMOSHandle* handle = nullptr;
    os->getOsHandle(handle);
    return handle;
}

bool OMThread::isOwnThread() const {
    OMOSThread* os = osThread_.load();
    return os && os->isCurrentThread();
}

void OMThread::stopDispatching() {
    // Cleared before the end event is queued: from here on dispatchEvent releases ordinary events
    // undelivered, while end-thread and termination events still get through.
    accepting_.store(false);
    OMOSEventGenerationParams params;
    queue(&endThreadEvent_, &params);
}

bool OMThread::queue(IExfEvent* event, const IExfEventGenerationParams* params) {
    if (!event || !setUp_.load()) return false;
    return eventQueue_->put(event, params);
}

void OMThread::start(bool) {
    if (OMOSThread* os = osThread_.load()) os->start();
}

int OMThread::dispatchEvent(IExfEvent* event) {
    if (!event) return 0;
    // Copied now because the event may no longer exist once its destination has handled it.
    const int16_t id = event->getId();
    const bool keptByOwner = id == OMEndThreadEventId || id == OMReactiveTerminationEventId;
    // The cast is reached only for a timeout id, as the test before it short-circuits.
    const bool cancelledTimeout = id == OMTimeoutEventId && static_cast<IExfTimeout*>(event)->isCancelled();
    if (!cancelledTimeout && id != OMCancelledEventId && (accepting_.load() || keptByOwner)) {
        IExfReactive* destination = event->getDestination();
        const int result = destination ? destination->handleEvent(event) : 0;
        // The end-thread and termination events live in their thread or object,
        // which the dispatch may have deleted.
        if (!keptByOwner) event->release();
        return result;
    }
    event->release();
    return 0;
}

void OMThread::cancelEvent(IExfEvent* event) {
    // The event keeps its place in the queue and is released without delivery when its turn comes.
    if (event) event->setId(OMCancelledEventId);
}

namespace {
// Visitor for the queue: true keeps the item, false takes it out.
bool takeBack(void* item, void* context) {
    auto* event = static_cast<IExfEvent*>(item);
    if (event->getDestination() != context) return true;
    const int16_t id = event->getId();
    // Events that live inside the object leave the queue with it.
    if (id == OMStartBehaviorEventId || id == OMReactiveTerminationEventId) return false;
    // The marked event stays queued, but without a destination it no longer points to the object,
    // and dispatchEvent just releases it.
    event->setId(OMCancelledEventId);
    event->setDestination(nullptr);
    return true;
}
}  // namespace

namespace {
bool keepOthers(void* item, void* context) { return item != context; }
}  // namespace

void OMThread::withdrawEvent(IExfEvent* event) {
    if (!event || !eventQueue_) return;
    // The loop's own thread must not wait for the destination to become idle: it may be inside
    // that very dispatch and would wait for itself. Other threads do wait.
    if (isOwnThread())
        eventQueue_->visit(&keepOthers, event);
    else
        eventQueue_->visitWhenIdle(event->getDestination(), &keepOthers, event);
}

void OMThread::expectEvent(std::chrono::steady_clock::time_point until) {
    if (setUp_.load() && eventQueue_) eventQueue_->expect(until);
}

void OMThread::cancelEvents(IExfReactive* reactive) {
    if (!reactive || !eventQueue_) return;
    // The queue takes no event while it visits, so none for the object can
    // start being dispatched after the wait.
    if (isOwnThread())
        eventQueue_->visit(&takeBack, reactive);
    else
        eventQueue_->visitWhenIdle(reactive, &takeBack, reactive);
}

IExfEvent* OMThread::takeNext(bool wait) {
    IExfEvent* event = eventQueue_->take(wait);
    // Only the loop's thread writes the count: no locked increment.
    if (event) dispatchCount_.store(dispatchCount_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return event;
}

void OMThread::dispatchTaken(IExfEvent* event) {
    if (event->getId() == OMEndThreadEventId) {
        // The first end event queues another behind whatever is waiting. A queue of end, A, B
        // becomes A, B, end: A and B are taken, and the second end event stops the loop.
        if (endSeen_) {
            running_ = false;
            // No further take follows to end this dispatch, so it is ended here.
            eventQueue_->endDispatch();
            return;
        }
        endSeen_ = true;
        stopDispatching();
    }
    // Read before the dispatch, which may release the event.
    IExfReactive* destination = event->getDestination();
    const int result = dispatchEvent(event);
    if (result == 3 && destination) destination->terminate();
}

// Works on the caller's thread and returns when the queue is empty or the loop has ended. The
// count includes events that were released undelivered.
int OMThread::dispatchPending() {
    int taken = 0;
    while (running_) {
        // A take that finds the queue empty ends the last dispatch too.
        IExfEvent* event = takeNext(false);
        if (!event) break;
        ++taken;
        dispatchTaken(event);
    }
    return taken;
}

void OMThread::waitForEvent() { eventQueue_->pend(); }

int OMThread::execute() {
    inLoop_ = true;
    while (running_) {
        if (IExfEvent* event = takeNext(true)) dispatchTaken(event);
    }
    inLoop_ = false;
    return 0;
}

void OMThread::threadEntry(void* parameter) {
    auto* thread = static_cast<OMThread*>(parameter);
    thread->execute();
    // Whoever takes the thread out of the registry destroys it; an outside
    // destroyer waits for this OS thread to leave.
    if (!OMThreadManager::instance()->unregisterThread(thread)) return;
    // Fetched into locals first, because destroyThread may delete both the OS thread object and
    // this one; the end function then needs neither.
    OMOSThread::EndFunction end = nullptr;
    OMOSHandle* handle = nullptr;
    if (OMOSThread* os = thread->osThread_.load()) {
        os->getEndFunction(end, handle, true);
        os->setEndOnDestroy(false);
    }
    // execute has cleared inLoop_ by now, so this call really destroys instead of asking for the
    // end again.
    thread->destroyThread();
    if (end) end(handle);
}

void OMThread::destroyThread() {
    if (isOwnThread()) {
        // Called from within a dispatch, so deleting now would remove the object under the running
        // loop. Only the end is requested, and threadEntry continues once execute has returned.
        if (inLoop_) {
            stopDispatching();
            return;
        }
        if (deletable_)
            delete this;
        else
            cleanupThread();
        return;
    }
    // Failing to unregister means someone else has claimed the thread, so this caller leaves it
    // alone.
    if (!OMThreadManager::instance()->unregisterThread(this)) return;
    destroyClaimed();
}

void OMThread::destroyClaimed() {
    if (!stopAndWaitForEnd(kEndWaitMs)) {
        // The object is kept, since the OS thread may still be using it.
        abandon();
        return;
    }
    if (deletable_)
        delete this;
    else
        cleanupThread();
}

bool OMThread::isRunningOsThread() const {
    OMOSThread* os = osThread_.load();
    // Leaves out wrapped threads, and the calling thread, which could not wait for its own end.
    return os && !os->isWrapper() && os->isRunning() && !os->isCurrentThread();
}

bool OMThread::stopAndWaitForEnd(int32_t ms) {
    // Obtained before the end is requested, while the thread still counts as running. Null means
    // there is nothing to wait for.
    OMOSHandle* handle = isRunningOsThread() ? getOsHandle() : nullptr;
    stopDispatching();
    if (!handle) return true;
    OMOSFactory* factory = OMOSFactory::instance();
    if (factory->waitForThreadEnd(handle, ms)) return true;
    factory->closeHandle(handle);
    return false;
}

void OMThread::abandon() {
    abandoned_.store(true);
    OMReactive::notifyError("Thread did not end in time and is abandoned\n");
}

void OMThread::releaseQueuedEvents() {
    while (IExfEvent* event = eventQueue_->get()) event->release();
}

void OMThread::cleanupThread() {
    // The result does not matter: a destroyer has already removed the thread, while a direct
    // delete has not.
    OMThreadManager::instance()->unregisterThread(this);
    // Cleared before the queue is drained below, so queue() turns later events away.
    setUp_.store(false);
    accepting_.store(false);
    // The exchange lets a second cleanup, such as the destructor's after destroyThread, find null
    // and not delete twice.
    OMOSThread* os = osThread_.exchange(nullptr);
    if (os) {
        // On the thread's own call the flag stays as it was, for example the false set in
        // threadEntry, where code still has to run after this.
        if (!os->isCurrentThread()) os->setEndOnDestroy(true);
        delete os;
    }
    // The queue stays with a thread that is not deleted, so late senders
    // still find it; it is set up again when the thread is.
    if (eventQueue_) releaseQueuedEvents();
}
