/*
 * Supplies the adapter's default wait and redraw, the latter through one function pointer shared
 * by the whole process.
 */
#include "uuii/iuuiwinmsgadapter.h"

#include <atomic>

#include "uuii/cuuiwinthread.h"

namespace UUII {

namespace {
std::atomic<IUUIWinMsgAdapter::RedrawFlush> gRedrawFlush{nullptr};
}  // namespace

void IUUIWinMsgAdapter::setRedrawFlush(RedrawFlush flush) { gRedrawFlush.store(flush); }

void IUUIWinMsgAdapter::flushRedraw() {
    // Loaded once, so the pointer tested is the one called.
    if (RedrawFlush flush = gRedrawFlush.load()) flush();
}

void IUUIWinMsgAdapter::waitForInput(CUUIWinThread& thread) { thread.waitForEvents(); }

}  // namespace UUII
