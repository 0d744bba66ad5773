#include "thm/cworkingthread.h"

#include <algorithm>

#include "framework/omthread.h"
#include "ossi/iosservicemgr.h"
#include "fatal/assertionfailed.h"
#include "thm/cconfigurationitem.h"
#include "thmi/ithreadowner.h"

namespace THM {

CWorkingThread::CWorkingThread(THMI::IThreadOwner* owner, const CConfigurationItem& item)
    : shareable_(item.isShareable()), win32Level_(item.getWin32Priority()) {
    thread_ = new OMThread(owner->getName(), win32Level_, static_cast<int>(item.getStackSize()),
                           static_cast<int>(item.getEventQueueSize()), true);
    thread_->start(false);
    owner->setThread(thread_);
    owners_.push_back(owner);
    // The thread was made under its owner's name and takes it itself as it starts.
    name_ = owner->getName();
}

CWorkingThread::~CWorkingThread() { TQX_CHECK(owners_.empty()); }

uint32_t CWorkingThread::getThreadId() const { return thread_->getOsThreadId(); }

void CWorkingThread::addOwner(THMI::IThreadOwner* owner, const CConfigurationItem& item) {
    // A working thread takes a new owner only once its last owner has left.
    TQX_CHECK(owners_.empty());
    shareable_ = item.isShareable();
    win32Level_ = item.getWin32Priority();
    thread_->setPriority(win32Level_);
    owner->setThread(thread_);
    owners_.push_back(owner);
    updateName();
}

void CWorkingThread::removeOwner(THMI::IThreadOwner* owner) {
    auto it = std::find(owners_.begin(), owners_.end(), owner);
    TQX_CHECK(it != owners_.end());
    owner->setThread(nullptr);
    owners_.erase(it);
    if (owners_.empty()) shareable_ = true;
    updateName();
}

void CWorkingThread::updateName() {
    if (owners_.empty()) {
        OSSI::IOSServiceMGR::instance()->setThreadName(getThreadId(), "No Owner");
        return;
    }
    std::string name;
    for (THMI::IThreadOwner* owner : owners_) {
        if (!name.empty()) name += "_";
        name += owner->getName();
    }
    name_ = name;
    OSSI::IOSServiceMGR::instance()->setThreadName(getThreadId(), name_.c_str());
}

}  // namespace THM
