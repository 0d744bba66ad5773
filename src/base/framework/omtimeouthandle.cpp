#include "framework/omtimeouthandle.h"

#include "framework/omreactive.h"
#include "framework/omtimeout.h"

OMTimeoutHandle::OMTimeoutHandle(OMReactive* owner) : owner_(owner) { owner_->addTimeoutHandle(this); }

OMTimeoutHandle::~OMTimeoutHandle() {
    cancel();
    owner_->removeTimeoutHandle(this);
}

bool OMTimeoutHandle::schedule(int32_t delayMs, bool exact) {
    cancel();
    OMTimeout* timeout = exact ? owner_->scheduleExactTimeout(delayMs) : owner_->scheduleTimeout(delayMs, nullptr);
    timeout_.store(timeout, std::memory_order_release);
    return timeout != nullptr;
}

void OMTimeoutHandle::cancel() {
    if (OMTimeout* timeout = timeout_.exchange(nullptr, std::memory_order_acq_rel)) timeout->cancel();
}

bool OMTimeoutHandle::is(const IExfEvent* event) const {
    return event != nullptr && event == static_cast<const IExfEvent*>(timeout_.load(std::memory_order_acquire));
}

bool OMTimeoutHandle::take(const IExfEvent* event) {
    if (!is(event)) return false;
    timeout_.store(nullptr, std::memory_order_release);
    return true;
}

bool OMTimeoutHandle::forget(OMTimeout* timeout) {
    OMTimeout* expected = timeout;
    return timeout != nullptr && timeout_.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}
