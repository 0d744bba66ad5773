/*
 * Hands out the UI thread until terminate sets the stopped flag; both work under one lock, and a
 * second terminate does nothing.
 */
#include "uuii/cuuiwinthreadholder.h"

#include "uuii/cuuiwinthread.h"

namespace UUII {

CUUIWinThreadHolder::CUUIWinThreadHolder() = default;
CUUIWinThreadHolder::~CUUIWinThreadHolder() { terminate(); }

OMThread* CUUIWinThreadHolder::getThread() {
    std::lock_guard<std::mutex> guard(lock_);
    if (stopped_) return nullptr;
    return &getUuiWinThread();
}

void CUUIWinThreadHolder::terminate() {
    std::lock_guard<std::mutex> guard(lock_);
    if (stopped_) return;
    stopped_ = true;
    CUUIWinThread& thread = getUuiWinThread();
    // The object is deleted only if its thread ended within the wait, as a running thread still
    // uses it.
    if (thread.terminateAndWait(kEndWaitMs))
        delete &thread;
    else
        thread.abandon();
}

}  // namespace UUII
