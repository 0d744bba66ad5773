#include "twd/cthreadwatchdog.h"

#include "fatal/assertionfailed.h"
#include "thm/cthreadmgr.h"
#include "twd/cthreadparasite.h"
#include "twd/twdtrace.h"

namespace TWD {

// Listed among the sources from the start, as every package's is.
[[maybe_unused]] const TCSI::CPackageTrace& packageTrace = trace;

CThreadWatchDog::CThreadWatchDog(OMThread* owner) : owner_(owner) { TQX_CHECK(owner != nullptr); }

// A parasite receives its timer on the watched thread, so it ends there: it
// deletes itself behind whatever that thread has queued for it.
CThreadWatchDog::~CThreadWatchDog() {
    for (auto& parasite : parasites_) parasite.release()->terminate();
}

void CThreadWatchDog::watchWorkingThreads(uint32_t deadlineMs, uint32_t level, SYMI::CConfirmationTokenPtr) {
    if (THM::CThreadMgr* manager = THM::CThreadMgr::findInstance()) {
        for (THMI::IWorkingThread* thread : manager->getWorkingThreadsUpTo(level)) {
            parasites_.push_back(std::make_unique<CThreadParasite>(thread, deadlineMs));
        }
    }
    cursor_ = 0;
    // The token is only released: the copy goes with this call.
}

bool CThreadWatchDog::checkNext() {
    if (parasites_.empty() || cursor_ >= parasites_.size()) return true;
    const bool alive = parasites_[cursor_]->isAlive();
    cursor_ = (cursor_ + 1) % parasites_.size();
    return alive;
}

}  // namespace TWD
