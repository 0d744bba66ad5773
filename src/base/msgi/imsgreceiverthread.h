#pragma once
// Virtual base of every receiver: binds it to the framework thread that built
// it, whose queue takes its deliveries.
#include <cstdint>
#include <mutex>
#include <string>

class OMThread;

namespace MSGI {

class IMessage;
class IMsgReceiver;

class IMsgReceiverThread {
public:
    class CAutomaton;

    virtual ~IMsgReceiverThread();
    IMsgReceiverThread(const IMsgReceiverThread&) = delete;
    IMsgReceiverThread& operator=(const IMsgReceiverThread&) = delete;

    // Moves the deliveries to another thread; null or the main thread is fatal.
    void setThread(OMThread* thread);
    // Queues the message for the receiver on this thread (one reference travels along).
    void postMessage(IMessage* message, IMsgReceiver* receiver);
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
};

}  // namespace MSGI
