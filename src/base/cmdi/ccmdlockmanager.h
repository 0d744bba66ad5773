#pragma once
// Process-wide numbered locks of scripts: one first-come, first-served queue
// of requests per lock number; the request at the head holds the lock and is
// told so by an event on its own thread.
#include <cstdint>
#include <mutex>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"

class OMThread;

namespace CMDI {

class CCmdLock;

class CCmdLockManager {
public:
    // One lock request of a lock command, bound to the command's session thread.
    class CCmdLockItem : public OMReactive {
    public:
        // Binds the request to the thread and starts its behaviour.
        CCmdLockItem(CCmdLock* owner, OMThread* thread);
        ~CCmdLockItem() override;

        // Any thread: queues evCMDILock to the request (a refused send is fatal).
        void grant();
        CCmdLock* getOwner() const { return owner_; }

    private:
        friend class CCmdLockManager;

        // Guarded by the mutex of the queue the request is in.
        CCmdLockItem* next_ = nullptr;
        CCmdLock* owner_;
        // Idle: the grant calls the owner's onLockObtained.
        OMStatechartOf<CCmdLockItem> chart_{this, "CCmdLockItem"};
    };

    class CLockQueue {
    public:
        // Appends the request; the request of an empty queue is granted at once.
        void enqueue(CCmdLockItem* item);
        // Takes the request out; when it held the lock, the next one is granted.
        // A request in no queue changes nothing.
        void remove(CCmdLockItem* item);
        // Whether the request is at the head (holds the lock).
        bool holds(const CCmdLockItem* item);

    private:
        std::mutex mutex_;
        CCmdLockItem* head_ = nullptr;
    };

    // The queue of the lock number, created empty on first use; kept to the
    // end of the process.
    static CLockQueue& getQueue(int32_t lockId);

    CCmdLockManager() = delete;
};

}  // namespace CMDI
