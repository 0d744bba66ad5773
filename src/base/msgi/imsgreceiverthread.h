#pragma once
// Virtual base of every receiver: binds it to the framework thread that built
// it, whose queue takes its deliveries.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "msgi/ceventslot.h"

class OMThread;

namespace MSGI {

class IMessage;
class IMsgReceiver;

class IMsgReceiverThread {
public:
    class CAutomaton;
    class CDeliveryRoom;

    virtual ~IMsgReceiverThread();
    IMsgReceiverThread(const IMsgReceiverThread&) = delete;
    IMsgReceiverThread& operator=(const IMsgReceiverThread&) = delete;

    // Moves the deliveries to another thread; null or the main thread is fatal.
    void setThread(OMThread* thread);
    // Queues the message for the receiver on this thread (one reference travels along).
    // held: the calling thread holds a reference to the message throughout the call.
    void postMessage(IMessage* message, IMsgReceiver* receiver, bool held = false);
    // "class " and the qualified name of the most-derived class.
    const std::string& getName();
    OMThread* getThread() const { return thread_; }
    // The thread's Win32 level as an unsigned value (orders the receivers).
    uint32_t getPriority() const { return priority_; }

protected:
    // Binds the calling thread; a thread the directory does not know, or the
    // framework's main thread, is fatal.
    IMsgReceiverThread();

private:
    std::once_flag nameOnce_;
    std::string name_;
    OMThread* thread_ = nullptr;
    uint32_t priority_ = 255;
    CAutomaton* automaton_ = nullptr;
    CDeliveryRoom* deliveryRoom_ = nullptr;
};

// Room for one delivery to the receiver when its message's own room is taken (a message for
// several receivers, the timer message shared by all timers): such deliveries take no event
// from the pool. The receiver and the event built in it each hold the room: a delivery still
// queued when the receiver goes (taken back, released later by its thread) keeps it.
class IMsgReceiverThread::CDeliveryRoom : public CEventSlot {
public:
    // The room for an event, which then holds it; null while an event occupies it.
    void* claimHeld() {
        void* room = claim();
        if (room != nullptr) holders_.fetch_add(1, std::memory_order_relaxed);
        return room;
    }
    // Lets go of the room: the last holder frees it.
    void letGo() {
        if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    std::atomic<int32_t> holders_{1};  // the receiver's
};

}  // namespace MSGI
