#pragma once
// Lives on a watched thread and runs a timer there at half the deadline. Its
// liveness query answers alive in every case.
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"

namespace THMI {
class IWorkingThread;
}

namespace TWD {

class CThreadParasite : public OMReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum EState { _Working, _Stopped };

    // Bound to the watched thread, its timer started, its behaviour started.
    CThreadParasite(THMI::IWorkingThread* thread, uint32_t deadlineMs);
    ~CThreadParasite() override;

    bool isAlive() const { return true; }
    void onMsgTimer(const MSGI::CMsgTimer&) override {}
    uint32_t getDeadlineMs() const { return deadlineMs_; }
    THMI::IWorkingThread* getWatchedThread() const { return thread_; }
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(_Working)); }

private:
    uint32_t deadlineMs_;
    THMI::IWorkingThread* thread_;
    OMStatechartOf<CThreadParasite> chart_{this, "CThreadParasite"};
};

}  // namespace TWD
