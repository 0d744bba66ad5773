#pragma once
// Watches the lower thread: Locked outside the modes that sew, Operational
// while sewing, embroidering, in setup and with the stitch regulator
// (monitoring while "TQX_LOWER_THREAD_MONITOR_IS_ON" and the drive runs), or
// in Service, where it polls the lower-thread sensor signal for the service
// screens. Keeps the lower-thread condition items up to date.
#include <cstdint>
#include <memory>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "framework/omstatechart.h"
#include "hsci/cmsghschookposition.h"
#include "iopi/cmsgiopbobbinrecognition.h"
#include "ltoi/ilowerthreadobserver.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablereactive.h"
#include "umsi/cmsgumsdrivestate.h"

namespace IOPI {
class IDigitalInput;
}

namespace LTONG1 {

class CThreadBreakDetection;

class CLowerThreadObserver : public SERI::IComplexType,
                             public LTOI::ILowerThreadObserver,
                             public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                             public TCSI::CObservableReactive,
                             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                             public MSGI::CMsgTimer::CMsgTimerReceiver,
                             public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                             public IOPI::CMsgIOPBobbinRecognition::CMsgIOPBobbinRecognisedReceiver,
                             public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
                             public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender,
                             public HSCI::CMsgHSCHookPosition::CMsgHSCHookPositionReceiver,
                             public CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver {
public:
    enum EState {
        None,
        Locked,
        Idle,
        Polling,
        Deactivated,
        MotorStopped,
        MotorRunning,
        Deinitialized,
    };

    static constexpr const char* kClassName = "LowerThreadObserver";
    static constexpr const char* kSignal = "diLtoAbSignal";
    // The process-wide last hook position before any was seen.
    static constexpr int32_t kNoHookPosition = -1000;

    // Built on the manager's thread (null is fatal); the signal input must be a
    // digital input that initialises (fatal otherwise).
    explicit CLowerThreadObserver(OMThread* thread);
    // Only in Deinitialized or before the start (fatal otherwise).
    ~CLowerThreadObserver() override;

    // Starts the statechart in Locked and initialises the detection with the token.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void deInit(SYMI::CConfirmationTokenPtr token);
    void enterLocked(SYMI::CConfirmationTokenPtr token);
    void enterService(SYMI::CConfirmationTokenPtr token);
    void enterOperationalSewing(SYMI::CConfirmationTokenPtr token);
    void enterOperationalEmbroidery(SYMI::CConfirmationTokenPtr token);
    void enterOperationalDqp(SYMI::CConfirmationTokenPtr token);
    // Items 40 and 30; fails the token while "TQX_LOWER_THREAD_BOBBIN_DETECTED" has no value.
    void postCalibrate(SYMI::CConfirmationTokenPtr token);
    void start();
    bool resolveRelations();
    // A new hook position resets the detection.
    void takeHookPosition(int32_t position);
    void onMsgHSCHookPosition(const HSCI::CMsgHSCHookPosition& message) override {
        takeHookPosition(message.getPosition());
    }

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    CThreadBreakDetection& getDetection() const { return *detection_; }
    uint32_t getServicePollingRate() const { return servicePollingRate_; }

    // IComplexType: "ServicePollingRate", "ThreadBreakDetection".
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Messages
    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& message) override;
    void onMsgCCVConditionItemUserCancelled(const CCVI::CMsgCCVConditionItemUserCancelled& message) override;
    void onMsgIOPBobbinRecognition(const IOPI::CMsgIOPBobbinRecognition& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

private:
    void announce(int32_t item);
    void enterService();
    void exitService();
    void enterOperational();
    void poll();

    int32_t lastSignal_ = -1;
    uint32_t servicePollingRate_ = 0;
    uint16_t id_ = 1;
    std::unique_ptr<CThreadBreakDetection> detection_;
    IOPI::IDigitalInput* signal_ = nullptr;
    OMStatechartOf<CLowerThreadObserver> chart_{this, "CLowerThreadObserver"};
};

}  // namespace LTONG1
