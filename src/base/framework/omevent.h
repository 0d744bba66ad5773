#pragma once
// Base of every event of the system.
#include <atomic>
#include <cstdint>

#include "framework/iexftimeout.h"
#include "framework/ommemorymanager.h"

// Framework event ids.
enum : int16_t {
    OMNullEventId = -1,
    OMTimeoutEventId = -2,
    OMCancelledEventId = -3,
    OMStartBehaviorEventId = -5,
    OMEndThreadEventId = -6,
    OMCloseHandleEventId = -7,
    OMReactiveTerminationEventId = -9,
};

class OMEvent : public IExfTimeout {
public:
    explicit OMEvent(int16_t id = 0, IExfReactive* destination = nullptr);
    OMEvent(const OMEvent& other);
    OMEvent& operator=(const OMEvent&) = delete;
    ~OMEvent() override;

    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR

    void release() override;
    bool isFrameworkEvent() const override { return frameworkEvent_; }
    bool isTypeOf(int16_t id) const override { return id == id_; }
    int16_t getId() const override { return id_; }
    void setId(int16_t id) override { id_ = id; }
    int32_t getTag() const override { return tag_; }
    void setTag(int32_t tag) override { tag_ = tag; }
    bool isSynchronous() const override { return synchronous_; }
    void setSynchronous(bool synchronous) override { synchronous_ = synchronous; }
    IExfReactive* getDestination() const override { return destination_.load(std::memory_order_acquire); }
    void setDestination(IExfReactive* destination) override {
        destination_.store(destination, std::memory_order_release);
    }

    void cancel() override {}
    bool isCancelled() const override { return false; }
    int32_t getDelay() const override { return 0; }
    void setDelay(int32_t) override {}
    uint32_t getDueTime() const override { return 0; }
    void setDueTime(uint32_t) override {}

    bool getDeleteAfterConsume() const { return deleteAfterConsume_; }
    void setDeleteAfterConsume(bool value) { deleteAfterConsume_ = value; }
    void setFrameworkEvent(bool value) { frameworkEvent_ = value; }

private:
    // The id is overwritten (taken back) under the queue's lock and read by
    // the dispatching thread after it took the event under the same lock.
    int16_t id_;
    bool deleteAfterConsume_ = true;
    bool frameworkEvent_ = false;
    int32_t tag_ = 0;
    bool synchronous_ = false;
    // Cleared by a cancelling thread while the tick or dispatch thread reads it.
    std::atomic<IExfReactive*> destination_;
};
