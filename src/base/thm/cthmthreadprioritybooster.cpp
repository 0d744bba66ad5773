#include "thm/cthmthreadprioritybooster.h"

#include "framework/omthread.h"
#include "tcsi/assertionfailed.h"
#include "thm/cthreadmgr.h"

namespace THM {

void CThmThreadPriorityBooster::setThread(OMThread* thread) {
    constexpr const char* kFile = "thm\\defaultconfig\\cthmthreadprioritybooster";
    TQX_CHECK(thread != nullptr, kFile);
    const uint32_t id = thread->getOsThreadId();
    CThreadMgr* manager = CThreadMgr::instance();
    TQX_CHECK(manager->getThreadById(id) != nullptr, kFile);
    thread_ = thread;
    win32Level_ = manager->getThreadPriority(id);
}

}  // namespace THM
