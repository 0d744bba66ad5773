#pragma once
// Completion callback of a script command: the end of a command is delivered
// to onSuccessful or onFailed on the thread that getThread names.
#include <atomic>

class OMThread;

namespace CMDI {

class ICmdCB {
public:
    class CAsyncNotifier;

    ICmdCB();
    virtual ~ICmdCB();
    ICmdCB(const ICmdCB&) = delete;
    ICmdCB& operator=(const ICmdCB&) = delete;

    // The thread of the completion; null means the framework's main thread.
    virtual OMThread* getThread() const = 0;
    virtual void onFailed() = 0;
    virtual void onSuccessful() = 0;

    // Any thread: binds the notifier to getThread() and queues the completion.
    // The notifier is made at the first completion: a container of a long
    // script whose children never end holds none.
    void notifySuccessful();
    void notifyFailed();

private:
    CAsyncNotifier& notifier();

    std::atomic<CAsyncNotifier*> notifier_{nullptr};
};

}  // namespace CMDI
