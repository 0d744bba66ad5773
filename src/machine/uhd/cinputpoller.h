#pragma once
// The loop of an input poller: it reads its point every polling period on the
// thread that built it and tells its client the value read when polling starts
// and every change that the kind reports. Working (Idle, Running) and
// Deinitialized; start, stop and deinitialize may be called from any thread.
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "uhdi/iinputpollercb.h"

namespace IOPI {
class IIOPoint;
}

namespace UHD {

class CInputPoller : public OMReactive, public SERI::IComplexType, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum EState { NotStarted, Idle, Running, Deinitialized };

    // Destroying a poller that is not deinitialized is fatal.
    ~CInputPoller() override;

    // Initialises the point and starts the statechart; a failure of either is
    // reported on the token.
    void doInitialize(SYMI::CConfirmationTokenPtr token);
    void start();
    void stop();
    // The token is released when the poller has stopped polling for good.
    void deinitialize(SYMI::CConfirmationTokenPtr token);

    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(NotStarted)); }
    uint32_t getPollingRate() const { return pollingRate_; }

protected:
    // A null thread, point or callback is fatal.
    CInputPoller(const char* name, uint32_t pollingRateMs, UHDI::IInputPollerCB* callback, IOPI::IIOPoint* point,
                 OMThread* thread);
    // The kind's checks of its settings (fatal on a broken one).
    virtual void checkSettings() {}
    using SERI::IComplexType::read;
    // One read of the point; a refused read is fatal.
    virtual uint32_t read() = 0;
    // Whether a value read is reported.
    virtual bool differs(uint32_t value) const = 0;

    uint32_t lastValue_ = 0;
    uint32_t pollingRate_;

private:
    void startPolling();
    void endPolling();

    OMStatechartOf<CInputPoller> chart_;
    uint16_t id_ = 0;
    IOPI::IIOPoint* point_;
    UHDI::IInputPollerCB* callback_;
};

}  // namespace UHD
