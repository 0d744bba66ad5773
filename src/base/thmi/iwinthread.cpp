#include "thmi/iwinthread.h"

#include <atomic>

#include "tcsi/assertionfailed.h"

namespace THMI {

namespace {
constexpr const char* kFile = "thmi\\defaultconfig\\iwinthread";
std::atomic<IWinThread*> gInstance{nullptr};
}  // namespace

void IWinThread::setInstance(IWinThread* holder) {
    TQX_CHECK(gInstance.load() == nullptr, kFile);
    gInstance.store(holder);
}

IWinThread* IWinThread::instance() {
    IWinThread* holder = gInstance.load();
    TQX_CHECK(holder != nullptr, kFile);
    return holder;
}

IWinThread* IWinThread::findInstance() { return gInstance.load(); }

void IWinThread::releaseInstance() {
    IWinThread* holder = gInstance.load();
    TQX_CHECK(holder != nullptr, kFile);
    holder->terminate();
    gInstance.store(nullptr);
}

}  // namespace THMI
