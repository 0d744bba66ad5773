#include "thm/cthmthreadprioritybooster.h"

#include "framework/omthread.h"
#include "fatal/assertionfailed.h"
#include "thm/cthreadmgr.h"

namespace THM {

void CThmThreadPriorityBooster::setThread(OMThread* thread) {
    TQX_CHECK(thread != nullptr);
    const uint32_t id = thread->getOsThreadId();
    CThreadMgr* manager = CThreadMgr::instance();
    TQX_CHECK(manager->getThreadById(id) != nullptr);
    thread_ = thread;
    win32Level_ = manager->getThreadPriority(id);
}

}  // namespace THM
