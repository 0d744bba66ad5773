#include "framework/linuxmessagequeue.h"

#include "framework/iexfeventgenerationparams.h"
#include "framework/omlist.h"

LinuxMessageQueue::LinuxMessageQueue(bool growing, int size) : ring_(growing, size) {}

void* LinuxMessageQueue::get() {
    std::lock_guard<std::mutex> lock(mutex_);
    void* item = nullptr;
    if (ring_.get(item) && ring_.isEmpty()) notEmpty_.reset();
    return item;
}

void LinuxMessageQueue::getMessageList(OMList<void*>& list) {
    std::lock_guard<std::mutex> lock(mutex_);
    ring_.filter([&](void* item) {
        list.add(item);
        return true;
    });
}

bool LinuxMessageQueue::isEmpty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ring_.isEmpty();
}

bool LinuxMessageQueue::isFull() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ring_.isFull();
}

void LinuxMessageQueue::pend() {
    while (isEmpty()) notEmpty_.wait(platform::EventFlag::kInfinite);
}

bool LinuxMessageQueue::put(void* item, bool) {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool wasEmpty = ring_.isEmpty();
    const bool taken = ring_.put(item);
    if (taken && wasEmpty) notEmpty_.signal();
    return taken;
}

bool LinuxMessageQueue::put(void* item, const IExfEventGenerationParams* params) {
    return put(item, params ? params->getFromInterrupt() : false);
}

void LinuxMessageQueue::visit(Visitor visitor, void* context) {
    std::lock_guard<std::mutex> lock(mutex_);
    ring_.filter([&](void* item) { return visitor(item, context); });
    if (ring_.isEmpty()) notEmpty_.reset();
}
