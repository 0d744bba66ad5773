/*
 * Closes thread handles on a separate thread, because a thread cannot wait for its own end.
 * closeHandle wraps the handle in an event and sends it; the Closing state takes it out and passes
 * it to the callback, which waits for the thread. Until instance() has run, gCloser is null and
 * handles are refused.
 */
#include "framework/omhandlecloser.h"

#include <atomic>

#include "framework/omosfactory.h"
#include "framework/omthreadmanager.h"

namespace {
std::atomic<OMHandleCloser*> gCloser{nullptr};
constexpr const char* kCloserThreadName = "_omCloseHandle";
}  // namespace

OMHandleCloser::CloserThread::CloserThread() : OMThread(kCloserThreadName, 0, 0, 100, true) { setDeletable(false); }

void OMHandleCloser::CloserThread::setUpAgain() {
    // The thread is set up anew only when its former OS thread, registration and queue intake are
    // all gone; otherwise a live thread would be set up twice.
    if (!hasOsThread() && !OMThreadManager::instance()->isRegistered(this) && !isAccepting()) {
        setupThread(false, kCloserThreadName, 0, 100, true);
        setDeletable(false);
    }
}

OMHandleCloser::OMHandleCloser(CloseCallback closeCallback) : OMReactive(nullptr), closeCallback_(closeCallback) {
    setThread(&thread_, true);
    auto closing = chart_.leaf("Closing");
    chart_.on<OMCloseHandleEvent>(OMCloseHandleEventId, closing).action(&OMHandleCloser::close);
    setRootState(chart_.getRoot());
}

OMHandleCloser* OMHandleCloser::instance(CloseCallback closeCallback) {
    if (OMHandleCloser* closer = gCloser.load()) return closer;
    // Never destroyed: ending threads may still hand their handles over.
    static OMHandleCloser* const closer = new OMHandleCloser(closeCallback);
    gCloser.store(closer);
    return closer;
}

OMHandleCloser* OMHandleCloser::getHandleCloser() { return gCloser.load(); }

void OMHandleCloser::ensureCloserThread() {
    if (OMHandleCloser* closer = gCloser.load()) closer->thread_.setUpAgain();
}

void OMHandleCloser::startHandleCloser() {
    OMHandleCloser* closer = instance(&OMHandleCloser::closeHandleWhenEnded);
    // Must come before startBehavior(), which starts this thread.
    ensureCloserThread();
    closer->startBehavior();
}

bool OMHandleCloser::closeHandle(OMOSHandle* handle) {
    OMHandleCloser* closer = gCloser.load();
    if (!closer || !handle) return false;
    auto* event = new OMCloseHandleEvent(handle);
    if (closer->send(event)) return true;
    // Takes the handle back first, since deleting the event would otherwise close it while the
    // caller is told to keep it.
    event->takeHandle();
    delete event;
    return false;
}

void OMHandleCloser::closeHandleWhenEnded(OMOSHandle* handle) {
    OMOSFactory* factory = OMOSFactory::instance();
    // A successful wait has already closed the handle. Only a failed one, as for a wrapper, leaves
    // it to be closed here.
    if (!factory->waitForThreadEnd(handle, -1)) factory->closeHandle(handle);
}

bool OMHandleCloser::startBehavior() {
    const bool started = OMReactive::startBehavior();
    if (started) thread_.start(false);
    return started;
}

void OMHandleCloser::close(OMCloseHandleEvent& event) {
    if (OMOSHandle* handle = event.takeHandle()) closeCallback_(handle);
}
