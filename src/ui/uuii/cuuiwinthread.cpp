#include "uuii/cuuiwinthread.h"

#include "fatal/assertionfailed.h"
#include "framework/omthread.h"

namespace UUII {

CUUIWinThread::CUUIWinThread() {
    thread_ = new OMThread(kName, 0, 0, kEventQueueSize, false);
    TQX_CHECK(thread_ != nullptr);
    thread_->start(true);
}

CUUIWinThread::~CUUIWinThread() { stop(); }

void CUUIWinThread::stop() {
    if (thread_ == nullptr) return;
    OMThread* thread = thread_;
    thread_ = nullptr;
    thread->destroyThread();
}

}  // namespace UUII
