#include "uuii/cuuiwinthreadholder.h"

#include "uuii/cuuiwinthread.h"

namespace UUII {

CUUIWinThreadHolder::CUUIWinThreadHolder() = default;
CUUIWinThreadHolder::~CUUIWinThreadHolder() { terminate(); }

OMThread* CUUIWinThreadHolder::getThread() {
    std::lock_guard<std::mutex> guard(lock_);
    if (terminated_) return nullptr;
    if (!thread_) thread_ = std::make_unique<CUUIWinThread>();
    return thread_->getThread();
}

void CUUIWinThreadHolder::terminate() {
    std::lock_guard<std::mutex> guard(lock_);
    terminated_ = true;
    if (thread_) thread_->stop();
}

}  // namespace UUII
