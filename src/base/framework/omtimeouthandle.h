#pragma once
// A timeout owned by a member of a reactive object: it schedules, cancels and
// recognises its own timeout, and forgets it when the timeout goes, so that
// the owner needs no forgetTimeout of its own.
#include <atomic>
#include <cstdint>

class IExfEvent;
class OMReactive;
class OMTimeout;

class OMTimeoutHandle {
public:
    // Joins the owner's handles; the owner outlives the handle.
    explicit OMTimeoutHandle(OMReactive* owner);
    // Cancels a pending timeout and leaves the owner's handles.
    ~OMTimeoutHandle();
    OMTimeoutHandle(const OMTimeoutHandle&) = delete;
    OMTimeoutHandle& operator=(const OMTimeoutHandle&) = delete;

    // Schedules a timeout of delayMs for the owner; one still pending is
    // cancelled first. False when the framework refused it (none is held then).
    // An exact timeout is sent when its delay has passed, not on the next tick.
    bool schedule(int32_t delayMs, bool exact = false);
    // Cancels the pending timeout, if any.
    void cancel();
    bool isPending() const { return timeout_.load(std::memory_order_acquire) != nullptr; }
    // True when the event is the pending timeout itself.
    bool is(const IExfEvent* event) const;
    // As is(); a timeout that arrived is no longer pending.
    bool take(const IExfEvent* event);
    OMTimeout* get() const { return timeout_.load(std::memory_order_acquire); }

private:
    friend class OMReactive;
    // The timeout is going: clears the handle when it holds it.
    bool forget(OMTimeout* timeout);

    OMReactive* owner_;
    OMTimeoutHandle* next_ = nullptr;  // the owner's next handle
    std::atomic<OMTimeout*> timeout_{nullptr};
};
