#include "thm/crunoncetask.h"

#include "ossi/iosservicemgr.h"
#include "platform/thread.h"
#include "fatal/assertionfailed.h"
#include "thm/cconfigurationitem.h"
#include "thm/cthreadmgr.h"

namespace THM {

CRunOnceTask::CRunOnceTask(const std::string& name) : name_(name) {
    CThreadMgr* manager = CThreadMgr::findInstance();
    CConfigurationItem* item = manager != nullptr ? manager->findConfigurationItem(name) : nullptr;
    if (item != nullptr) {
        stackSize_ = item->getStackSize();
        win32Level_ = item->getWin32Priority();
    }
    // The work runs only after start(); the thread ends when the work returns.
    thread_ = std::make_unique<platform::Thread>(
        [this] {
            run();
            finished_.store(true);
        },
        stackSize_, name_);
}

CRunOnceTask::~CRunOnceTask() {
    if (started_ && !thread_->join(kJoinTimeoutMs)) thread_->detach();
}

void CRunOnceTask::start() {
    TQX_CHECK(!started_);
    started_ = true;
    thread_->resume();
}

void CRunOnceTask::addRef() { OSSI::IOSServiceMGR::incrementCount16(count_); }

void CRunOnceTask::release() {
    TQX_CHECK(count_.load() != 0);
    if (OSSI::IOSServiceMGR::decrementCount16(count_) != 0) return;
    // The work uses the whole object: wait (bounded) for it before deleting.
    // Work that does not end in time keeps the object; it is never stopped.
    if (started_ && !thread_->join(kJoinTimeoutMs)) {
        thread_->detach();
        return;
    }
    delete this;
}

}  // namespace THM
