#include "framework/omreactive.h"

#include <cstdio>

#include "fatal/assertionfailed.h"
#include "framework/omcomponentstate.h"
#include "framework/ommainthread.h"
#include "framework/omoseventgenerationparams.h"
#include "framework/omthreadmanager.h"
#include "framework/omtimeout.h"
#include "framework/omtimeouthandle.h"
#include "framework/omtimermanager.h"

OMReactive::OMReactive(OMThread* thread) { setThread(thread, false); }

OMReactive::~OMReactive() {
    setFlag(kTerminating);
    if (OMTimerManager* timers = OMTimerManager::instance()) timers->cancelTimeoutsOf(this);
    // A thread that ended already took its queue down with it.
    if (thread_ && OMThreadManager::instance()->isRegistered(thread_)) thread_->cancelEvents(this);
    thread_ = nullptr;
    currentEvent_ = nullptr;
    rootState_ = nullptr;
}

void OMReactive::withdrawEvent(IExfEvent* event) {
    // A thread that ended already took its queue down with it.
    if (thread_ && OMThreadManager::instance()->isRegistered(thread_)) thread_->withdrawEvent(event);
}

void OMReactive::setThread(OMThread* thread, bool ownsThread) {
    if (thread != thread_) {
        ownsThread_ = ownsThread;
        assignThread(thread);
    }
    if (!thread_) assignThread(OMMainThread::instance(true));
}

void OMReactive::notifyError(const char* text) {
    if (!text) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

bool OMReactive::send(IExfEvent* event) { return sendWithParams(event, &OMOSEventGenerationParams::defaultParams()); }

void OMReactive::post(IExfEvent* event, OMCallSite where) {
    if (!send(event)) assertionFailedAt(where.file, where.line);
}

bool OMReactive::sendWithParams(IExfEvent* event, const IExfEventGenerationParams* params) {
    if (!event) return false;
    bool queued = false;
    OMThread* thread = thread_;
    if ((!isTerminating() || event->isTypeOf(OMReactiveTerminationEventId)) && thread) {
        event->setDestination(this);
        queued = thread->queue(event, params);
    }
    if (!queued) onEventLost(event);
    return queued;
}

void OMReactive::setShouldTerminate() { setFlag(kShouldTerminate); }

void OMReactive::terminate() {
    setFlag(kTerminating);
    if (ownsThread_ && thread_)
        thread_->stopDispatching();
    else
        send(&terminationEvent_);
}

int OMReactive::handleEvent(IExfEvent* event) {
    if (isTerminating()) return terminationStep(event);
    if (hasFlag(kShouldTerminate) && hasFlag(kShouldDelete)) return Consumed;
    const int result = takeEvent(event);
    return shouldTerminate() ? AskedToTerminate : result;
}

int OMReactive::terminationStep(IExfEvent* event) {
    if (event && event->isTypeOf(OMReactiveTerminationEventId) && hasFlag(kShouldDelete)) {
        if (!hasFlag(kTerminationResent) || busy_ || deletionHolds_ > 0) {
            // Once more behind everything queued meanwhile, and again while a dispatch or a
            // nested event loop of the object's own is still on the stack below.
            setFlag(kTerminationResent);
            send(&terminationEvent_);
        } else {
            delete this;
        }
    }
    return Terminating;
}

int OMReactive::takeEvent(IExfEvent* event) {
    if (hasFlag(kNullStepsAtStart)) {
        clearFlag(kNullStepsAtStart);
        busy_ = true;
        runNullTransitions();
        busy_ = false;
    }
    if (event->isTypeOf(OMStartBehaviorEventId)) return Consumed;
    if (busy_) {
        onEventNotConsumed(event, 0);
        return NotConsumed;
    }
    busy_ = true;
    currentEvent_ = event;
    const int result = rootStateDispatch();
    if (getNullConfigCount() != 0) runNullTransitions();
    if (result == NotConsumed) onEventNotConsumed(event, 1);
    currentEvent_ = nullptr;
    busy_ = false;
    return result;
}

void OMReactive::runNullTransitions() {
    IExfEvent* saved = currentEvent_;
    OMNullEvent nullEvent;
    currentEvent_ = &nullEvent;
    int step = 0;
    while (getNullConfigCount() != 0) {
        ++step;
        if (step > kMaxNullSteps) break;
        if (isTerminating()) break;
        if (rootStateDispatch() == NotConsumed) break;
    }
    currentEvent_ = saved;
    if (step > kMaxNullSteps) {
        clearFlag(kNullCountMask);
        notifyError("Exception - Infinite Loop of null transitions found\n");
    }
}

void OMReactive::pushNullConfig() {
    if ((flags_.load() & kNullCountMask) == kNullCountMask) {
        notifyError("overflow in OMReactive too many active Null Configs\n");
        return;
    }
    flags_.fetch_add(1);
}

void OMReactive::popNullConfig() {
    if ((flags_.load() & kNullCountMask) == 0) {
        notifyError("underflow in OMReactive less then 0 Null Configs\n");
        return;
    }
    flags_.fetch_sub(1);
}

bool OMReactive::startBehavior() {
    if (isTerminating()) return false;
    if (!hasFlag(kBehaviorStarted)) {
        setFlag(kBehaviorStarted);
        rootStateEnterDefault();
        if (getNullConfigCount() != 0) {
            // The null transitions run on the object's own thread.
            setFlag(kNullStepsAtStart);
            send(&startBehaviorEvent_);
        }
    }
    if (shouldTerminate()) {
        terminate();
        return false;
    }
    return true;
}

void OMReactive::takeEventAndCleanUp(IExfEvent* event) {
    event->setSynchronous(true);
    takeEvent(event);
    if (hasFlag(kShouldTerminate) && hasFlag(kShouldDelete)) delete this;
}

OMTimeout* OMReactive::scheduleTimeout(int32_t delayMs, OMState*) { return scheduleTimeoutOf(delayMs, false); }

OMTimeout* OMReactive::scheduleExactTimeout(int32_t delayMs) { return scheduleTimeoutOf(delayMs, true); }

OMTimeout* OMReactive::scheduleTimeoutOf(int32_t delayMs, bool exact) {
    OMTimerManager* timers = OMTimerManager::instance();
    if (!timers || !timers->isInitialized()) return nullptr;
    auto* timeout = new OMTimeout(this, delayMs);
    timeout->setExact(exact);
    if (!timers->schedule(timeout)) {
        // Stopped meanwhile by the framework's end: none would have come.
        if (!timers->isInitialized())
            delete timeout;
        else
            onTimeoutLost(timeout);
        return nullptr;
    }
    return timeout;
}

void OMReactive::onTimeoutLost(OMTimeout* timeout) {
    delete timeout;
    notifyError("Could not create timeout. It is lost\n");
}

void OMReactive::cancelTimeout(OMTimeout*& timeout) {
    if (!timeout) return;
    timeout->cancel();
    timeout = nullptr;
}

bool OMReactive::forgetTimeout(OMTimeout* timeout) {
    for (OMTimeoutHandle* handle = timeoutHandles_; handle != nullptr; handle = handle->next_) {
        if (handle->forget(timeout)) return true;
    }
    return false;
}

void OMReactive::addTimeoutHandle(OMTimeoutHandle* handle) {
    handle->next_ = timeoutHandles_;
    timeoutHandles_ = handle;
}

void OMReactive::removeTimeoutHandle(OMTimeoutHandle* handle) {
    for (OMTimeoutHandle** link = &timeoutHandles_; *link != nullptr; link = &(*link)->next_) {
        if (*link == handle) {
            *link = handle->next_;
            return;
        }
    }
}

void OMReactive::rootStateEnterDefault() {
    if (rootState_ && !rootState_->getActiveLeaf()) rootState_->enterDefault();
}

int OMReactive::rootStateDispatch() {
    if (isTerminating() || !rootState_) return NotConsumed;
    OMState* leaf = rootState_->getActiveLeaf();
    return leaf ? leaf->handleTrigger() : NotConsumed;
}
