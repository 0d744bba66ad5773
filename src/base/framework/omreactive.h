#pragma once
// Base of every class with a statechart.
#include <atomic>
#include <cstdint>
#include <utility>

#include "framework/omcallsite.h"
#include "framework/iexfreactive.h"
#include "framework/omframeworkevents.h"
#include "framework/omthread.h"

class OMComponentState;
class OMTimeout;
class OMTimeoutHandle;

class OMReactive : public IExfReactive {
public:
    // Dispatch results.
    enum : int { NotConsumed = 0, Consumed = 1, Terminating = 2, AskedToTerminate = 3 };
    // Null-transition dispatches that may follow one event.
    static constexpr int kMaxNullSteps = 100;

    explicit OMReactive(OMThread* thread = nullptr);
    // Takes back the object's queued events and pending timeouts.
    ~OMReactive() override;
    OMReactive(const OMReactive&) = delete;
    OMReactive& operator=(const OMReactive&) = delete;
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR

    bool send(IExfEvent* event) override;
    // Queues the event for the object's thread where the caller cannot go on
    // without it: a refused send is fatal, reported at the caller's line.
    void post(IExfEvent* event, OMCallSite where = OMCallSite::current());
    // Dispatches the event on the calling thread before returning; the event
    // stays the caller's.
    void dispatchNow(IExfEvent& event) { takeEventAndCleanUp(&event); }
    // The same with an event of the class built from the arguments.
    template <class Event, class... Args>
    void dispatchNow(Args&&... args) {
        Event event(std::forward<Args>(args)...);
        takeEventAndCleanUp(&event);
    }
    bool sendWithParams(IExfEvent* event, const IExfEventGenerationParams* params) override;
    // Clears the timeout handle that holds the timeout; false when none does.
    bool forgetTimeout(OMTimeout* timeout) override;
    void terminate() override;
    void setShouldTerminate() override;
    int handleEvent(IExfEvent* event) override;
    void popNullConfig() override;
    void pushNullConfig() override;
    bool startBehavior() override;
    void onEventNotConsumed(IExfEvent*, int) override {}
    void takeEventAndCleanUp(IExfEvent* event) override;
    OMTimeout* scheduleTimeout(int32_t delayMs, OMState* state) override;
    // As scheduleTimeout, sent when the delay has passed rather than on the next tick.
    OMTimeout* scheduleExactTimeout(int32_t delayMs);
    OMThread* getThread() const override { return thread_; }
    void assignThread(OMThread* thread) override { thread_ = thread; }
    IExfEvent* getCurrentEvent() const override { return currentEvent_; }

    virtual void onEventLost(IExfEvent*) {}
    virtual void onTimeoutLost(OMTimeout* timeout);
    virtual int takeEvent(IExfEvent* event);
    virtual void rootStateEnterDefault();
    virtual int rootStateDispatch();

    void setThread(OMThread* thread, bool ownsThread = false);
    // Cancels the timeout the member holds, if any, and clears the member.
    void cancelTimeout(OMTimeout*& timeout);
    // Takes an event the object keeps (not deleted after consumption) out of its thread's
    // queue before the object deletes it.
    void withdrawEvent(IExfEvent* event);
    // Keeps the object alive while a call of its own runs a nested event loop (a modal box):
    // a termination that comes meanwhile deletes it only once the last hold is gone.
    class CDeletionHold {
    public:
        explicit CDeletionHold(OMReactive* object) : object_(object) { ++object_->deletionHolds_; }
        ~CDeletionHold() { --object_->deletionHolds_; }
        CDeletionHold(const CDeletionHold&) = delete;
        CDeletionHold& operator=(const CDeletionHold&) = delete;

    private:
        OMReactive* object_;
    };
    // The handles of the object's members (OMTimeoutHandle joins and leaves itself).
    void addTimeoutHandle(OMTimeoutHandle* handle);
    void removeTimeoutHandle(OMTimeoutHandle* handle);

    OMComponentState* getRootState() const { return rootState_; }
    void setRootState(OMComponentState* rootState) { rootState_ = rootState; }
    int getNullConfigCount() const { return static_cast<int>(flags_.load() & kNullCountMask); }
    bool isTerminating() const { return (flags_.load() & kTerminating) != 0; }
    bool shouldTerminate() const { return (flags_.load() & kShouldTerminate) != 0; }
    bool isBehaviorStarted() const { return (flags_.load() & kBehaviorStarted) != 0; }

    // The framework's error notifier: the text to standard error, flushed.
    static void notifyError(const char* text);

protected:
    static constexpr uint32_t kNullCountMask = 0xFFFFu;
    static constexpr uint32_t kShouldTerminate = 1u << 16;
    static constexpr uint32_t kTerminating = 1u << 17;
    static constexpr uint32_t kShouldDelete = 1u << 18;
    static constexpr uint32_t kNullStepsAtStart = 1u << 19;
    static constexpr uint32_t kBehaviorStarted = 1u << 20;
    static constexpr uint32_t kTerminationResent = 1u << 21;

private:
    void runNullTransitions();
    OMTimeout* scheduleTimeoutOf(int32_t delayMs, bool exact);
    int terminationStep(IExfEvent* event);
    bool hasFlag(uint32_t flag) const { return (flags_.load() & flag) != 0; }
    void setFlag(uint32_t flag) { flags_.fetch_or(flag); }
    void clearFlag(uint32_t flag) { flags_.fetch_and(~flag); }

    // Read across threads (terminating on every send).
    std::atomic<uint32_t> flags_{kShouldDelete};
    bool ownsThread_ = false;
    // busy_ and currentEvent_ change twice in every dispatch: the gaps keep
    // them off the cache lines of flags_ and thread_, which every sender
    // reads, so that a sender does not take those lines from the object's
    // thread, nor the thread from the senders, once per event.
    char busyGap_[64]{};
    bool busy_ = false;
    // Holds of nested event loops; changed on the object's thread only.
    int32_t deletionHolds_ = 0;
    OMStartBehaviorEvent startBehaviorEvent_;
    OMReactiveTerminationEvent terminationEvent_;
    OMThread* thread_ = nullptr;
    char currentEventGap_[64]{};
    IExfEvent* currentEvent_ = nullptr;
    OMComponentState* rootState_ = nullptr;
    // Changed only while the object is built and taken down.
    OMTimeoutHandle* timeoutHandles_ = nullptr;
};
