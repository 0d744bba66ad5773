#pragma once
// A timeout: the event a state receives when its delay has passed.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "framework/omevent.h"

class OMState;

class OMTimeout : public OMEvent {
public:
    OMTimeout();
    // The state is accepted and not kept.
    OMTimeout(IExfReactive* destination, int32_t delayMs, OMState* state = nullptr);
    OMTimeout(const OMTimeout& other);
    // A destination still set hears forgetTimeout.
    ~OMTimeout() override;

    // From the timeout pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    bool isTypeOf(int16_t id) const override { return id == OMTimeoutEventId; }
    // Safe from any thread: serialised with the tick that may be sending it.
    void cancel() override;
    bool isCancelled() const override { return cancelled_.load(); }
    int32_t getDelay() const override { return delay_; }
    void setDelay(int32_t delayMs) override { delay_ = delayMs; }
    uint32_t getDueTime() const override { return dueTime_; }
    void setDueTime(uint32_t dueTime) override { dueTime_ = dueTime; }
    // Sent when its delay has passed on the wall clock rather than on the
    // tick that follows (only while the tick runs on the wall clock).
    bool isExact() const { return exact_; }
    void setExact(bool exact) { exact_ = exact; }

    // Marks the timeout cancelled and forgets its destination; the caller
    // holds the timer manager's lock.
    void markCancelled();

private:
    std::atomic<bool> cancelled_{false};
    int32_t delay_ = 0;
    uint32_t dueTime_ = 0;  // guarded by the timer manager's lock
    bool exact_ = false;
};
