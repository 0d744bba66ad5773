#pragma once
// An OS thread with an event queue and a dispatch loop.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "framework/iexfactive.h"
#include "framework/omframeworkevents.h"

class IExfReactive;
class OMEventQueue;
class OMOSThread;
struct OMOSHandle;

class OMThread : public IExfActive {
public:
    // Waits for a thread's OS thread when it is stopped from outside.
    static constexpr int32_t kEndWaitMs = 1000;

    OMThread(const char* name = nullptr, int priority = 0, int stackSize = 0, int queueSize = 100, bool growing = true);
    ~OMThread() override;
    OMThread(const OMThread&) = delete;
    OMThread& operator=(const OMThread&) = delete;

    void stopDispatching() override;
    bool queue(IExfEvent* event, const IExfEventGenerationParams* params) override;
    void start(bool fork = false) override;
    int dispatchEvent(IExfEvent* event) override;

    virtual bool isDeletable() const { return deletable_; }
    virtual void cancelEvent(IExfEvent* event);
    // Takes back the events queued for the reactive object: they are released
    // undispatched. From another thread it first waits until a dispatch to
    // that object has finished, so the object may be deleted afterwards.
    virtual void cancelEvents(IExfReactive* reactive);
    // Removes one event its owner keeps from the queue, so that the owner may delete it.
    void withdrawEvent(IExfEvent* event);
    // An event is due to be queued shortly before until: the loop keeps
    // watching its queue meanwhile instead of sleeping (any thread may tell).
    void expectEvent(std::chrono::steady_clock::time_point until);
    // Own thread inside the loop: the loop ends after the current event and the
    // thread then destroys itself. Own thread otherwise: destroyed at once.
    // From outside: stopped, waited for a bounded time and destroyed; a thread
    // that does not end in time is abandoned (never killed, never freed).
    virtual void destroyThread();
    virtual void cleanupThread();
    virtual int execute();

    uint32_t getOsThreadId() const;
    OMOSHandle* getOsHandle() const;  // a new handle (owned by the caller) or none
    void setDeletable(bool deletable) { deletable_ = deletable; }
    void setPriority(int priority);
    bool isAccepting() const { return accepting_.load(); }
    bool isOwnThread() const;  // the caller is this thread's OS thread
    bool hasOsThread() const { return osThread_.load() != nullptr; }

    // One drain step of the loop on the calling thread, which must be the one
    // that runs this thread's loop: dispatches the queued events (and those
    // they queue) until the queue is empty. Returns how many were taken.
    int dispatchPending();
    // Events taken from the queue so far.
    uint64_t getDispatchCount() const { return dispatchCount_.load(); }

    // Stops dispatching and, when another OS thread runs the loop, waits up
    // to ms for it to end; false when it did not end in time.
    bool stopAndWaitForEnd(int32_t ms);
    // Marks a thread that did not end in time: it is never freed or cleaned up
    // from outside, and it does not destroy itself when it ends later.
    void abandon();
    bool isAbandoned() const { return abandoned_.load(); }
    // Another OS thread runs this thread's loop.
    bool isRunningOsThread() const;

protected:
    friend class OMThreadManager;
    friend class OMHandleCloser;
    struct WrapCallingThread {};
    explicit OMThread(WrapCallingThread);

    // Registers the thread, creates its OS thread (or wraps the caller) and its queue.
    void setupThread(bool wrap, const char* name, int stackSize, int queueSize, bool growing);
    // Destruction by a caller that took the thread out of the registry.
    void destroyClaimed();
    void replaceOsThread(OMOSThread* osThread);
    void resetLoopState();

    static void threadEntry(void* parameter);

    // The parts of the loop for a thread that runs a loop of its own.
    // Ends the previous event's dispatch and takes the next event, waiting
    // while the queue is empty when wait is set.
    IExfEvent* takeNext(bool wait);
    // Dispatches a taken event; the second end-of-thread event ends the loop.
    void dispatchTaken(IExfEvent* event);
    bool isLoopRunning() const { return running_; }
    void setInLoop(bool inLoop) { inLoop_ = inLoop; }
    // Blocks until an event is queued.
    void waitForEvent();

private:
    void releaseQueuedEvents();

    bool deletable_ = true;
    bool running_ = true;
    std::atomic<bool> accepting_{true};
    OMEndThreadEvent endThreadEvent_;
    bool endSeen_ = false;
    bool inLoop_ = false;
    std::atomic<bool> setUp_{false};
    std::atomic<bool> abandoned_{false};
    OMEventQueue* eventQueue_ = nullptr;
    std::atomic<OMOSThread*> osThread_{nullptr};
    // Written by the loop's thread on every take: on a cache line of its own,
    // apart from setUp_ and eventQueue_, which every sender reads.
    char dispatchCountGap_[64]{};
    std::atomic<uint64_t> dispatchCount_{0};
    char dispatchCountPad_[56]{};
};
