#include "thmi/iwinthread.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace THMI {

namespace {
std::atomic<IWinThread*> gInstance{nullptr};
}  // namespace

void IWinThread::setInstance(IWinThread* holder) {
    TQX_CHECK(gInstance.load() == nullptr);
    gInstance.store(holder);
}

IWinThread* IWinThread::instance() {
    IWinThread* holder = gInstance.load();
    TQX_CHECK(holder != nullptr);
    return holder;
}

IWinThread* IWinThread::findInstance() { return gInstance.load(); }

void IWinThread::releaseInstance() {
    IWinThread* holder = gInstance.load();
    TQX_CHECK(holder != nullptr);
    holder->terminate();
    gInstance.store(nullptr);
}

}  // namespace THMI
