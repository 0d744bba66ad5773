#pragma once
// Drives the presser-foot stepper "stPresserFoot": converts between motor
// steps and millimetres of foot height, clamps requests to the configured
// device-unit range, runs every motion on a stepper command runner, calibrates
// by the start-up script and announces each position it reaches as
// "TQX_PRESSER_FOOT_STEPPER_POSITION". Lives on the "PFP" thread.
#include <cstdint>
#include <memory>

#include "iopi/istepperrampstrategy.h"
#include "msgi/cmsgvalue.h"
#include "pari/cmsgparparameterchanged.h"
#include "pfpi/cmsgpfpstepperstrategy.h"
#include "pfpng1/ipresserfootstepper.h"
#include "seri/icomplextype.h"
#include "tcsi/cobservablefloat.h"
#include "uhd/csteppercmdrunner.h"

class OMThread;

namespace UHD {
class CStepperCmdExecutorMove;
class CStepperCmdExecutorScript;
class CStepperCmdTriggerUMSRestricted;
}  // namespace UHD

namespace PFPNG1 {

class CPFPStepperHandler : public IPresserFootStepper,
                           public SERI::IComplexType,
                           public MSGI::CMsgValue::CMsgValueReceiver,
                           public UHD::CStepperCmdRunner::IStepperCmdRunnerCB,
                           public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                           public PFPI::CMsgPFPStepperStrategy::CMsgPFPStepperStrategyReceiver {
public:
    static constexpr const char* kClassName = "PFPNG1_PFPStepperHandler";
    static constexpr const char* kStepper = "stPresserFoot";
    static constexpr const char* kWindow = "PFP_Clearance";
    static constexpr const char* kCalibrationScript = "startupscripts.zip|_action_calibratepfphandler.xml";
    static constexpr const char* kCalibrationOffset = "v_PFPCalibrationOffset";

    // thread: the "PFP" thread, on which the commands run; owner: told of every
    // state change (may be null).
    CPFPStepperHandler(OMThread* thread, IStateCB* owner);
    ~CPFPStepperHandler() override;
    CPFPStepperHandler(const CPFPStepperHandler&) = delete;
    CPFPStepperHandler& operator=(const CPFPStepperHandler&) = delete;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    // Starts the calibration, which waits for the clearance window unless
    // immediate; the calibrated position comes with "v_PFPCalibrationOffset".
    void calibrate(bool immediate) override;
    // Starts the calibration and releases the token at once.
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override { token.release(); }
    void moveToPositionMm(double mm) override;
    void moveToPosition(int32_t target) override;
    // Loads the configuration and takes the ramp strategies "Default" and
    // "Calibrate"; false when either is missing.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence) override;
    int32_t getRangeMax() override { return deviceUnitRangeMax_; }
    int32_t getRangeMin() override { return deviceUnitRangeMin_; }
    bool getPositionSteps(int32_t& steps) override;
    bool getPositionMm(double& mm) override;
    double stepsToMm(int32_t steps) override;
    int32_t mmToSteps(double mm) override;

    void onMsgValue(const MSGI::CMsgValue& message) override;
    void onMsgPFPStepperStrategy(const PFPI::CMsgPFPStepperStrategy& message) override;
    void onStepperCmdDone(UHD::IStepperCmd* command) override;
    void onStepperCmdFailed(UHD::IStepperCmd* command) override;

    bool isCalibrated() const { return calibrated_; }
    bool isMoving() const { return moving_; }
    const IOPI::CStepperRampStrategyPtr& getMoveRamp() const { return moveRamp_; }
    UHD::CStepperCmdRunner& getRunner() { return *runner_; }

private:
    // The calibration position, mirrored about a published "TQX_PFP_CALIBRATION_POSITION".
    double getReferenceMm() const;
    void tellOwner(std::optional<int32_t> position, std::optional<int32_t> next);
    void announcePosition(const double* mm);

    OMThread* thread_;
    IStateCB* owner_;
    bool calibrated_ = false;
    double calibrationPosition_ = 10.5;
    int32_t calibrationSteps_ = 0;
    double conversionFactor_ = 39.5;
    int32_t positionSteps_ = 0;
    int32_t deviceUnitRangeMax_ = 0;
    int32_t deviceUnitRangeMin_ = 0;
    // Before the first completed command: the foot height of step 0.
    double positionMm_ = 10.5;
    int32_t stepPositionAfterCalibration_ = 0;
    bool moving_ = false;
    IOPI::CStepperRampStrategyPtr rampStrategies_;
    IOPI::CStepperRampStrategyPtr calibrationRamp_;
    IOPI::CStepperRampStrategyPtr moveRamp_;
    uint16_t objectId_ = 1;
    TCSI::CObservableFloat positionObservable_;
    std::unique_ptr<UHD::CStepperCmdRunner> runner_;
    std::unique_ptr<UHD::CStepperCmdTriggerUMSRestricted> clearanceTrigger_;
    std::unique_ptr<UHD::CStepperCmdExecutorMove> moveExecutor_;
    std::unique_ptr<UHD::CStepperCmdExecutorScript> scriptExecutor_;
};

}  // namespace PFPNG1
