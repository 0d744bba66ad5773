#include "cmdi/ccmdlockmanager.h"

#include <map>
#include <memory>

#include "cmdi/ccmdlock.h"
#include "cmdi/cmdievents.h"
#include "fatal/assertionfailed.h"

namespace CMDI {

CCmdLockManager::CCmdLockItem::CCmdLockItem(CCmdLock* owner, OMThread* thread) : owner_(owner) {
    TQX_CHECK(owner != nullptr);
    setThread(thread);
    using C = CCmdLockItem;
    auto idle = chart_.leaf("Idle");
    chart_.on<evCMDILock>(idle).action([](C& o) { o.owner_->onLockObtained(); }).to(idle);
    setRootState(chart_.getRoot());
    TQX_CHECK(startBehavior());
}

CCmdLockManager::CCmdLockItem::~CCmdLockItem() { setRootState(nullptr); }

void CCmdLockManager::CCmdLockItem::grant() { post(new evCMDILock()); }

void CCmdLockManager::CLockQueue::enqueue(CCmdLockItem* item) {
    TQX_CHECK(item != nullptr);
    bool granted = false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        item->next_ = nullptr;
        if (head_ == nullptr) {
            head_ = item;
            granted = true;
        } else {
            CCmdLockItem* tail = head_;
            while (tail->next_ != nullptr) tail = tail->next_;
            tail->next_ = item;
        }
        // Sent under the mutex: a remove on another thread cannot delete the
        // request between the decision and the send.
        if (granted) item->grant();
    }
}

void CCmdLockManager::CLockQueue::remove(CCmdLockItem* item) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (item == head_) {
        head_ = item->next_;
        if (head_ != nullptr) head_->grant();
    } else {
        for (CCmdLockItem* before = head_; before != nullptr; before = before->next_) {
            if (before->next_ == item) {
                before->next_ = item->next_;
                break;
            }
        }
    }
    item->next_ = nullptr;
}

bool CCmdLockManager::CLockQueue::holds(const CCmdLockItem* item) {
    std::lock_guard<std::mutex> guard(mutex_);
    return item != nullptr && item == head_;
}

CCmdLockManager::CLockQueue& CCmdLockManager::getQueue(int32_t lockId) {
    static std::mutex mapMutex;
    // Never destroyed: requests of scripts still running at exit may use them.
    static auto* queues = new std::map<int32_t, std::unique_ptr<CLockQueue>>();
    std::lock_guard<std::mutex> guard(mapMutex);
    std::unique_ptr<CLockQueue>& queue = (*queues)[lockId];
    if (!queue) queue = std::make_unique<CLockQueue>();
    return *queue;
}

}  // namespace CMDI
