#include "twd/cthreadparasite.h"

#include "fatal/assertionfailed.h"
#include "thmi/iworkingthread.h"
#include "twd/twdevents.h"

namespace TWD {

CThreadParasite::CThreadParasite(THMI::IWorkingThread* thread, uint32_t deadlineMs)
    : deadlineMs_(deadlineMs), thread_(thread) {
    TQX_CHECK(thread != nullptr);
    using C = CThreadParasite;
    auto working = chart_.leaf("_Working").tag(_Working);
    auto stopped = chart_.leaf("_Stopped").tag(_Stopped);
    chart_.on<evTWDStop>(working).action([](C& o) { o.MSGI::CMsgTimer::CMsgTimerReceiver::stop(); }).to(stopped);
    setRootState(chart_.getRoot());
    OMReactive::setThread(thread->getThread());
    IMsgReceiverThread::setThread(thread->getThread());
    startPeriodic(deadlineMs / 2);
    TQX_CHECK(startBehavior());
}

CThreadParasite::~CThreadParasite() {
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    setRootState(nullptr);
}

}  // namespace TWD
