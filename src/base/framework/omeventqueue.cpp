/*
 * Forwards a thread's event traffic to the message queue made by the OS factory, turning its
 * untyped items back into events. The wrapper owns that queue. If the factory gave none, each call
 * does nothing or returns a neutral result.
 */
#include "framework/omeventqueue.h"

#include "framework/iexfevent.h"
#include "framework/omosfactory.h"

namespace {
// Lets the untyped queue learn an event's destination. Items must have been stored as IExfEvent
// pointers, as put does, for the cast to hold.
const void* destinationOf(void* item) { return static_cast<IExfEvent*>(item)->getDestination(); }
}  // namespace

OMEventQueue::OMEventQueue(bool growing, int size)
    : queue_(OMOSFactory::instance()->createMessageQueue(growing, size)) {}

OMEventQueue::~OMEventQueue() { delete queue_; }

IExfEvent* OMEventQueue::get() { return queue_ ? static_cast<IExfEvent*>(queue_->get()) : nullptr; }

void OMEventQueue::getMessageList(OMList<void*>& list) {
    if (queue_) queue_->getMessageList(list);
}

bool OMEventQueue::isEmpty() const { return queue_ ? queue_->isEmpty() : true; }

// A missing queue is both empty and full, which matches put() returning false.
bool OMEventQueue::isFull() const { return queue_ ? queue_->isFull() : true; }

void OMEventQueue::pend() {
    if (queue_) queue_->pend();
}

bool OMEventQueue::put(IExfEvent* event, const IExfEventGenerationParams* params) {
    return queue_ ? queue_->put(event, params) : false;
}

void OMEventQueue::visit(OMOSMessageQueue::Visitor visitor, void* context) {
    if (queue_) queue_->visit(visitor, context);
}

IExfEvent* OMEventQueue::take(bool wait) {
    return queue_ ? static_cast<IExfEvent*>(queue_->take(wait, &destinationOf)) : nullptr;
}

void OMEventQueue::endDispatch() {
    if (queue_) queue_->endDispatch();
}

void OMEventQueue::expect(std::chrono::steady_clock::time_point until) {
    if (queue_) queue_->expect(until);
}

void OMEventQueue::visitWhenIdle(const void* destination, OMOSMessageQueue::Visitor visitor, void* context) {
    if (queue_) queue_->visitWhenIdle(destination, visitor, context);
}
