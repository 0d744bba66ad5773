#pragma once
// The data exchange with the host PC: serves one request at a time (frame,
// command, answer) and, between requests, sends the machine's notifications,
// each acknowledged by the host within 1000 ms or followed by a 2000 ms
// offline pause. A command has 10000 ms to end.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "adx/ccmdbase.h"
#include "adx/iadxdonecallback.h"
#include "adx/idatareceivedcb.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omwaitingevent.h"
#include "pari/iparamobserver.h"

namespace PARI {
class CRwParamSet;
}
namespace SPDI {
class ISerialProtokollMGR;
}
namespace SYMI {
class ISubSystemMGR;
}

namespace ADX {

class CADXMsgBusClient;
class CCommandProxy;
class CProxyCommand;

class CService : public OMReactive, public IDataReceivedCB, public IAdxDoneCallback, public PARI::IParamObserver {
public:
    static constexpr int32_t kCommandLimitMs = 10000;
    static constexpr int32_t kAcknowledgeMs = 1000;
    static constexpr int32_t kOfflineMs = 2000;

    // Opens port 4 on the protocol manager, hands itself to the bus client and
    // starts its behaviour on the thread (which must be the calling one):
    // the service stands in Constructed.
    CService(CADXMsgBusClient& busClient, OMThread* thread, SPDI::ISerialProtokollMGR* protocol);
    ~CService() override;

    // The manager whose last entered run mode "GetMachineMode" reports.
    void setManager(SYMI::ISubSystemMGR* manager) { manager_ = manager; }
    // Leaves Constructed; later starts change nothing.
    void start();
    // Stored only; no notification.
    void setRunMode(int32_t runMode, int32_t subMode);
    int32_t refreshRunMode();
    int32_t refreshSubMode();
    bool isEbyRunningAllowed() const { return ebyRunningAllowed_.load(); }

    // Notification producers (the manager's thread).
    void notifyMachineMode(bool ebyRunningAllowed);
    void notifyMachineState(int32_t state);
    void onParamChanged(const MMU::CRcPtrConst<PARI::CParameter>& parameter) override;
    void onParamChangedRelative(const MMU::CRcPtrConst<PARI::CParameter>& parameter) override;

    // Other threads: each only queues an event; dropped when the service's
    // thread no longer takes events.
    void onDataReceived() override;
    void onCommandDone(bool success, uint32_t serial) override;

    // The innermost active state's name ("AcceptCommand" ...).
    const char* getStateName() const { return chart_.getCurrentStateName("none"); }
    CCmdBase* getCommand() const { return command_.get(); }
    CCommandProxy& getProxy() const { return *proxy_; }

private:
    bool sendOwn(IExfEvent* event);
    // A producer's report; at most one is on its way (AcceptCommand looks at
    // the queue and the set on every entry).
    void reportNotification();
    void enterAcceptCommand();
    void enterFetchCommand();
    void enterProcessCommand();
    void enterSendReply();
    void enterTimeOutError();
    void enterCreateNotificationCommand();
    void enterSendNotification();
    void enterCheckResponse();
    void enterEarlyCommand();
    void enterCommandExecutionError();
    bool holds(uint32_t serial) const;

    OMStatechartOf<CService> chart_{this, "CService"};
    std::atomic<bool> ebyRunningAllowed_{false};
    OMWaitingEvent notificationReported_;
    int32_t runMode_ = 4;
    std::mutex lock_;
    std::deque<std::unique_ptr<CProxyCommand>> notificationQueue_;
    std::unique_ptr<PARI::CRwParamSet> pendingParameters_;
    int32_t subMode_ = 0;
    std::unique_ptr<CCommandProxy> proxy_;
    CCmdBase::Ptr command_;
    bool fetched_ = false;   // the last fetch read a request to process
    bool answered_ = false;  // the held command's answer went out (or it needs none)
    std::unique_ptr<CProxyCommand> notification_;
    CADXMsgBusClient& busClient_;
    SYMI::ISubSystemMGR* manager_ = nullptr;
};

}  // namespace ADX
