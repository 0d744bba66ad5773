#pragma once
// "USS_CUpperShaftSecurity": the interlock without which the main drive does
// not start. A key sense (activation key or foot control) arms it; when the
// main motor's control input is on "TimeWaitCtlMs" later it reports "Active".
// It falls back after "TimeOutUSS" without a start, holds while the drive
// runs, and grants "WaitRetriggerMs" of grace after the drive's release.
// While armed, the mono-flop keeps the hardware retriggered.
#include <cstdint>
#include <memory>

#include "framework/omstatechart.h"
#include "framework/omtimeouthandle.h"
#include "msgi/cmsgtimer.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablereactive.h"
#include "ussi/cmsgussset.h"
#include "ussi/cmsgussstate.h"

namespace IOPI {
class IDigitalOutput;
}
namespace TWD {
class CThreadWatchDog;
}

namespace USSOM2 {

class CInputPollerContext;

class CUpperShaftSecurity : public TCSI::CObservableReactive,
                            public USSI::CMsgUSSSet::CMsgUSSSetReceiver,
                            public USSI::CMsgUSSState::CMsgUSSStateSender,
                            public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "USS_CUpperShaftSecurity";
    enum EState { inaktiv, waitCTL, activate, hold, waitRetrigger, threadFailed };

    // Pulses the hardware mono-flop and flip-flop clocks and retriggers the
    // mono-flop every "TimeOutMonoFlopMs" while the security is armed.
    class CTriggerMonoFlop : public OMReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
    public:
        enum EState { idle, waitFFStart1, waitFFStart2, triggerMF };
        explicit CTriggerMonoFlop(OMThread* thread);
        ~CTriggerMonoFlop() override;
        // Both clock outputs must exist (fatal otherwise).
        void resolveOutputs();
        void initialize(SYMI::CConfirmationTokenPtr token, uint32_t retriggerMs);
        void toStartTrigger();
        void toStopTrigger();
        void onMsgTimer(const MSGI::CMsgTimer& message) override;
        EState getState() const { return static_cast<EState>(chart_.getCurrentTag(idle)); }
        TWD::CThreadWatchDog* getWatchDog() const { return watchDog_.get(); }

    private:
        void pulse(IOPI::IDigitalOutput* output);

        int32_t pulseCount_ = 10;
        uint32_t retriggerMs_ = 20;
        std::unique_ptr<TWD::CThreadWatchDog> watchDog_;
        IOPI::IDigitalOutput* flipflop_ = nullptr;
        IOPI::IDigitalOutput* monoflop_ = nullptr;
        OMStatechartOf<CTriggerMonoFlop> chart_{this, "CTriggerMonoFlop"};
    };

    explicit CUpperShaftSecurity(OMThread* thread);
    ~CUpperShaftSecurity() override;

    void resolveRelations();
    bool readConfiguration();
    void initialize(SYMI::CConfirmationTokenPtr token);
    void deinitialize(SYMI::CConfirmationTokenPtr token);
    void onMsgUSSSet(const USSI::CMsgUSSSet& message) override;
    // Called by a context with its input's new value.
    void onInputChange(CInputPollerContext* context, uint32_t value);
    void toThreadFailed();

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(inaktiv)); }
    CTriggerMonoFlop* getMonoFlop() const { return monoFlop_.get(); }

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

private:
    void fallBack();

    uint32_t pollingRate_ = 40;
    int32_t timeOutUSS_ = 2000;
    uint32_t timeWaitCtlMs_ = 80;
    int32_t waitRetriggerMs_ = 500;
    uint32_t timeOutMonoFlopMs_ = 20;
    uint16_t id_ = 1;
    std::unique_ptr<CTriggerMonoFlop> monoFlop_;
    std::unique_ptr<CInputPollerContext> footControl_;
    std::unique_ptr<CInputPollerContext> key_;
    std::unique_ptr<CInputPollerContext> mainMotor_;
    OMStatechartOf<CUpperShaftSecurity> chart_{this, "CUpperShaftSecurity"};
};

}  // namespace USSOM2
