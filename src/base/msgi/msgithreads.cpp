/*
 * Finds the framework thread of the calling OS thread through the thread manager's directory and
 * tells the main thread apart.
 */
#include "msgi/msgithreads.h"

#include "framework/ommainthread.h"
#include "framework/omosfactory.h"
#include "thm/cthreadmgr.h"

namespace MSGI {

uint32_t currentOsThreadId() { return OMOSFactory::instance()->getCurrentThreadId(); }

OMThread* findCurrentThread() {
    THM::CThreadMgr* manager = THM::CThreadMgr::findInstance();
    return manager != nullptr ? manager->getThreadById(currentOsThreadId()) : nullptr;
}

// Null counts as not the main thread, so callers check for null themselves.
bool isMainThread(const OMThread* thread) { return thread != nullptr && thread == OMMainThread::instance(false); }

}  // namespace MSGI
