#pragma once
// The service procedure that finds the sensitivities of the sensor's two
// channels for buttonhole sewing. Started and stopped by the service host's
// test commands on the message bus; moves the fabric feed Y to and fro while it
// changes the sensitivities and watches the sensor's counter, stores the found
// thresholds and answers eTestPassed, or eTestFailed. Exists while the machine
// is in the sub-mode "CalibrationButtonhole"; a terminate request ends a run
// under way first, then the object leaves the bus and deletes itself.
#include <cstdint>

#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "ffyi/cmsgffycalibrate.h"
#include "ffyi/cmsgffymovetopositionsteps.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "framework/omstatechart.h"
#include "iopi/iinterruptcb.h"
#include "mmu/crcptr.h"
#include "msbi/cmsghandler.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablereactive.h"

namespace IOPI {
class IDigitalInput;
}

namespace LMSFum {

class CLMSFumConfiguration;
class CSensitivityAdjust;

class CButtonHoleCalibration : public MSBI::CMsgHandler,
                               public TCSI::CObservableReactive,
                               public IOPI::IInterruptCB,
                               public FFYI::CMsgFFYCalibrate::CMsgFFYCalibrateSender,
                               public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                               public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender,
                               public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver,
                               public FFYI::CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsSender,
                               public FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedReceiver {
public:
    enum ECalibrationState {
        eCS_InitSensitivity = 0,
        eCS_CoraseAdjustA = 1,
        eCS_FineAdjustA = 2,
        eCS_CoraseAdjustB = 3,
        eCS_FineAdjustB = 4,
    };
    enum EState {
        None,
        Idle,
        Started,
        ConditionsValid,
        WaitForFFYInitialization,
        Calibrating,
        Delay,
        Done,
        Failed,
        RootCalibrating,
        WaitForTerminate,
    };
    // Service-test command and response codes.
    enum : int32_t { eStart = 0, eStep = 1, eStop = 2 };
    enum : uint32_t { eTestNotYetStarted = 0, eTestRunning = 1, eTestStepping = 2, eTestPassed = 3, eTestFailed = 4 };
    static constexpr const char* kConditionSet = "LMS_ButtonHoleCalibration";

    // The statechart runs on the thread (not owned).
    explicit CButtonHoleCalibration(OMThread* thread);
    ~CButtonHoleCalibration() override;

    void setConfiguration(CLMSFumConfiguration* configuration) { configuration_ = configuration; }
    void setSensitivityAdjust(CSensitivityAdjust* adjust) { sensitivityAdjust_ = adjust; }
    // Starts the statechart, joins the bus, loads the configuration (a failure
    // fails the token) and looks up the counter (fatal when missing).
    void initialize(SYMI::CConfirmationTokenPtr token);
    void terminateCalibration(SYMI::CConfirmationTokenPtr token);

    // Bus thread.
    const char* getName() override { return "CButtonHoleCalibration"; }
    bool dispatchMsg(MSBI::IMsg* message) override;
    void onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) override;
    void onMsgHandlerUnsubscribed(bool removed) override;

    void onMsgCCVConditionSetResult(const CCVI::CMsgCCVConditionSetResult& message) override;
    void onMsgFFYWorkFeedStateChanged(const FFYI::CMsgFFYWorkFeedStateChanged& message) override;
    void onInterrupt() override;

    // The search.
    void initSensitivity();
    bool isSignalDetected();
    void stepCalibration();
    bool evaluateCalibrationStep();
    bool isRangeValid() const;
    void storeCalibrationValues();

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    const char* getStateName() const { return chart_.getCurrentStateName(""); }
    ECalibrationState getCalibrationState() const { return calibrationState_; }
    bool hasSucceeded() const { return succeeded_; }
    bool hasFailed() const { return failed_; }
    uint32_t getFinalSensitivityA() const { return finalSensitivityA_; }
    uint32_t getFinalSensitivityB() const { return finalSensitivityB_; }
    uint32_t getSensitivityA() const { return sensitivityA_; }
    uint32_t getSensitivityB() const { return sensitivityB_; }
    int32_t getHalfFeedRange() const { return halfFeedRange_; }
    int32_t getFeedRange() const { return feedRange_; }
    uint32_t getRetries() const { return retries_; }
    // Tests: a search state to start from.
    void setSearchState(ECalibrationState state, uint32_t sensitivityA, uint32_t sensitivityB, uint32_t finalA,
                        uint32_t finalB);

private:
    void post(IExfEvent* event);
    void requestStepperRange();
    void setStepperRange(int32_t lowest, int32_t highest);
    void calibrateFeed();
    void moveFeedTo(int32_t steps);
    void sendResponse(uint32_t code);
    void sendFailedResponse() { sendResponse(eTestFailed); }
    void filterOnForRun();
    void leaveBus();
    void abortRun(bool feedMoved);

    bool succeeded_ = false;
    bool failed_ = false;
    ECalibrationState calibrationState_ = eCS_InitSensitivity;
    bool moveForward_ = true;
    uint32_t finalSensitivityA_ = 0;
    uint32_t finalSensitivityB_ = 0;
    uint32_t sensitivityA_ = 0;
    uint32_t sensitivityB_ = 0;
    uint32_t lastCount_ = 0;
    int32_t maxSensitivityA_ = 0;
    int32_t maxSensitivityB_ = 0;
    uint32_t retries_ = 0;
    int32_t halfFeedRange_ = 10;
    int32_t feedRange_ = 10;
    MMU::CRcPtr<PARI::CParameter> channelAParameter_;
    int32_t signalAdjustDelay_ = 100;
    MMU::CRcPtr<PARI::CParameter> channelBParameter_;
    int32_t calibrateStepperSinglePeriod_ = 1356000;
    CLMSFumConfiguration* configuration_ = nullptr;
    CSensitivityAdjust* sensitivityAdjust_ = nullptr;
    IOPI::IDigitalInput* counter_ = nullptr;
    OMStatechartOf<CButtonHoleCalibration> chart_{this, "CButtonHoleCalibration"};
};

}  // namespace LMSFum
